/*
 * Checks comparison, equality, prefix and case-changing functions that fold the letters A to Z and
 * leave other characters alone. Tables of cases feed parameterized tests, and each case's name
 * field becomes part of the test's name, so it must be unique in its table and hold only
 * characters GoogleTest accepts.
 */
#include "platform/text/ascii_case.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Reduces a comparison result to its sign, since only the sign is compared: 32 gives 1 - 0 = 1,
// and -32 gives 0 - 1 = -1.
int Sign(int value) { return (value > 0) - (value < 0); }

struct CompareCase {
  const char* name;
  std::string a;
  std::string b;
  bool ignoreCase;
  int order;  // -1, 0 or 1
};

class CompareTextTest : public testing::TestWithParam<CompareCase> {};

TEST_P(CompareTextTest, OrdersByBytesFoldingOnlyLatinLetters) {
  const auto& c = GetParam();
  EXPECT_EQ(Sign(text::CompareText(c.a, c.b, c.ignoreCase)), c.order);
  // Swapping the arguments must reverse the order, so each row tests both directions; an equal
  // pair gives 0 twice.
  EXPECT_EQ(Sign(text::CompareText(c.b, c.a, c.ignoreCase)), -c.order);
}

// "A" is 0x41, "_" 0x5F and "a" 0x61, so folding moves "A" from before "_" to after it. Thai
// letters begin with byte 0xE0 in UTF-8 and sort after "z" (0x7A) only if bytes are compared as
// unsigned values.
INSTANTIATE_TEST_SUITE_P(
    Text, CompareTextTest,
    testing::Values(CompareCase{"Equal", "P001", "P001", false, 0},
                    CompareCase{"CaseCountsWhenAsked", "ABC", "abc", false, -1},
                    CompareCase{"CaseFolded", "ABC", "abc", true, 0},
                    CompareCase{"PrefixSortsFirst", "ab", "abc", true, -1},
                    CompareCase{"FirstDifferenceDecides", "b", "abc", false, 1},
                    // Folding reads capitals as small letters, so they sort after "_".
                    CompareCase{"CapitalsFoldToSmallLetters", "_", "A", true, -1},
                    CompareCase{"CapitalsUnfoldedSortBeforeUnderscore", "_", "A", false, 1},
                    CompareCase{"ThaiAfterLatin", "ก", "z", true, 1},
                    CompareCase{"ThaiInAlphabetOrder", "กข", "ขก", true, -1},
                    CompareCase{"EmptyFirst", "", "a", false, -1}),
    [](const auto& info) { return std::string(info.param.name); });

struct SameCase {
  const char* name;
  std::string a;
  std::string b;
  bool same;
};

class SameTextTest : public testing::TestWithParam<SameCase> {};

TEST_P(SameTextTest, IgnoresTheCaseOfLatinLettersOnly) {
  EXPECT_EQ(text::SameText(GetParam().a, GetParam().b), GetParam().same);
}

// "[" and "{" differ by 0x20, just as "A" and "a" do, and so do "@" and "`" and the last UTF-8
// bytes of "É" and "é". Folding that changed this bit without checking for a letter first would
// call these pairs equal.
INSTANTIATE_TEST_SUITE_P(
    Text, SameTextTest,
    testing::Values(SameCase{"ComponentName", "DBGrid1", "dbgrid1", true},
                    SameCase{"LongerName", "Edit1", "Edit10", false},
                    SameCase{"Thai", "ชื่อ", "ชื่อ", true},
                    SameCase{"AccentedLettersKeepCase", "É", "é", false},
                    SameCase{"BothEmpty", "", "", true},
                    SameCase{"LastLetterDiffers", "Field_a", "FIELD_B", false},
                    SameCase{"NeighboursOfLettersKeepCase", "A[@", "a{`", false}),
    [](const auto& info) { return std::string(info.param.name); });

struct StartsCase {
  const char* name;
  std::string text;
  std::string prefix;
  bool ignoreCase;
  bool starts;
};

class StartsWithTextTest : public testing::TestWithParam<StartsCase> {};

TEST_P(StartsWithTextTest, ComparesTheBeginning) {
  const auto& c = GetParam();
  EXPECT_EQ(text::StartsWithText(c.text, c.prefix, c.ignoreCase), c.starts);
}

// A prefix longer than the text gives false even though "P" agrees as far as it goes, and an empty
// prefix begins a text.
INSTANTIATE_TEST_SUITE_P(
    Text, StartsWithTextTest,
    testing::Values(StartsCase{"FoldedPrefix", "P001", "p0", true, true},
                    StartsCase{"CasedPrefix", "P001", "p0", false, false},
                    StartsCase{"PrefixLongerThanText", "P", "P001", true, false},
                    StartsCase{"EmptyPrefix", "x", "", false, true},
                    StartsCase{"ThaiPrefix", "ชุดไทย", "ชุด", true, true}),
    [](const auto& info) { return std::string(info.param.name); });

// The string functions take UTF-8, while AsciiLower and AsciiUpper take one code point. "@" is the
// neighbour just below "A", which catches a range check that is off by one.
TEST(AsciiCase, ChangesLatinLettersAndKeepsEverythingElse) {
  EXPECT_EQ(text::AsciiUpperCase("abc ก xyz-9"), "ABC ก XYZ-9");
  EXPECT_EQ(text::AsciiLowerCase("ABC ก XYZ-9"), "abc ก xyz-9");
  EXPECT_EQ(text::AsciiUpperCase("é"), "é");
  EXPECT_EQ(text::AsciiLower(U'Q'), U'q');
  EXPECT_EQ(text::AsciiUpper(U'q'), U'Q');
  EXPECT_EQ(text::AsciiLower(U'Ä'), U'Ä');
  EXPECT_EQ(text::AsciiUpper(U'ก'), U'ก');
  EXPECT_EQ(text::AsciiUpper(U'@'), U'@');
}

}  // namespace
