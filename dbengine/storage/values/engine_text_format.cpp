/*
 * Parses integers, floats, currency, dates and times from text and formats values back into text.
 * Malformed or out-of-range input makes a parser return an empty optional, and text left over
 * after a value counts as malformed. Separators and date and time patterns come from one shared
 * settings object, read anew on each use, though ParseFloat expects a point whatever the settings
 * say. Dates pass through the engine day and calendar routines, which refuse days that do not
 * exist.
 */
#include "dbengine/storage/values/engine_text_format.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <vector>

#include "platform/text/ascii_case.h"

namespace ldb {
namespace {

// Strips spaces only; a tab stays and makes the parsers refuse the text.
std::string_view TrimBlanks(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// An optionally signed decimal or "$"-hexadecimal integer in the range [low, high].
std::optional<std::int64_t> ParseInteger(std::string_view text, std::int64_t low,
                                         std::int64_t high) {
  text = TrimBlanks(text);
  bool negative = false;
  // The sign is taken before the base prefix, so "-$10" is read as -16.
  if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  int base = 10;
  if (!text.empty() && text.front() == '$') {
    base = 16;
    text.remove_prefix(1);
  } else if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    base = 16;
    text.remove_prefix(2);
  }
  // Catches blank text, a lone sign and a lone "$". A bare "0x" is too short for the prefix test
  // and fails below as a decimal.
  if (text.empty()) return std::nullopt;
  std::uint64_t magnitude = 0;
  // Parsing into an unsigned type refuses a second sign, as in "--5", and the end check refuses
  // trailing characters.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), magnitude, base);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  if (base == 16) {
    // Hexadecimal texts give the bit pattern of the width.
    const std::uint64_t widthMask = high == INT32_MAX ? 0xFFFFFFFFull : ~0ull;
    if (magnitude > widthMask) return std::nullopt;
    // The width is recognised by `high`: "$FFFFFFFF" is -1 for 32 bits but 4294967295 for 64 bits.
    std::int64_t value = high == INT32_MAX ? static_cast<std::int32_t>(magnitude)
                                           : static_cast<std::int64_t>(magnitude);
    return negative ? -value : value;
  }
  if (negative) {
    // Adding 1 before negating avoids overflow when `low` is INT64_MIN. For INT32_MIN the limit
    // comes out as 2147483648.
    if (magnitude > static_cast<std::uint64_t>(-(low + 1)) + 1) return std::nullopt;
    // The unsigned subtraction wraps to the right bit pattern, so a magnitude of 2^63 becomes
    // INT64_MIN without signed overflow.
    return static_cast<std::int64_t>(0 - magnitude);
  }
  if (magnitude > static_cast<std::uint64_t>(high)) return std::nullopt;
  return static_cast<std::int64_t>(magnitude);
}

// Digits with one optional decimal separator and an optional exponent, checked before the
// standard parser sees them so that words such as "inf" or "nan" are refused.
std::optional<long double> ParseDecimal(std::string_view text, char decimalSeparator) {
  text = TrimBlanks(text);
  // Collects the accepted characters with the separator turned into a point, which is the only one
  // from_chars understands.
  std::string normal;
  std::size_t i = 0;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) normal.push_back(text[i++]);
  bool digits = false;
  while (i < text.size() && IsDigit(text[i])) normal.push_back(text[i++]), digits = true;
  if (i < text.size() && text[i] == decimalSeparator) {
    normal.push_back('.');
    ++i;
    while (i < text.size() && IsDigit(text[i])) normal.push_back(text[i++]), digits = true;
  }
  // One digit on either side of the separator is enough: "5." and ".5" pass, "." does not.
  if (!digits) return std::nullopt;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    normal.push_back('e');
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) normal.push_back(text[i++]);
    bool exponentDigits = false;
    while (i < text.size() && IsDigit(text[i])) normal.push_back(text[i++]), exponentDigits = true;
    if (!exponentDigits) return std::nullopt;
  }
  if (i != text.size()) return std::nullopt;
  // from_chars takes no leading plus sign, so it is skipped. front() is valid because at least one
  // digit was collected.
  const char* first = normal.data() + (normal.front() == '+' ? 1 : 0);
  long double value = 0;
  const auto [end, error] = std::from_chars(first, normal.data() + normal.size(), value);
  if (error != std::errc() || end != normal.data() + normal.size()) return std::nullopt;
  return value;
}

