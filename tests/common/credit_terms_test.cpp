/*
 * Checks the dates that credit terms lead to, with dates as dd/mm/yyyy text in Buddhist years, 543
 * ahead of the common era. DueDateFromTerm counts forward from the start, and ExpiryDateFromTerm
 * closes a day or month period that includes the start day. Both first read the numbers in the
 * start, then match the term text exactly, and hand the start back when the term is not one of
 * theirs. Bad dates end in one of two ways: a day term shows a message and gives the blank date, a
 * month or year term raises data::EConvertError. Scripted dialogs record the messages, so a test
 * can also demand that none was shown.
 */
#include "common/credit_terms.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "platform/data/errors.h"
#include "platform/vcl/dialogs.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Shared by the due date and the expiry tables, so the same start and term can have different
// expected dates: 15/01/2567 with "30 ว." falls due on 14/02 but expires on 13/02.
struct TermCase {
  std::string start;
  std::string term;
  std::string expected;
};

// GoogleTest finds this through the argument's type, so it must stay in the namespace of TermCase.
// A failing row then prints as 15/01/2567 + "3 ว." -> 18/01/2567.
void PrintTo(const TermCase& c, std::ostream* os) {
  *os << c.start << " + \"" << c.term << "\" -> " << c.expected;
}

class DueDateTest : public testing::TestWithParam<TermCase> {};

TEST_P(DueDateTest, FallsDueByTheTerm) {
  // The scripted dialogs must exist before the routine runs, since they can record only what is
  // shown during their lifetime.
  vcl::ScopedScriptedDialogs dialogs;
  EXPECT_EQ(DueDateFromTerm(GetParam().start, GetParam().term), GetParam().expected);
  EXPECT_THAT(dialogs->Texts(), IsEmpty());
}

// A day term adds its days: 45 from 15/01 uses 16 to reach 31/01 and 29 more to reach 29/02, which
// exists because 2567 is 2024. A month term ignores the start day and gives the last day of the
// month that many months on, so "0 ด." is the end of the start month itself.
INSTANTIATE_TEST_SUITE_P(
    EveryTerm, DueDateTest,
    testing::Values(TermCase{"15/01/2567", "สด", "15/01/2567"},
                    TermCase{"15/01/2567", "3 ว.", "18/01/2567"},
                    TermCase{"15/01/2567", "7 ว.", "22/01/2567"},
                    TermCase{"15/01/2567", "15 ว.", "30/01/2567"},
                    TermCase{"15/01/2567", "30 ว.", "14/02/2567"},
                    TermCase{"15/01/2567", "45 ว.", "29/02/2567"},
                    TermCase{"15/01/2567", "60 ว.", "15/03/2567"},
                    TermCase{"15/01/2567", "90 ว.", "14/04/2567"},
                    TermCase{"15/01/2567", "120 ว.", "14/05/2567"},
                    TermCase{"15/01/2567", "0 ด.", "31/01/2567"},
                    TermCase{"15/01/2567", "1 ด.", "29/02/2567"},
                    TermCase{"15/01/2567", "2 ด.", "31/03/2567"},
                    TermCase{"15/01/2567", "3 ด.", "30/04/2567"},
                    TermCase{"15/01/2567", "4 ด.", "31/05/2567"},
                    TermCase{"15/01/2567", "5 ด.", "30/06/2567"},
                    TermCase{"15/01/2567", "6 ด.", "31/07/2567"}));

// These rows carry the month over the year: November plus 3 is month 14, so February of the next
// year. The last row lands in 2643, which is 2100 in the common era and no leap year although it
// divides by four, hence 28/02.
INSTANTIATE_TEST_SUITE_P(
    YearEndsAndMonthEnds, DueDateTest,
    testing::Values(TermCase{"20/11/2567", "3 ด.", "28/02/2568"},
                    TermCase{"31/12/2567", "1 ด.", "31/01/2568"},
                    TermCase{"15/12/2567", "0 ด.", "31/12/2567"},
                    TermCase{"15/12/2566", "2 ด.", "29/02/2567"},
                    TermCase{"01/08/2567", "6 ด.", "28/02/2568"},
                    TermCase{"31/12/2567", "3 ว.", "03/01/2568"},
                    TermCase{"28/02/2567", "3 ว.", "02/03/2567"},
                    TermCase{"28/02/2568", "3 ว.", "03/03/2568"},
                    TermCase{"15/11/2642", "3 ด.", "28/02/2643"}));

