#pragma once
// The engine's own encodings of dates and times, and their exchange with TDateTime (a double:
// days since 1899-12-30, the time of day as the fraction).

#include <cstdint>

#include "platform/data/datetime.h"

namespace ldb {

using data::TDateTime;

// Signed day number of the proleptic Gregorian calendar, 0001-01-01 being day 1.
using EngineDate = std::int32_t;
// Signed milliseconds since midnight.
using EngineTime = std::int32_t;

struct EngineTimeStamp {
  EngineDate Date = 0;
  EngineTime Time = 0;
  friend bool operator==(const EngineTimeStamp&, const EngineTimeStamp&) = default;
};
static_assert(sizeof(EngineTimeStamp) == 8);

inline constexpr EngineDate EmptyDateMarker = INT32_MIN;  // a time stamp without a date part
inline constexpr std::int32_t MillisecondsPerDay = 86'400'000;
inline constexpr std::int32_t DateTimeDayOffset = 693'594;  // engine day of 1899-12-30

// The arithmetic overflows named below raise std::overflow_error ("Integer overflow").
TDateTime EngineDateToDateTime(EngineDate day);          // overflows below day -2146790054
EngineDate DateTimeToEngineDate(TDateTime value);        // overflows outside the 64-bit range
TDateTime EngineTimeToDateTime(EngineTime milliseconds);  // a whole day wraps to 0.0
EngineTime DateTimeToEngineTime(TDateTime value);         // rounds half to even
TDateTime EngineTimeStampToDateTime(EngineTimeStamp stamp);
EngineTimeStamp DateTimeToEngineTimeStamp(TDateTime value);

// Calendar parts of an engine day and back (through the platform calendar); false for a date
// that does not exist.
struct CalendarDate {
  int Year = 1;
  int Month = 1;
  int Day = 1;
};
bool TryEncodeEngineDate(const CalendarDate& date, EngineDate& day);
CalendarDate DecodeEngineDate(EngineDate day);

}  // namespace ldb
