// A statement that meets a table another user holds locked waits and tries again: it runs once
// the lock is given back, and reports "Table is locked" when the tries run out. The file is
// shared between processes; its table locks are granted or refused as the test says, and the
// statement's pauses are counted instead of slept, the test saying when its time is over.

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "dbengine/sql/operators/ldb_ao.h"
#include "dbengine/sql/processor/sql_context.h"
#include "dbengine/sql/processor/sql_processor.h"
#include "dbengine/sql/session/local_session.h"
#include "support/shared_file_storage.h"
#include "support/table_cursor.h"
#include "tests/support/engine_error.h"

namespace ldb::statements_test {
namespace {

using session_test::CodeOf;
using session_test::FileFactoryScope;
using session_test::LockRules;
using session_test::TableCursor;
using Log = std::vector<std::string>;
using Ints = std::vector<std::int32_t>;

class TableLockRetry : public ::testing::Test {
protected:
  TableLockRetry() {
    for (TLDBLocalSession* session : {&owner, &reader}) {
      session->DatabaseName = "shop";
      session->DatabaseFileName = "/shop/stock.ldb";
      session->SetConnected(true);
    }
    Run(owner, "create table stock (id integer, qty integer); insert into stock values (1, 5); "
               "insert into stock values (2, 7)");
    context.TableLockRetry.Pause = [this] {
      if (pauses == giveUpAfterPauses) return false;
      if (++pauses == releaseAfterPauses) rules.RefuseTable = false;
      return true;
    };
    rules.Log.clear();
  }

  static void Run(TLDBLocalSession& session, const std::string& sql) {
    TLDBSQLContext ownContext{session};
    TLDBSQLProcessor processor{ownContext};
    processor.SetSQLText(sql);
    processor.ExecSQL();
  }
  Ints Ids() {
    processor.SetSQLText("select id from stock");
    processor.Execute();
    TableCursor cursor(reader, "stock");
    return cursor.Integers("id");
  }

  LockRules rules;
  FileFactoryScope factory{rules};
  TLDBLocalSession owner;
  TLDBLocalSession reader;
  TLDBSQLContext context{reader};
  TLDBSQLProcessor processor{context};
  int pauses = 0;
  int releaseAfterPauses = -1;  // the owner gives the table back after that many pauses
  int giveUpAfterPauses = -1;   // the statement's time to wait is over after that many
};

TEST_F(TableLockRetry, TheStatementRunsOnceTheOtherUserReleasesTheTable) {
  rules.RefuseTable = true;
  releaseAfterPauses = 3;
  processor.SetSQLText("select id, qty from stock where qty > 6");
  TLDBAO* rows = processor.Execute();
  EXPECT_EQ(pauses, 3);
  // The shared lock is held while the rows are produced, then given back.
  EXPECT_EQ(rules.Log, (Log{"table+1", "table-1"}));
  ASSERT_NE(rows, nullptr);
  ASSERT_FALSE(rows->Eof());
  TLDBVariant id;
  rows->GetFieldValue(id, rows->GetVisibleLink(0), false);
  EXPECT_EQ(id.AsInteger(), 2);
}

// The same query run again for new values takes the shared lock at each run, waiting for it
// again where the other user holds the table, and gives it back with the rows read.
TEST_F(TableLockRetry, AQueryRunAgainLocksTheTableAtEachRun) {
  processor.SetSQLText("select id from stock where qty > :least");
  struct Run {
    std::int32_t Least;
    int RefusedTries;
    Ints Ids;
  };
  for (const Run& run : {Run{6, 0, {2}}, Run{4, 2, {1, 2}}, Run{7, 0, {}}, Run{6, 1, {2}}}) {
    SCOPED_TRACE(run.Least);
    pauses = 0;
    rules.Log.clear();
    rules.RefuseTable = run.RefusedTries > 0;
    releaseAfterPauses = run.RefusedTries;
    processor.Params.Clear();
    TLDBSQLParam& least = processor.Params.AddParam();
    least.Name = "least";
    least.SetAsInteger(run.Least);
    TLDBAO* rows = processor.Execute();
    EXPECT_EQ(pauses, run.RefusedTries);
    EXPECT_EQ(rules.Log, (Log{"table+1", "table-1"}));
    ASSERT_NE(rows, nullptr);
    Ints ids;
    TLDBVariant id;
    for (; !rows->Eof(); rows->Next()) {
      rows->GetFieldValue(id, rows->GetVisibleLink(0), false);
      ids.push_back(id.AsInteger());
    }
    EXPECT_EQ(ids, run.Ids);
  }
}

TEST_F(TableLockRetry, TheStatementGivesUpWithTableIsLockedWhenItsTimeToWaitIsOver) {
  rules.RefuseTable = true;
  giveUpAfterPauses = 3;
  EXPECT_EQ(CodeOf([&] {
              processor.SetSQLText("select * from stock");
              processor.Execute();
            }),
            EngineError::TableLocked);
  EXPECT_EQ(pauses, 3);         // between the four tries, none after the last
  EXPECT_EQ(rules.Log, Log{});  // nothing is left locked
  // A data change that reads the table through a query waits the same way.
  pauses = 0;
  EXPECT_EQ(CodeOf([&] {
              processor.SetSQLText("insert into stock select id + 10, qty from stock");
              processor.ExecSQL();
            }),
            EngineError::TableLocked);
  EXPECT_EQ(pauses, 3);
  // Without a pause of its own, the statement pauses as the engine's lock waits do, until its
  // time is over: with none to wait, it tries once.
  context.TableLockRetry.Pause = nullptr;
  context.TableLockRetry.Limit = std::chrono::steady_clock::duration::zero();
  rules.Log.clear();
  EXPECT_EQ(CodeOf([&] {
              processor.SetSQLText("select * from stock");
              processor.Execute();
            }),
            EngineError::TableLocked);
  EXPECT_EQ(rules.Log, Log{});
  rules.RefuseTable = false;
  EXPECT_EQ(Ids(), (Ints{1, 2}));
}

}  // namespace
}  // namespace ldb::statements_test