// Splits text into runs of digits; every other character separates them.
struct NumberRun {
  int Value;
  // Kept because the value alone cannot tell "24" from "0024", and only the shorter form gets a
  // century.
  std::size_t Digits;
};

// Separators must stand singly between numbers: a leading, doubled or trailing one refuses the
// text. Empty text gives an empty list, which the caller refuses by its count.
std::optional<std::vector<NumberRun>> DateNumbers(std::string_view text, char separator) {
  std::vector<NumberRun> numbers;
  std::size_t i = 0;
  while (i < text.size()) {
    if (!IsDigit(text[i])) return std::nullopt;
    NumberRun run{0, 0};
    while (i < text.size() && IsDigit(text[i])) {
      // The limit of four digits also keeps the value within 9999, so the accumulation cannot
      // overflow.
      if (run.Digits == 4) return std::nullopt;
      run.Value = run.Value * 10 + (text[i++] - '0');
      ++run.Digits;
    }
    numbers.push_back(run);
    if (i < text.size()) {
      if (text[i] != separator) return std::nullopt;
      if (++i == text.size()) return std::nullopt;
    }
  }
  return numbers;
}

// The order of day, month and year in the short date format, as the letters 'd', 'm', 'y'.
std::string DateOrder(const std::string& format) {
  std::string order;
  for (char c : format) {
    const char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // Only the first occurrence of a letter counts: "yyyy-mm-dd" gives "ymd". A format that lacks
    // one of the three falls back to "dmy".
    if ((lower == 'd' || lower == 'm' || lower == 'y') && order.find(lower) == std::string::npos)
      order.push_back(lower);
  }
  return order.size() == 3 ? order : "dmy";
}

// 49 becomes 2049 and 50 becomes 1950.
int ExpandTwoDigitYear(int year) { return year < 50 ? 2000 + year : 1900 + year; }

std::optional<TDateTime> ParseDatePart(std::string_view text) {
  const TLDBFormatSettings& settings = EngineFormatSettings();
  const auto numbers = DateNumbers(TrimBlanks(text), settings.DateSeparator);
  if (!numbers || numbers->size() != 3) return std::nullopt;
  const std::string order = DateOrder(settings.ShortDateFormat);
  CalendarDate date;
  for (std::size_t i = 0; i < 3; ++i) {
    const NumberRun& run = (*numbers)[i];
    // The i-th number belongs to the i-th letter of the order. Years of three or four digits are
    // taken as written, so "099" is the year 99.
    switch (order[i]) {
      case 'd': date.Day = run.Value; break;
      case 'm': date.Month = run.Value; break;
      default: date.Year = run.Digits <= 2 ? ExpandTwoDigitYear(run.Value) : run.Value; break;
    }
  }
  EngineDate day;
  if (!TryEncodeEngineDate(date, day)) return std::nullopt;
  return static_cast<TDateTime>(day - DateTimeDayOffset);
}

std::optional<TDateTime> ParseTimePart(std::string_view text) {
  const TLDBFormatSettings& settings = EngineFormatSettings();
  text = TrimBlanks(text);
  int hourShift = -1;  // -1 no AM/PM, 0 AM, 12 PM
  auto endsWithWord = [&](std::string_view word) {
    return text.size() >= word.size() && text::SameText(text.substr(text.size() - word.size()), word);
  };
  // The marker is removed before the digits are scanned, and trimming again allows a blank ahead
  // of it, as in "3:30 PM".
  if (endsWithWord("AM") || endsWithWord("PM")) {
    hourShift = endsWithWord("PM") ? 12 : 0;
    text = TrimBlanks(text.substr(0, text.size() - 2));
  }
  int parts[4] = {0, 0, 0, 0};
  int count = 0;
  std::size_t i = 0;
  while (i < text.size() && count < 4) {
    if (!IsDigit(text[i])) return std::nullopt;
    int value = 0;
    std::size_t digits = 0;
    while (i < text.size() && IsDigit(text[i])) {
      // Three digits leave room for milliseconds; hours, minutes and seconds are checked against
      // their own limits afterwards.
      if (++digits > 3) return std::nullopt;
      value = value * 10 + (text[i++] - '0');
    }
    parts[count++] = value;
    if (i < text.size()) {
      const char separator = text[i];
      // A point is accepted only after the seconds, where the ordinary time separator works as
      // well.
      const bool millisecondsFollow = count == 3 && separator == '.';
      if (separator != settings.TimeSeparator && !millisecondsFollow) return std::nullopt;
      if (++i == text.size()) return std::nullopt;
    }
  }
  // An hour alone is not a time, and characters after a fourth number are refused.
  if (i != text.size() || count < 2) return std::nullopt;
  int hour = parts[0];
  if (hourShift >= 0) {
    if (hour < 1 || hour > 12) return std::nullopt;
    // The remainder turns 12 into 0 first, so 12 AM is hour 0, 12 PM is 12 and 3 PM is 15.
    hour = hour % 12 + hourShift;
  }
  if (hour > 23 || parts[1] > 59 || parts[2] > 59) return std::nullopt;
  // The fourth number counts whole milliseconds, so "10:00:00.5" lies five milliseconds after ten.
  const double milliseconds = ((hour * 60.0 + parts[1]) * 60.0 + parts[2]) * 1000.0 + parts[3];
  return milliseconds / MillisecondsPerDay;
}

