/*
 * Checks the wording of money amounts in Thai and English against tables of expected texts, exact
 * to the blank. Whole amounts go in as number text through AmountToThaiWords and
 * AmountToEnglishWords, while the routines for one three-digit group and for the satang figure are
 * also called on their own. The two levels refuse bad input differently: an amount that is not a
 * number raises data::EConvertError, a malformed group or satang figure raises
 * std::invalid_argument. The tables hold the spacing and rounding rules, so a change to either
 * shows up as a changed row.
 */
#include "common/amount_words.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "platform/data/errors.h"

namespace {

// Expected texts write each blank as "·" so that the blanks, which are part of
// the printed output, can be counted.
std::string Blanks(std::string text) {
  // The dot takes two bytes in UTF-8, so the replacement below has to cut dot.size() bytes;
  // cutting one would leave half a character in the text.
  const std::string dot = "·";
  // The search resumes at pos, which now holds a blank, so the loop moves on to the next dot and
  // ends when none is left. Two dots in a row become two blanks, which the English texts need:
  // "hundred··Baht" has both.
  for (auto pos = text.find(dot); pos != std::string::npos; pos = text.find(dot, pos)) {
    text.replace(pos, dot.size(), " ");
  }
  return text;
}

// The amount is kept as text because the routines take text, which lets a row state digits that a
// double could not hold. The name becomes the suffix of the test's name, so it must be unique in
// the table and made of letters and digits only.
struct AmountCase {
  const char* name;
  std::string amount;
  std::string thai;
  std::string english;
};

class AmountInWords : public testing::TestWithParam<AmountCase> {};

TEST_P(AmountInWords, Thai) {
  EXPECT_EQ(AmountToThaiWords(GetParam().amount), Blanks(GetParam().thai));
}

TEST_P(AmountInWords, English) {
  EXPECT_EQ(AmountToEnglishWords(GetParam().amount), Blanks(GetParam().english));
}

// Zero, negative amounts and amounts that round to zero share one text with a small "only" and no
// blanks at the ends. Other amounts under a million baht start with a blank; from a million on
// they do not. Rounding comes before the split into baht and satang: 999.999 becomes 1000.00 and
// reads as one thousand with no satang part. A final one is "เอ็ด" only after a tens digit, so 21
// ends in it and 101 does not. In 1000021000101 the count of millions is 1000021, itself read as a
// million and twenty-one.
INSTANTIATE_TEST_SUITE_P(
    Amounts, AmountInWords,
    testing::Values(
        AmountCase{"Zero", "0", "ศูนย์บาทถ้วน", "0·Baht·only"},
        AmountCase{"ZeroWithDecimals", "0.00", "ศูนย์บาทถ้วน", "0·Baht·only"},
        AmountCase{"Negative", "-150.25", "ศูนย์บาทถ้วน", "0·Baht·only"},
        AmountCase{"RoundsToZero", "0.004", "ศูนย์บาทถ้วน", "0·Baht·only"},
        AmountCase{"RoundsUpToOneSatang", "0.005", "·บาท·หนึ่งสตางค์·", "·Baht·and·one·Stang·"},
        AmountCase{"One", "1.00", "·หนึ่งบาทถ้วน", "·one·Baht·Only·"},
        AmountCase{"Ten", "10.00", "·สิบบาทถ้วน", "·ten·Baht·Only·"},
        AmountCase{"Eleven", "11.00", "·สิบเอ็ดบาทถ้วน", "·eleven·Baht·Only·"},
        AmountCase{"Twenty", "20", "·ยี่สิบบาทถ้วน", "·twenty·Baht·Only·"},
        AmountCase{"TwentyOne", "21.00", "·ยี่สิบเอ็ดบาทถ้วน", "·twenty-one·Baht·Only·"},
        AmountCase{"TwentyOneSeventyFive", "21.75", "·ยี่สิบเอ็ดบาท·เจ็ดสิบห้าสตางค์·",
                   "·twenty-one·Baht·and·seventy-five·Stang·"},
        AmountCase{"SeventySeven", "77.00", "·เจ็ดสิบเจ็ดบาทถ้วน", "·seventy-seven·Baht·Only·"},
        AmountCase{"SatangOnly", "0.07", "·บาท·เจ็ดสตางค์·", "·Baht·and·seven·Stang·"},
        AmountCase{"HalfBaht", "12.5", "·สิบสองบาท·ห้าสิบสตางค์·",
                   "·twelve·Baht·and·fifty·Stang·"},
        AmountCase{"Hundred", "100", "·หนึ่งร้อยบาทถ้วน", "·one·hundred··Baht·Only·"},
        AmountCase{"HundredOne", "101.00", "·หนึ่งร้อยหนึ่งบาทถ้วน", "·one·hundred·one·Baht·Only·"},
        AmountCase{"HundredTwentyOne", "121", "·หนึ่งร้อยยี่สิบเอ็ดบาทถ้วน",
                   "·one·hundred·twenty-one·Baht·Only·"},
        AmountCase{"Thousand", "1000", "·หนึ่งพัน·บาทถ้วน", "·one·thousand··Baht·Only·"},
        AmountCase{"FifteenHundred", "1500.00", "·หนึ่งพัน·ห้าร้อยบาทถ้วน",
                   "·one·thousand··five·hundred··Baht·Only·"},
        AmountCase{"TwentyOneThousand", "21000", "·สองหมื่นหนึ่งพัน·บาทถ้วน",
                   "·twenty-one·thousand··Baht·Only·"},
        AmountCase{"HundredThousandAndOne", "100001", "·หนึ่งแสน·หนึ่งบาทถ้วน",
                   "·one·hundred··thousand··one·Baht·Only·"},
        AmountCase{"Million", "1000000.00", "หนึ่งล้าน·บาทถ้วน", "one·million··Baht·Only·"},
        AmountCase{"MillionAndOne", "1000001", "หนึ่งล้าน·หนึ่งบาทถ้วน",
                   "one·million··one·Baht·Only·"},
        AmountCase{"ElevenMillion", "11000000", "สิบเอ็ดล้าน·บาทถ้วน",
                   "eleven·million··Baht·Only·"},
        AmountCase{"MillionThousandAndSatang", "2001000.01",
                   "สองล้าน·หนึ่งพัน·บาท·หนึ่งสตางค์·",
                   "two·million··one·thousand··Baht·and·one·Stang·"},
        AmountCase{"Largest", "999999999.99",
                   "เก้าร้อยเก้าสิบเก้าล้าน·เก้าแสนเก้าหมื่นเก้าพัน·เก้าร้อยเก้าสิบเก้าบาท·"
                   "เก้าสิบเก้าสตางค์·",
                   "nine·hundred·ninety-nine·million··nine·hundred·ninety-nine·thousand··"
                   "nine·hundred·ninety-nine·Baht·and·ninety-nine·Stang·"},
        // Rounding to whole satang: a half goes away from zero as the amount
        // is written, whatever its nearest binary value.
        AmountCase{"HalfSatangRoundsUp", "2.675", "·สองบาท·หกสิบแปดสตางค์·",
                   "·two·Baht·and·sixty-eight·Stang·"},
        AmountCase{"HalfSatangBelowBinary", "1.005", "·หนึ่งบาท·หนึ่งสตางค์·",
                   "·one·Baht·and·one·Stang·"},
        AmountCase{"BelowHalfSatangRoundsDown", "1.0049", "·หนึ่งบาทถ้วน", "·one·Baht·Only·"},
        AmountCase{"SatangCarryIntoBaht", "0.996", "·หนึ่งบาทถ้วน", "·one·Baht·Only·"},
        AmountCase{"SatangCarryIntoThousand", "999.999", "·หนึ่งพัน·บาทถ้วน",
                   "·one·thousand··Baht·Only·"},
        AmountCase{"BlanksAroundNumber", " 5 ", "·ห้าบาทถ้วน", "·five·Baht·Only·"},
        AmountCase{"QuarterBaht", "0.25", "·บาท·ยี่สิบห้าสตางค์·", "·Baht·and·twenty-five·Stang·"},
        AmountCase{"TwentyOneMillion", "21000000.00", "ยี่สิบเอ็ดล้าน·บาทถ้วน",
                   "twenty-one·million··Baht·Only·"},
        // From a thousand millions the count of millions is read as a number
        // of its own, and a million millions repeats the word for million.
        AmountCase{"ThousandMillionsFromRounding", "999999999.995", "หนึ่งพันล้าน·บาทถ้วน",
                   "one·thousand··million··Baht·Only·"},
        AmountCase{"OverAThousandMillions", "1234567890.50",
                   "หนึ่งพันสองร้อยสามสิบสี่ล้าน·ห้าแสนหกหมื่นเจ็ดพัน·แปดร้อยเก้าสิบบาท·"
                   "ห้าสิบสตางค์·",
                   "one·thousand·two·hundred·thirty-four·million··five·hundred·sixty-seven·"
                   "thousand··eight·hundred·ninety·Baht·and·fifty·Stang·"},
        AmountCase{"MillionMillions", "1000000000000.00", "หนึ่งล้านล้าน·บาทถ้วน",
                   "one·million··million··Baht·Only·"},
        AmountCase{"MillionTwentyOneMillionsAndHundredOne", "1000021000101",
                   "หนึ่งล้านยี่สิบเอ็ดล้าน·หนึ่งร้อยหนึ่งบาทถ้วน",
                   "one·million·twenty-one·million··one·hundred·one·Baht·Only·"},
        AmountCase{"InExponentForm", "1.5e15", "หนึ่งพันห้าร้อยล้านล้าน·บาทถ้วน",
                   "one·thousand·five·hundred··million··million··Baht·Only·"},
        // The largest amount a currency field keeps to the satang reads from
        // its digits as written, beyond what a double holds exactly.
        AmountCase{"LargestCurrency", "922337203685477.58",
                   "เก้าร้อยยี่สิบสองล้านสามแสนสามหมื่นเจ็ดพันสองร้อยสามล้าน·หกแสนแปดหมื่นห้าพัน·"
                   "สี่ร้อยเจ็ดสิบเจ็ดบาท·ห้าสิบแปดสตางค์·",
                   "nine·hundred·twenty-two·million·three·hundred·thirty-seven·thousand·two·"
                   "hundred·three·million··six·hundred·eighty-five·thousand··four·hundred·"
                   "seventy-seven·Baht·and·fifty-eight·Stang·"}),
    [](const auto& info) { return std::string(info.param.name); });

// Blanks around a number are accepted, as the row for " 5 " shows, but a thousands separator, a
// unit after the figure or an empty text is refused by both languages.
TEST(AmountInWordsErrors, TextThatIsNotANumberRaisesConversionError) {
  for (const std::string text : {"", "abc", "1,500.00", "12 baht"}) {
    EXPECT_THROW(AmountToThaiWords(text), data::EConvertError) << text;
    EXPECT_THROW(AmountToEnglishWords(text), data::EConvertError) << text;
  }
}

// Guards the repeated word for million at the far end of the range of a double, where the count of
// millions has to be split again and again.
TEST(AmountInWordsLimits, EveryAmountANumberCanHoldIsWritten) {
  // 1e300 is a one and 300 zeros: fifty times the word for million.
  const std::string thai = AmountToThaiWords("1e300");
  // 1e300 is 1 times a million to the 50th power, so every lower group is zero and adds no words
  // between the repeats. The single blank before the baht word is the one that follows the
  // millions.
  std::string expectedThai = "หนึ่ง";
  for (int i = 0; i < 50; ++i) expectedThai += "ล้าน";
  EXPECT_EQ(thai, expectedThai + " บาทถ้วน");
  // rfind with position 0 can match only at the start, so this tests the prefix and leaves the
  // rest of the English text unchecked.
  EXPECT_EQ(AmountToEnglishWords("1e300").rfind("one million ", 0), 0u);
  // The largest finite double has 309 digits, which is 51 groups of six and three more in front.
  // Only the absence of an exception is asked for here, not the wording.
  EXPECT_NO_THROW(AmountToThaiWords("1.7976931348623157e308"));
  EXPECT_NO_THROW(AmountToEnglishWords("1.7976931348623157e308"));
}

// The Thai text for hundreds also serves the millions routine, since neither adds a unit word
// after the group. The thousands text differs because each digit carries its own place word: 021
// is "ยี่สิบเอ็ด" as hundreds but two ten-thousands and one thousand as thousands.
struct GroupCase {
  std::string group;
  std::string hundredsThai;
  std::string thousandsThai;
  std::string english;
};

class GroupWords : public testing::TestWithParam<GroupCase> {};

// The Thai texts of a group contain no blanks, so they are compared as they stand; only the
// English ones go through Blanks. All three English routines must give the same text, as the unit
// is left to the caller.
TEST_P(GroupWords, EachRoutineReadsTheGroup) {
  const auto& c = GetParam();
  EXPECT_EQ(HundredsToThaiWords(c.group), c.hundredsThai);
  EXPECT_EQ(MillionsToThaiWords(c.group), c.hundredsThai);
  EXPECT_EQ(ThousandsToThaiWords(c.group), c.thousandsThai);
  EXPECT_EQ(HundredsToEnglishWords(c.group), Blanks(c.english));
  EXPECT_EQ(ThousandsToEnglishWords(c.group), Blanks(c.english));
  EXPECT_EQ(MillionsToEnglishWords(c.group), Blanks(c.english));
}

// An English group with a bare hundred ends in a blank, 100 giving "one·hundred·", while 101 ends
// without one. That trailing blank is why whole amounts show two blanks after "hundred". Group 000
// gives an empty text in every routine, so a zero group adds no words.
INSTANTIATE_TEST_SUITE_P(
    Amounts, GroupWords,
    testing::Values(GroupCase{"000", "", "", ""},
                    GroupCase{"001", "หนึ่ง", "หนึ่งพัน", "one"},
                    GroupCase{"010", "สิบ", "หนึ่งหมื่น", "ten"},
                    GroupCase{"011", "สิบเอ็ด", "หนึ่งหมื่นหนึ่งพัน", "eleven"},
                    GroupCase{"019", "สิบเก้า", "หนึ่งหมื่นเก้าพัน", "nineteen"},
                    GroupCase{"021", "ยี่สิบเอ็ด", "สองหมื่นหนึ่งพัน", "twenty-one"},
                    GroupCase{"090", "เก้าสิบ", "เก้าหมื่น", "ninety"},
                    GroupCase{"100", "หนึ่งร้อย", "หนึ่งแสน", "one·hundred·"},
                    GroupCase{"101", "หนึ่งร้อยหนึ่ง", "หนึ่งแสนหนึ่งพัน", "one·hundred·one"},
                    GroupCase{"111", "หนึ่งร้อยสิบเอ็ด", "หนึ่งแสนหนึ่งหมื่นหนึ่งพัน",
                              "one·hundred·eleven"},
                    GroupCase{"305", "สามร้อยห้า", "สามแสนห้าพัน", "three·hundred·five"},
                    GroupCase{"999", "เก้าร้อยเก้าสิบเก้า", "เก้าแสนเก้าหมื่นเก้าพัน",
                              "nine·hundred·ninety-nine"}));

// The length alone is not enough: "1a3" and " 12" are three characters long and are still refused.
// Shorter numbers are not padded, so a caller has to pass 012 for twelve.
TEST(GroupWordsErrors, OnlyThreeDigitsMakeAGroup) {
  for (const std::string group : {"", "12", "1234", "1a3", " 12"}) {
    EXPECT_THROW(HundredsToThaiWords(group), std::invalid_argument) << group;
    EXPECT_THROW(ThousandsToThaiWords(group), std::invalid_argument) << group;
    EXPECT_THROW(HundredsToEnglishWords(group), std::invalid_argument) << group;
  }
}

// A zero figure gives an empty text without the unit, so the caller can append the result
// unconditionally. Other results end in a blank, which is the closing blank of amounts such as
// 0.07. The figure needs no leading zero, and 100 or -1 is refused as out of range.
TEST(SatangWords, ReadTheFigureWithItsUnit) {
  EXPECT_EQ(SatangToThaiWords("0"), "");
  EXPECT_EQ(SatangToThaiWords("1"), "หนึ่งสตางค์ ");
  EXPECT_EQ(SatangToThaiWords("21"), "ยี่สิบเอ็ดสตางค์ ");
  EXPECT_EQ(SatangToThaiWords("50"), "ห้าสิบสตางค์ ");
  EXPECT_EQ(SatangToEnglishWords("0"), "");
  EXPECT_EQ(SatangToEnglishWords("7"), "seven Stang ");
  EXPECT_EQ(SatangToEnglishWords("45"), "forty-five Stang ");
  for (const std::string satang : {"", "100", "-1", "x"}) {
    EXPECT_THROW(SatangToThaiWords(satang), std::invalid_argument) << satang;
    EXPECT_THROW(SatangToEnglishWords(satang), std::invalid_argument) << satang;
  }
}

}  // namespace
