/*
 * Pins down the check character arithmetic of two barcode kinds. CompleteEan13 works on the whole
 * code and returns it with the thirteenth character set, while Code39CheckCharacter returns just
 * the character, or no value when the input cannot be carried.
 */
#include "platform/barcode/check_characters.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Completion {
  const char* name;
  std::string code;
  std::string completed;
};

class Ean13Completion : public testing::TestWithParam<Completion> {};

TEST_P(Ean13Completion, FollowsTheLengthRule) {
  EXPECT_EQ(barcode::CompleteEan13(GetParam().code), GetParam().completed);
}

// The digits weigh 1 and 3 in turn: 590123412345 gives 17 + 3 * 22 = 83, and 7 more reach the next
// multiple of ten. The other characters fit the same sum when each counts as its code minus 48: a
// leading blank is 32 - 48 = -16, hence 6, and the Thai letter is 161 - 48 = 113, hence 7.
INSTANTIATE_TEST_SUITE_P(
    Barcode, Ean13Completion,
    testing::Values(
        Completion{"TwelveDigitsGetTheDigitAppended", "590123412345", "5901234123457"},
        Completion{"WrongThirteenthIsReplaced", "5901234123450", "5901234123457"},
        Completion{"RightThirteenthIsKept", "4006381333931", "4006381333931"},
        Completion{"AnyThirteenthCharacterIsReplaced", "978020137962X", "9780201379624"},
        Completion{"FourteenReplaceTheThirteenthKeepTheRest", "59012341234599", "59012341234579"},
        Completion{"ShorterCodeIsLeftAlone", "1234567", "1234567"},
        Completion{"ElevenIsLeftAlone", "12345678901", "12345678901"},
        Completion{"EmptyIsLeftAlone", "", ""},
        Completion{"ZerosGiveZero", "000000000000", "0000000000000"},
        // Characters are not required to be digits: their code counts.
        Completion{"LettersCountByTheirCode", "ABCDEFGHIJKL", "ABCDEFGHIJKL4"},
        Completion{"CharacterBelowZeroStillGivesADigit", " 00000000000", " 000000000006"},
        // A Thai letter is one character (0xA1 in the Thai code page), not three bytes.
        Completion{"ThaiLetterIsOneCharacter", "ก00000000000", "ก000000000007"}),
    [](const auto& info) { return std::string(info.param.name); });

struct Code39Check {
  const char* value;
  char check;
};

class Code39Checks : public testing::TestWithParam<Code39Check> {};

TEST_P(Code39Checks, AreTheModulo43Character) {
  EXPECT_EQ(barcode::Code39CheckCharacter(GetParam().value), GetParam().check);
}

// Each character's place in the set is summed and the remainder by 43 picks the check: CODE39 is
// 12 + 24 + 13 + 14 + 3 + 9 = 75, leaving 32, which is W. An empty value sums to 0 and so still
// has a check character.
INSTANTIATE_TEST_SUITE_P(Barcode, Code39Checks,
                         testing::Values(Code39Check{"CODE39", 'W'}, Code39Check{"0", '0'},
                                         Code39Check{"Z", 'Z'}, Code39Check{"%", '%'},
                                         // 36 + 7 = 43 wraps to the first character.
                                         Code39Check{"-7", '0'},
                                         Code39Check{"", '0'}));

// Lower case is refused, not raised to capitals, and the asterisk is refused because Code 39 keeps
// it for start and stop.
TEST(Code39CheckCharacter, RefusesValuesCode39CannotCarry) {
  for (const char* value : {"abc", "A*B", "A_B", "ก"}) {
    EXPECT_FALSE(barcode::Code39CheckCharacter(value).has_value()) << value;
  }
}

}  // namespace
