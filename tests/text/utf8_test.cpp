/*
 * Checks the UTF-8 helpers that count, cut, decode, encode and trim text. A character here is one
 * code point, so Thai vowel and tone marks count by themselves, and a malformed byte counts as a
 * character of its own. The length, decoding and last-character tests all rely on that rule, so
 * changing it in one function would make positions and lengths disagree in the others.
 */
#include "platform/text/utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct LengthCase {
  const char* name;
  std::string text;
  std::size_t length;
};

class Utf8LengthTest : public testing::TestWithParam<LengthCase> {};

TEST_P(Utf8LengthTest, CountsCharactersNotBytes) {
  EXPECT_EQ(text::Utf8Length(GetParam().text), GetParam().length);
}

// "น้ำ" is nine bytes but three characters: a consonant, a tone mark and a vowel. In the malformed
// case "a", 0xFF, 0xE0 and 0xB8 count one each, giving 4.
INSTANTIATE_TEST_SUITE_P(
    Text, Utf8LengthTest,
    testing::Values(LengthCase{"Empty", "", 0}, LengthCase{"Ascii", "15/01/2567", 10},
                    LengthCase{"ThaiWithToneAndVowelMarks", "น้ำ", 3},
                    LengthCase{"ThaiSentence", "ข้อมูล วัน เดือน ปี  ไม่ครบ", 27},
                    LengthCase{"FourByteCharacter", "a😀", 2},
                    LengthCase{"MalformedBytesCountOneEach", "a\xFF\xE0\xB8", 4}),
    [](const auto& info) { return std::string(info.param.name); });

// Index and count are signed so that zero and negative values can be passed as cases.
struct CopyCase {
  const char* name;
  std::string text;
  std::ptrdiff_t index;
  std::ptrdiff_t count;
  std::string expected;
};

class Utf8CopyTest : public testing::TestWithParam<CopyCase> {};

TEST_P(Utf8CopyTest, CutsAtCharacterPositions) {
  const auto& c = GetParam();
  EXPECT_EQ(text::Utf8Copy(c.text, c.index, c.count), c.expected);
}

// Positions start at 1: the year in "15/01/2567" begins at 7, after six characters. An index of 0
// is treated as 1 without shortening the count, so a count of 2 still returns two characters. A
// count past the end stops at the end, and a count of zero or less returns nothing.
INSTANTIATE_TEST_SUITE_P(
    Text, Utf8CopyTest,
    testing::Values(CopyCase{"DayOfDateText", "15/01/2567", 1, 2, "15"},
                    CopyCase{"YearOfDateText", "15/01/2567", 7, 4, "2567"},
                    CopyCase{"ThaiMiddle", "กขคง", 2, 2, "ขค"},
                    CopyCase{"ThaiMarksAreCharacters", "น้ำใส", 2, 2, "้ำ"},
                    CopyCase{"CountPastTheEnd", "กขค", 2, 100, "ขค"},
                    CopyCase{"IndexBelowOneStartsAtFirst", "กขค", 0, 2, "กข"},
                    CopyCase{"IndexPastTheEnd", "กขค", 4, 1, ""},
                    CopyCase{"ZeroCount", "กขค", 1, 0, ""},
                    CopyCase{"NegativeCount", "กขค", 1, -1, ""},
                    CopyCase{"EmptyText", "", 1, 3, ""}),
    [](const auto& info) { return std::string(info.param.name); });

// "สวัสดี" has six characters, so limits of 6 and 60 both return it whole, and 3 cuts after the
// vowel mark.
TEST(Utf8Left, KeepsAtMostTheGivenNumberOfCharacters) {
  EXPECT_EQ(text::Utf8Left("สวัสดี", 3), "สวั");
  EXPECT_EQ(text::Utf8Left("สวัสดี", 6), "สวัสดี");
  EXPECT_EQ(text::Utf8Left("สวัสดี", 60), "สวัสดี");
  EXPECT_EQ(text::Utf8Left("สวัสดี", 0), "");
}

// The four characters take one, two, three and four bytes. DecodeUtf8 moves `pos` past what it
// read, so after one call it must stand at the end of the string.
TEST(Utf8, EncodesAndDecodesEverySequenceLength) {
  for (char32_t c : {U'A', U'\u00E9', U'\u0E01', U'\U0001F600'}) {
    std::string s;
    text::AppendUtf8(s, c);
    std::size_t pos = 0;
    EXPECT_EQ(text::DecodeUtf8(s, pos), c);
    EXPECT_EQ(pos, s.size());
  }
}

struct DecodeCase {
  const char* name;
  std::string text;
  std::u32string characters;
};

class DecodeUtf8Test : public testing::TestWithParam<DecodeCase> {};

// Every malformed byte reads as one replacement character, so the characters
// decoded agree with Utf8Length and encoding them again gives valid UTF-8.
TEST_P(DecodeUtf8Test, ReadsEveryCharacterAndReplacesMalformedBytes) {
  const auto& c = GetParam();
  EXPECT_EQ(text::DecodeUtf8(c.text), c.characters);
  EXPECT_EQ(text::Utf8Length(c.text), c.characters.size());
}

