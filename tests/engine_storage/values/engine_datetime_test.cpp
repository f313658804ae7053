/*
 * Checks the conversions between floating-point date-times, which count days from 1899-12-30, and
 * the engine's own day numbers, which count from 0001-01-01 as day 1, and milliseconds of the day.
 */
#include "dbengine/storage/values/engine_datetime.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace ldb {
namespace {

TEST(EngineDates, DayNumbersOfTheCalendar) {
  EXPECT_EQ(DateTimeToEngineDate(0.0), 693594);          // 1899-12-30
  EXPECT_EQ(DateTimeToEngineDate(-693593.0), 1);         // 0001-01-01
  EXPECT_EQ(EngineDateToDateTime(1), -693593.0);
  EXPECT_EQ(DateTimeToEngineDate(-0.75), 693594);        // truncated toward zero
  // Taking off 693594 gives -2147483649, one below the smallest 32-bit integer; the next day
  // number just fits.
  EXPECT_THROW(EngineDateToDateTime(-2146790055), std::overflow_error);
  EXPECT_NO_THROW(EngineDateToDateTime(-2146790054));
  EXPECT_THROW(DateTimeToEngineDate(1e19), std::overflow_error);
}

TEST(EngineDates, CalendarRoundTrip) {
  struct Case {
    CalendarDate date;
    EngineDate day;
  };
  for (const Case& c : {Case{{1, 1, 1}, 1}, Case{{1899, 12, 30}, 693594},
                        Case{{2000, 2, 29}, 730179}, Case{{2024, 12, 31}, 739251},
                        Case{{9999, 12, 31}, 3652059}}) {
    EngineDate day = 0;
    ASSERT_TRUE(TryEncodeEngineDate(c.date, day));
    EXPECT_EQ(day, c.day);
    const CalendarDate back = DecodeEngineDate(day);
    EXPECT_EQ(back.Year, c.date.Year);
    EXPECT_EQ(back.Month, c.date.Month);
    EXPECT_EQ(back.Day, c.date.Day);
  }
  EngineDate day = 0;
  // 1900 is divisible by 100 but not by 400 and has no February 29, while 2000 has one.
  EXPECT_FALSE(TryEncodeEngineDate({1900, 2, 29}, day));
  EXPECT_FALSE(TryEncodeEngineDate({2023, 13, 1}, day));
}

TEST(EngineTimes, MillisecondsOfTheDay) {
  EXPECT_EQ(DateTimeToEngineTime(0.5), 43'200'000);
  // A full day of milliseconds wraps to 0.0.
  EXPECT_EQ(EngineTimeToDateTime(86'400'000), 0.0);
  EXPECT_EQ(EngineTimeToDateTime(43'200'000), 0.5);
  EXPECT_EQ(DateTimeToEngineTime(-0.25), -21'600'000);
  // The time is rounded, so it can reach a full day.
  EXPECT_EQ(DateTimeToEngineTime(0.99999999999), 86'400'000);  // just below the next day
  const EngineTimeStamp stamp = DateTimeToEngineTimeStamp(1.75);
  // The whole part gives 693594 + 1 and the fraction 0.75 × 86,400,000.
  EXPECT_EQ(stamp, (EngineTimeStamp{693595, 64'800'000}));
  EXPECT_EQ(EngineTimeStampToDateTime(stamp), 1.75);
}

}  // namespace
}  // namespace ldb
