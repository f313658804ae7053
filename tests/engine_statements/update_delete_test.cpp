// UPDATE and DELETE through the processor, on a database file and in MEMORY.

#include <gtest/gtest.h>

#include <algorithm>

#include "support/statement_fixture.h"
#include "tests/support/engine_error.h"

namespace ldb::statements_test {
namespace {

using Ints = std::vector<std::int32_t>;

// Each test starts from the six rows the constructor puts in table t. Table u is left to the tests
// that need it, which create it themselves with the columns and indexes their cases call for.
class UpdateDelete : public StoreStatementFixture {
protected:
  UpdateDelete() {
    Run("create table " + t + " (a integer, b integer unique, c varchar(10), d memo, e blob)");
    // Row a holds b = a * 10, so row 3 is (3, 30, 'r', 'memo 3', 'blob 3'). The steps of ten keep
    // b unique and leave room for a change such as b + 1 without meeting another row's key.
    for (int a = 1; a <= 6; ++a)
      Run("insert into " + t + " values (" + std::to_string(a) + ", " + std::to_string(a * 10) + ", 'r', 'memo " +
          std::to_string(a) + "', 'blob " + std::to_string(a) + "')");
  }
  // Opens a cursor of its own on each call, so the values are those the table holds after the
  // statement just run.
  Ints Column(const std::string& name) {
    TableCursor cursor(session, t);
    return cursor.Integers(name);
  }
};

TEST_P(UpdateDelete, UpdateChangesTheRowsTheConditionPicks) {
  // Picks rows 5 and 6, whose b goes from 50 and 60 to 51 and 61.
  EXPECT_EQ(Run("update " + t + " set b = b + 1, c = 'x' where a > 4"), 2);
  EXPECT_EQ(Column("b"), (Ints{10, 20, 30, 40, 51, 61}));
  // Every row once, though the change moves it in the key order.
  EXPECT_EQ(Run("update " + t + " set a = a + 1"), 6);
  EXPECT_EQ(Column("a"), (Ints{2, 3, 4, 5, 6, 7}));
  // A qualified column names the table itself.
  EXPECT_EQ(Run("update " + t + " set " + t + ".b = 0 where a = 2"), 1);
  // The UPDATE before this one raised every a by one, so the row with a = 2 is the one inserted
  // first, and its b stands at position 0.
  EXPECT_EQ(Column("b")[0], 0);
}

TEST_P(UpdateDelete, EveryValueReadsTheRowAsItWas) {
  // Row (1, 10) has to become (10, 1). Were the assignments to see each other's results, b would
  // read the new a and stay 10.
  Run("update " + t + " set a = b, b = a where a = 1");
  TableCursor cursor(session, t);
  // The read of b below depends on the cursor standing on the changed row, so a failed search ends
  // the test here.
  ASSERT_TRUE(cursor.MoveTo("a", 10));
  EXPECT_EQ(cursor.Integer("b"), 1);
}

TEST_P(UpdateDelete, ParametersInTheConditionKeepTheirValues) {
  TLDBVariant limit;
  limit.SetAsInteger(3);
  AddParam("limit", limit);
  EXPECT_EQ(Run("delete from " + t + " where a <= :limit"), 3);
  EXPECT_EQ(Column("a"), (Ints{4, 5, 6}));
}

TEST_P(UpdateDelete, DeleteRemovesExactlyThePickedRows) {
  // The x after the table name is an alias. Both bounds are exclusive: 30, 40 and 50 go, while 20
  // and 60 stay.
  EXPECT_EQ(Run("delete from " + t + " x where b > 20 and b < 60"), 3);
  EXPECT_EQ(Column("a"), (Ints{1, 2, 6}));
  EXPECT_EQ(Run("delete from " + t), 3);
  EXPECT_EQ(Column("a"), Ints{});
}

// The condition or assignment in several of these statements is well formed up to the faulty word,
// so the check of b after the loop shows that no part of a refused statement was carried out.
// Nothing here creates u, which makes it the table that is not found.
TEST_P(UpdateDelete, ErrorsGiveTheirCodes) {
  struct Case {
    std::string Sql;
    EngineError Code;
  };
  const Case cases[] = {
      {"update", EngineError::ChangedTableNameExpected},
      {"update " + t + " b = 1", EngineError::SetKeywordExpected},
      {"update " + t + " set b 1", EngineError::AssignmentEqualsExpected},
      {"update " + t + " set b = 1 c = 2", EngineError::CommaOrWhereExpected},
      {"update " + t + " set", EngineError::UnexpectedEndInAssignment},
      {"update " + t + " x set x.b = 1", EngineError::AssignmentEqualsExpected},
      {"update " + t + " set nosuch = 1", EngineError::FieldToRestructureNotFound},
      {"delete", EngineError::UnexpectedEndInDelete},
      {"delete " + t, EngineError::UnexpectedEndInDelete},
      {"delete from " + t + " where a = 1 order", EngineError::EndOfCommandExpected},
      {"delete from " + u, EngineError::TableToOpenNotFound},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Sql);
    EXPECT_EQ(CodeOfRun(c.Sql), c.Code);
  }
  EXPECT_EQ(Column("b"), (Ints{10, 20, 30, 40, 50, 60}));
}

// On a database file a walk that deletes or edits the row it stands on must not skip or
// revisit rows; each case runs on ten rows, a separate statement after it on what is left.
TEST_P(UpdateDelete, EveryPickedRowIsChangedExactlyOnce) {
  // Affected reveals a skipped row, and Left a row changed twice: with a = a + 100, row 3 must end
  // as 103, not 203. For b + 1000, the first key goes from 10 to 1010, past all the others, where
  // a walk along that index could meet it again.
  struct Case {
    std::string Sql;
    std::int64_t Affected;
    std::string Column;
    Ints Left;  // sorted
  };
  const Case cases[] = {
      {"delete from " + u + " where a > 2", 8, "a", {1, 2}},
      {"delete from " + u, 10, "a", {}},
      {"delete from " + u + " where a <> 5", 9, "a", {5}},
      {"update " + u + " set a = a + 100 where a > 2", 8, "a", {1, 2, 103, 104, 105, 106, 107, 108, 109, 110}},
      {"update " + u + " set a = a + 1", 10, "a", {2, 3, 4, 5, 6, 7, 8, 9, 10, 11}},
      // The indexed column is itself changed, moving each row in its key order.
      {"update " + u + " set b = b + 1000", 10, "b", {1010, 1020, 1030, 1040, 1050, 1060, 1070, 1080, 1090, 1100}},
      {"update " + u + " set b = 0 - b where b > 0", 10, "b", {-100, -90, -80, -70, -60, -50, -40, -30, -20, -10}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Sql);
    // A new table for each case, since the expected counts assume ten untouched rows.
    Run("drop table " + u);
    Run("create table " + u + " (a integer, b integer unique, c varchar(10))");
    for (int a = 1; a <= 10; ++a)
      Run("insert into " + u + " values (" + std::to_string(a) + ", " + std::to_string(a * 10) + ", 'r')");
    EXPECT_EQ(Run(c.Sql), c.Affected);
    TableCursor cursor(session, u);
    Ints left = cursor.Integers(c.Column);
    // An edit may move a row in the order the cursor reads, and only the set of values matters
    // here.
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, c.Left);
  }
}