// A bad sequence is replaced byte by byte, not once as a whole. 0xE0 0x80 0x80 is an overlong form
// of U+0000, 0xED 0xA0 0x80 would be the surrogate U+D800, and 0xF4 0x90 0x80 0x80 would be
// U+110000, one past the last code point.
INSTANTIATE_TEST_SUITE_P(
    Text, DecodeUtf8Test,
    testing::Values(DecodeCase{"Empty", "", U""}, DecodeCase{"ThaiWithMarks", "น้ำ", U"น้ำ"},
                    DecodeCase{"Mixed", "a😀ก", U"a😀ก"},
                    DecodeCase{"StrayByte", "a\xFF", U"a\uFFFD"},
                    DecodeCase{"TruncatedAtEnd", "ก\xE0\xB8", U"ก\uFFFD\uFFFD"},
                    DecodeCase{"OverlongForm", "\xE0\x80\x80", U"\uFFFD\uFFFD\uFFFD"},
                    DecodeCase{"Surrogate", "\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},
                    DecodeCase{"BeyondUnicode", "\xF4\x90\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD"}),
    [](const auto& info) { return std::string(info.param.name); });

// 0xD800 is a surrogate and 0x110000 lies past the Unicode range, so both come out as U+FFFD,
// whose bytes are 0xEF 0xBF 0xBD.
TEST(EncodeUtf8, WritesScalarValuesAndReplacesTheRest) {
  EXPECT_EQ(text::EncodeUtf8(U'ก'), "\xE0\xB8\x81");
  EXPECT_EQ(text::EncodeUtf8(U'😀'), "\xF0\x9F\x98\x80");
  EXPECT_EQ(text::EncodeUtf8(0xD800), "\xEF\xBF\xBD");
  EXPECT_EQ(text::EncodeUtf8(0x110000), "\xEF\xBF\xBD");
}

struct WithoutLastCase {
  const char* name;
  std::string text;
  std::string expected;
};

class WithoutLastCharacterTest : public testing::TestWithParam<WithoutLastCase> {};

TEST_P(WithoutLastCharacterTest, DropsOneWholeCharacter) {
  EXPECT_EQ(text::WithoutLastCharacter(GetParam().text), GetParam().expected);
}

// For "ก" followed by 0xE0 0xB8, only 0xB8 goes, since each malformed byte is its own character.
// Stepping back over continuation bytes without checking the sequence would remove 0xE0 as well.
INSTANTIATE_TEST_SUITE_P(
    Text, WithoutLastCharacterTest,
    testing::Values(WithoutLastCase{"Empty", "", ""}, WithoutLastCase{"OneLetter", "a", ""},
                    WithoutLastCase{"ThaiVowelMarkIsACharacter", "น้ำ", "น้"},
                    WithoutLastCase{"FourByteCharacter", "a😀", "a"},
                    WithoutLastCase{"MalformedByteAlone", "ก\xE0\xB8", "ก\xE0"}),
    [](const auto& info) { return std::string(info.param.name); });

// Line ends are kept here, unlike in Trim, and they also shield whatever stands inside them:
// "\r\n12\n" comes back unchanged.
TEST(TrimBlanks, StripsSpacesAndTabsOnly) {
  EXPECT_EQ(text::TrimBlanks(" \t12.5\t "), "12.5");
  EXPECT_EQ(text::TrimBlanks("\r\n12\n"), "\r\n12\n");
  EXPECT_EQ(text::TrimBlanks("  "), "");
  EXPECT_EQ(text::TrimBlanks("1 2"), "1 2");
}

// One input with its three results, so each row also shows which end TrimLeft and TrimRight leave
// alone.
struct TrimCase {
  const char* name;
  std::string text;
  std::string trimmed;
  std::string left;
  std::string right;
};

class TrimTest : public testing::TestWithParam<TrimCase> {};

TEST_P(TrimTest, StripsBlanksAndControlCharacters) {
  const auto& c = GetParam();
  EXPECT_EQ(text::Trim(c.text), c.trimmed);
  EXPECT_EQ(text::TrimLeft(c.text), c.left);
  EXPECT_EQ(text::TrimRight(c.text), c.right);
}

// Carriage returns and line feeds are stripped together with spaces and tabs, but blanks between
// characters stay. The bytes of "ก" are 0xE0 0xB8 0x81, which are negative as signed chars, so a
// signed "not above space" test would strip them by mistake.
INSTANTIATE_TEST_SUITE_P(
    Text, TrimTest,
    testing::Values(TrimCase{"Nothing", "4", "4", "4", "4"},
                    TrimCase{"Blanks", " 42 ", "42", "42 ", " 42"},
                    TrimCase{"LineEndAndTab", "\t3\r\n", "3", "3\r\n", "\t3"},
                    TrimCase{"OnlyBlanks", "   ", "", "", ""},
                    TrimCase{"InnerBlanksKept", " ก ข ", "ก ข", "ก ข ", " ก ข"},
                    TrimCase{"ThaiBytesAreNotBlanks", "ก", "ก", "ก", "ก"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
