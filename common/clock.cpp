/*
 * Supplies the current time through one path: Now() returns the fixed value while one is set,
 * otherwise the system's local time, and the other readings build on it. ScopedFixedClock swaps
 * that shared value and restores the earlier one when destroyed, so nested guards must end in
 * reverse order.
 */
#include "common/clock.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <utility>

namespace {

// Returned by reference so that the guard can replace the value Now() reads.
std::optional<data::TDateTime>& FixedNow() {
  static std::optional<data::TDateTime> fixed;
  return fixed;
}

data::TDateTime SystemNow() {
  using namespace std::chrono;
  const auto now = system_clock::now();
  const std::time_t seconds = system_clock::to_time_t(now);
  // time_t carries whole seconds only, so the milliseconds come from the same reading.
  const auto millisecond =
      static_cast<int>(duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000);
  std::tm local{};
  localtime_r(&seconds, &local);
  return data::EncodeDateTime({local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                               local.tm_hour, local.tm_min, local.tm_sec, millisecond});
}

}  // namespace

data::TDateTime Now() { return FixedNow() ? *FixedNow() : SystemNow(); }

data::TDateTime Today() { return data::DateOf(Now()); }

std::string LongTimeText(data::TDateTime time) {
  int hour = 0, minute = 0, second = 0, millisecond = 0;
  data::DecodeTime(time, hour, minute, second, millisecond);
  char text[16];
  std::snprintf(text, sizeof text, "%d:%02d:%02d", hour, minute, second);
  return text;
}

std::string CurrentTimeText() { return LongTimeText(Now()); }

ScopedFixedClock::ScopedFixedClock(data::TDateTime now)
    : previous_(std::exchange(FixedNow(), now)) {}

ScopedFixedClock::~ScopedFixedClock() { FixedNow() = previous_; }
