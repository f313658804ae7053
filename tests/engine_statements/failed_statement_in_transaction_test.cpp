// A statement inside an explicit transaction that fails after changing rows: where it takes back
// all it changed (the rows an INSERT added, the values an UPDATE replaced) the transaction goes
// on; where it cannot (rows a DELETE took, a take-back that fails in turn) every later statement
// and the COMMIT are refused until a ROLLBACK, which leaves the table and its indexes as they
// were before the transaction, in the session and once the file is opened again (rows of MEMORY
// take effect at once, so there the rollback only ends the transaction). The failures come from
// a memory limit that rises step by step, on a file and in MEMORY, and from a file whose pages
// cannot be read from a point on that moves on step by step, which cuts the statement short
// between its rows and fails its take-back as well.

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "support/index_reach.h"
#include "support/failing_run.h"
#include "support/statement_fixture.h"

namespace ldb::statements_test::failed_statement_in_transaction {
namespace {

// Codes so wide that a leaf of their index holds a few dozen: a change of most rows reads and
// writes many pages of it.
constexpr std::int32_t kRows = 320;
const std::string kCodeLead(90, 'k');
// The primary key and the unique code.
constexpr std::int32_t kIndexes = 2;
// Each run gives the statement this much more memory than the one before.
constexpr std::int32_t kHeadroomStep = 512;
// Reads a failure moves on by each run.
constexpr std::int32_t kReadStep = 11;
// Clean pages the cache of a file keeps: so few that the statement reads the file as it goes.
constexpr std::int32_t kCachedPages = 2;

struct RowsChange {
  const char* name;
  std::string sql;  // '$' stands for the table
};

const std::vector<RowsChange> kRowsChanges = {
    {"delete", "delete from $ where id > 20"},
    {"update", "update $ set qty = qty + 1000, code = code || 'x' where id > 20"},
    {"insert", "insert into $ select id + 1000, code || 'x', qty from $ where id > 20"},
};

class FailedStatementInTransaction : public StoreStatementFixture {
public:
  std::string On(const std::string& sql) const { return OnTable(sql, t); }

  void Fill() {
    Run("start transaction");
    for (std::int32_t id = 1; id <= kRows; ++id)
      Run(On("insert into $ values (" + std::to_string(id) + ", '" + kCodeLead + std::to_string(id) + "', " +
             std::to_string(id * 10) + ")"));
    Run("commit");
  }

  // Each row's id and quantity, in the order a scan finds them.
  std::vector<std::pair<std::int32_t, std::int32_t>> StoredRows() {
    TableCursor cursor(session, t);
    const std::vector<std::int32_t> ids = cursor.Integers("id");
    const std::vector<std::int32_t> quantities = cursor.Integers("qty");
    std::vector<std::pair<std::int32_t, std::int32_t>> rows;
    for (std::size_t i = 0; i < ids.size() && i < quantities.size(); ++i) rows.emplace_back(ids[i], quantities[i]);
    return rows;
  }

  // The table as Fill left it, in the session and, for a file, once it is opened again.
  void ExpectTableAsFilled(const char* when) {
    SCOPED_TRACE(when);
    EXPECT_EQ(StoredRows(), filled_);
    if (OnFile()) {
      ExpectEveryIndexHoldsHereAndReopened(*this, kIndexes, kRows);
    } else {
      EXPECT_EQ(ExpectEveryIndexReachesScannedIds(session, t, kIndexes).size(), static_cast<std::size_t>(kRows));
    }
  }

  // After a statement that went through, or a rollback in MEMORY, whose rows take effect at once.
  void FillAgainIfChanged() {
    if (StoredRows() == filled_) return;
    Run(On("delete from $"));
    Fill();
  }

  // The statement, inside a transaction or alone, with its failure moved on by `step` each run
  // until the statement no longer reaches it; the runs whose failure left the transaction to be
  // rolled back.
  int Sweep(const std::string& sql, bool inTransaction, const FailingRun& failingRun, std::int32_t step) {
    int mustRollBack = 0;
    const auto checkFailedRun = [&](const FailingRunOutcome&) {
      // A statement alone is rolled back with its own transaction: its indexes reach the rows
      // at once, before any other statement could finish what it left.
      if (!inTransaction) {
        SCOPED_TRACE("right after the failed statement");
        EXPECT_EQ(ExpectEveryIndexReachesScannedIds(session, t, kIndexes).size(), static_cast<std::size_t>(kRows));
      }
      const bool whole = StoredRows() == filled_;
      const int next = CodeOfRun(On("select count(*) from $"));
      if (next == 0) {
        // A statement that fails and goes on leaves no half change behind it.
        EXPECT_TRUE(whole) << "the transaction goes on with half a change";
        if (inTransaction) Run("commit");
        ExpectTableAsFilled("after the commit of a change taken back whole");
        return;
      }
      ++mustRollBack;
      EXPECT_TRUE(inTransaction) << "a statement alone is rolled back with its own transaction";
      ExpectOnlyTheRollbackLeft(*this, next);
      // Rows of MEMORY take effect at once: there the half change stays, and the table goes.
      if (OnFile()) {
        ExpectTableAsFilled("after the rollback");
      } else {
        Run(On("drop table $"));
        MakeTable();
      }
      // The transaction that follows is an ordinary one.
      Run("start transaction");
      Run(On("select count(*) from $"));
      Run("commit");
    };
    SweepStatementFailure(*this, sql, inTransaction, failingRun, step, checkFailedRun, [&] { FillAgainIfChanged(); });
    return mustRollBack;
  }

