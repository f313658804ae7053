/*
 * Converts each table string from UTF-8 to UTF-16 and back, then gives both directions broken
 * input, which must yield U+FFFD.
 */
#include "platform/ado/utf16.h"

#include <gtest/gtest.h>

namespace ado {
namespace {

struct Utf16Case {
  const char* label;
  std::string utf8;
  std::u16string utf16;
};

class Utf16Conversion : public ::testing::TestWithParam<Utf16Case> {};

TEST_P(Utf16Conversion, RoundTrips) {
  EXPECT_EQ(Utf8ToUtf16(GetParam().utf8), GetParam().utf16);
  EXPECT_EQ(Utf16ToUtf8(GetParam().utf16), GetParam().utf8);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Utf16Conversion,
    ::testing::Values(Utf16Case{"Empty", "", u""}, Utf16Case{"Ascii", "abc", u"abc"},
                      Utf16Case{"ThaiWithMarks", "ร้านเช่า", u"ร้านเช่า"},
                      Utf16Case{"BeyondBasicPlane", "a\U0001F600b", u"a\U0001F600b"}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(Utf16Conversion, MalformedInputBecomesReplacementCharacters) {
  EXPECT_EQ(Utf8ToUtf16("a\xE0\xB8"), u"a\uFFFD\uFFFD");
  EXPECT_EQ(Utf16ToUtf8(std::u16string(u"x") + char16_t(0xD800) + u"y"), "x\uFFFDy");
}

}  // namespace
}  // namespace ado
