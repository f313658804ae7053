/*
 * Converts between calendar dates, clock times, text and TDateTime, a double whose whole part
 * counts days from 30/12/1899 and whose fraction, taken without its sign, is the time of day.
 * Encoding validates the parts first, then goes through day numbers based on 1970, which are
 * shifted by a constant to the 1899 base. Decoding rounds to the millisecond before splitting, and
 * the text writers build on it. The parsers finish in the same Try encoders, so text obeys the
 * same range checks as numbers do.
 */
#include "platform/data/datetime.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string_view>

#include "platform/data/errors.h"
#include "platform/text/utf8.h"

namespace data {
namespace {

constexpr std::int64_t kMsPerDay = 86'400'000;

// Days since 1970-01-01 of a civil date (proleptic Gregorian).
std::int64_t DaysFromCivil(std::int64_t year, unsigned month, unsigned day) {
  // The year is counted from March, so a leap day falls at its end and January and February belong
  // to the year before.
  year -= month <= 2 ? 1 : 0;
  // Division truncates toward zero, so negative years are shifted first to round down: year -1
  // gives era -1 and yearOfEra 399, keeping yearOfEra in 0..399.
  const std::int64_t era = (year >= 0 ? year : year - 399) / 400;
  const auto yearOfEra = static_cast<unsigned>(year - era * 400);
  // (153 * m + 2) / 5 gives the days before month m counted from March = 0; for May, m is 2 and
  // the result is 61, the lengths of March and April.
  const unsigned dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const unsigned dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  // An era of 400 years has 146097 days, and 719468 is the distance from 1 March of year 0 to
  // 1970-01-01, which therefore yields 0.
  return era * 146097 + static_cast<std::int64_t>(dayOfEra) - 719468;
}

// Inverse of DaysFromCivil, using the same March-based years. Day 0 becomes 719468, era 4,
// dayOfEra 135080, yearOfEra 369, dayOfYear 306 and mp 10, which is 1 January 1970.
void CivilFromDays(std::int64_t days, int& year, int& month, int& day) {
  days += 719468;
  const std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
  const auto dayOfEra = static_cast<unsigned>(days - era * 146097);
  // Takes out the leap days passed so far before dividing by 365; without this, the last days of
  // later years would spill into the next year.
  const unsigned yearOfEra =
      (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const unsigned dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  const unsigned mp = (5 * dayOfYear + 2) / 153;
  day = static_cast<int>(dayOfYear - (153 * mp + 2) / 5 + 1);
  month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  year = static_cast<int>(static_cast<std::int64_t>(yearOfEra) + era * 400 + (month <= 2 ? 1 : 0));
}

const std::int64_t kEpochDays = DaysFromCivil(1899, 12, 30);

// Whole days (calendar day number relative to 30/12/1899) and milliseconds of
// the day, rounded to the millisecond.
void Split(TDateTime value, std::int64_t& days, std::int64_t& ms) {
  // Truncation, not rounding down, keeps the day of a negative value: -1.25 is day -1 at 06:00,
  // not day -2.
  double whole = std::trunc(value);
  days = static_cast<std::int64_t>(whole);
  ms = std::llround(std::fabs(value - whole) * static_cast<double>(kMsPerDay));
  // Rounding can reach a full day, as with 1.999999999999; it then becomes midnight of the next
  // day instead of hour 24. Adding 1 is also right for negative days, since time runs forward
  // there too.
  if (ms >= kMsPerDay) {
    ms -= kMsPerDay;
    days += 1;
  }
}

// Reads 1..maxDigits digits at `pos`.
bool ReadNumber(std::string_view text, std::size_t& pos, std::size_t maxDigits, int& value) {
  std::size_t start = pos;
  value = 0;
  while (pos < text.size() && pos - start < maxDigits && text[pos] >= '0' && text[pos] <= '9') {
    value = value * 10 + (text[pos] - '0');
    ++pos;
  }
  return pos > start;
}

bool Expect(std::string_view text, std::size_t& pos, char c) {
  if (pos < text.size() && text[pos] == c) {
    ++pos;
    return true;
  }
  return false;
}

// Accepts h:m, optionally followed by :s and then .f with one to three digits. Anything left over
// fails, and result is written only on success.
bool ParseTime(std::string_view text, TDateTime& result) {
  std::size_t pos = 0;
  int hour = 0, minute = 0, second = 0, ms = 0;
  if (!ReadNumber(text, pos, 2, hour) || !Expect(text, pos, ':') ||
      !ReadNumber(text, pos, 2, minute)) {
    return false;
  }
  if (Expect(text, pos, ':')) {
    if (!ReadNumber(text, pos, 2, second)) return false;
    if (Expect(text, pos, '.')) {
      std::size_t start = pos;
      if (!ReadNumber(text, pos, 3, ms)) return false;
      // Scales a short fraction to milliseconds: ".5" reads as 5 and becomes 500, ".05" becomes
      // 50.
      for (std::size_t digits = pos - start; digits < 3; ++digits) ms *= 10;
    }
  }
  return pos == text.size() && TryEncodeTime(hour, minute, second, ms, result);
}

// The length of the first number picks the order: four digits mean year-month-day, one or two mean
// day/month/year, three are refused. On success pos is left just after the date, so the caller
// must deal with the rest of the text.
bool ParseDate(std::string_view text, std::size_t& pos, TDateTime& result) {
  int a = 0, b = 0, c = 0;
  std::size_t start = pos;
  if (!ReadNumber(text, pos, 4, a)) return false;
  if (pos - start == 4) {  // yyyy-mm-dd
    return Expect(text, pos, '-') && ReadNumber(text, pos, 2, b) && Expect(text, pos, '-') &&
           ReadNumber(text, pos, 2, c) && TryEncodeDate(a, b, c, result);
  }
  // A short year is taken literally: "1/2/24" is year 24, with no century added.
  return pos - start <= 2 && Expect(text, pos, '/') && ReadNumber(text, pos, 2, b) &&
         Expect(text, pos, '/') && ReadNumber(text, pos, 4, c) && TryEncodeDate(c, b, a, result);
}

}  // namespace

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInMonth(int year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // The 0 for a bad month also keeps the table index within bounds.
  if (month < 1 || month > 12) return 0;
  return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

bool IsValidDate(int year, int month, int day) {
  return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 &&
         day <= DaysInMonth(year, month);
}

bool IsValidTime(int hour, int minute, int second, int millisecond) {
  return hour >= 0 && hour < 24 && minute >= 0 && minute < 60 && second >= 0 && second < 60 &&
         millisecond >= 0 && millisecond < 1000;
}

bool TryEncodeDate(int year, int month, int day, TDateTime& result) {
  if (!IsValidDate(year, month, day)) return false;
  result = static_cast<double>(DaysFromCivil(year, static_cast<unsigned>(month),
                                             static_cast<unsigned>(day)) -
                               kEpochDays);
  return true;
}

bool TryEncodeTime(int hour, int minute, int second, int millisecond, TDateTime& result) {
  if (!IsValidTime(hour, minute, second, millisecond)) return false;
  // The largest valid time is 86399999 ms, so the result stays below 1 and cannot alter the day it
  // is combined with; 06:00 gives 21600000 / 86400000 = 0.25.
  std::int64_t ms = ((hour * 60LL + minute) * 60 + second) * 1000 + millisecond;
  result = static_cast<double>(ms) / static_cast<double>(kMsPerDay);
  return true;
}

TDateTime EncodeDate(int year, int month, int day) {
  TDateTime result = 0;
  if (!TryEncodeDate(year, month, day, result)) {
    throw EConvertError("Invalid argument to date encode");
  }
  return result;
}

TDateTime EncodeTime(int hour, int minute, int second, int millisecond) {
  TDateTime result = 0;
  if (!TryEncodeTime(hour, minute, second, millisecond, result)) {
    throw EConvertError("Invalid argument to time encode");
  }
  return result;
}

// Raises EConvertError when either the date or the time is out of range. For 29/12/1899 06:00 the
// date is -1 and the time 0.25, giving -1.25, which Split reads back unchanged.
TDateTime EncodeDateTime(const TDateTimeParts& parts) {
  TDateTime date = EncodeDate(parts.year, parts.month, parts.day);
  TDateTime time = EncodeTime(parts.hour, parts.minute, parts.second, parts.millisecond);
  // Before 30/12/1899 the time still runs forward from the day's midnight.
  return date < 0 ? date - time : date + time;
}

TDateTimeParts DecodeDateTime(TDateTime value) {
  std::int64_t days = 0, ms = 0;
  Split(value, days, ms);
  TDateTimeParts parts;
  CivilFromDays(days + kEpochDays, parts.year, parts.month, parts.day);
  parts.millisecond = static_cast<int>(ms % 1000);
  parts.second = static_cast<int>(ms / 1000 % 60);
  parts.minute = static_cast<int>(ms / 60000 % 60);
  parts.hour = static_cast<int>(ms / 3600000);
  return parts;
}

void DecodeDate(TDateTime value, int& year, int& month, int& day) {
  TDateTimeParts parts = DecodeDateTime(value);
  year = parts.year;
  month = parts.month;
  day = parts.day;
}

void DecodeTime(TDateTime value, int& hour, int& minute, int& second, int& millisecond) {
  TDateTimeParts parts = DecodeDateTime(value);
  hour = parts.hour;
  minute = parts.minute;
  second = parts.second;
  millisecond = parts.millisecond;
}

// Cuts the time off without the rounding DecodeDateTime does, so 1.999999999999 stays day 1 here
// but decodes as day 2.
TDateTime DateOf(TDateTime value) { return std::trunc(value); }

TDateTime TimeOf(TDateTime value) { return std::fabs(value - std::trunc(value)); }

std::string DateToText(TDateTime value) {
  TDateTimeParts parts = DecodeDateTime(value);
  char text[16];
  std::snprintf(text, sizeof text, "%02d/%02d/%04d", parts.day, parts.month, parts.year);
  return text;
}

std::string TimeToText(TDateTime value) {
  TDateTimeParts parts = DecodeDateTime(value);
  char text[16];
  std::snprintf(text, sizeof text, "%02d:%02d:%02d", parts.hour, parts.minute, parts.second);
  return text;
}

std::string DateTimeToText(TDateTime value) {
  TDateTimeParts parts = DecodeDateTime(value);
  // Milliseconds do not count: half a second past midnight still prints as a date alone.
  bool midnight = parts.hour == 0 && parts.minute == 0 && parts.second == 0;
  return midnight ? DateToText(value) : DateToText(value) + " " + TimeToText(value);
}

bool TryTextToDateTime(const std::string& text, TDateTime& result) {
  std::string_view trimmed = text::TrimBlanks(text);
  // A colon with no date separator means a time alone, which yields a value on day 0; all other
  // text must begin with a date.
  if (trimmed.find(':') != std::string_view::npos &&
      trimmed.find_first_of("/-") == std::string_view::npos) {
    return ParseTime(trimmed, result);
  }
  std::size_t pos = 0;
  TDateTime date = 0;
  if (!ParseDate(trimmed, pos, date)) return false;
  if (pos == trimmed.size()) {
    result = date;
    return true;
  }
  if (trimmed[pos] != ' ' && trimmed[pos] != 'T') return false;
  TDateTime time = 0;
  // Trimming the remainder allows several blanks between date and time. A separator with no valid
  // time after it fails, and result keeps its old value.
  if (!ParseTime(text::TrimBlanks(trimmed.substr(pos + 1)), time)) return false;
  result = date < 0 ? date - time : date + time;
  return true;
}

}  // namespace data
