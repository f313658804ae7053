// A data-changing statement that fails part of the way through its rows changes nothing, on
// a database file and in MEMORY alike: every row, its MEMO and BLOB values and the table's
// keys are as they were before it. Inside a transaction the rows the transaction changed
// before the failing statement stay as it left them.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dbengine/storage/access/cursor.h"
#include "support/statement_fixture.h"
#include "tests/support/engine_error.h"

namespace ldb::statements_test {
namespace {

struct FailingStatement {
  const char* what;
  const char* sql;  // "T" stands for the table; every statement fails on a row after its first
  EngineError code;
};

// Rows 1..5: qty = 10 * id (0..100 allowed), code 'c<id>' (NOT NULL), k = id (unique).
const std::vector<FailingStatement> kFailingStatements = {
    {"UpdateCheckRuleOnTheFourthRow", "update T set note = 'changed', pic = 'new', qty = qty + 70",
     EngineError::CheckValueTooHigh},
    {"UpdateNotNullOnTheThirdRow", "update T set code = case when id < 3 then 'new' end, note = 'x'",
     EngineError::NotNullValueNull},
    {"UpdateUniqueKeyOnTheFourthRow", "update T set k = case when id = 4 then 5 else k + 100 end, pic = 'p'",
     EngineError::UniqueViolatedOrColumnFieldIdUnwritable},
    {"UpdateValueOfTheWrongTypeOnTheThirdRow", "update T set note = 'n', qty = case when id < 3 then 1 else 'many' end",
     EngineError::CannotCastValue},
    {"InsertSelectCheckRuleOnTheFourthRow", "insert into T select id + 10, qty * 3, code, k + 10, note, pic from T",
     EngineError::CheckValueTooHigh},
    {"InsertSelectNotNullOnTheThirdRow",
     "insert into T (id, code, k, note) select id + 10, case when id < 3 then code end, k + 10, 'n' from T",
     EngineError::NotNullValueNull},
    {"InsertSelectUniqueKeyOnTheThirdRow",
     "insert into T (id, code, k, pic) select id + 10, code, case when id = 3 then 5 else k + 10 end, 'p' from T",
     EngineError::UniqueViolatedOrColumnFieldIdUnwritable},
    {"DeleteWhoseConditionFailsOnTheFourthRow", "delete from T where 100 / (id - 4) > 0", EngineError::DivisionFailed},
};

std::string FailingSqlOnTable(std::string sql, const std::string& table) {
  for (std::size_t at = sql.find('T'); at != std::string::npos; at = sql.find('T', at + table.size()))
    sql.replace(at, 1, table);
  return sql;
}

class FailingStatementTest : public ::testing::TestWithParam<std::tuple<Storage, FailingStatement>>,
                             public StatementSession {
protected:
  FailingStatementTest() : StatementSession(std::get<0>(GetParam())) {
    Run("create table " + t +
        " (id integer, qty smallint minvalue 0 maxvalue 100, code varchar(10) not null, k integer unique, "
        "note memo, pic blob)");
    for (int id = 1; id <= 5; ++id) {
      const std::string n = std::to_string(id);
      Run("insert into " + t + " values (" + n + ", " + n + "0, 'c" + n + "', " + n + ", 'memo " + n + "', 'blob " +
          n + "')");
    }
  }
  using StatementSession::Run;

  Rows Table() { return Query("select * from " + t); }
  int CodeOfFailing() { return CodeOfRun(FailingSqlOnTable(std::get<1>(GetParam()).sql, t)); }
  // The table's keys agree with its rows: a lookup through the unique key finds the row, and
  // the values the failed statement wrote are free again.
  void ExpectKeysAsBefore() {
    EXPECT_EQ(Query("select id from " + t + " where k = 5"), (Rows{{"5"}}));
    EXPECT_EQ(Query("select id from " + t + " where k = 101"), Rows{});
    Run("insert into " + t + " (id, code, k) values (20, 'c', 101)");
    Run("insert into " + t + " (id, code, k) values (21, 'c', 13)");
    EXPECT_EQ(Query("select id from " + t + " where k >= 13 order by k"), (Rows{{"21"}, {"20"}}));
  }
};

TEST_P(FailingStatementTest, OutsideATransactionChangesNothing) {
  const Rows before = Table();
  EXPECT_EQ(CodeOfFailing(), std::get<1>(GetParam()).code);
  EXPECT_EQ(Table(), before);
  ExpectKeysAsBefore();
}

TEST_P(FailingStatementTest, InsideATransactionKeepsWhatTheTransactionChangedBefore) {
  Run("start transaction");
  Run("update " + t + " set note = 'kept', pic = 'kept', qty = 0 where id = 2");
  Run("delete from " + t + " where id = 1");
  const Rows before = Table();
  EXPECT_EQ(CodeOfFailing(), std::get<1>(GetParam()).code);
  EXPECT_EQ(Table(), before);
  Run("commit");
  EXPECT_EQ(Table(), before);
  ExpectKeysAsBefore();
}

TEST_P(FailingStatementTest, AFailureAfterAnotherFailureStillChangesNothing) {
  const Rows before = Table();
  EXPECT_EQ(CodeOfFailing(), std::get<1>(GetParam()).code);
  EXPECT_EQ(CodeOfFailing(), std::get<1>(GetParam()).code);
  EXPECT_EQ(Table(), before);
  // The table takes a statement that succeeds as ever.
  EXPECT_EQ(Run("update " + t + " set qty = 1, pic = 'after' where id > 3"), 2);
  EXPECT_EQ(Query("select qty, pic from " + t + " where id > 3"), (Rows{{"1", "after"}, {"1", "after"}}));
}

std::string FailingStatementName(const ::testing::TestParamInfo<std::tuple<Storage, FailingStatement>>& info) {
  return std::string(std::get<0>(info.param) == Storage::File ? "File_" : "Memory_") + std::get<1>(info.param).what;
}

INSTANTIATE_TEST_SUITE_P(BothStores, FailingStatementTest,
                         ::testing::Combine(::testing::Values(Storage::File, Storage::Memory),
                                            ::testing::ValuesIn(kFailingStatements)),
                         FailingStatementName);

// The implicit transaction a statement runs in, driven through a cursor: deletes, key
// changes and inserts in one, then rolled back or committed.
class ImplicitTransactionUndo : public StoreStatementFixture {
protected:
  ImplicitTransactionUndo() {
    Run("create table " + t + " (id integer, k integer unique, note memo, pic blob)");
    for (int id = 1; id <= 4; ++id) {
      const std::string n = std::to_string(id);
      Run("insert into " + t + " values (" + n + ", " + n + ", 'memo " + n + "', 'blob " + n + "')");
    }
  }

