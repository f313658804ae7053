/*
 * Fixes, by example, how numbers and strings print through masks. The FormatFloat tables share one
 * test body and are grouped by grouping, sections, digits, rounding and special values.
 * FormatMaskText places characters between a mask's literals. The last test ties RoundAsPrinted to
 * FormatFloat, so that a sum of rounded values agrees with the figures printed.
 */
#include "platform/text/format_mask.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace {

struct NumberCase {
  const char* name;
  std::string mask;
  double value;
  std::string expected;
};

// Several tables use this fixture. The first argument of each instantiation becomes part of the
// test's name, so a case name must be unique only within its own table.
class FormatFloatTest : public testing::TestWithParam<NumberCase> {};

TEST_P(FormatFloatTest, PrintsTheNumberThroughTheMask) {
  const auto& c = GetParam();
  EXPECT_EQ(text::FormatFloat(c.mask, c.value), c.expected);
}

// Commas turn on grouping by threes, and the number of placeholders does not limit the digits:
// 1234567890.5 has more integer digits than its mask and still prints in full. The single 0 before
// the point forces a digit, so 0.5 prints as "0.50".
INSTANTIATE_TEST_SUITE_P(
    Grouped, FormatFloatTest,
    testing::Values(
        NumberCase{"GroupsThousands", "##,###,##0.00", 1234567.891, "1,234,567.89"},
        NumberCase{"MoreDigitsThanPlaceholders", "##,###,##0.00", 1234567890.5, "1,234,567,890.50"},
        NumberCase{"SmallNumberKeepsOneIntegerDigit", "###,###,##0.00", 0.5, "0.50"},
        NumberCase{"ExactlyThreeDigitsHasNoSeparator", "###,##0.00", 999, "999.00"},
        NumberCase{"FourDigitsGetOneSeparator", "###,##0.00", 1000, "1,000.00"},
        NumberCase{"NegativeUsesMinusWithFirstSection", "##,###,##0.00", -1234.5, "-1,234.50"},
        NumberCase{"ZeroWithOnlyFirstSection", "##,###,##0.00", 0, "0.00"}),
    [](const auto& info) { return std::string(info.param.name); });

// Semicolons separate the sections for positive, negative and zero values, and an empty section
// falls back to the first. The zero section is chosen after rounding: 0.004 at two decimals is
// 0.00, so it prints "0" from that section, and -0.004 loses its minus. A negative section
// supplies its own sign, as the brackets do for -12.5. Words belong to their section, so "คืน"
// does not appear when the zero section is used.
INSTANTIATE_TEST_SUITE_P(
    Sections, FormatFloatTest,
    testing::Values(
        NumberCase{"EmptySectionsFallBackForZero", "###,##0.00;;", 0, "0.00"},
        NumberCase{"EmptySectionsFallBackForNegative", "###,##0.00;;", -5, "-5.00"},
        NumberCase{"ZeroSectionPrintsZero", "###,##0.00;;0", 0, "0"},
        NumberCase{"ZeroSectionLeavesOtherValues", "###,##0.00;;0", 1500.25, "1,500.25"},
        NumberCase{"ZeroSectionWithDecimals", "###,##0.00;;0.00", 0, "0.00"},
        NumberCase{"RoundsToZeroUsesZeroSection", "###,##0.00;;0", 0.004, "0"},
        NumberCase{"NegativeRoundingToZeroHasNoMinus", "###,##0.00", -0.004, "0.00"},
        NumberCase{"NegativeSectionReplacesTheMinus", "#,##0.00;(#,##0.00)", -12.5, "(12.50)"},
        NumberCase{"WordBeforeTheAmount", "คืน  ###,##0.00;;0", 250, "คืน  250.00"},
        NumberCase{"WordBeforeZeroSection", "คืน  ###,##0.00;;0", 0, "0"},
        NumberCase{"QuotedTextIsCopied", "\"Total \"#,##0;;'none'", 1234, "Total 1,234"},
        NumberCase{"QuotedZeroSection", "\"Total \"#,##0;;'none'", 0, "none"},
        NumberCase{"SemicolonInsideQuotesIsText", "'a;b' 0", 7, "a;b 7"}),
    [](const auto& info) { return std::string(info.param.name); });

// Each 0 forces a digit and each # prints one only when needed: 5 through "######00.00" gives
// "05.00", while 1234 through a mask ending in ".##" loses the point too. An integer part prints
// even without placeholders for it, so 12.5 through ".00" gives "12.50".
INSTANTIATE_TEST_SUITE_P(
    Digits, FormatFloatTest,
    testing::Values(
        NumberCase{"NoSeparatorsTwoIntegerDigits", "######00.00", 5, "05.00"},
        NumberCase{"NoSeparatorsLongNumber", "######00.00", 123456789.125, "123456789.13"},
        NumberCase{"ZeroForAmountInWords", "######00.00", 0, "00.00"},
        NumberCase{"OneIntegerDigit", "#######0.00", 0.07, "0.07"},
        NumberCase{"FixedNineDigits", "000000000.00", 1234.5, "000001234.50"},
        NumberCase{"WholeNumber", "########", 12.6, "13"},
        NumberCase{"RunningCount", "0", 42, "42"},
        NumberCase{"OptionalDecimalsDropTrailingZeros", "##,###,###.##", 1234.5, "1,234.5"},
        NumberCase{"OptionalDecimalsWholeNumberHasNoPoint", "##,###,###.##", 1234, "1,234"},
        NumberCase{"AllOptionalZeroPrintsNothing", "##,###,###.##", 0, ""},
        NumberCase{"AllOptionalFractionOnly", "##,###,###.##", 0.25, ".25"},
        NumberCase{"RequiredAfterOptionalDecimals", "###,###,#00.00", 7, "07.00"},
        NumberCase{"NoIntegerPlaceholders", ".00", 12.5, "12.50"}),
    [](const auto& info) { return std::string(info.param.name); });