INSTANTIATE_TEST_SUITE_P(
    EnglishTerms, DueDateTest,
    testing::Values(TermCase{"15/01/2567", "Cash", "15/01/2567"},
                    TermCase{"15/01/2567", "30 D.", "14/02/2567"},
                    TermCase{"15/01/2567", "120 D.", "14/05/2567"},
                    TermCase{"15/01/2567", "0 M.", "31/01/2567"},
                    TermCase{"20/11/2567", "3 M.", "28/02/2568"}));

// Terms match to the character: a missing blank or dot, a blank in front, a small "d" or a count
// outside the list leaves the start as it was. Year terms belong to expiry dates only. A start
// such as 15/13/2567 comes back unchecked when no date has to be worked out, and an empty start
// stays empty even with a valid term.
INSTANTIATE_TEST_SUITE_P(
    NoTerm, DueDateTest,
    testing::Values(TermCase{"15/01/2567", "", "15/01/2567"},
                    TermCase{"15/01/2567", "30ว.", "15/01/2567"},
                    TermCase{"15/01/2567", "30 ว", "15/01/2567"},
                    TermCase{"15/01/2567", " 30 ว.", "15/01/2567"},
                    TermCase{"15/01/2567", "10 ว.", "15/01/2567"},
                    TermCase{"15/01/2567", "7 ด.", "15/01/2567"},
                    TermCase{"15/01/2567", "1 ป.", "15/01/2567"},
                    TermCase{"15/01/2567", "30 d.", "15/01/2567"},
                    TermCase{"15/13/2567", "สด", "15/13/2567"},
                    TermCase{"32/01/2567", "unknown", "32/01/2567"},
                    TermCase{"", "30 ว.", ""},
                    TermCase{"", "1 ด.", ""}));

// The two lists are paired by position, so they must keep the same order and length. From
// 20/11/2567 the day and month terms tested above all end on different days, so a swapped pair
// would be noticed.
TEST(DueDateFromTerm, EnglishAndThaiListsMeanTheSameTerms) {
  for (std::size_t i = 0; i < kCreditTermTexts.size(); ++i) {
    EXPECT_EQ(DueDateFromTerm("20/11/2567", kCreditTermTexts[i]),
              DueDateFromTerm("20/11/2567", kCreditTermTextsEnglish[i]))
        << kCreditTermTexts[i];
  }
}

// The parts of 31/02/2567 are numbers, so the start passes the first check and fails only as a
// calendar date. The caller gets the blank date and one message, not an exception.
TEST(DueDateFromTerm, DayTermOnTextThatIsNotADateReportsAndGivesBlankDate) {
  vcl::ScopedScriptedDialogs dialogs;
  EXPECT_EQ(DueDateFromTerm("31/02/2567", "30 ว."), kBlankDateText);
  EXPECT_THAT(dialogs->Texts(), ElementsAre(std::string(kDateWrongMessage)));
}

// The first start fails because its parts are not numbers, the second because month 13 is out of
// range; the caller sees the same exception for both.
TEST(DueDateFromTerm, MonthTermOnTextThatIsNotADateRaisesConversionError) {
  EXPECT_THROW(DueDateFromTerm("ab/cd/2567", "1 ด."), data::EConvertError);
  EXPECT_THROW(DueDateFromTerm("15/13/2567", "1 ด."), data::EConvertError);
}

class ExpiryDateTest : public testing::TestWithParam<TermCase> {};

TEST_P(ExpiryDateTest, EndsThePeriodThatIncludesItsStartDay) {
  vcl::ScopedScriptedDialogs dialogs;
  EXPECT_EQ(ExpiryDateFromTerm(GetParam().start, GetParam().term), GetParam().expected);
  EXPECT_THAT(dialogs->Texts(), IsEmpty());
}

// The start counts as day one, so the result is the start plus the term less one day: 3 days from
// 15/01 are the 15th, 16th and 17th. For 180 days from 25/12/2567, 6 of the 179 added days reach
// 31/12 and the other 173 reach 22/06.
INSTANTIATE_TEST_SUITE_P(
    DayTerms, ExpiryDateTest,
    testing::Values(TermCase{"15/01/2567", "3 ว.", "17/01/2567"},
                    TermCase{"15/01/2567", "7 ว.", "21/01/2567"},
                    TermCase{"15/01/2567", "15 ว.", "29/01/2567"},
                    TermCase{"15/01/2567", "30 ว.", "13/02/2567"},
                    TermCase{"15/01/2567", "45 ว.", "28/02/2567"},
                    TermCase{"15/01/2567", "60 ว.", "14/03/2567"},
                    TermCase{"15/01/2567", "90 ว.", "13/04/2567"},
                    TermCase{"15/01/2567", "120 ว.", "13/05/2567"},
                    TermCase{"25/12/2567", "180 ว.", "22/06/2568"},
                    TermCase{"31/12/2567", "3 ว.", "02/01/2568"},
                    TermCase{"29/02/2567", "3 ว.", "02/03/2567"}));

