/*
 * Checks the text helpers for padding, splitting and number checking against fixed examples, Thai
 * ones included. Padding runs as a table of cases, the rest as plain lists and loops. The number
 * check may open a dialog, so its tests put scripted dialogs in place first and then read which
 * texts were shown.
 */
#include "common/text_helpers.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "platform/vcl/dialogs.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

struct ZeroPadCase {
  std::string text;
  int width;
  std::string expected;
};

class ZeroPadTest : public testing::TestWithParam<ZeroPadCase> {};

TEST_P(ZeroPadTest, PadsTheTrimmedText) {
  EXPECT_EQ(ZeroPad(GetParam().text, GetParam().width), GetParam().expected);
}

// The width counts characters, not bytes: the single Thai letter gets two zeros for width 3. Blank
// text stays empty, and text longer than the width is not cut.
INSTANTIATE_TEST_SUITE_P(Text, ZeroPadTest,
                         testing::Values(ZeroPadCase{" 42 ", 6, "000042"},
                                         ZeroPadCase{"1", 6, "000001"},
                                         ZeroPadCase{"123456", 6, "123456"},
                                         ZeroPadCase{"1234567", 6, "1234567"},
                                         ZeroPadCase{"   ", 6, ""},
                                         ZeroPadCase{"", 6, ""},
                                         ZeroPadCase{"7", 0, "7"},
                                         ZeroPadCase{"ก", 3, "00ก"}));

TEST(FirstWord, TakesTheCharactersBeforeTheFirstBlank) {
  EXPECT_EQ(FirstWord("P0001 ผ้าไหม"), "P0001");
  EXPECT_EQ(FirstWord("สวัสดี ครับ ท่าน"), "สวัสดี");
  EXPECT_EQ(FirstWord("NoBlank"), "NoBlank");
  EXPECT_EQ(FirstWord(" leading"), "");
  EXPECT_EQ(FirstWord(""), "");
}

TEST(IsValidNumber, AcceptsNumbersSilently) {
  vcl::ScopedScriptedDialogs dialogs;
  for (const char* text : {"0", "12.5", "-3", "1e3", " 7 ", "0.07"}) {
    EXPECT_TRUE(IsValidNumber(text)) << text;
  }
  EXPECT_THAT(dialogs->Texts(), IsEmpty());
}

TEST(IsValidNumber, RefusesOtherTextWithItsMessage) {
  for (const char* text : {"", "abc", "1,000", "12 baht", "๑๒"}) {
    // A fresh recorder for each text, so the one message found must belong to it.
    vcl::ScopedScriptedDialogs dialogs;
    EXPECT_FALSE(IsValidNumber(text)) << text;
    EXPECT_THAT(dialogs->Texts(), ElementsAre("ตัวเลข...ไม่ถูกต้อง ")) << text;
  }
}

}  // namespace
