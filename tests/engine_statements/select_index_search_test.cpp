// A WHERE on an indexed column reads through the index: the same rows, in the same order, as
// the same condition on a copy of the table without indexes, which the engine must scan.

#include <gtest/gtest.h>

#include "support/query_database.h"

namespace ldb::statements_test {
namespace {

// "ix" has a primary key on id, an index on grp, a descending index on code and one that
// ignores case on name; "plain" holds the same rows without an index. The rows are not
// stored in key order, and grp, code and name hold nulls.
class IndexSearch : public QueryDatabase {
protected:
  IndexSearch() {
    const std::string columns = "id integer, grp integer, code varchar(10), name varchar(10), qty integer";
    Create("ix", columns + ", primary key (id), index by_grp (grp), index by_code (code desc),"
                           " index by_name (name nocase)");
    Create("plain", columns);
    const char* rows[] = {"7, 2, 'G', 'Ann', 70",   "3, 1, 'C', 'bob', 30",  "9, null, null, null, 90",
                          "1, 1, 'A', 'ANN', 10",   "5, 2, 'E', 'Cid', 50",  "2, 3, 'B', 'ann', 20",
                          "8, 3, 'H', 'Bob', 80",   "4, null, 'D', 'dan', 40", "6, 2, null, 'Eve', 60",
                          "10, 1, 'J', null, 100"};
    for (const char* row : rows) {
      Run(std::string("insert into ix values (") + row + ")");
      Run(std::string("insert into plain values (") + row + ")");
    }
  }

