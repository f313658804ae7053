/*
 * Converts between date values and Buddhist-era text by fixed character positions. Reading cuts
 * out day, month and year and takes off the era offset before the calendar check; writing decodes
 * the value, adds the offset and joins the padded parts. Depending on the function, bad input
 * shows a message and gives a fallback value, gives false, or raises.
 */
#include "common/thai_date.h"

#include <string>

#include "platform/data/variant.h"
#include "platform/text/utf8.h"
#include "platform/vcl/dialogs.h"

namespace {

constexpr std::size_t kDateTextLength = 10;

std::string TwoDigits(int value) {
  // Only 0 to 9 get a zero in front: 5 becomes "05", while 12 and negative numbers stay as they
  // are.
  return (value >= 0 && value < 10 ? "0" : "") + std::to_string(value);
}

// Trims for the count only; the parts are later cut from the untrimmed text.
bool HasDateTextLength(std::string_view text) {
  return text::Utf8Length(text::Trim(text)) == kDateTextLength;
}

std::string DayText(std::string_view text) { return text::Utf8Copy(text, 1, 2); }
std::string MonthText(std::string_view text) { return text::Utf8Copy(text, 4, 2); }
std::string YearText(std::string_view text) { return text::Utf8Copy(text, 7, 4); }

// The date a date text stands for, when every part is a number and the three
// form a day of the calendar. The separators are not examined.
bool TryReadDate(std::string_view text, data::TDateTime& date) {
  std::int64_t day = 0, month = 0, year = 0;
  // Parts have at most four characters, so the casts to int lose nothing. "29/02/2567" passes
  // because 2024 is a leap year; "29/02/2566" fails.
  return data::TryTextToInteger(DayText(text), day) &&
         data::TryTextToInteger(MonthText(text), month) &&
         data::TryTextToInteger(YearText(text), year) &&
         data::TryEncodeDate(static_cast<int>(year) - kBuddhistEraOffset, static_cast<int>(month),
                             static_cast<int>(day), date);
}

}  // namespace

std::string DateToThaiText(data::TDateTime date) {
  if (date == 0) return std::string(kBlankDateText);
  int year = 0, month = 0, day = 0;
  data::DecodeDate(date, year, month, day);
  return ThaiDateText({day, month, year + kBuddhistEraOffset});
}

data::TDateTime ThaiTextToDate(std::string_view text) {
  if (!HasDateTextLength(text)) {
    vcl::ShowMessage(std::string(kDateIncompleteMessage));
    // Zero is also the value of the real date 30/12/2442, so the result alone does not prove a
    // failure; IsValidThaiDate tells the two apart.
    return 0;
  }
  data::TDateTime date = 0;
  if (!TryReadDate(text, date)) {
    vcl::ShowMessage(std::string(kDateWrongMessage));
    return 0;
  }
  return date;
}

bool IsValidThaiDate(std::string_view text) {
  data::TDateTime date = 0;
  return HasDateTextLength(text) && TryReadDate(text, date);
}

std::string DateToYmdText(data::TDateTime date) {
  if (date == 0) return std::string(kBlankDateText);
  int year = 0, month = 0, day = 0;
  data::DecodeDate(date, year, month, day);
  return std::to_string(year + kBuddhistEraOffset) + "/" + TwoDigits(month) + "/" + TwoDigits(day);
}

std::string DateTextToYmdText(std::string_view text) {
  if (!HasDateTextLength(text)) {
    vcl::ShowMessage(std::string(kDateIncompleteMessage));
    return "1899/12/30";
  }
  // Only moves the characters and checks no calendar: "31/02/2567" gives "2567/02/31".
  return text::Trim(YearText(text)) + "/" + text::Trim(MonthText(text)) + "/" +
         text::Trim(DayText(text));
}

std::string FirstDayOfMonthText(int month, int buddhistYear) {
  return ThaiDateText({1, month, buddhistYear});
}

// A month outside 1-12 has 0 days, so month 13 of 2567 gives "00/13/2567".
std::string LastDayOfMonthText(int month, int buddhistYear) {
  return ThaiDateText({DaysInMonth(month, buddhistYear), month, buddhistYear});
}

int DaysInMonth(int month, int buddhistYear) {
  // Leap years follow the Gregorian year, so the offset comes off first: February 2567 is February
  // 2024, with 29 days.
  return data::DaysInMonth(buddhistYear - kBuddhistEraOffset, month);
}

std::string PadTimeText(std::string_view time) {
  if (text::Utf8Length(time) == 8) return std::string(time);
  // Adds a single zero whatever the length, so "9:05" becomes "09:05" and an empty text becomes
  // "0".
  return "0" + std::string(time);
}

ThaiDateParts ReadThaiDateParts(std::string_view text) {
  ThaiDateParts parts;
  // Unlike TryReadDate, this keeps the Buddhist year and accepts impossible dates: "45/13/2567"
  // gives 45, 13 and 2567.
  parts.day = static_cast<int>(data::TextToInteger(DayText(text)));
  parts.month = static_cast<int>(data::TextToInteger(MonthText(text)));
  parts.year = static_cast<int>(data::TextToInteger(YearText(text)));
  return parts;
}

std::string ThaiDateText(const ThaiDateParts& parts) {
  return TwoDigits(parts.day) + "/" + TwoDigits(parts.month) + "/" + std::to_string(parts.year);
}
