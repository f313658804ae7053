/*
 * Translates between the engine's integer days and milliseconds and the floating TDateTime. Days
 * are shifted by DateTimeDayOffset, and times of day are scaled by MillisecondsPerDay. The time
 * stamp routines only combine the separate day and time conversions, so an overflow raised by the
 * day half reaches their callers too.
 */
#include "dbengine/storage/values/engine_datetime.h"

#include <cmath>
#include <stdexcept>

#include "platform/data/datetime.h"

namespace ldb {
namespace {

[[noreturn]] void RaiseIntegerOverflow() { throw std::overflow_error("Integer overflow"); }

std::int64_t TruncToInt64(double value) {
  const double truncated = std::trunc(value);
  // Written as a negation so that NaN, which fails both comparisons, is refused as well. The upper
  // bound is exclusive because 2^63 does not fit the result.
  if (!(truncated >= -9223372036854775808.0 && truncated < 9223372036854775808.0))
    RaiseIntegerOverflow();
  return static_cast<std::int64_t>(truncated);
}

}  // namespace

TDateTime EngineDateToDateTime(EngineDate day) {
  std::int32_t result;
  if (__builtin_sub_overflow(day, DateTimeDayOffset, &result)) RaiseIntegerOverflow();
  return result;
}

EngineDate DateTimeToEngineDate(TDateTime value) {
  std::int64_t day;
  if (__builtin_add_overflow(TruncToInt64(value), std::int64_t{DateTimeDayOffset}, &day))
    RaiseIntegerOverflow();
  return static_cast<EngineDate>(static_cast<std::uint32_t>(day));
}

TDateTime EngineTimeToDateTime(EngineTime milliseconds) {
  double whole;
  // 43,200,000 milliseconds give 0.5; modf drops any whole days.
  return std::modf(static_cast<double>(milliseconds) / MillisecondsPerDay, &whole);
}

EngineTime DateTimeToEngineTime(TDateTime value) {
  double whole;
  // The fraction keeps the sign of the value: -1.25 gives -21,600,000 milliseconds.
  const double fraction = std::modf(value, &whole);
  return static_cast<EngineTime>(std::nearbyint(fraction * MillisecondsPerDay));
}

TDateTime EngineTimeStampToDateTime(EngineTimeStamp stamp) {
  return EngineDateToDateTime(stamp.Date) + EngineTimeToDateTime(stamp.Time);
}

EngineTimeStamp DateTimeToEngineTimeStamp(TDateTime value) {
  return {DateTimeToEngineDate(value), DateTimeToEngineTime(value)};
}

bool TryEncodeEngineDate(const CalendarDate& date, EngineDate& day) {
  data::TDateTime value = 0;
  // `day` is left untouched when the date does not exist.
  if (!data::TryEncodeDate(date.Year, date.Month, date.Day, value)) return false;
  day = static_cast<EngineDate>(value) + DateTimeDayOffset;
  return true;
}

CalendarDate DecodeEngineDate(EngineDate day) {
  CalendarDate date;
  // Widening to 64 bits first keeps the subtraction from overflowing for very low days.
  data::DecodeDate(static_cast<data::TDateTime>(std::int64_t{day} - DateTimeDayOffset), date.Year,
                   date.Month, date.Day);
  return date;
}

}  // namespace ldb
