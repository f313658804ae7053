#include "dbengine/storage/file/lock_turns.h"

#include <thread>

namespace ldb {

bool TLDBShortWaits::Sleep() {
  if (yields_ < kYields) {
    ++yields_;
    std::this_thread::yield();
    return false;
  }
  std::this_thread::sleep_for(kInterval);
  slept_ += kInterval;
  sinceTry_ += kInterval;
  if (sinceTry_ < delay_) return false;
  sinceTry_ = std::chrono::microseconds{0};
  return true;
}

void WaitOutTurn(std::chrono::steady_clock::duration turn) {
  if (turn >= 10 * TLDBShortWaits::kInterval) {
    std::this_thread::sleep_for(turn);
    return;
  }
  const auto ends = std::chrono::steady_clock::now() + turn;
  while (std::chrono::steady_clock::now() < ends) {
  }
}

}  // namespace ldb
