#pragma once
// TDateTime: a double counting days since 30/12/1899, the time of day as the
// fraction (0.5 is noon). Dates before that day are negative; their fraction
// still counts forward from midnight (-1.25 is 29/12/1899 06:00).

#include <string>

namespace data {

using TDateTime = double;

// The calendar parts of a date-time, in the proleptic Gregorian calendar.
struct TDateTimeParts {
  int year = 1899;
  int month = 12;
  int day = 30;
  int hour = 0;
  int minute = 0;
  int second = 0;
  int millisecond = 0;
};

bool IsLeapYear(int year);
int DaysInMonth(int year, int month);
bool IsValidDate(int year, int month, int day);
bool IsValidTime(int hour, int minute, int second, int millisecond);

// Encoding raises EConvertError ("Invalid argument to date encode" / "... time encode")
// for parts out of range; the Try forms report it instead.
TDateTime EncodeDate(int year, int month, int day);
TDateTime EncodeTime(int hour, int minute, int second, int millisecond = 0);
TDateTime EncodeDateTime(const TDateTimeParts& parts);
bool TryEncodeDate(int year, int month, int day, TDateTime& result);
bool TryEncodeTime(int hour, int minute, int second, int millisecond, TDateTime& result);

// Decoding rounds to the nearest millisecond.
TDateTimeParts DecodeDateTime(TDateTime value);
void DecodeDate(TDateTime value, int& year, int& month, int& day);
void DecodeTime(TDateTime value, int& hour, int& minute, int& second, int& millisecond);

// The whole days and the time of day of a value.
TDateTime DateOf(TDateTime value);
TDateTime TimeOf(TDateTime value);

// The platform's date and time texts: "dd/mm/yyyy" (Gregorian year), "hh:nn:ss",
// and for a date-time the date followed by the time when the time is not midnight.
std::string DateToText(TDateTime value);
std::string TimeToText(TDateTime value);
std::string DateTimeToText(TDateTime value);

// Reads "dd/mm/yyyy", "yyyy-mm-dd" (optionally followed by a time "hh:nn[:ss[.zzz]]",
// after a blank or a "T") or a time alone. Returns false for any other text.
bool TryTextToDateTime(const std::string& text, TDateTime& result);

}  // namespace data
