/*
 * Drives TDateFormater from a format string through the tokens it is cut into, the text it writes,
 * the value it reads back and the width and type it predicts for a result column. Tables of cases
 * feed the tests, and the format goes into the failure message to tell which row broke. A time
 * without a date sits on 30 December 1899, the zero day of TDateTime, so such a value is just a
 * fraction of a day.
 */
#include "dbengine/sql/formats/date_formater.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dbengine/storage/values/data_types.h"
#include "platform/data/datetime.h"
#include "platform/data/errors.h"
#include "support/expression_eval.h"
#include "tests/support/engine_error.h"

namespace ldb {
namespace {

using data::EncodeDate;
using data::EncodeTime;
using testing_support::ErrorCodeOf;

// Days are the whole part and the time is the fraction, so adding them gives one moment: 30
// December 1899 at 12:15 is 0 + 12.25 / 24, about 0.5104. Milliseconds are always zero.
TDateTime At(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
  return EncodeDate(y, mo, d) + EncodeTime(h, mi, s, 0);
}

TEST(DateFormater, WritesEachWord) {
  struct Case {
    std::string Format;
    TDateTime Value;
    std::string Text;
  };
  const TDateTime march5 = At(2024, 3, 5, 14, 30, 7);  // a Tuesday
  // The 12-hour forms write the hour modulo 12, so 14 becomes 02 while noon and midnight both
  // become 00, told apart only by AMPM. DW counts from Monday as 1, and DY is the day of the year:
  // 31 + 29 + 5 = 65 for 5 March 2024.
  const std::vector<Case> cases{
      {"YYYY-MM-DD", march5, "2024-03-05"},
      {"yy/m/d", march5, "24/3/5"},
      {"YEAR Q", At(2024, 5, 1), "2024 2"},
      {"MONTH MON RM", march5, "March Mar III"},
      {"DDD DAY DW DY", march5, "Tue Tuesday 2 65"},
      {"DD.MM.YYYY 'at' HH:NN AMPM", march5, "05.03.2024 at 02:30 PM"},
      {"HH24:NN:SS", march5, "14:30:07"},
      {"H24 H12 H N S", At(2024, 3, 5, 9, 5, 3), "9 9 9 5 3"},
      {"HH AMPM", At(2024, 3, 5, 12, 0), "00 PM"},
      {"HH AMPM", At(2024, 3, 5, 0, 0), "00 AM"},
      {"\"YYYY\" = YYYY", march5, "YYYY = 2024"},
      {"DW", At(2024, 3, 10), "7"},  // Sunday
  };
  for (const Case& c : cases) EXPECT_EQ(TDateFormater(c.Format).FormatValue(c.Value), c.Text) << c.Format;
}

TEST(DateFormater, ReadsWhatItWrites) {
  struct Case {
    std::string Format;
    TDateTime Value;
  };
  // Each format names every non-zero field of its value. A field left out would read back as zero
  // and break the round trip.
  const std::vector<Case> cases{
      {"YYYY-MM-DD", At(2024, 3, 5)},
      {"DD/MM/YYYY HH24:NN:SS", At(1999, 12, 31, 23, 59, 58)},
      {"D.M.YYYY H24:N", At(2024, 1, 2, 3, 4)},
      {"DD.MM.YYYY 'at' HH:NN AMPM", At(2024, 3, 5, 14, 30)},
      {"HH:NN AMPM", At(1899, 12, 30, 12, 15)},  // noon is written 00 PM
      {"HH:NN AMPM", At(1899, 12, 30, 0, 15)},
  };
  for (const Case& c : cases) {
    const TDateFormater formater(c.Format);
    const std::string text = formater.FormatValue(c.Value);
    // The time is a sum of binary fractions, so the comparison allows for rounding in the last
    // places.
    EXPECT_DOUBLE_EQ(formater.ParseDateTime(text), c.Value) << c.Format << " / " << text;
  }
}

TEST(DateFormater, ReadsFieldsByWidth) {
  struct Case {
    std::string Format;
    std::string Text;
    TDateTime Value;
  };
  // Two-digit years turn over between 29 and 30: 29 is 2029, 30 is 1930. A quarter stands in for a
  // missing month with its first one, (2 - 1) * 3 + 1 = 4, but without a day the result is still
  // the zero date. One-letter fields take one or two digits, as 5/3 and 15/12 show.
  const std::vector<Case> cases{
      {"yy", "29", 0.0},  // no month or day: the zero date
      {"YY-MM-DD", "29-01-02", At(2029, 1, 2)},
      {"YY-MM-DD", "30-01-02", At(1930, 1, 2)},
      {"HH24:NN", "14:30", At(1899, 12, 30, 14, 30)},
      {"Q YYYY DD", "2 2024 10", At(2024, 4, 10)},
      {"Q YYYY", "2 2024", 0.0},
      {"D/M/YYYY", "5/3/2024", At(2024, 3, 5)},
      {"D/M/YYYY", "15/12/2024", At(2024, 12, 15)},
      {"DDD DD/MM/YYYY", "xyz 05/03/2024", At(2024, 3, 5)},  // names are skipped unread
      // A 12-hour clock: 12 AM is midnight, 12 PM noon.
      {"HH:NN AMPM", "12:30 AM", At(1899, 12, 30, 0, 30)},
      {"HH:NN AMPM", "12:30 PM", At(1899, 12, 30, 12, 30)},
      {"HH:NN AMPM", "11:30 pm", At(1899, 12, 30, 23, 30)},
      {"AMPM HH:NN", "PM 02:00", At(1899, 12, 30, 14, 0)},
  };
  for (const Case& c : cases)
    EXPECT_DOUBLE_EQ(TDateFormater(c.Format).ParseDateTime(c.Text), c.Value) << c.Format << " / " << c.Text;
}

TEST(DateFormater, RefusesTextsThatDoNotFit) {
  // A wrong AM/PM word is an engine error with its own code, whereas numbers that do not fit raise
  // the conversion error of the data layer.
  EXPECT_EQ(ErrorCodeOf([] { TDateFormater("HH AMPM").ParseDateTime("02 XM"); }), EngineError::AmPmWordExpected);
  // In turn: a month out of range, a letter inside a two-digit field, and a text that ends before
  // the day.
  for (const char* text : {"2024-13-01", "2024-0a-01", "2024-01"})
    EXPECT_THROW(TDateFormater("YYYY-MM-DD").ParseDateTime(text), data::EConvertError) << text;
  EXPECT_THROW(TDateFormater("HH24:NN").ParseDateTime("24:00"), data::EConvertError);
}

TEST(DateFormater, LongestWordWinsAndQuotesAreLiteral) {
  struct Case {
    std::string Format;
    std::vector<DateFormatKind> Kinds;
  };
  using K = DateFormatKind;
  // Matching runs from the left and takes the longest word at each place, so MONMMM gives MON,
  // then MM, then the M left over. Neighbouring quoted parts stay separate literals, and a quote
  // that is not closed still starts a literal of its own.
  const std::vector<Case> cases{
      {"MONTH", {K::Month}},
      {"MONMMM", {K::Mon, K::MM, K::M}},
      {"HH24HHH", {K::HH24, K::HH, K::H}},
      {"ddd-dd", {K::DDD, K::Literal, K::DD}},
      {"'YYYY'\"a'b\"", {K::Literal, K::Literal}},
      {"x 'open", {K::Literal, K::Literal}},
  };
  for (const Case& c : cases) {
    const TDateFormater formater(c.Format);
    std::vector<DateFormatKind> kinds;
    for (const TDateFormatToken& token : formater.Tokens()) kinds.push_back(token.Kind);
    EXPECT_EQ(kinds, c.Kinds) << c.Format;
  }
  // Only the quote character that opened a part closes it; the other kind inside is plain text.
  EXPECT_EQ(TDateFormater("\"a'b\"").Tokens().at(0).Text, "a'b");
  EXPECT_EQ(TDateFormater("''").Tokens().size(), 1u);  // an empty quoted part is an empty literal
}

TEST(DateFormater, WidthAndTypeOfTheResult) {
  struct Case {
    std::string Format;
    std::int32_t MaxLength;
    std::uint8_t Type;
  };
  // The width adds up the longest text of each token: DD MONTH YYYY is 2 + 1 + 9 + 1 + 4 = 17,
  // with September as the longest month. A format with neither date nor time words counts as a
  // date with time.
  const std::vector<Case> cases{
      {"DD MONTH YYYY", 17, aftDate},
      {"HH:NN", 5, aftTime},
      {"DD/MM/YYYY HH:NN", 16, aftDateTime},
      {"'text only'", 9, aftDateTime},
      {"DAY DY RM", 12 + 1 + 3 + 1 + 4, aftDate},  // room for Wednesday, 366 and VIII
  };
  for (const Case& c : cases) {
    const TDateFormater formater(c.Format);
    EXPECT_EQ(formater.MaxLength(), c.MaxLength) << c.Format;
    EXPECT_EQ(formater.ResultType(), c.Type) << c.Format;
  }
}

}  // namespace
}  // namespace ldb
