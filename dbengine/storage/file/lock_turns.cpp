#include "dbengine/storage/file/lock_turns.h"

#include <sched.h>

namespace ldb {
namespace {

// Often enough that a waking writer waits for a processor no longer than a short sync takes;
// a read between two yields only looks at the clock, which costs far less than a yield.
constexpr auto kReadingBetweenYields = std::chrono::microseconds(50);

}  // namespace

void GiveWayBetweenReads() {
  using Clock = std::chrono::steady_clock;
  thread_local Clock::time_point lastYield{};
  if (Clock::now() - lastYield < kReadingBetweenYields) return;
  ::sched_yield();
  lastYield = Clock::now();
}

}  // namespace ldb
