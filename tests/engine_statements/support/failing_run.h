#pragma once
// One run of a statement made to fail at a chosen point, and the failure sweep that moves the
// point on run by run until the statement no longer reaches it.

#include <cstdint>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "dbengine/storage/errors_memory/error_codes.h"
#include "dbengine/storage/file/page_read_observer.h"
#include "dbengine/storage/pages/page_manager.h"
#include "memory_limit.h"
#include "support/statement_fixture.h"

namespace ldb::statements_test {

// What a run met: whether its failure point was reached, and whether the statement failed;
// for failing page reads, the error the statement reported and the text of the first one the
// reads raised.
struct FailingRunOutcome {
  bool Reached = false;
  bool Failed = false;
  std::string Reported;
  std::string FirstRaised;
};

// The statement with `headroom` bytes of memory: a failure is all that tells the limit was met.
template <class Statement>
FailingRunOutcome RunWithMemory(std::int32_t headroom, const Statement& statement) {
  try {
    const MemoryLimitForOneStatement limit(headroom);
    statement();
    return {};
  } catch (const ELDBException&) {
    FailingRunOutcome run;
    run.Reached = run.Failed = true;
    return run;
  }
}

enum class FailingReads {
  One,         // the read after the first `readsBefore` raises, the later ones succeed
  EveryLater,  // every read from there on raises, as a damaged part of the file would
  Two,         // that read and the next raise: the clean-up of the first failure meets the second
};

// The statement with the page read after its first `readsBefore` raising.
template <class Statement>
FailingRunOutcome RunWithPageReadsFailing(std::int32_t readsBefore, FailingReads which, const Statement& statement) {
  std::int32_t reads = 0;
  FailingRunOutcome run;
  SetPageReadObserver([&](std::int32_t pageNo) {
    const std::int32_t lastFailing = which == FailingReads::One   ? readsBefore
                                     : which == FailingReads::Two ? readsBefore + 1
                                                                  : reads;
    const bool fails = reads >= readsBefore && reads <= lastFailing;
    ++reads;
    if (!fails) return;
    const std::string failure = "Cannot read page " + std::to_string(pageNo);
    if (run.FirstRaised.empty()) run.FirstRaised = failure;
    throw ELDBException(EngineError::DamagedPage, failure);
  });
  try {
    statement();
  } catch (const ELDBException& error) {
    run.Failed = true;
    run.Reported = error.Message();
  }
  SetPageReadObserver(nullptr);
  run.Reached = reads > readsBefore;
  return run;
}

// A statement run with its failure at `point`, as one of the two above makes it.
using FailingRun = std::function<FailingRunOutcome(std::int32_t point, const std::function<void()>& statement)>;

inline FailingRun MemoryRunningOut() {
  return [](std::int32_t headroom, const std::function<void()>& statement) {
    return RunWithMemory(headroom, statement);
  };
}

inline FailingRun PageReadsFailing(FailingReads which) {
  return [which](std::int32_t readsBefore, const std::function<void()>& statement) {
    return RunWithPageReadsFailing(readsBefore, which, statement);
  };
}

// A way a sweep makes its statement fail: the run at one failure point, and how far each run
// moves the point on.
struct SweptFailure {
  const char* name;
  FailingRun run;
  std::int32_t step;
  bool fileOnly;  // MEMORY reads no page
  // Whether some runs leave the transaction to its rollback, as a take-back that fails in turn
  // does.
  bool leavesRollback;
};

// The clean pages the cache of each database opened while it lives keeps: so few that a
// statement reads the file as it goes, and a failing read falls on any step of it. The limit
// before comes back when it goes.
class SmallPageCache {
public:
  explicit SmallPageCache(std::int32_t pages) : previous_(TLDBPageManager::DefaultPageCacheLimit()) {
    TLDBPageManager::SetDefaultPageCacheLimit(pages);
  }
  ~SmallPageCache() { TLDBPageManager::SetDefaultPageCacheLimit(previous_); }
  SmallPageCache(const SmallPageCache&) = delete;
  SmallPageCache& operator=(const SmallPageCache&) = delete;

private:
  std::int32_t previous_;
};

// What a statement that a failure leaves to the transaction's rollback reports, and every
// statement after it but the ROLLBACK.
inline constexpr int kMustRollBack = static_cast<int>(EngineError::TransactionMustBeRolledBack);

// No sweep reaches this far: a statement that still meets its failure there never ends.
inline constexpr std::int32_t kMostFailurePoint = 8 << 20;

// The sweep of a statement's failure: `atPoint` runs the statement with its failure at 0, then
// moved on by `step` each run, checks what the run left and returns whether the run reached its
// failure. The sweep ends at the first run that did not, or at the first check that failed; a
// statement that meets its failure wherever it lies fails the test.
template <class AtPoint>
void SweepFailurePoints(std::int32_t step, AtPoint&& atPoint) {
  for (std::int32_t point = 0; point <= kMostFailurePoint; point += step) {
    SCOPED_TRACE("failure point " + std::to_string(point));
    if (!atPoint(point) || ::testing::Test::HasFailure()) return;
  }
  ADD_FAILURE() << "the statement always meets its failure";
}

// The sweep of the failure of `sql`, each run inside a transaction of its own when
// `inTransaction`, else alone. A run that meets its failure must fail the statement;
// `checkFailedRun` then checks what it left and ends its transaction. A run that no longer meets
// it ends the sweep, its transaction rolled back. `restore` follows every run.
template <class CheckFailedRun, class Restore>
void SweepStatementFailure(StatementSession& statements, const std::string& sql, bool inTransaction,
                           const FailingRun& failingRun, std::int32_t step, CheckFailedRun&& checkFailedRun,
                           Restore&& restore) {
  SweepFailurePoints(step, [&](std::int32_t point) {
    if (inTransaction) statements.Run("start transaction");
    const FailingRunOutcome run = failingRun(point, [&] { statements.Run(sql); });
    if (run.Reached) {
      EXPECT_TRUE(run.Failed) << "the statement met its failure and went on";
      checkFailedRun(run);
    } else if (inTransaction) {
      statements.Run("rollback");
    }
    restore();
    return run.Reached;
  });
}

// A transaction a failure left to its rollback, which the statement after the failure met as
// `next`: its COMMIT is refused as well and ends nothing; the ROLLBACK ends it.
inline void ExpectOnlyTheRollbackLeft(StatementSession& statements, int next) {
  EXPECT_EQ(next, kMustRollBack);
  EXPECT_EQ(statements.CodeOfRun("commit"), kMustRollBack);
  EXPECT_TRUE(statements.session.InTransaction) << "a refused commit ends nothing";
  statements.Run("rollback");
}

}  // namespace ldb::statements_test