void AppendNumber(std::string& out, int value, int width) {
  char buffer[16];
  // The width is a minimum padded with zeros; longer numbers are written in full.
  std::snprintf(buffer, sizeof buffer, "%0*d", width, value);
  out += buffer;
}

struct ClockTime {
  int Hour, Minute, Second;
};

ClockTime ClockOf(TDateTime value) {
  double whole;
  // The sign is dropped because the time of a negative value is the size of its fraction: -1.25 is
  // six o'clock.
  const double fraction = std::fabs(std::modf(value, &whole));
  auto milliseconds = static_cast<std::int64_t>(std::nearbyint(fraction * MillisecondsPerDay));
  // Rounding can reach a full day, which would show as 24:00:00; the clamp makes it 23:59:59.
  if (milliseconds >= MillisecondsPerDay) milliseconds = MillisecondsPerDay - 1;
  const auto seconds = static_cast<int>(milliseconds / 1000);
  return {seconds / 3600, seconds / 60 % 60, seconds % 60};
}

CalendarDate CalendarOf(TDateTime value) {
  // Truncation goes toward zero, so -1.25 belongs to day -1, which is 1899-12-29.
  return DecodeEngineDate(static_cast<EngineDate>(std::trunc(value)) + DateTimeDayOffset);
}

// Writes `format` with the parts that are given; a letter run stands for its part.
std::string ApplyFormat(const std::string& format, const CalendarDate* date,
                        const ClockTime* time) {
  const TLDBFormatSettings& settings = EngineFormatSettings();
  std::string out;
  for (std::size_t i = 0; i < format.size();) {
    // Letters match in either case. Minutes are written 'n', because 'm' stands for the month.
    const char c = static_cast<char>(std::tolower(static_cast<unsigned char>(format[i])));
    std::size_t run = 1;
    while (i + run < format.size() &&
           std::tolower(static_cast<unsigned char>(format[i + run])) == c)
      ++run;
    const int width = run >= 2 ? 2 : 1;
    if (c == 'y' && date) {
      // Runs of three or more give four digits, shorter ones the last two.
      if (run >= 3)
        AppendNumber(out, date->Year, 4);
      else
        AppendNumber(out, date->Year % 100, 2);
    } else if (c == 'm' && date) {
      AppendNumber(out, date->Month, width);
    } else if (c == 'd' && date) {
      AppendNumber(out, date->Day, width);
    } else if (c == 'h' && time) {
      AppendNumber(out, time->Hour, width);
    } else if (c == 'n' && time) {
      AppendNumber(out, time->Minute, width);
    } else if (c == 's' && time) {
      AppendNumber(out, time->Second, width);
    } else {
      // A letter whose part was not passed also lands here and is copied as it stands, with its
      // original case.
      for (std::size_t k = 0; k < run; ++k)
        out.push_back(c == '/' ? settings.DateSeparator
                      : c == ':' ? settings.TimeSeparator
                                 : format[i + k]);
    }
    i += run;
  }
  return out;
}

}  // namespace

TLDBFormatSettings& EngineFormatSettings() {
  // A single instance handed out by reference: a change through it affects later parsing and
  // formatting everywhere.
  static TLDBFormatSettings settings;
  return settings;
}

std::optional<std::int32_t> ParseInt32(std::string_view text) {
  const auto value = ParseInteger(text, INT32_MIN, INT32_MAX);
  if (!value) return std::nullopt;
  return static_cast<std::int32_t>(*value);
}

