/*
 * Checks dates written and read as Thai text, whose year is the Gregorian year plus 543.
 * Table-driven suites cover writing, reading good text, reading bad text and month ends; single
 * tests cover rearranging, time padding and the raw reading of day, month and year. ThaiTextToDate
 * and DateTextToYmdText report bad text in a dialog, so their tests put scripted dialogs in place
 * before the call and compare the texts shown afterwards. The validity check gives its verdict
 * without a dialog.
 */
#include "common/thai_date.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "platform/data/errors.h"
#include "platform/vcl/dialogs.h"

namespace {

using data::EncodeDate;
using testing::ElementsAre;
using testing::IsEmpty;

struct DateTextCase {
  const char* name;
  data::TDateTime date;
  std::string thaiText;
  std::string ymdText;
};

class DateToTextTest : public testing::TestWithParam<DateTextCase> {};

TEST_P(DateToTextTest, WritesBuddhistEraText) {
  EXPECT_EQ(DateToThaiText(GetParam().date), GetParam().thaiText);
  EXPECT_EQ(DateToYmdText(GetParam().date), GetParam().ymdText);
}

// 2024 + 543 gives 2567. The added 0.75 is 18:00 and must not move the day. The zero date is
// written as a blank mask, not as 30 December 1899.
INSTANTIATE_TEST_SUITE_P(
    Dates, DateToTextTest,
    testing::Values(
        DateTextCase{"LeapDay", EncodeDate(2024, 2, 29), "29/02/2567", "2567/02/29"},
        DateTextCase{"SingleDigitDayAndMonth", EncodeDate(2024, 3, 5), "05/03/2567", "2567/03/05"},
        DateTextCase{"LastDayOfYear", EncodeDate(2023, 12, 31), "31/12/2566", "2566/12/31"},
        DateTextCase{"FirstDayOfYear", EncodeDate(2024, 1, 1), "01/01/2567", "2567/01/01"},
        DateTextCase{"TimeOfDayIgnored", EncodeDate(2024, 1, 15) + 0.75, "15/01/2567",
                     "2567/01/15"},
        DateTextCase{"ZeroDateIsBlank", 0, "  /  /    ", "  /  /    "}),
    [](const auto& info) { return std::string(info.param.name); });

struct ReadCase {
  const char* name;
  std::string text;
  data::TDateTime date;
};

class ThaiTextToDateValid : public testing::TestWithParam<ReadCase> {};

TEST_P(ThaiTextToDateValid, ReadsTheDateWithoutMessage) {
  vcl::ScopedScriptedDialogs dialogs;
  EXPECT_EQ(ThaiTextToDate(GetParam().text), GetParam().date);
  EXPECT_TRUE(IsValidThaiDate(GetParam().text));
  EXPECT_THAT(dialogs->Texts(), IsEmpty());
}

// Leap years follow the Gregorian year: 2543 - 543 = 2000 divides by 400, so 29 February exists.
INSTANTIATE_TEST_SUITE_P(
    Dates, ThaiTextToDateValid,
    testing::Values(ReadCase{"LeapDay", "29/02/2567", EncodeDate(2024, 2, 29)},
                    ReadCase{"LeapDayOfCenturyYear2000", "29/02/2543", EncodeDate(2000, 2, 29)},
                    ReadCase{"LastDayOfYear", "31/12/2566", EncodeDate(2023, 12, 31)},
                    ReadCase{"FirstDayOfYear", "01/01/2567", EncodeDate(2024, 1, 1)},
                    ReadCase{"TrailingBlankIsTrimmed", "15/01/2567 ", EncodeDate(2024, 1, 15)}),
    [](const auto& info) { return std::string(info.param.name); });

struct DateFailureCase {
  const char* name;
  std::string text;
  // A view, not a copy: the text it points to must outlive the cases.
  std::string_view message;
};

class ThaiTextToDateInvalid : public testing::TestWithParam<DateFailureCase> {};

// The zero date is the failure value, and the dialog carries the reason. Exactly one information
// message is expected for each text.
TEST_P(ThaiTextToDateInvalid, ShowsOneMessageAndGivesTheZeroDate) {
  vcl::ScopedScriptedDialogs dialogs;
  EXPECT_EQ(ThaiTextToDate(GetParam().text), 0);
  EXPECT_THAT(dialogs->Texts(), ElementsAre(std::string(GetParam().message)));
  EXPECT_EQ(dialogs->Shown().at(0).type, vcl::TMsgDlgType::mtInformation);
}

// Runs on the same bad texts as the test above: checking alone must stay silent.
TEST_P(ThaiTextToDateInvalid, IsNotAValidDateAndShowsNothing) {
  vcl::ScopedScriptedDialogs dialogs;
  EXPECT_FALSE(IsValidThaiDate(GetParam().text));
  EXPECT_THAT(dialogs->Texts(), IsEmpty());
}

// Text that is too short is incomplete, and so are ten blanks; text long enough that makes no date
// is wrong. 2643 - 543 = 2100 divides by 100 but not by 400, so it has no 29 February. A leading
// blank is not trimmed, unlike a trailing one, and moves the parts one place to the right.
INSTANTIATE_TEST_SUITE_P(
    Dates, ThaiTextToDateInvalid,
    testing::Values(
        DateFailureCase{"Empty", "", kDateIncompleteMessage},
        DateFailureCase{"EightCharacters", "1/2/2567", kDateIncompleteMessage},
        DateFailureCase{"OnlyBlanks", "          ", kDateIncompleteMessage},
        DateFailureCase{"LeapDayOfCommonYear", "29/02/2566", kDateWrongMessage},
        DateFailureCase{"LeapDayOfCenturyYear2100", "29/02/2643", kDateWrongMessage},
        DateFailureCase{"DayPastMonthEnd", "31/04/2567", kDateWrongMessage},
        DateFailureCase{"DayZero", "00/01/2567", kDateWrongMessage},
        DateFailureCase{"MonthThirteen", "15/13/2567", kDateWrongMessage},
        DateFailureCase{"MonthZero", "15/00/2567", kDateWrongMessage},
        DateFailureCase{"LettersInDay", "ab/01/2567", kDateWrongMessage},
        DateFailureCase{"LettersInYear", "15/01/25x7", kDateWrongMessage},
        DateFailureCase{"LeadingBlankShiftsPositions", " 15/01/2567", kDateWrongMessage},
        DateFailureCase{"ThaiLetters", "กข/คง/จฉชซ", kDateWrongMessage}),
    [](const auto& info) { return std::string(info.param.name); });

// Adding 1 steps a whole day, which a double holds exactly here, so the dates compare without a
// tolerance. The span is 1096 days, as 2024 has 366. ASSERT stops at the first bad day instead of
// reporting the later ones too.
TEST(ThaiDateText, EveryDayOfThreeYearsRoundTrips) {
  vcl::ScopedScriptedDialogs dialogs;
  for (data::TDateTime d = EncodeDate(2023, 1, 1); d <= EncodeDate(2025, 12, 31); d += 1) {
    const std::string text = DateToThaiText(d);
    ASSERT_EQ(text.size(), 10u) << text;
    ASSERT_EQ(ThaiTextToDate(text), d) << text;
    ASSERT_TRUE(IsValidThaiDate(text)) << text;
  }
  EXPECT_THAT(dialogs->Texts(), IsEmpty());
}

TEST(DateTextToYmdText, RearrangesTheCharactersYearFirst) {
  vcl::ScopedScriptedDialogs dialogs;
  EXPECT_EQ(DateTextToYmdText("15/01/2567"), "2567/01/15");
  EXPECT_EQ(DateTextToYmdText("31/12/2566"), "2566/12/31");
  EXPECT_THAT(dialogs->Texts(), IsEmpty());
}

// The fallback is day 0 with its Gregorian year, unlike DateToYmdText, which writes the zero date
// as blanks. Text that is too long fails as well: "15/01/25670" has 11 characters.
TEST(DateTextToYmdText, WrongLengthShowsMessageAndGivesZeroDateText) {
  for (const std::string text : {"", "1/1/2567", "15/01/25670"}) {
    vcl::ScopedScriptedDialogs dialogs;
    EXPECT_EQ(DateTextToYmdText(text), "1899/12/30") << text;
    EXPECT_THAT(dialogs->Texts(), ElementsAre(std::string(kDateIncompleteMessage))) << text;
  }
}

// The year is given in the Buddhist era, as in the expected texts.
struct MonthCase {
  int month;
  int year;
  std::string first;
  std::string last;
};

class MonthBoundsTest : public testing::TestWithParam<MonthCase> {};

TEST_P(MonthBoundsTest, GivesFirstAndLastDayText) {
  EXPECT_EQ(FirstDayOfMonthText(GetParam().month, GetParam().year), GetParam().first);
  EXPECT_EQ(LastDayOfMonthText(GetParam().month, GetParam().year), GetParam().last);
}

// February shows the leap rule after 543 is taken off: 2567 is 2024 with 29 days, 2566 is 2023
// with 28, 2543 is 2000 with 29, and 2643 is 2100 with 28.
INSTANTIATE_TEST_SUITE_P(Dates, MonthBoundsTest,
                         testing::Values(MonthCase{7, 2567, "01/07/2567", "31/07/2567"},
                                         MonthCase{1, 2567, "01/01/2567", "31/01/2567"},
                                         MonthCase{4, 2567, "01/04/2567", "30/04/2567"},
                                         MonthCase{12, 2566, "01/12/2566", "31/12/2566"},
                                         MonthCase{2, 2567, "01/02/2567", "29/02/2567"},
                                         MonthCase{2, 2566, "01/02/2566", "28/02/2566"},
                                         MonthCase{2, 2543, "01/02/2543", "29/02/2543"},
                                         MonthCase{2, 2643, "01/02/2643", "28/02/2643"}));

// No more than one zero is added, however short the text: empty text becomes "0", and nine
// characters become ten.
TEST(PadTimeText, PutsOneZeroInFrontUnlessEightCharacters) {
  EXPECT_EQ(PadTimeText("9:05:07"), "09:05:07");
  EXPECT_EQ(PadTimeText("17:30:00"), "17:30:00");
  EXPECT_EQ(PadTimeText(""), "0");
  EXPECT_EQ(PadTimeText("123456789"), "0123456789");
}

// Writing undoes reading: the numbers 5 and 3 get their leading zeros back.
TEST(ReadThaiDateParts, ReadsFixedPositions) {
  const ThaiDateParts parts = ReadThaiDateParts("05/03/2567");
  EXPECT_EQ(parts.day, 5);
  EXPECT_EQ(parts.month, 3);
  EXPECT_EQ(parts.year, 2567);
  EXPECT_EQ(ThaiDateText(parts), "05/03/2567");
}

// Parts are cut at fixed places, so "1/1/2567" gives "1/" as its day and fails. The blank mask
// written for the zero date fails too. This reader throws where ThaiTextToDate shows a message.
TEST(ReadThaiDateParts, RaisesConversionErrorForPartsThatAreNotNumbers) {
  for (const std::string text : {"", "ab/01/2567", "15/xx/2567", "15/01/abcd", "1/1/2567",
                                 " 15/01/2567", "  /  /    "}) {
    EXPECT_THROW(ReadThaiDateParts(text), data::EConvertError) << text;
  }
}

// Whether the numbers make a date is for the caller to judge: a cash term
// keeps such a start as it is, a month term refuses it.
TEST(ReadThaiDateParts, ReadsNumbersWhateverTheirRange) {
  for (const auto& [text, day, month] : {std::tuple{"15/13/2567", 15, 13},
                                          std::tuple{"00/01/2567", 0, 1},
                                          std::tuple{"32/00/2567", 32, 0}}) {
    const ThaiDateParts parts = ReadThaiDateParts(text);
    EXPECT_EQ(parts.day, day) << text;
    EXPECT_EQ(parts.month, month) << text;
    EXPECT_EQ(parts.year, 2567) << text;
  }
}

}  // namespace
