#pragma once
// The text forms of numbers, amounts, dates and times that the engine's conversions read and
// write. Floating-point text is always read with "." as the decimal separator; amounts are
// read with the regional separator; everything written, and dates and times read, follow the
// regional settings below.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "dbengine/storage/values/engine_datetime.h"

namespace ldb {

// The regional settings of the process that the engine's text conversions follow.
// Date and time formats use the tokens d dd m mm yy yyyy h hh n nn s ss; any other
// character is written as it stands, the date separator being written for "/".
struct TLDBFormatSettings {
  char DecimalSeparator = '.';
  char DateSeparator = '/';
  char TimeSeparator = ':';
  std::string ShortDateFormat = "dd/mm/yyyy";
  std::string LongTimeFormat = "hh:nn:ss";
};

// The settings in force; tests and the program's start-up may change them.
TLDBFormatSettings& EngineFormatSettings();

// Parsing: nothing when the text is not a number of that kind (or is out of its range).
// Blanks around the text are accepted; integers may be written in hexadecimal with "$".
std::optional<std::int32_t> ParseInt32(std::string_view text);
std::optional<std::int64_t> ParseInt64(std::string_view text);
std::optional<long double> ParseFloat(std::string_view text);  // "." always
std::optional<double> ParseCurrency(std::string_view text);    // regional separator, 4 decimals
std::optional<TDateTime> ParseDate(std::string_view text);
std::optional<TDateTime> ParseTime(std::string_view text);
std::optional<TDateTime> ParseDateTime(std::string_view text);

// Writing: general format with up to 15 significant digits and no trailing zeros.
std::string FormatFloat(long double value);
// An amount with up to four decimals and no trailing zeros, given in ten-thousandths.
std::string FormatCurrency(std::int64_t tenThousandths);
std::string FormatDate(TDateTime value);
std::string FormatTime(TDateTime value);
// The date, followed by a blank and the time when the value has a time of day.
std::string FormatDateTime(TDateTime value);

}  // namespace ldb
