#pragma once
// The storage layer's bounded retry: a test tried up to a number of times with a fixed sleep
// after every failure.

#include <cstdint>
#include <functional>

namespace ldb {

// True at the first true result of `test`; sleeps `delayMs` after every false one (the last
// one included); false when all `tries` failed.
bool RetryWithSleep(std::int32_t tries, std::int32_t delayMs, const std::function<bool()>& test);

void SleepMilliseconds(std::int32_t delayMs);

}  // namespace ldb
