#pragma once
// One run of a statement made to fail at a chosen point, for the failure sweeps that move the
// point on run by run until the statement no longer reaches it.

#include <cstdint>
#include <string>

#include "dbengine/storage/errors_memory/error_codes.h"
#include "dbengine/storage/file/page_read_observer.h"
#include "memory_limit.h"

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

}  // namespace ldb::statements_test
