// IN and NOT IN, ANY and ALL over a subquery, on a database file and in MEMORY. A value is in
// the subquery's rows when it compares equal to one of their values as `=` compares them:
// numbers of other types by value (money against integers), texts by the collation with letter
// case counting (Thai included); a null is in rows that hold a null, and NOT IN is the opposite
// of IN. A subquery that reads the outer row runs again for each row; one that does not is held
// once and its values looked up, past the working memory in a temporary file, with the same
// rows found.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "dbengine/storage/errors_memory/memory_manager.h"
#include "support/statement_fixture.h"

namespace ldb::statements_test {
namespace {

class InSubquery : public StoreStatementFixture {
protected:
  ~InSubquery() override { EngineMemoryManager.SetWorkingMemoryLimit(0); }

  void AddNamedRows() {
    Run("create table " + t + " (id integer, name varchar(20), amount money, qty integer)");
    Run("create table " + u + " (id integer, name varchar(20), amount money, qty integer)");
    for (const std::string values : {"1, 'tent', 5.00, 5", "2, 'Tent', 2.50, 2", "3, 'กรุงเทพ', null, 7",
                                     "4, null, 7.00, null", "5, 'chair', 3.00, 3"})
      Run("insert into " + t + " values (" + values + ")");
    for (const std::string values : {"10, 'tent', 5, 2", "11, 'กรุงเทพ', 2.5, null", "12, null, 3, 7"})
      Run("insert into " + u + " values (" + values + ")");
  }

  // The ids of t's rows that satisfy the condition, in id order.
  Rows IdsWhere(const std::string& condition) {
    return Query("select id from " + t + " where " + condition + " order by id");
  }

  // Rows of group keys as the bench has them at 200,000 rows, at `rows` rows: key g over
  // `keys` values, the keys of the first rows once more than the others.
  void AddGroupKeys(std::int32_t rows, std::int32_t keys) {
    Run("create table " + t + " (id integer, g integer)");
    Run("start transaction");
    for (std::int32_t id = 1; id <= rows; ++id)
      Run("insert into " + t + " values (" + std::to_string(id) + ", " + std::to_string(id * 7919 % keys) + ")");
    Run("commit");
  }
};

TEST_P(InSubquery, FindsWhatEqualsFindsNullsIncluded) {
  AddNamedRows();
  struct Case {
    std::string Condition;
    Rows Ids;
  };
  const std::vector<Case> cases{
      // Letter case counts; Thai text is found; a null is in rows that hold a null.
      {"name in (select name from " + u + ")", {{"1"}, {"3"}, {"4"}}},
      {"name not in (select name from " + u + ")", {{"2"}, {"5"}}},
      {"name in (select name from " + u + " where id <> 12)", {{"1"}, {"3"}}},
      {"name not in (select name from " + u + " where id <> 12)", {{"2"}, {"4"}, {"5"}}},
      {"name in (select name from " + u + " where id = 11)", {{"3"}}},
      // Money against integers and integers against money, by value.
      {"amount in (select qty from " + u + ")", {{"3"}, {"4"}}},
      {"qty in (select amount from " + u + ")", {{"1"}, {"5"}}},
      {"qty not in (select amount from " + u + ")", {{"2"}, {"3"}, {"4"}}},
      // A computed column; no rows at all.
      {"id in (select id - 9 from " + u + ")", {{"1"}, {"2"}, {"3"}}},
      {"id in (select id from " + u + " where id > 100)", {}},
      {"id not in (select id from " + u + " where id > 100)", {{"1"}, {"2"}, {"3"}, {"4"}, {"5"}}},
      // ANY and ALL against the lowest or highest value; a null row or a null value holds for
      // <> alone, so that ALL over a null value holds unless the operator is <>.
      {"qty > any (select qty from " + u + ")", {{"1"}, {"3"}, {"5"}}},
      {"qty > all (select qty from " + u + ")", {{"4"}}},
      {"qty = any (select qty from " + u + ")", {{"2"}, {"3"}}},
      {"qty <> any (select qty from " + u + ")", {{"1"}, {"2"}, {"3"}, {"4"}, {"5"}}},
      {"qty <> all (select qty from " + u + ")", {{"1"}, {"4"}, {"5"}}},
      {"amount >= all (select amount from " + u + ")", {{"1"}, {"3"}, {"4"}}},
      {"amount < any (select qty from " + u + " where qty is not null)", {{"1"}, {"2"}, {"5"}}},
      {"qty <= all (select qty from " + u + " where id > 100)", {{"1"}, {"2"}, {"3"}, {"4"}, {"5"}}},
      // A subquery that reads the outer row: only the row its own id names.
      {"qty in (select qty from " + u + " where " + u + ".id - 9 = " + t + ".id)", {{"3"}}},
      {"qty not in (select qty from " + u + " where " + u + ".id - 9 = " + t + ".id)", {{"1"}, {"2"}, {"4"}, {"5"}}},
      {"qty > all (select qty from " + u + " where " + u + ".id - 9 = " + t + ".id)", {{"1"}, {"2"}, {"4"}, {"5"}}},
      {"name in (select name from " + u + " where " + u + ".amount = " + t + ".amount)", {{"1"}}},
  };
  for (const Case& c : cases) EXPECT_EQ(IdsWhere(c.Condition), c.Ids) << c.Condition;
}

// The bench's IN over the keys of repeated groups, at a size a test runs at: 15,000 rows whose
// key runs over 5,250 values, 4,500 of them on three rows, in memory and past a small working
// memory (the subquery's keys then go to a temporary file).
TEST_P(InSubquery, FindsTheRowsOfRepeatedGroupKeys) {
  constexpr std::int32_t kRows = 15000;
  constexpr std::int32_t kKeys = 5250;
  AddGroupKeys(kRows, kKeys);
  Rows repeated;
  Rows others;
  for (std::int32_t id = 1; id <= kRows; ++id) {
    // The ids of one key are id, id + kKeys and id + 2 * kKeys: three for the first ids.
    const std::int32_t first = (id - 1) % kKeys + 1;
    (first + 2 * kKeys <= kRows ? repeated : others).push_back({std::to_string(id)});
  }
  ASSERT_EQ(repeated.size(), 13500u);
  const std::string keys = "(select g from " + t + " group by g having count(*) > 2)";
  for (const std::int64_t workingMemory : {std::int64_t{0}, std::int64_t{64 << 10}}) {
    SCOPED_TRACE(workingMemory);
    EngineMemoryManager.SetWorkingMemoryLimit(workingMemory);
    EXPECT_EQ(Query("select id from " + t + " where g in " + keys + " order by id"), repeated);
    EXPECT_EQ(Query("select id from " + t + " where g not in " + keys + " order by id"), others);
  }
}

INSTANTIATE_TEST_SUITE_P(BothStores, InSubquery, ::testing::Values(Storage::File, Storage::Memory), StorageName);

}  // namespace
}  // namespace ldb::statements_test
