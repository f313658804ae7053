#pragma once
// Buddhist-era date text: every date the system stores, shows or prints is the
// 10-character text "dd/mm/yyyy" whose year is the Gregorian year + 543. SQL
// compares such texts by rearranging characters 7-10, 4-5 and 1-2, so the fixed
// positions of day, month and year are part of the stored format. These are
// the only routines that turn a date value into that text and back.

#include <string>
#include <string_view>

#include "platform/data/datetime.h"

// The text of the zero date value (30/12/1899), the result of a failed conversion.
inline constexpr std::string_view kBlankDateText = "  /  /    ";

// Gregorian year = Buddhist-era year - kBuddhistEraOffset.
inline constexpr int kBuddhistEraOffset = 543;

// Messages of ThaiTextToDate and DateTextToYmdText.
inline constexpr std::string_view kDateIncompleteMessage = "ข้อมูล วัน เดือน ปี  ไม่ครบ";
inline constexpr std::string_view kDateWrongMessage = "ข้ อ ม ู ล วัน เดือน ปี ผิด ต้องตรวจสอบทันที";

// "dd/mm/yyyy" with the Buddhist year; kBlankDateText for the zero date.
std::string DateToThaiText(data::TDateTime date);

// The date of a "dd/mm/yyyy" Buddhist-era text (time of day 0). Positions are
// counted in the text as given, so a leading blank shifts them and fails.
// Never raises: a text whose trimmed length is not 10 shows
// kDateIncompleteMessage, a text that is not a date shows kDateWrongMessage,
// and both give the zero date.
data::TDateTime ThaiTextToDate(std::string_view text);

// Whether the text is a "dd/mm/yyyy" Buddhist-era date that exists. Shows nothing.
bool IsValidThaiDate(std::string_view text);

// Year-first text "yyyy/mm/dd" with the Buddhist year, which orders as text the
// way the dates do; kBlankDateText for the zero date.
std::string DateToYmdText(data::TDateTime date);

// The same characters as a "dd/mm/yyyy" text rearranged year first (no change
// of era). A text whose trimmed length is not 10 shows kDateIncompleteMessage
// and gives "1899/12/30".
std::string DateTextToYmdText(std::string_view text);

// "01/mm/yyyy" and the last day of the month, for a month 1-12 and a Buddhist year.
std::string FirstDayOfMonthText(int month, int buddhistYear);
std::string LastDayOfMonthText(int month, int buddhistYear);

// 28 to 31 for a month 1-12 of a Buddhist year; 0 for another month.
int DaysInMonth(int month, int buddhistYear);

// A time text with one "0" put in front unless it is 8 characters long
// ("9:05:07" becomes "09:05:07").
std::string PadTimeText(std::string_view time);

// Day, month and Buddhist year read from the fixed positions of a date text.
struct ThaiDateParts {
  int day = 0;
  int month = 0;
  int year = 0;  // Buddhist era
};

// Reads characters 1-2, 4-5 and 7-10 as whole numbers, whatever their range.
// Raises data::EConvertError when a part is not a number.
ThaiDateParts ReadThaiDateParts(std::string_view text);

// "dd/mm/yyyy" of the parts.
std::string ThaiDateText(const ThaiDateParts& parts);
