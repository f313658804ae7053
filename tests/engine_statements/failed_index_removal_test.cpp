// A DELETE of many rows takes their index entries out together once the rows are gone, leaf
// by leaf; here the statement runs out of memory at every point a rising memory limit reaches:
// while it picks rows, while it holds their keys, and in that removal.
// Afterwards every index reaches exactly the rows a scan of the table finds: inside a
// transaction (whose rows deleted so far stay deleted until it ends), after its rollback, after
// the next statement (refused once the DELETE had taken rows: only a rollback may end that
// transaction), and alone (its own transaction rolled back). On a file and in MEMORY; a
// file is walked for its tree rules when the test closes it.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/index_reach.h"
#include "support/memory_limit.h"
#include "support/statement_fixture.h"

namespace ldb::statements_test {
namespace {

constexpr std::int32_t kRowsBeforeTheDelete = 1200;
constexpr std::int32_t kIndexesOfTheTable = 3;
// The rows the DELETE takes: their entries lie on many leaves of each index.
constexpr std::int32_t kFirstDeleted = 101;
constexpr std::int32_t kLastDeleted = 1000;
// The memory the DELETE is given grows by this much from one run to the next, about a page.
constexpr std::int32_t kHeadroomStep = 512;
// A DELETE that still fails with this much memory fails for another reason.
constexpr std::int32_t kMostHeadroom = 8 << 20;

// How the failed DELETE's transaction goes on.
enum class AfterFailure { RolledBack, NextStatement, Alone };

class FailedIndexRemoval : public ::testing::TestWithParam<Storage>, public StatementSession {
protected:
  FailedIndexRemoval() : StatementSession(GetParam()) {}
  using StatementSession::Run;

  std::string On(std::string sql) const { return OnTable(std::move(sql), t); }

  void Fill() {
    Run(On("create index $_grp on $ (grp)"));
    Run(On("create unique index $_code on $ (code)"));
    InsertLongCodeRows(*this, t, 1, kRowsBeforeTheDelete);
  }

  // Runs the DELETE with `headroom` bytes of memory; whether it failed.
  bool DeleteFails(std::int32_t headroom) {
    try {
      const MemoryLimitForOneStatement limit(headroom);
      Run(On("delete from $ where id >= " + std::to_string(kFirstDeleted) + " and id <= " +
             std::to_string(kLastDeleted)));
      return false;
    } catch (const ELDBException&) {
      return true;
    }
  }

  // The rows each index reaches are those a scan finds: all but some of the deleted ones.
  std::vector<std::int32_t> ExpectIndexesAgree(const char* when) {
    SCOPED_TRACE(when);
    const std::vector<std::int32_t> scanned = ExpectEveryIndexReachesScannedIds(session, t, kIndexesOfTheTable);
    for (std::int32_t id = 1; id <= kRowsBeforeTheDelete; ++id) {
      if (id < kFirstDeleted || id > kLastDeleted) {
        EXPECT_TRUE(std::binary_search(scanned.begin(), scanned.end(), id)) << id;
      }
    }
    return scanned;
  }

  // With more memory for each run, the DELETE fails until it succeeds; after each failure the
  // table and its indexes agree, and go on as `after` asks. The number of failed runs.
  int FailUntilDone(AfterFailure after) {
    int failures = 0;
    for (std::int32_t headroom = 0;; headroom += kHeadroomStep) {
      SCOPED_TRACE("headroom " + std::to_string(headroom));
      if (headroom > kMostHeadroom) {
        ADD_FAILURE() << "the delete never succeeds";
        return failures;
      }
      if (after != AfterFailure::Alone) Run("start transaction");
      if (!DeleteFails(headroom)) {
        if (after != AfterFailure::Alone) Run("commit");
        EXPECT_EQ(ExpectIndexesAgree("once the delete succeeded").size(),
                  static_cast<std::size_t>(kRowsBeforeTheDelete - (kLastDeleted - kFirstDeleted + 1)));
        return failures;
      }
      ++failures;
      if (after == AfterFailure::Alone) {
        EXPECT_EQ(ExpectIndexesAgree("after the failed delete alone").size(), static_cast<std::size_t>(kRowsBeforeTheDelete));
        continue;
      }
      const std::size_t left = ExpectIndexesAgree("in the transaction after the failed delete").size();
      if (after == AfterFailure::NextStatement) {
        // The rows left of the range go, with every entry of the rows gone before; unless the
        // failed DELETE had taken rows, which it cannot give back: then nothing but the
        // rollback may follow.
        const int next = CodeOfRun(On("delete from $ where id >= " + std::to_string(kFirstDeleted) + " and id <= " +
                                      std::to_string(kLastDeleted)));
        EXPECT_EQ(next, left < static_cast<std::size_t>(kRowsBeforeTheDelete)
                            ? static_cast<int>(EngineError::TransactionMustBeRolledBack)
                            : 0);
        ExpectIndexesAgree("after the next statement");
        Run("rollback");
        RefillDeletedRows();
        continue;
      }
      Run("rollback");
      RefillDeletedRows();
      EXPECT_EQ(ExpectIndexesAgree("after the rollback").size(), static_cast<std::size_t>(kRowsBeforeTheDelete));
    }
  }

  void FailUntilDoneOnNewTable(AfterFailure after) {
    RunOnNewTable(*this, "create table $ (id integer primary key, grp integer, code varchar(80))", [&] {
      Fill();
      EXPECT_GT(FailUntilDone(after), 0);
    });
  }

  // Rows of MEMORY take effect at once: a ROLLBACK there gives back no row.
  void RefillDeletedRows() {
    if (OnFile()) return;
    Run(On("delete from $ where id >= " + std::to_string(kFirstDeleted) + " and id <= " + std::to_string(kLastDeleted)));
    InsertLongCodeRows(*this, t, kFirstDeleted, kLastDeleted);
  }
};

TEST_P(FailedIndexRemoval, InATransactionRolledBack) { FailUntilDoneOnNewTable(AfterFailure::RolledBack); }

TEST_P(FailedIndexRemoval, InATransactionThatGoesOn) { FailUntilDoneOnNewTable(AfterFailure::NextStatement); }

TEST_P(FailedIndexRemoval, Alone) { FailUntilDoneOnNewTable(AfterFailure::Alone); }

INSTANTIATE_TEST_SUITE_P(BothStores, FailedIndexRemoval, ::testing::Values(Storage::File, Storage::Memory),
                         StorageName);

}  // namespace
}  // namespace ldb::statements_test