// The period ends the day before the same day of the later month: 15/11 plus 3 months gives 14/02.
// A start on the first therefore ends on the last day of a month, 29/02 for one month from
// 01/02/2567. Rows that start on the 28th or later pin their results one by one, so check each of
// them when changing the month arithmetic.
INSTANTIATE_TEST_SUITE_P(
    MonthTerms, ExpiryDateTest,
    testing::Values(TermCase{"15/01/2567", "1 ด.", "14/02/2567"},
                    TermCase{"05/03/2567", "1 ด.", "04/04/2567"},
                    TermCase{"02/03/2567", "2 ด.", "01/05/2567"},
                    TermCase{"27/01/2567", "1 ด.", "26/02/2567"},
                    TermCase{"01/03/2567", "1 ด.", "31/03/2567"},
                    TermCase{"01/02/2567", "1 ด.", "29/02/2567"},
                    TermCase{"01/12/2567", "1 ด.", "31/12/2567"},
                    TermCase{"01/07/2567", "6 ด.", "31/12/2567"},
                    TermCase{"28/01/2567", "1 ด.", "29/02/2567"},
                    TermCase{"28/02/2567", "1 ด.", "31/03/2567"},
                    TermCase{"29/12/2567", "2 ด.", "28/02/2568"},
                    TermCase{"31/01/2567", "1 ด.", "29/02/2567"},
                    TermCase{"31/03/2567", "1 ด.", "30/04/2567"},
                    TermCase{"30/04/2567", "1 ด.", "30/05/2567"},
                    TermCase{"15/11/2567", "3 ด.", "14/02/2568"},
                    TermCase{"20/09/2567", "6 ด.", "19/03/2568"}));

// A year term from 1 January ends on 31 December of the last year it covers: 3 years from 2567
// cover 2567, 2568 and 2569. The start on 05/06 keeps its day and month, and 29/02/2567 plus a
// year becomes 28/02 because 2568 has no 29 February.
INSTANTIATE_TEST_SUITE_P(
    YearTerms, ExpiryDateTest,
    testing::Values(TermCase{"01/01/2567", "1 ป.", "31/12/2567"},
                    TermCase{"01/01/2567", "3 ป.", "31/12/2569"},
                    TermCase{"29/02/2567", "1 ป.", "28/02/2568"},
                    TermCase{"29/02/2567", "4 ป.", "29/02/2567"},
                    TermCase{"29/02/2564", "3 ป.", "29/02/2567"},
                    TermCase{"05/06/2567", "2 ป.", "05/06/2569"},
                    TermCase{"31/12/2567", "1 ป.", "31/12/2568"}));

// Cash, "0 ด." and the English "7 D." are terms for a due date but not for an expiry date, so here
// they leave the start unchanged.
INSTANTIATE_TEST_SUITE_P(
    NoTerm, ExpiryDateTest,
    testing::Values(TermCase{"15/01/2567", "", "15/01/2567"},
                    TermCase{"15/01/2567", "สด", "15/01/2567"},
                    TermCase{"15/01/2567", "0 ด.", "15/01/2567"},
                    TermCase{"15/01/2567", "7 D.", "15/01/2567"},
                    TermCase{"15/13/2567", "", "15/13/2567"},
                    TermCase{"00/01/2567", "unknown", "00/01/2567"}));

// The extra digit makes the text too long for a date, which has its own message, apart from the
// one for a date that does not exist.
TEST(ExpiryDateFromTerm, DayTermOnTextThatIsNotADateReportsAndGivesBlankDate) {
  vcl::ScopedScriptedDialogs dialogs;
  EXPECT_EQ(ExpiryDateFromTerm("15/01/25670", "7 ว."), kBlankDateText);
  EXPECT_THAT(dialogs->Texts(), ElementsAre(std::string(kDateIncompleteMessage)));
}

TEST(ExpiryDateFromTerm, MonthAndYearTermsOnTextThatIsNotADateRaiseConversionError) {
  EXPECT_THROW(ExpiryDateFromTerm("xx/01/2567", "1 ด."), data::EConvertError);
  EXPECT_THROW(ExpiryDateFromTerm("15/01/25xx", "1 ป."), data::EConvertError);
}

