#pragma once
// TDateFormater: a date format of the SQL functions TODATE and TOSTRING, split into tokens
// once and then used both ways: to read a date and time out of a text and to write one as
// text. Format words (matched ignoring case, the longest first): YYYY YY YEAR Q MONTH MON
// MM M RM DDD DD DAY DY DW D HH12 HH24 HH H12 H24 H NN N SS S AMPM; text in single or double
// quotes, and every other character, is copied as it stands.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "dbengine/storage/values/engine_datetime.h"

namespace ldb {

enum class DateFormatKind : std::uint8_t {
  YYYY, YY, Year, Q, Month, Mon, MM, M, RM, DDD, DD, Day, DY, DW, D,
  HH12, HH24, HH, H12, H24, H, NN, N, SS, S, AmPm,
  Literal,
};

struct TDateFormatToken {
  DateFormatKind Kind = DateFormatKind::Literal;
  std::string Text;  // the word as written, or the literal text
};

class TDateFormater {
public:
  explicit TDateFormater(std::string_view format);

  const std::vector<TDateFormatToken>& Tokens() const { return tokens_; }

  // Reads a date and time as the format lays it out. A text without year, month or day
  // gives the date 30/12/1899 (a time alone). With AM/PM, 12 AM is midnight and 12 PM noon.
  // Errors: 30129 for an AM/PM field that is neither; data::EConvertError for a number
  // field that is not a number, does not fit 16 bits, or a date or time that does not exist.
  TDateTime ParseDateTime(std::string_view text) const;
  std::string FormatValue(TDateTime value) const;
  // The widest text FormatValue can write.
  std::int32_t MaxLength() const;
  // aftDate, aftTime or aftDateTime, by the kinds of words the format holds.
  std::uint8_t ResultType() const;

private:
  void AddLiteral(std::string& pending);

  std::vector<TDateFormatToken> tokens_;
};

}  // namespace ldb