TEST_P(UpdateDelete, AConditionOnIndexedColumnsPicksTheSameRowsOverManyPages) {
  // Rows over several record pages, found through the key and a second index; the changes
  // empty whole pages and move keys the search follows.
  struct Case {
    std::string Sql;
    std::int64_t Affected;
    std::int64_t Left;
    // Tells which rows were changed, where the counts tell only how many. The qty values 10 to 19
    // add up to 145 and occur 30 times each, and ids 1 to 1000 hold 20 full rounds of 0 to 49,
    // each worth 1225. Id 700 has qty 0, so removing it takes nothing from the sum; 'row 210' has
    // qty 10, which is added back when it stays.
    std::int64_t SumOfQty;
  };
  // qty = id % 50: ids 1..1500, 30 rows of each qty, sum of qty 36750.
  const Case cases[] = {
      {"delete from " + u + " where qty >= 10 and qty < 20", 300, 1200, 36750 - 30 * 145},
      {"delete from " + u + " where id <= 1000", 1000, 500, 36750 - 20 * 1225},
      {"delete from " + u + " where id = 700 or qty = 3", 31, 1469, 36750 - 90},
      // The index finds 300 rows; the rest of the condition turns one of them down.
      {"delete from " + u + " where qty >= 10 and qty < 20 and name <> 'row 210'", 299, 1201, 36750 - 30 * 145 + 10},
      {"update " + u + " set qty = qty + 100 where qty = 7", 30, 1500, 36750 + 3000},
      {"update " + u + " set qty = qty + 100 where qty < 25", 750, 1500, 36750 + 75000},
      {"update " + u + " set id = id + 5000 where id between 100 and 199", 100, 1500, 36750},
      {"update " + u + " set qty = 0 where id = 1234", 1, 1500, 36750 - 34},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Sql);
    Run("drop table " + u);
    Run("create table " + u + " (id integer primary key, qty integer, name varchar(20))");
    // Made before the rows, so the inserts fill this index as they go.
    Run("create index " + u + "_qty on " + u + " (qty)");
    Run("start transaction");
    for (int id = 1; id <= 1500; ++id)
      Run("insert into " + u + " values (" + std::to_string(id) + ", " + std::to_string(id % 50) + ", 'row " +
          std::to_string(id) + "')");
    // The rows are committed first, so the statement under test runs outside a transaction.
    Run("commit");
    EXPECT_EQ(Run(c.Sql), c.Affected);
    TableCursor cursor(session, u);
    const Ints qty = cursor.Integers("qty");
    EXPECT_EQ(static_cast<std::int64_t>(qty.size()), c.Left);
    std::int64_t sum = 0;
    for (const std::int32_t value : qty) sum += value;
    EXPECT_EQ(sum, c.SumOfQty);
  }
}