// A start whose day, month or year positions do not hold numbers is refused
// before the term is looked at, so the caller keeps the date it had; nothing
// is shown.
TEST(TermRoutines, StartWhosePartsAreNotNumbersRaisesWhateverTheTerm) {
  // The parts are read from fixed positions, so 1/1/2567 fails with "1/" where the day should be,
  // and a blank in front shifts every part by one.
  const std::string starts[] = {"ab/01/2567", "15/xx/2567", "15/01/25x7", "1/1/2567",
                                "  /  /    ", " 15/01/2567", "not a date"};
  const std::string dueTerms[] = {"สด", "30 ว.", "1 ด.", "Cash", "30 D.", "", "unknown"};
  const std::string expiryTerms[] = {"7 ว.", "1 ด.", "1 ป.", "", "unknown"};
  vcl::ScopedScriptedDialogs dialogs;
  for (const std::string& start : starts) {
    for (const std::string& term : dueTerms) {
      EXPECT_THROW(DueDateFromTerm(start, term), data::EConvertError) << start << " " << term;
    }
    for (const std::string& term : expiryTerms) {
      EXPECT_THROW(ExpiryDateFromTerm(start, term), data::EConvertError) << start << " " << term;
    }
  }
  // An empty start is refused here even with an empty term, unlike in DueDateFromTerm, which gives
  // the empty text back.
  for (const std::string& term : expiryTerms) {
    EXPECT_THROW(ExpiryDateFromTerm("", term), data::EConvertError) << term;
  }
  EXPECT_THAT(dialogs->Texts(), IsEmpty());
}

// Parts that are numbers but no date: a day term goes through ThaiTextToDate
// and its message, a month or year term refuses a day or month out of range.
using TermRoutine = std::string (*)(std::string_view, std::string_view);

// The result is compared only when raises is false. The messages are compared in both cases, so an
// empty list demands that a raising routine showed nothing first.
struct NotADateCase {
  const char* name;
  TermRoutine routine;
  std::string start;
  std::string term;
  bool raises;
  std::string result;
  std::vector<std::string> messages;
};

class StartThatIsNotADate : public testing::TestWithParam<NotADateCase> {};

TEST_P(StartThatIsNotADate, EndsAsTheTermKindSays) {
  const NotADateCase& c = GetParam();
  vcl::ScopedScriptedDialogs dialogs;
  if (c.raises) {
    EXPECT_THROW(c.routine(c.start, c.term), data::EConvertError);
  } else {
    EXPECT_EQ(c.routine(c.start, c.term), c.result);
  }
  EXPECT_EQ(dialogs->Texts(), c.messages);
}

// Kept as std::string because the messages of a case are a vector of strings.
const std::string kWrong(kDateWrongMessage);
const std::string kIncomplete(kDateIncompleteMessage);

// The kind of term decides the outcome, not the kind of mistake: 31/04 with a day term gives the
// blank date and a message, while day 0 or 32 and month 0 or 13 with a month or year term raise
// without one.
INSTANTIATE_TEST_SUITE_P(
    TermRoutines, StartThatIsNotADate,
    testing::Values(
        NotADateCase{"DueDayTermDayPastMonthEnd", DueDateFromTerm, "31/04/2567", "3 ว.", false,
                     std::string(kBlankDateText), {kWrong}},
        NotADateCase{"DueDayTermTooLong", DueDateFromTerm, "15/01/25670", "30 ว.", false,
                     std::string(kBlankDateText), {kIncomplete}},
        NotADateCase{"DueMonthTermDayZero", DueDateFromTerm, "00/01/2567", "1 ด.", true, "", {}},
        NotADateCase{"DueMonthTermDayPast31", DueDateFromTerm, "32/01/2567", "0 ด.", true, "", {}},
        NotADateCase{"DueMonthTermMonthZero", DueDateFromTerm, "15/00/2567", "1 M.", true, "", {}},
        NotADateCase{"ExpiryDayTermDayPastMonthEnd", ExpiryDateFromTerm, "31/04/2567", "7 ว.",
                     false, std::string(kBlankDateText), {kWrong}},
        NotADateCase{"ExpiryMonthTermDayZero", ExpiryDateFromTerm, "00/01/2567", "1 ด.", true, "",
                     {}},
        NotADateCase{"ExpiryMonthTermMonthThirteen", ExpiryDateFromTerm, "15/13/2567", "6 ด.",
                     true, "", {}},
        NotADateCase{"ExpiryYearTermDayPast31", ExpiryDateFromTerm, "32/01/2567", "1 ป.", true,
                     "", {}},
        NotADateCase{"ExpiryYearTermMonthZero", ExpiryDateFromTerm, "01/00/2567", "2 ป.", true,
                     "", {}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
