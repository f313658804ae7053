/*
 * Turns a format string such as "DD.MM.YYYY HH24:NN" into a list of tokens once, then uses that
 * list to read text into a date-time value and to write a value as text. The constructor splits
 * the format into field words and literals, and characters that belong to no word become literal
 * text instead of an error. Reading and writing then walk the tokens in order, reading through a
 * cursor that moves along the text field by field. The maximum length and the result type come
 * from the tokens alone, without a value. These later steps leave the token list unchanged, so one
 * formatter can serve many values.
 */
#include "dbengine/sql/formats/date_formater.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "dbengine/sql/formats/date_names.h"
#include "dbengine/storage/errors_memory/ldb_exception.h"
#include "dbengine/storage/values/data_types.h"
#include "dbengine/storage/values/engine_text_format.h"
#include "platform/data/errors.h"
#include "platform/text/ascii_case.h"

namespace ldb {
namespace {

// In the order of DateFormatKind.
constexpr std::array<std::string_view, 26> kWords{
    "YYYY", "YY", "YEAR", "Q", "MONTH", "MON", "MM", "M", "RM", "DDD", "DD", "DAY", "DY",
    "DW", "D", "HH12", "HH24", "HH", "H12", "H24", "H", "NN", "N", "SS", "S", "AMPM"};

// Length of MONTH, the longest entry of kWords. The constructor tries no longer piece of the
// format, so a longer word added to the table would not be found until this grows too.
constexpr std::size_t kLongestWord = 5;

// Relies on the order of the kinds, date words first up to D and time words from HH12 to AMPM; a
// kind inserted elsewhere would be classed wrongly and change ResultType.
bool IsDateKind(DateFormatKind kind) { return kind <= DateFormatKind::D; }
bool IsTimeKind(DateFormatKind kind) {
  return kind >= DateFormatKind::HH12 && kind <= DateFormatKind::AmPm;
}

bool IsDateDigit(char c) { return c >= '0' && c <= '9'; }

// Pads with zeros on the left up to the width and never cuts: 7 at width 2 gives "07", 2024 at
// width 2 stays "2024".
std::string Padded(int value, int width) {
  std::string digits = std::to_string(value);
  if (static_cast<int>(digits.size()) < width) digits.insert(0, width - digits.size(), '0');
  return digits;
}

// The month must be 1 to 12, as it indexes the table unchecked.
std::string Roman(int month) {
  static constexpr std::array<std::string_view, 12> numerals{
      "I", "II", "III", "IV", "V", "VI", "VII", "VIII", "IX", "X", "XI", "XII"};
  return std::string(numerals[static_cast<std::size_t>(month - 1)]);
}

// The reading side: a cursor over the text.
class FieldReader {
public:
  explicit FieldReader(std::string_view text) : text_(text) {}

