#include "dbengine/storage/file/lock_turns.h"

#include <sched.h>

#include <algorithm>
#include <thread>

namespace ldb {
namespace {

// Often enough that a waking writer waits for a processor no longer than a short sync takes;
// a read between two yields only looks at the clock, which costs far less than a yield.
constexpr auto kReadingBetweenYields = std::chrono::microseconds(50);

}  // namespace

void TLDBReadersTurn::WriterReleased(bool readersInLine) {
  releasedAt_ = Clock::now();
  turn_ = std::min(kHoldsPerTurn * (releasedAt_ - grantedAt_), kLongestTurn);
  readersInLine_ = readersInLine;
}

bool TakeLockInTurn(TLDBLockSteps& lock, TLDBReadersTurn* readersTurn, std::chrono::steady_clock::time_point deadline) {
  using Clock = std::chrono::steady_clock;
  bool turnLeft = readersTurn == nullptr;
  bool marked = false;
  for (bool tried = false;; tried = true) {
    // Readers in line at the last hold's end are in the way for as long as they are in line.
    const bool readersFirst = !turnLeft && readersTurn->ReadersInLine();
    if (!readersFirst && lock.Try()) return true;
    if (tried && Clock::now() >= deadline) return false;
    if (!turnLeft) {
      turnLeft = true;
      bool waited = false;
      lock.BeginWait();
      if (readersTurn->ReadersInLine()) {
        lock.WaitForReadersInLine(std::min(readersTurn->InLineWaitedUntil(), deadline));
        waited = true;
      }
      if (readersTurn->Ends() > Clock::now()) {
        std::this_thread::sleep_until(std::min(readersTurn->Ends(), deadline));
        waited = true;
      }
      lock.EndWait();
      if (waited) continue;
    }
    if (!marked) marked = lock.MarkWaiting();
    lock.BeginWait();
    const bool granted = lock.WaitForWay(deadline);
    lock.EndWait();
    if (granted) return true;
  }
}

void GiveWayBeforeRead() {
  using Clock = std::chrono::steady_clock;
  thread_local Clock::time_point lastYield{};
  if (Clock::now() - lastYield < kReadingBetweenYields) return;
  ::sched_yield();
  lastYield = Clock::now();
}

}  // namespace ldb