std::optional<std::int64_t> ParseInt64(std::string_view text) {
  return ParseInteger(text, INT64_MIN, INT64_MAX);
}

std::optional<long double> ParseFloat(std::string_view text) { return ParseDecimal(text, '.'); }

std::optional<double> ParseCurrency(std::string_view text) {
  const auto value = ParseDecimal(text, EngineFormatSettings().DecimalSeparator);
  // The limit is INT64_MAX divided by 10000, the largest amount whose ten-thousandths fit a 64-bit
  // integer.
  if (!value || !std::isfinite(*value) || std::fabs(*value) > 922337203685477.5807L)
    return std::nullopt;
  // Rounds to four decimals: 1.23456 becomes 12346 ten-thousandths and then 1.2346.
  return static_cast<double>(std::nearbyint(*value * 10000.0L) / 10000.0L);
}

std::optional<TDateTime> ParseDate(std::string_view text) { return ParseDatePart(text); }

std::optional<TDateTime> ParseTime(std::string_view text) { return ParseTimePart(text); }

std::optional<TDateTime> ParseDateTime(std::string_view text) {
  text = TrimBlanks(text);
  const std::size_t blank = text.find(' ');
  // Only the first blank divides date from time, so one before AM or PM stays in the time part.
  // Without a blank the whole text is taken as a date.
  const auto date = ParseDatePart(text.substr(0, blank));
  if (!date) return std::nullopt;
  if (blank == std::string_view::npos) return date;
  const auto time = ParseTimePart(text.substr(blank + 1));
  if (!time) return std::nullopt;
  // Before day 0 the time is subtracted, as its fraction counts away from zero: day -1 at 06:00 is
  // -1.25, which ClockOf and CalendarOf read back correctly.
  return *date >= 0 ? *date + *time : *date - *time;
}

std::string FormatFloat(long double value) {
  if (std::isnan(value)) return "NAN";
  if (std::isinf(value)) return value > 0 ? "INF" : "-INF";
  // Handled apart so that negative zero does not come out as "-0".
  if (value == 0) return "0";
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.15Lg", value);
  std::string text = buffer;
  std::string mantissa = text, exponent;
  if (const std::size_t e = text.find('e'); e != std::string::npos) {
    mantissa = text.substr(0, e);
    // Going through an integer removes the plus sign and leading zeros: "e+20" becomes "E20" and
    // "e-07" becomes "E-7".
    const int power = std::stoi(text.substr(e + 1));
    exponent = "E" + std::to_string(power);
  }
  if (const std::size_t point = mantissa.find('.'); point != std::string::npos)
    mantissa[point] = EngineFormatSettings().DecimalSeparator;
  return mantissa + exponent;
}

std::string FormatCurrency(std::int64_t tenThousandths) {
  const bool negative = tenThousandths < 0;
  // Negating as unsigned also gives the right magnitude for INT64_MIN.
  const std::uint64_t magnitude =
      negative ? 0 - static_cast<std::uint64_t>(tenThousandths) : tenThousandths;
  std::string text = negative ? "-" : "";
  text += std::to_string(magnitude / 10000);
  // Adding 10000 preserves leading zeros: a remainder of 50 becomes "10050", then "0050", and is
  // trimmed to "005".
  std::string decimals = std::to_string(magnitude % 10000 + 10000).substr(1);
  while (!decimals.empty() && decimals.back() == '0') decimals.pop_back();
  if (!decimals.empty()) text += EngineFormatSettings().DecimalSeparator + decimals;
  return text;
}

std::string FormatDate(TDateTime value) {
  const CalendarDate date = CalendarOf(value);
  return ApplyFormat(EngineFormatSettings().ShortDateFormat, &date, nullptr);
}

std::string FormatTime(TDateTime value) {
  const ClockTime time = ClockOf(value);
  return ApplyFormat(EngineFormatSettings().LongTimeFormat, nullptr, &time);
}

std::string FormatDateTime(TDateTime value) {
  double whole;
  // A value at exactly midnight is written as a date alone, a form that ParseDateTime accepts too.
  const bool hasTime = std::modf(value, &whole) != 0;
  std::string text = FormatDate(value);
  if (hasTime) text += " " + FormatTime(value);
  return text;
}

}  // namespace ldb