  // The position moves on by the full count even when the text is shorter, so it may pass the end.
  // The start is clamped because substr throws beyond the end; a field past the end then comes
  // back empty or short.
  std::string_view Take(std::size_t count) {
    const std::size_t start = std::min(pos_, text_.size());
    const std::string_view taken = text_.substr(start, count);
    pos_ += count;
    return taken;
  }
  void Skip(std::size_t count) { pos_ += count; }
  // One digit, or two when the character after the first is a digit too.
  std::string_view TakeOneOrTwo() {
    const bool two = pos_ + 1 < text_.size() && IsDateDigit(text_[pos_ + 1]);
    return Take(two ? 2 : 1);
  }

private:
  std::string_view text_;
  std::size_t pos_ = 0;
};

// Raises a conversion error for text that is no integer and for numbers outside 0 to 65535, so the
// caller gets no negative field.
int FieldNumber(std::string_view field) {
  const std::optional<std::int32_t> value = ParseInt32(field);
  if (!value) throw data::EConvertError("'" + std::string(field) + "' is not a valid integer value");
  if (*value < 0 || *value > 65535) throw data::EConvertError("Range check error");
  return *value;
}

}  // namespace

TDateFormater::TDateFormater(std::string_view format) {
  std::string pending;
  std::size_t pos = 0;
  while (pos < format.size()) {
    const char c = format[pos];
    if (c == '\'' || c == '"') {
      AddLiteral(pending);
      // The quote ends at the next mark of the same kind, so the other kind may stand inside it as
      // plain text. Words within quotes are not looked up and stay literal.
      const std::size_t close = format.find(c, pos + 1);
      const std::size_t end = close == std::string_view::npos ? format.size() : close;
      std::string quoted(format.substr(pos + 1, end - pos - 1));
      if (close == std::string_view::npos) {
        pending = std::move(quoted);  // an unclosed quote runs to the end
      } else {
        tokens_.push_back({DateFormatKind::Literal, std::move(quoted)});
      }
      pos = end + 1;
      continue;
    }
    bool matched = false;
    // Tries the longest piece first, so that MONTH is not taken as MON or M, nor HH24 as HH. In
    // "DDMMYYYY" the pieces "DDMMY", "DDMM" and "DDM" fail, then "DD" matches and the scan goes on
    // at "MMYYYY".
    for (std::size_t length = std::min(kLongestWord, format.size() - pos); length > 0 && !matched;
         --length) {
      const std::string upper = text::AsciiUpperCase(format.substr(pos, length));
      const auto word = std::find(kWords.begin(), kWords.end(), upper);
      if (word == kWords.end()) continue;
      AddLiteral(pending);
      tokens_.push_back({static_cast<DateFormatKind>(word - kWords.begin()),
                         std::string(format.substr(pos, length))});
      pos += length;
      matched = true;
    }
    if (!matched) pending += format[pos++];
  }
  AddLiteral(pending);
}

void TDateFormater::AddLiteral(std::string& pending) {
  if (pending.empty()) return;
  tokens_.push_back({DateFormatKind::Literal, std::move(pending)});
  // A moved-from string has no specified content, so it is emptied explicitly before the
  // constructor collects into it again.
  pending.clear();
}

TDateTime TDateFormater::ParseDateTime(std::string_view text) const {
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  // Only noted while reading and applied after the last token, so the AM/PM word may stand before
  // or after the hour.
  int halfDay = -1;  // -1 no AM/PM field, 0 AM, 1 PM
  FieldReader reader(text);
  for (const TDateFormatToken& token : tokens_) {
    switch (token.Kind) {
      case DateFormatKind::YYYY:
      case DateFormatKind::Year: year = FieldNumber(reader.Take(4)); break;
      case DateFormatKind::YY:
        year = FieldNumber(reader.Take(2));
        // Two-digit years below 30 belong to the 2000s: 29 becomes 129 and then 2029, while 30
        // becomes 1930.
        if (year < 30) year += 100;
        year += 1900;
        break;
      // A quarter stands for its first month: 3 gives (3 - 1) * 3 + 1 = 7, July. A month field
      // later in the format overwrites it.
      case DateFormatKind::Q: month = (FieldNumber(reader.Take(1)) - 1) * 3 + 1; break;
      case DateFormatKind::MM: month = FieldNumber(reader.Take(2)); break;
      case DateFormatKind::M: month = FieldNumber(reader.TakeOneOrTwo()); break;
      case DateFormatKind::DD: day = FieldNumber(reader.Take(2)); break;
      case DateFormatKind::D: day = FieldNumber(reader.TakeOneOrTwo()); break;
      case DateFormatKind::HH12:
      case DateFormatKind::HH:
      case DateFormatKind::H24: hour = FieldNumber(reader.TakeOneOrTwo()); break;
      case DateFormatKind::HH24: hour = FieldNumber(reader.Take(2)); break;
      case DateFormatKind::NN: minute = FieldNumber(reader.Take(2)); break;
      case DateFormatKind::N: minute = FieldNumber(reader.TakeOneOrTwo()); break;
      case DateFormatKind::SS: second = FieldNumber(reader.Take(2)); break;
      case DateFormatKind::S: second = FieldNumber(reader.TakeOneOrTwo()); break;
      case DateFormatKind::AmPm: {
        const std::string word = text::AsciiUpperCase(reader.Take(2));
        if (word == "PM")
          halfDay = 1;
        else if (word == "AM")
          halfDay = 0;
        else
          throw ELDBException::CreateFmt(EngineError::AmPmWordExpected, "AM/PM word expected, but '%s' found", word);
        break;
      }
      // Passes over as many characters as the format word or literal has, without comparing them,
      // so "2024/05" reads under YYYY-MM as well.
      default: reader.Skip(token.Text.size()); break;  // names, other numbers and literals
    }
  }
  // On a 12-hour clock 12 AM is midnight and 12 PM noon; "00 PM", which FormatValue writes
  // for noon, reads back as noon too.
  if (halfDay >= 0) hour = hour % 12 + (halfDay == 1 ? 12 : 0);
  // A year, month or day that was not read stays 0 and makes the date part 0.0, so a format of
  // time fields alone yields a pure time of day.
  const TDateTime date =
      (year == 0 || month == 0 || day == 0) ? 0.0 : data::EncodeDate(year, month, day);
  return date + data::EncodeTime(hour, minute, second, 0);
}

std::string TDateFormater::FormatValue(TDateTime value) const {
  const data::TDateTimeParts parts = data::DecodeDateTime(value);
  const TLDBDateNames& names = EngineDateNames();
  const int dayNumber = static_cast<int>(std::floor(value));
  // Monday is 1 and Sunday 7: day 0 gives 5 + 1 = 6, Saturday, and day 2 gives 0 + 1 = 1, Monday.
  // Adding 7 before the second remainder keeps days before 1899-12-30 in range, where % gives a
  // negative result.
  const int isoWeekday = ((dayNumber + 5) % 7 + 7) % 7 + 1;  // 30/12/1899 was a Saturday
  // The name tables start with Sunday, so 7 wraps to 0 and Monday to Saturday keep 1 to 6.
  const std::size_t sundayFirst = static_cast<std::size_t>(isoWeekday % 7);
  const int hour12 = parts.hour % 12;
  std::string text;
  for (const TDateFormatToken& token : tokens_) {
    switch (token.Kind) {
      case DateFormatKind::YYYY:
      case DateFormatKind::Year: text += Padded(parts.year, 4); break;
      case DateFormatKind::YY: text += Padded(parts.year % 100, 2); break;
      // Integer division groups the months by three: August gives 7 / 3 + 1 = 3.
      case DateFormatKind::Q: text += std::to_string((parts.month - 1) / 3 + 1); break;
      case DateFormatKind::Month: text += names.LongMonthNames[parts.month - 1]; break;
      case DateFormatKind::Mon: text += names.ShortMonthNames[parts.month - 1]; break;
      case DateFormatKind::MM: text += Padded(parts.month, 2); break;
      case DateFormatKind::M: text += std::to_string(parts.month); break;
      case DateFormatKind::RM: text += Roman(parts.month); break;
      case DateFormatKind::DDD: text += names.ShortDayNames[sundayFirst]; break;
      case DateFormatKind::DD: text += Padded(parts.day, 2); break;
      case DateFormatKind::Day: text += names.LongDayNames[sundayFirst]; break;
      case DateFormatKind::DY: {
        // Counts from 1 January as day 1, hence the added one; 1 February is 31 days later and
        // gives 32.
        const int dayOfYear =
            static_cast<int>(std::floor(value) - data::EncodeDate(parts.year, 1, 1)) + 1;
        text += std::to_string(dayOfYear);
        break;
      }
      case DateFormatKind::DW: text += std::to_string(isoWeekday); break;
      case DateFormatKind::D: text += std::to_string(parts.day); break;
      case DateFormatKind::HH12:
      case DateFormatKind::HH: text += Padded(hour12, 2); break;
      case DateFormatKind::HH24: text += Padded(parts.hour, 2); break;
      case DateFormatKind::H12:
      case DateFormatKind::H: text += std::to_string(hour12); break;
      case DateFormatKind::H24: text += std::to_string(parts.hour); break;
      case DateFormatKind::NN: text += Padded(parts.minute, 2); break;
      case DateFormatKind::N: text += std::to_string(parts.minute); break;
      case DateFormatKind::SS: text += Padded(parts.second, 2); break;
      case DateFormatKind::S: text += std::to_string(parts.second); break;
      case DateFormatKind::AmPm: text += parts.hour >= 12 ? "PM" : "AM"; break;
      case DateFormatKind::Literal: text += token.Text; break;
    }
  }
  return text;
}

// Adds up a fixed width for each token, whatever the value; the default of 2 covers the two-digit
// numbers and AM/PM.
std::int32_t TDateFormater::MaxLength() const {
  std::int32_t length = 0;
  for (const TDateFormatToken& token : tokens_) {
    switch (token.Kind) {
      case DateFormatKind::YYYY:
      case DateFormatKind::Year: length += 4; break;
      case DateFormatKind::Q: length += 1; break;
      case DateFormatKind::Month: length += 9; break;
      case DateFormatKind::Mon:
      case DateFormatKind::DDD:
      case DateFormatKind::DY: length += 3; break;  // day of the year runs to 366
      case DateFormatKind::RM: length += 4; break;   // VIII
      case DateFormatKind::Day: length += 12; break;
      case DateFormatKind::Literal: length += static_cast<std::int32_t>(token.Text.size()); break;
      default: length += 2; break;
    }
  }
  return length;
}

// A format with both date and time words, or with neither, gives a date-time. M and MM are months
// even after an hour, so "HH24:MM" counts as both, while "HH24:NN" is a time.
std::uint8_t TDateFormater::ResultType() const {
  const bool hasDate = std::any_of(tokens_.begin(), tokens_.end(),
                                   [](const TDateFormatToken& t) { return IsDateKind(t.Kind); });
  const bool hasTime = std::any_of(tokens_.begin(), tokens_.end(),
                                   [](const TDateFormatToken& t) { return IsTimeKind(t.Kind); });
  if (hasTime && !hasDate) return aftTime;
  if (hasDate && !hasTime) return aftDate;
  return aftDateTime;
}

}  // namespace ldb
