/*
 * Checks the time text and the replaceable clock: while a ScopedFixedClock lives, Now, Today and
 * CurrentTimeText all answer from its moment, and its end restores the running clock.
 */
#include "common/clock.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

using data::EncodeDate;
using data::EncodeTime;

TEST(LongTimeText, HoursWithoutLeadingZero) {
  EXPECT_EQ(LongTimeText(EncodeTime(9, 5, 7)), "9:05:07");
  EXPECT_EQ(LongTimeText(EncodeTime(17, 30, 0)), "17:30:00");
  EXPECT_EQ(LongTimeText(EncodeTime(0, 0, 0)), "0:00:00");
  // The date part must not affect the text.
  EXPECT_EQ(LongTimeText(EncodeDate(2024, 2, 29) + EncodeTime(23, 59, 59)), "23:59:59");
}

TEST(Clock, FixedClockGivesNowTodayAndTimeUntilReleased) {
  const data::TDateTime fixed = EncodeDate(2024, 2, 29) + EncodeTime(9, 5, 7);
  {
    ScopedFixedClock clock(fixed);
    EXPECT_EQ(Now(), fixed);
    EXPECT_EQ(Today(), EncodeDate(2024, 2, 29));
    EXPECT_EQ(CurrentTimeText(), "9:05:07");
  }
  EXPECT_NE(Now(), fixed);
}

TEST(Clock, SystemClockGivesTheCurrentDate) {
  EXPECT_GT(Now(), EncodeDate(2024, 1, 1));
  const data::TDateTime today = Today();
  // A whole number means midnight, so Today carries no time of day.
  EXPECT_EQ(today, std::trunc(today));
}

}  // namespace
