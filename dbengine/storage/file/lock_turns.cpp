#include "dbengine/storage/file/lock_turns.h"

#include <sched.h>

namespace ldb {
namespace {

// Often enough that a writer waits for a processor no longer than a short sync; the look at
// the clock costs a read far less than the yield would.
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