  void SetUp() override {
    if (OnFile()) {
      smallPageCache_.emplace(kCachedPages);
      session.SetConnected(false);
      session.SetConnected(true);
    }
    MakeTable();
    ASSERT_EQ(filled_.size(), static_cast<std::size_t>(kRows));
  }
  void MakeTable() {
    Run(On("create table $ (id integer primary key, code varchar(120), qty integer)"));
    Run(On("create unique index $_code on $ (code)"));
    Fill();
    filled_ = StoredRows();
  }

  std::optional<SmallPageCache> smallPageCache_;
  std::vector<std::pair<std::int32_t, std::int32_t>> filled_;
};

// Failing reads cut every change short after some rows, with its take-back failing in turn.
const std::vector<SweptFailure> kFailures = {
    {"memory runs out", MemoryRunningOut(), kHeadroomStep, false, false},
    // Every page read from the point on fails: the statement's own take-back meets it too.
    {"pages unreadable", PageReadsFailing(FailingReads::EveryLater), kReadStep, true, true},
};

TEST_P(FailedStatementInTransaction, AHalfMadeChangeLeavesOnlyTheRollback) {
  for (const SweptFailure& failure : kFailures) {
    if (failure.fileOnly && !OnFile()) continue;
    for (const RowsChange& change : kRowsChanges) {
      SCOPED_TRACE(std::string(failure.name) + ", " + change.name);
      const int mustRollBack = Sweep(On(change.sql), true, failure.run, failure.step);
      if (failure.leavesRollback) {
        EXPECT_GT(mustRollBack, 0);
      }
    }
  }
}

TEST_P(FailedStatementInTransaction, AFailedChangeAloneLeavesTheTableAsItWas) {
  for (const SweptFailure& failure : kFailures) {
    if (failure.fileOnly && !OnFile()) continue;
    for (const RowsChange& change : kRowsChanges) {
      SCOPED_TRACE(std::string(failure.name) + ", " + change.name);
      EXPECT_EQ(Sweep(On(change.sql), false, failure.run, failure.step), 0);
    }
  }
}

// A ROLLBACK while a cursor keeps the table's indexes open: the key removals the failed DELETE
// could not make are of rows the rollback brings back, and no later use of an index makes them.
TEST_P(FailedStatementInTransaction, ARollbackUnderAnOpenCursorKeepsEveryKey) {
  if (!OnFile()) GTEST_SKIP() << "MEMORY reads no page";
  const TableCursor open(session, t);
  SweepFailurePoints(kReadStep, [&](std::int32_t point) {
    Run("start transaction");
    const FailingRunOutcome run =
        RunWithPageReadsFailing(point, FailingReads::EveryLater, [&] { Run(On("delete from $ where id > 20")); });
    Run("rollback");
    if (!run.Reached) return false;
    EXPECT_EQ(ExpectEveryIndexReachesScannedIds(session, t, kIndexes).size(), static_cast<std::size_t>(kRows));
    return true;
  });
}

// A change refused whole, as a key already taken refuses it, leaves the transaction to go on:
// its COMMIT stores the rest.
TEST_P(FailedStatementInTransaction, AChangeRefusedWholeLeavesTheTransactionUsable) {
  const std::vector<RowsChange> refused = {
      {"insert of a taken key", "insert into $ values (3, 'new', 1)"},
      {"insert of a taken code", "insert into $ values (100, '" + kCodeLead + "3', 1)"},
      {"update giving two rows one code", "update $ set code = 'same', qty = 0 where id >= 10"},
  };
  for (const RowsChange& change : refused) {
    SCOPED_TRACE(change.name);
    Run("start transaction");
    Run(On("insert into $ values (1000, 'before', 2)"));
    EXPECT_NE(CodeOfRun(On(change.sql)), 0);
    Run(On("insert into $ values (1001, 'after', 3)"));
    Run("commit");
    std::vector<std::pair<std::int32_t, std::int32_t>> expected = filled_;
    expected.emplace_back(1000, 2);
    expected.emplace_back(1001, 3);
    EXPECT_EQ(StoredRows(), expected);
    if (OnFile()) ExpectEveryIndexHoldsHereAndReopened(*this, kIndexes, kRows + 2);
    Run(On("delete from $ where id >= 1000"));
  }
}

INSTANTIATE_TEST_SUITE_P(BothStores, FailedStatementInTransaction, ::testing::Values(Storage::File, Storage::Memory),
                         [](const auto& info) { return info.param == Storage::File ? "File" : "Memory"; });

}  // namespace
}  // namespace ldb::statements_test::failed_statement_in_transaction