// 2.125 is exact in binary, so it tests the tie rule itself; rounding to even would give 2.12. The
// double nearest 1.005 lies just below it, and rounds up only because it is first read to 15
// significant digits. 999.995 carries into a fourth integer digit, so separators must be placed
// after rounding.
INSTANTIATE_TEST_SUITE_P(
    Rounding, FormatFloatTest,
    testing::Values(
        NumberCase{"HalfAwayFromZero", "0.00", 2.125, "2.13"},
        NumberCase{"NegativeHalfAwayFromZero", "0.00", -2.125, "-2.13"},
        NumberCase{"StoredBinaryHalfRoundsUp", "0.00", 1.005, "1.01"},
        NumberCase{"VatOfPriceIncludingVat", "##,###,##0.00", 100 - 100 / 1.07, "6.54"},
        NumberCase{"CarryIntoNewDigitAndGroup", "#,##0.00", 999.995, "1,000.00"},
        NumberCase{"HalfToWholeNumber", "0", 0.5, "1"},
        NumberCase{"BelowHalfToWholeNumber", "0", 0.49, "0"},
        NumberCase{"LargeValue", "#,##0.00", 123456789012.34, "123,456,789,012.34"}),
    [](const auto& info) { return std::string(info.param.name); });

// An empty mask prints up to 15 significant digits, which turns 0.1 + 0.2, stored as
// 0.30000000000000004, into "0.3". NaN and infinity print as words whatever the mask holds.
INSTANTIATE_TEST_SUITE_P(
    General, FormatFloatTest,
    testing::Values(NumberCase{"EmptyMaskShortestForm", "", 1.5, "1.5"},
                    NumberCase{"EmptyMaskWholeNumber", "", 7, "7"},
                    NumberCase{"EmptyMaskFifteenDigits", "", 0.1 + 0.2, "0.3"},
                    NumberCase{"NotANumber", "0.00", std::numeric_limits<double>::quiet_NaN(), "NAN"},
                    NumberCase{"Infinite", "0.00", -std::numeric_limits<double>::infinity(), "-INF"}),
    [](const auto& info) { return std::string(info.param.name); });

struct TextCase {
  const char* name;
  std::string mask;
  std::string value;
  std::string expected;
};

class FormatMaskTextTest : public testing::TestWithParam<TextCase> {};

TEST_P(FormatMaskTextTest, PlacesTheCharactersAroundTheLiterals) {
  const auto& c = GetParam();
  EXPECT_EQ(text::FormatMaskText(c.mask, c.value), c.expected);
}

// Each # takes one character, and a literal is written only if another character follows it:
// "INVN" ends without a dash, while "INVN10" gives "INVN-1-0". Characters left after the mask ends
// are appended, so "123456" through "##-##" gives "12-34" and then "56".
INSTANTIATE_TEST_SUITE_P(
    Text, FormatMaskTextTest,
    testing::Values(TextCase{"InvoiceNumber", "####-#-######", "INVN1000001", "INVN-1-000001"},
                    TextCase{"ShortValueDropsTrailingLiterals", "####-#-######", "INVN", "INVN"},
                    TextCase{"ShortValueInsideAGroup", "####-#-######", "INVN10", "INVN-1-0"},
                    TextCase{"LongValueKeepsTheRest", "##-##", "123456", "12-3456"},
                    TextCase{"ThaiCharactersCountAsOne", "#-#", "กข", "ก-ข"},
                    TextCase{"EmptyValue", "####-#-######", "", ""},
                    TextCase{"EmptyMaskKeepsValue", "", "INVN1000001", "INVN1000001"}),
    [](const auto& info) { return std::string(info.param.name); });


// A value as a mask prints it, to be summed: rounded to the decimals of the
// section for its sign, half away from zero, reading 15 significant digits.
TEST(RoundAsPrintedTest, RoundsAsTheMaskPrints) {
  struct Case {
    const char* mask;
    double value;
    double printed;
  };
  const Case cases[] = {
      {"###,###,##0.00", 54.572, 54.57},
      {"###,###,##0.00", 90.045, 90.05},  // just under in binary, 90.045 read to 15 digits
      {"###,###,##0.00", -4.665, -4.67},
      {"###,##0.00;;0", 0.004, 0},
      {"#,##0", 2.5, 3},
      {"0.0;(0.00)", -1.234, -1.23},  // the negative section's decimals
      {"###,##0.00", 1000000000000.5, 1000000000000.5},
      {"", 1.23456, 1.23456},  // an empty mask prints every digit
  };
  for (const Case& c : cases) {
    // EXPECT_DOUBLE_EQ allows a few units in the last place, because decimals such as 54.57 have
    // no exact binary form.
    EXPECT_DOUBLE_EQ(text::RoundAsPrinted(c.mask, c.value), c.printed) << c.mask << " " << c.value;
    if (*c.mask != '\0') {
      // Rounding first must not change what is printed: -1.234 becomes -1.23, and both print
      // "(1.23)" through "0.0;(0.00)". The value 0.004 becomes 0 and still prints through the zero
      // section.
      EXPECT_EQ(text::FormatFloat(c.mask, text::RoundAsPrinted(c.mask, c.value)), text::FormatFloat(c.mask, c.value));
    }
  }
}

}  // namespace
