#pragma once
// Today and now for the windows: document dates, rental and return times,
// late days. Read from the system clock in local time unless a test has fixed
// the clock with ScopedFixedClock.

#include <optional>
#include <string>

#include "platform/data/datetime.h"

data::TDateTime Now();
// Now() without its time of day.
data::TDateTime Today();

// The time of day in the system's long time format: hours without a leading
// zero, minutes and seconds with one ("9:05:07", "17:30:00"). Stored times
// such as the rental and document times are this text (PadTimeText widens it
// to 8 characters where a column wants that).
std::string LongTimeText(data::TDateTime time);
// LongTimeText(Now()).
std::string CurrentTimeText();

// Fixes Now() at a given value for the lifetime of the guard (tests).
class ScopedFixedClock {
 public:
  explicit ScopedFixedClock(data::TDateTime now);
  ~ScopedFixedClock();
  ScopedFixedClock(const ScopedFixedClock&) = delete;
  ScopedFixedClock& operator=(const ScopedFixedClock&) = delete;

 private:
  std::optional<data::TDateTime> previous_;
};