TEST_P(UpdateDelete, AnEditMovesTheIndexEntriesOfTheKeysItChangesOnly) {
  Run("create table " + u + " (id integer primary key, qty integer, name varchar(20), price float)");
  Run("create index " + u + "_qty on " + u + " (qty)");
  Run("create index " + u + "_name on " + u + " (name, qty)");
  for (int id = 1; id <= 40; ++id)
    Run("insert into " + u + " values (" + std::to_string(id) + ", " + std::to_string(id % 4) + ", 'n" +
        std::to_string(id % 5) + "', 1.5)");
  // Edits of a column outside every key, of one key's column, of a column two keys share,
  // and to null.
  Run("update " + u + " set price = 2.5 where id <= 20");
  // Row 7 was 'n2' (7 % 5 = 2), so it must be missing from the 'n2' rows below.
  Run("update " + u + " set name = 'm' where id = 7");
  // Both rows had qty 0, as had row 16 in the next statement, so the search for qty 0 must find
  // none of the three.
  Run("update " + u + " set qty = 9 where id = 8 or id = 12");
  Run("update " + u + " set qty = null where id = 16");
  // Row 3 already has qty 3 (3 % 4), so only its price changes, which leaves 19 of the 20 rows at
  // 2.5.
  Run("update " + u + " set qty = 3, price = 0 where id = 3");
  // Row 21 is 'n1' already, so in the index on name and qty only the second part of its key
  // changes, from 1 to 9.
  Run("update " + u + " set name = 'n1', qty = 9 where id = 21");
  ExpectQueries({
      {"select id from " + u + " where qty = 9 order by id", {{"8"}, {"12"}, {"21"}}},
      {"select id from " + u + " where qty = 0 order by id", {{"4"}, {"20"}, {"24"}, {"28"}, {"32"}, {"36"}, {"40"}}},
      {"select id from " + u + " where qty is null", {{"16"}}},
      {"select id from " + u + " where name = 'm'", {{"7"}}},
      {"select id from " + u + " where name = 'n2' order by id", {{"2"}, {"12"}, {"17"}, {"22"}, {"27"}, {"32"}, {"37"}}},
      {"select id from " + u + " where name = 'n1' and qty = 9", {{"21"}}},
      {"select count(*) from " + u + " where price = 2.5", {{"19"}}},
      {"select id, qty from " + u + " where id = 3", {{"3", "3"}}},
  });
}

TEST_P(UpdateDelete, InATransactionTheSameRowsChange) {
  Run("start transaction");
  EXPECT_EQ(Run("delete from " + t + " where a > 2"), 4);
  // Counts 2 because the statement sees the delete made before it in the same transaction.
  EXPECT_EQ(Run("update " + t + " set a = a * 10"), 2);
  Run("commit");
  EXPECT_EQ(Column("a"), (Ints{10, 20}));
}

TEST_P(UpdateDelete, MemoAndBlobContentIsChangedAndDeletedWithItsRow) {
  // The blob is built from the memo as it was, so row 5 gets 'rmemo 5' without the '+' that the
  // same statement adds to d.
  EXPECT_EQ(Run("update " + t + " set d = d || '+', e = c || d where a > 4"), 2);
  EXPECT_EQ(Run("update " + t + " set e = null where a = 1"), 1);
  EXPECT_EQ(Run("delete from " + t + " where a in (2, 3)"), 2);
  EXPECT_EQ(Query("select a, d, e from " + t + " order by a"),
            (Rows{{"1", "memo 1", "null"}, {"4", "memo 4", "blob 4"}, {"5", "memo 5+", "rmemo 5"},
                  {"6", "memo 6+", "rmemo 6"}}));
  // Only rows 5 and 6 have a memo ending in '+', so this condition has to read the changed memo
  // content.
  EXPECT_EQ(Run("delete from " + t + " where d like '%+'"), 2);
  EXPECT_EQ(Query("select a, d, e from " + t + " order by a"), (Rows{{"1", "memo 1", "null"}, {"4", "memo 4", "blob 4"}}));
}

INSTANTIATE_TEST_SUITE_P(BothStores, UpdateDelete, ::testing::Values(Storage::File, Storage::Memory),
                         StorageName);

}  // namespace
}  // namespace ldb::statements_test
