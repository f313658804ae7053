// Functions, aggregates and money arithmetic over stored rows, on a database file and in
// MEMORY: the values come from the table's own records (text fields of a declared width,
// money fields, MEMO content), not from literals.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/statement_fixture.h"

namespace ldb::statements_test {
namespace {


class FunctionResults : public StoreStatementFixture {
protected:
  FunctionResults() {
    Run("create table " + t + " (id integer, nm varchar(12), fee money, days integer, note memo)");
    Run("insert into " + t + " values (1, 'ab', 2500.50, 6, 'first note')");
    Run("insert into " + t + " values (2, 'Zeta', 200.40, 3, 'second')");
    Run("insert into " + t + " values (3, 'alpha', 100, 10, null)");
    Run("insert into " + t + " values (4, 'ab', 1541.55, 10, 'first note')");
    Run("insert into " + t + " values (5, null, 2500, null, null)");
  }
};

TEST_P(FunctionResults, ValuesOfStoredRows) {
  const std::string from = " from " + t;
  ExpectQueries({
      // LENGTH counts the value, not the declared width.
      {"select length(nm)" + from + " where id = 1", {{"2"}}},
      {"select id, length(nm)" + from + " where length(nm) > 3 order by id", {{"2", "4"}, {"3", "5"}}},
      {"select length(note)" + from + " where id = 2", {{"6"}}},
      {"select upper(nm) || '|'" + from + " where id = 2", {{"ZETA|"}}},
      // MIN and MAX of text give the text (letter case ignored), at the column's size.
      {"select min(nm), max(nm)" + from, {{"ab", "Zeta"}}},
      {"select min(nm) || max(nm)" + from + " where id in (2, 3)", {{"alphaZeta"}}},
      // Money meeting an integer stays money: no satang is lost, comparisons are exact.
      {"select id" + from + " where fee > 2500", {{"1"}}},
      {"select id" + from + " where 2500 < fee", {{"1"}}},
      {"select id" + from + " where fee = 2500", {{"5"}}},
      {"select id" + from + " where fee between 100 and 200", {{"3"}}},
      {"select fee * days" + from + " where id = 4", {{"15415.5"}}},
      {"select days * fee" + from + " where id = 4", {{"15415.5"}}},
      {"select fee / 2" + from + " where id = 1", {{"1250.25"}}},
      {"select fee + 1" + from + " where id = 2", {{"201.4"}}},
      {"select fee - days" + from + " where id = 1", {{"2494.5"}}},
      {"select sum(fee)" + from, {{"6842.45"}}},
      // DISTINCT inside an aggregate takes each value once; nulls stay out.
      {"select count(distinct nm), count(nm), count(*)" + from, {{"3", "4", "5"}}},
      {"select sum(distinct days), sum(days)" + from, {{"19", "29"}}},
      {"select avg(distinct days)" + from, {{"6.33333333333333"}}},
      {"select count(distinct note)" + from, {{"2"}}},
      {"select nm, count(distinct days)" + from + " where nm is not null group by nm order by nm",
       {{"ab", "2"}, {"alpha", "1"}, {"Zeta", "1"}}},
  });
}

INSTANTIATE_TEST_SUITE_P(BothStores, FunctionResults, ::testing::Values(Storage::File, Storage::Memory),
                         StorageName);

}  // namespace
}  // namespace ldb::statements_test
