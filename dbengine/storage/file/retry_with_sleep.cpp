#include "dbengine/storage/file/retry_with_sleep.h"

#include <chrono>
#include <thread>

namespace ldb {

void SleepMilliseconds(std::int32_t delayMs) {
  if (delayMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
}

bool RetryWithSleep(std::int32_t tries, std::int32_t delayMs, const std::function<bool()>& test) {
  for (std::int32_t attempt = 0; attempt < tries; ++attempt) {
    if (test()) return true;
    SleepMilliseconds(delayMs);
  }
  return false;
}

}  // namespace ldb