  void ChangeEveryWay(TableCursor& cursor) {
    ASSERT_TRUE(cursor.MoveTo("id", 2));
    ASSERT_EQ(cursor.Delete(), crDone);
    ASSERT_TRUE(cursor.MoveTo("id", 3));
    ASSERT_EQ(cursor.Update({{"k", session_test::Int(30)}}), crDone);
    // The key of the row deleted before.
    ASSERT_TRUE(cursor.MoveTo("id", 3));
    ASSERT_EQ(cursor.Update({{"k", session_test::Int(2)}}), crDone);
    ASSERT_EQ(cursor.Insert({{"id", session_test::Int(9)}, {"k", session_test::Int(9)}}), crDone);
    ASSERT_TRUE(cursor.MoveTo("id", 1));
    ASSERT_EQ(cursor.Delete(), crDone);
  }
};

TEST_P(ImplicitTransactionUndo, ARollbackPutsBackEveryRecordItsValuesAndKeys) {
  const Rows before = Query("select * from " + t);
  {
    TableCursor cursor(session, t);
    cursor->BeginImplicitTransaction();
    ChangeEveryWay(cursor);
    cursor->RollbackImplicitTransaction();
  }
  EXPECT_EQ(Query("select * from " + t), before);
  EXPECT_EQ(Query("select id, pic from " + t + " where k = 2"), (Rows{{"2", "blob 2"}}));
  EXPECT_EQ(Query("select id from " + t + " where k >= 3 order by k"), (Rows{{"3"}, {"4"}}));
  EXPECT_EQ(Run("insert into " + t + " (id, k) values (10, 30)"), 1);
  EXPECT_EQ(Run("insert into " + t + " (id, k) values (11, 9)"), 1);
}

TEST_P(ImplicitTransactionUndo, ACommitKeepsEveryChange) {
  {
    TableCursor cursor(session, t);
    cursor->BeginImplicitTransaction();
    ChangeEveryWay(cursor);
    cursor->CommitImplicitTransaction();
  }
  EXPECT_EQ(Query("select id, k, note, pic from " + t + " order by id"),
            (Rows{{"3", "2", "memo 3", "blob 3"}, {"4", "4", "memo 4", "blob 4"}, {"9", "9", "null", "null"}}));
  EXPECT_EQ(Run("update " + t + " set pic = 'new' where k = 2"), 1);
  EXPECT_EQ(Query("select pic from " + t + " where id = 3"), (Rows{{"new"}}));
}

INSTANTIATE_TEST_SUITE_P(BothStores, ImplicitTransactionUndo, ::testing::Values(Storage::File, Storage::Memory),
                         StorageName);

}  // namespace
}  // namespace ldb::statements_test
