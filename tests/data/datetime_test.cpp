/*
 * Checks date-times held as a double: whole days counted from 30 December 1899, with the time of
 * day as the fraction. Tables cover calendar dates in both directions and the text forms that can
 * be read; single tests cover times, rounding, range checks and writing. The encoding calls throw
 * on bad parts, while the Try forms return false.
 */
#include "platform/data/datetime.h"

#include <gtest/gtest.h>

#include "platform/data/errors.h"

namespace data {
namespace {

struct DateCase {
  int year, month, day;
  double serial;
};

class DateSerialTest : public ::testing::TestWithParam<DateCase> {};

TEST_P(DateSerialTest, EncodesAndDecodesTheDayNumber) {
  const DateCase& c = GetParam();
  EXPECT_DOUBLE_EQ(EncodeDate(c.year, c.month, c.day), c.serial);
  int y = 0, m = 0, d = 0;
  DecodeDate(c.serial, y, m, d);
  EXPECT_EQ(y, c.year);
  EXPECT_EQ(m, c.month);
  EXPECT_EQ(d, c.day);
}

// Day 0 is 30 December 1899, and earlier dates are negative. 1900 is not a leap year: 28 February
// is 60 and 1 March is 61, with nothing between.
INSTANTIATE_TEST_SUITE_P(Calendar, DateSerialTest,
                         ::testing::Values(DateCase{1899, 12, 30, 0}, DateCase{1899, 12, 31, 1},
                                           DateCase{1900, 1, 1, 2}, DateCase{1899, 12, 29, -1},
                                           DateCase{1900, 3, 1, 61}, DateCase{2000, 2, 29, 36585},
                                           DateCase{2024, 1, 15, 45306},
                                           DateCase{1, 1, 1, -693593}));

TEST(DateTimeTest, TimeOfDayIsTheFraction) {
  EXPECT_DOUBLE_EQ(EncodeTime(12, 0, 0), 0.5);
  EXPECT_DOUBLE_EQ(EncodeTime(6, 0, 0), 0.25);
  TDateTimeParts parts = DecodeDateTime(EncodeDate(2024, 1, 15) + EncodeTime(13, 45, 30, 250));
  EXPECT_EQ(parts.hour, 13);
  EXPECT_EQ(parts.minute, 45);
  EXPECT_EQ(parts.second, 30);
  EXPECT_EQ(parts.millisecond, 250);
}

// The fraction counts by its size, not its sign: 06:00 on day -1 is -1 - 0.25 = -1.25. A later
// time on such a day is therefore a smaller number, so plain comparison or subtraction misleads
// there.
TEST(DateTimeTest, BeforeTheEpochTheTimeStillRunsForward) {
  TDateTime value = EncodeDateTime({1899, 12, 29, 6, 0, 0, 0});
  EXPECT_DOUBLE_EQ(value, -1.25);
  TDateTimeParts parts = DecodeDateTime(value);
  EXPECT_EQ(parts.day, 29);
  EXPECT_EQ(parts.hour, 6);
}

TEST(DateTimeTest, RoundsToTheMillisecondAcrossMidnight) {
  // One microsecond before midnight reads as the next day at 00:00:00.
  TDateTimeParts parts = DecodeDateTime(EncodeDate(2024, 1, 15) + 1 - 1e-11);
  EXPECT_EQ(parts.day, 16);
  EXPECT_EQ(parts.hour, 0);
  EXPECT_EQ(parts.millisecond, 0);
}

// 2023 has no 29 February, and hour 24 and minute 60 are past the end of their ranges.
TEST(DateTimeTest, RefusesPartsOutOfRange) {
  EXPECT_THROW(EncodeDate(2023, 2, 29), EConvertError);
  EXPECT_THROW(EncodeDate(2024, 13, 1), EConvertError);
  EXPECT_THROW(EncodeTime(24, 0, 0), EConvertError);
  TDateTime result = 0;
  EXPECT_TRUE(TryEncodeDate(2024, 2, 29, result));
  EXPECT_FALSE(TryEncodeTime(10, 60, 0, 0, result));
}

TEST(DateTimeTest, WritesThePlatformTexts) {
  TDateTime value = EncodeDate(2024, 3, 5) + EncodeTime(9, 7, 5);
  EXPECT_EQ(DateToText(value), "05/03/2024");
  EXPECT_EQ(TimeToText(value), "09:07:05");
  EXPECT_EQ(DateTimeToText(value), "05/03/2024 09:07:05");
  // A time of exactly midnight is left out, so a pure date is written without 00:00:00.
  EXPECT_EQ(DateTimeToText(EncodeDate(2024, 3, 5)), "05/03/2024");
}

struct TextCase {
  const char* text;
  bool valid;
  double expected;
};

class TextToDateTimeTest : public ::testing::TestWithParam<TextCase> {};

TEST_P(TextToDateTimeTest, ReadsTheAcceptedForms) {
  const TextCase& c = GetParam();
  // A start value that no case expects, so a reader that reports success without storing a result
  // is noticed.
  TDateTime result = -999;
  EXPECT_EQ(TryTextToDateTime(c.text, result), c.valid) << c.text;
  if (c.valid) {
    // The tolerance of 1e-9 day is under a tenth of a millisecond.
    EXPECT_NEAR(result, c.expected, 1e-9) << c.text;
  }
}

// With slashes the day comes first, so 5/3/2024 is 5 March; with dashes the year does. A time
// alone falls on day 0, which makes 18:00 just 0.75. The half second is 500 of the 86400000
// milliseconds in a day. Anything left over after a good date makes the whole text invalid.
INSTANTIATE_TEST_SUITE_P(
    Forms, TextToDateTimeTest,
    ::testing::Values(TextCase{"15/01/2024", true, 45306}, TextCase{"5/3/2024", true, 45356},
                      TextCase{"2024-01-15", true, 45306},
                      TextCase{"2024-01-15 12:00:00", true, 45306.5},
                      TextCase{"2024-01-15T06:00", true, 45306.25},
                      TextCase{" 15/01/2024 ", true, 45306}, TextCase{"18:00", true, 0.75},
                      TextCase{"12:00:00.5", true, 0.5 + 500.0 / 86400000},
                      TextCase{"31/02/2024", false, 0}, TextCase{"", false, 0},
                      TextCase{"abc", false, 0}, TextCase{"15/01/2024 25:00", false, 0},
                      TextCase{"15/01/2024x", false, 0}));

}  // namespace
}  // namespace data