  // The condition's rows from both tables: those of the indexed one must equal those of the
  // scanned one and their count must be `expectedCount`.
  void ExpectSameAsScan(const std::string& condition, std::size_t expectedCount) {
    SCOPED_TRACE(condition);
    const Rows scanned = Query("select id from plain where " + condition);
    const Rows searched = Query("select id from ix where " + condition);
    EXPECT_EQ(searched, scanned);
    EXPECT_EQ(searched.size(), expectedCount);
  }
};

TEST_P(IndexSearch, ComparisonsOnAnIndexedColumnFindTheRowsOfAScan) {
  const std::vector<std::pair<std::string, std::size_t>> cases = {
      {"id = 5", 1},
      {"5 = id", 1},
      {"id = 11", 0},
      {"id < 4", 3},
      {"id > 7", 3},
      {"4 < id", 6},
      {"id <= 4", 4},
      {"id >= 4 and id < 8", 4},
      {"id between 3 and 6", 4},
      {"id not between 3 and 6", 6},
      {"id <> 5", 9},
      {"not (id = 5)", 9},
      {"id = 5 or id = 9", 2},
      {"id in (2, 4, 12)", 2},
      // A value the column cannot hold exactly, and a number met as text.
      {"id = 5.5", 0},
      {"id < 5.5", 5},
      {"id = '5'", 1},
      {"grp = 2", 3},
      {"grp > 1", 5},
      {"grp = 1 and id > 2", 2},
      {"grp = 2 and qty > 55", 2},
      {"grp = 2 and id = 5", 1},
      {"grp = 2 and grp = 3", 0},
      {"grp >= 2 and grp <= 2", 3},
      // An index keeps nulls below every value; a range below a value holds no null.
      {"grp < 2", 3},
      {"grp <= 1 and id > 2", 2},
      {"2 > grp", 3},
      // A lower bound of the same range keeps the nulls out.
      {"grp > 1 and grp < 3", 3},
      {"grp < 3 and grp >= 1", 6},
      {"grp = 2 and grp <= 2", 3},
      {"grp >= 0 and grp <= 3 and qty > 20", 6},
      {"grp < 3 and grp > :nothing", 0},
      // With a null operand a comparison holds for no row.
      {"grp = null", 0},
      {"grp is null", 2},
      {"grp is not null", 8},
      {"grp is null and id > 5", 1},
      {"code = 'E'", 1},
      {"code > 'D'", 4},
      {"code between 'B' and 'E'", 4},
      {"code < 'C' and qty < 100", 2},
      {"code <= 'C'", 3},
      {"code >= 'H'", 2},
      // "=" on text minds letter case, also on an index that ignores it.
      {"name = 'ann'", 1},
      {"name = 'Ann'", 1},
      {"name like 'A%'", 2},
  };
  processor.Params.AddParam().Name = "nothing";  // null
  for (const auto& [condition, count] : cases) ExpectSameAsScan(condition, count);
}

TEST_P(IndexSearch, ParametersAreKeysLikeLiterals) {
  TLDBSQLParam& param = processor.Params.AddParam();
  param.Name = "id";
  param.SetAsLargeInt(8);
  EXPECT_EQ(Query("select id, qty from ix where id = :id"), (Rows{{"8", "80"}}));
  EXPECT_EQ(Query("select id from ix where id >= :id"), (Rows{{"9"}, {"8"}, {"10"}}));
}

TEST_P(IndexSearch, OrderGroupingAndJoinsKeepTheirResults) {
  EXPECT_EQ(Query("select id from ix where id > 5 order by id desc"),
            (Rows{{"10"}, {"9"}, {"8"}, {"7"}, {"6"}}));
  // The order of another column while the condition reads through an index.
  EXPECT_EQ(Query("select id from ix where grp = 2 order by qty desc"), (Rows{{"7"}, {"6"}, {"5"}}));
  EXPECT_EQ(Query("select id from ix where id > 6 and id <= 9 order by code"), (Rows{{"9"}, {"7"}, {"8"}}));
  EXPECT_EQ(Query("select distinct grp from ix where id < 6 order by grp"), (Rows{{"null"}, {"1"}, {"2"}, {"3"}}));
  EXPECT_EQ(Query("select grp, sum(qty) from ix where id between 2 and 8 group by grp order by grp"),
            (Rows{{"null", "40"}, {"1", "30"}, {"2", "180"}, {"3", "100"}}));
  EXPECT_EQ(Query("select a.id, b.id from ix a join plain b on a.grp = b.grp where a.id = 3 and b.id < 5"
                  " order by b.id"),
            (Rows{{"3", "1"}, {"3", "3"}}));
  // The subquery reads the row of the enclosing query, which no index key can stand for.
  EXPECT_EQ(Query("select id from ix a where id < 4 and exists (select * from ix b where b.grp = a.grp and"
                  " b.id > a.id) order by id"),
            (Rows{{"1"}, {"2"}, {"3"}}));
}

TEST_P(IndexSearch, RowsChangedBetweenQueriesAreFound) {
  ASSERT_EQ(Query("select qty from ix where id = 4"), (Rows{{"40"}}));
  Run("update ix set id = 40 where id = 4");
  Run("delete from ix where id = 5");
  EXPECT_EQ(Query("select qty from ix where id = 4"), Rows{});
  EXPECT_EQ(Query("select qty from ix where id = 40"), (Rows{{"40"}}));
  EXPECT_EQ(Query("select id from ix where grp = 2"), (Rows{{"7"}, {"6"}}));
}

// An "=" search reads a key's entries one record at a time, picking the scan up again after
// each; with a key held by rows over several index pages, also on a descending index and on
// one that ignores case, every row of the key is found once.
TEST_P(IndexSearch, AnEqualityFindsEveryRowOfAKeySpreadOverPages) {
  const char* names[] = {"zed", "Zed", "ZED"};
  for (int id = 11; id <= 610; ++id) {
    const std::string row = std::to_string(id) + ", 4, 'Q', '" + names[id % 3] + "', " + std::to_string(id);
    Run("insert into ix values (" + row + ")");
    Run("insert into plain values (" + row + ")");
  }
  const std::vector<std::pair<std::string, std::size_t>> cases = {
      {"grp = 4", 600},         {"grp = 4 and qty > 600", 10}, {"code = 'Q'", 600},
      {"name = 'Zed'", 200},    {"name = 'zed' and id < 20", 3}, {"grp = 4 and code = 'Q'", 600},
  };
  for (const auto& [condition, count] : cases) ExpectSameAsScan(condition, count);
}

// Range scans given by parameters, as one session changes both tables between them (inside
// and outside a transaction, with enough new rows to fill new pages): each range's rows stay
// those of the scan.
TEST_P(IndexSearch, RangeScansFollowTheSessionsChangesBetweenThem) {
  TLDBSQLParam& low = processor.Params.AddParam();
  low.Name = "low";
  TLDBSQLParam& high = processor.Params.AddParam();
  high.Name = "high";
  const auto expectRanges = [&](const std::string& step) {
    const std::pair<int, int> ranges[] = {{1, 11}, {3, 8}, {0, 400}, {150, 260}, {9, 10}, {5, 5}, {290, 1000}};
    for (const auto& [from, to] : ranges) {
      SCOPED_TRACE(step + ": " + std::to_string(from) + ".." + std::to_string(to));
      low.SetAsLargeInt(from);
      high.SetAsLargeInt(to);
      const Rows scanned = Query("select id, qty from plain where id >= :low and id < :high");
      EXPECT_EQ(Query("select id, qty from ix where id >= :low and id < :high"), scanned);
    }
  };
  const auto onBoth = [&](const std::string& before, const std::string& after) {
    Run(before + " ix " + after);
    Run(before + " plain " + after);
  };
  expectRanges("as created");
  for (int id = 300; id > 10; --id)
    onBoth("insert into", "values (" + std::to_string(id) + ", 1, 'x', 'y', " + std::to_string(id) + ")");
  expectRanges("rows added");
  onBoth("delete from", "where id between 150 and 200 or id = 3");
  expectRanges("rows deleted");
  Run("start transaction");
  onBoth("update", "set qty = qty + 1 where id >= 100 and id < 120");
  onBoth("delete from", "where id > 250");
  expectRanges("in a transaction");
  onBoth("insert into", "values (500, 2, 'z', 'z', 5)");
  onBoth("insert into", "values (175, 2, 'z', 'z', 6)");
  expectRanges("added in the transaction");
  Run("rollback");
  expectRanges("rolled back");
}

INSTANTIATE_TEST_SUITE_P(BothStores, IndexSearch, ::testing::Values(Storage::File, Storage::Memory),
                         StorageName);

}  // namespace
}  // namespace ldb::statements_test
