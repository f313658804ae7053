/*
 * Blocks the calling thread for a delay; zero or less returns at once.
 */
#include "dbengine/storage/file/retry_with_sleep.h"

#include <chrono>
#include <thread>

namespace ldb {

void SleepMilliseconds(std::int32_t delayMs) {
  if (delayMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
}

}  // namespace ldb
