#pragma once
// A fixed sleep between two runs of a statement its caller retries: the waits for a lock of a
// database file are byte_range_wait.h's.

#include <cstdint>

namespace ldb {

void SleepMilliseconds(std::int32_t delayMs);

}  // namespace ldb
