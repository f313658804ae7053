/*
 * Checks the LIKE matcher, in which % stands for any run of characters, an empty one too, and _
 * for exactly one, against a table of texts and patterns. Each row runs through the narrow and the
 * wide matcher, which must agree; Thai text is checked apart with literals for each encoding.
 */
#include "dbengine/storage/values/like_match.h"

#include <gtest/gtest.h>

#include <string>

namespace ldb {
namespace {

struct LikeCase {
  const char* text;
  const char* pattern;
  bool caseInsensitive;
  bool expected;
};

class LikeMatching : public testing::TestWithParam<LikeCase> {};

TEST_P(LikeMatching, NarrowAndWideAgree) {
  const LikeCase& c = GetParam();
  EXPECT_EQ(LikeMatch(c.text, c.pattern, c.caseInsensitive), c.expected);
  const std::string text = c.text, pattern = c.pattern;
  // Copying char by char into 16 bits is right for ASCII alone, which is why the table holds no
  // other text: the first Thai letter is byte 0xA1 in the code page but 0x0E01 as a wide
  // character.
  EXPECT_EQ(LikeMatchWide(std::u16string(text.begin(), text.end()),
                          std::u16string(pattern.begin(), pattern.end()), c.caseInsensitive),
            c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LikeMatching,
    testing::Values(LikeCase{"abc", "a%", false, true}, LikeCase{"abc", "%c", false, true},
                    LikeCase{"abc", "a_c", false, true}, LikeCase{"abc", "ab", false, false},
                    LikeCase{"", "%", false, true}, LikeCase{"abc", "abc%", false, true},
                    LikeCase{"ABC", "abc", true, true}, LikeCase{"ABC", "abc", false, false},
                    LikeCase{"ab", "abc", false, false}, LikeCase{"abc", "_", false, false},
                    LikeCase{"abc", "___", false, true}, LikeCase{"abcbd", "%b%d", false, true},
                    LikeCase{"abc ", "abc", false, false}, LikeCase{"", "", false, true},
                    LikeCase{"", "_", false, false},
                    // A run of "%" matches the empty rest of a text too.
                    LikeCase{"", "%%", false, true}, LikeCase{"abc", "abc%%", false, true},
                    LikeCase{"abc", "a%%c", false, true}, LikeCase{"abc", "abc%%d", false, false}));

TEST(LikeMatching, ThaiTextInTheCodePage) {
  // "กขค" and "ก%" in code page 874.
  EXPECT_TRUE(LikeMatch("\xA1\xA2\xA4", "\xA1%", false));
  EXPECT_FALSE(LikeMatch("\xA1\xA2\xA4", "\xA2%", false));
  EXPECT_TRUE(LikeMatchWide(u"\u0E01\u0E02", u"_\u0E02", false));
}

}  // namespace
}  // namespace ldb
