/*
 * Checks conversion between UTF-8 and the Thai code page 874 in both directions. Known pairs fix
 * individual values, then two loops walk the page's bytes and the Thai block to find gaps that the
 * pairs would miss. The remaining tests cover what has no counterpart: undefined bytes become
 * U+FFFD on the way to UTF-8, and characters outside the page become "?" on the way back.
 */
#include "platform/text/cp874.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/text/utf8.h"

namespace {

// The list holds unsigned values, so bytes of 0x80 and above can be written in braces without
// narrowing to a signed char.
std::string Bytes(std::initializer_list<unsigned char> bytes) {
  return std::string(bytes.begin(), bytes.end());
}

std::string Utf8Of(char32_t c) {
  std::string s;
  text::AppendUtf8(s, c);
  return s;
}

struct KnownPair {
  const char* name;
  std::string utf8;
  std::string cp874;
};

class Cp874KnownPairs : public testing::TestWithParam<KnownPair> {};

// Only characters that survive both directions belong in this table; those that turn into "?" are
// listed under Cp874Substitution.
TEST_P(Cp874KnownPairs, ConvertBothWays) {
  EXPECT_EQ(text::Utf8ToCp874(GetParam().utf8), GetParam().cp874);
  EXPECT_EQ(text::Cp874ToUtf8(GetParam().cp874), GetParam().utf8);
}

// Thai characters sit at a fixed distance: the byte is the code point less 0x0E00, plus 0xA0.
// U+0E01 gives 0xA1, U+0E3A gives 0xDA and U+0E5B gives 0xFB. A word has one byte for each
// character, marks included.
INSTANTIATE_TEST_SUITE_P(
    Text, Cp874KnownPairs,
    testing::Values(
        KnownPair{"Empty", "", ""},
        KnownPair{"Ascii", "Save  C:\\a.csv OK...", "Save  C:\\a.csv OK..."},
        KnownPair{"FirstThaiLetter", "ก", Bytes({0xA1})},
        KnownPair{"LastOfFirstRun", "\u0E3A", Bytes({0xDA})},
        KnownPair{"BahtSign", "฿", Bytes({0xDF})},
        KnownPair{"LastThaiCharacter", "๛", Bytes({0xFB})},
        KnownPair{"ThaiDigits", "๐๙", Bytes({0xF0, 0xF9})},
        KnownPair{"WordWithMarks", "น้ำ", Bytes({0xB9, 0xE9, 0xD3})},
        KnownPair{"Greeting", "สวัสดี", Bytes({0xCA, 0xC7, 0xD1, 0xCA, 0xB4, 0xD5})},
        KnownPair{"Euro", "€", Bytes({0x80})},
        KnownPair{"Ellipsis", "…", Bytes({0x85})},
        KnownPair{"CurlyQuotes", "‘’“”", Bytes({0x91, 0x92, 0x93, 0x94})},
        KnownPair{"BulletAndDashes", "•–—", Bytes({0x95, 0x96, 0x97})},
        KnownPair{"NoBreakSpace", "\u00A0", Bytes({0xA0})},
        KnownPair{"MixedLine", "'ชื่อ','Name'\r\n",
                  Bytes({'\'', 0xAA, 0xD7, 0xE8, 0xCD, '\'', ',', '\'', 'N', 'a', 'm', 'e', '\'',
                         '\r', '\n'})}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Cp874, EveryDefinedByteRoundTripsThroughUtf8) {
  int defined = 0;
  // The counter is an int because an unsigned char would wrap from 255 to 0 and never reach 256.
  for (int b = 0; b < 256; ++b) {
    const auto byte = static_cast<unsigned char>(b);
    const auto code = text::CodePointOfCp874(byte);
    if (!code) continue;
    ++defined;
    const std::string single(1, static_cast<char>(byte));
    EXPECT_EQ(text::Utf8ToCp874(text::Cp874ToUtf8(single)), single) << "byte " << b;
    EXPECT_EQ(text::Cp874ByteOf(*code), byte) << "byte " << b;
  }
  // 128 ASCII, 58 + 29 Thai, 10 extras.
  EXPECT_EQ(defined, 225);
}

TEST(Cp874, EveryThaiCharacterRoundTripsThroughTheCodePage) {
  for (char32_t c = 0x0E01; c <= 0x0E5B; ++c) {
    const bool unassigned = c >= 0x0E3B && c <= 0x0E3E;  // no Thai character there
    const std::string utf8 = Utf8Of(c);
    if (unassigned) {
      EXPECT_EQ(text::Utf8ToCp874(utf8), "?") << std::hex << static_cast<unsigned>(c);
    } else {
      // A "?" is also one byte long, so the size alone does not prove a conversion; reading the
      // byte back does.
      const std::string bytes = text::Utf8ToCp874(utf8);
      ASSERT_EQ(bytes.size(), 1u) << std::hex << static_cast<unsigned>(c);
      EXPECT_EQ(text::Cp874ToUtf8(bytes), utf8) << std::hex << static_cast<unsigned>(c);
    }
  }
}

TEST(Cp874, UndefinedBytesReadAsReplacementCharacter) {
  for (unsigned char b : {0x81, 0x84, 0x86, 0x90, 0x98, 0x9F, 0xDB, 0xDE, 0xFC, 0xFF}) {
    EXPECT_FALSE(text::CodePointOfCp874(b).has_value()) << int(b);
    // The letters on either side show that just the one byte is replaced and its neighbours are
    // kept.
    EXPECT_EQ(text::Cp874ToUtf8(Bytes({'a', b, 'z'})), "a\uFFFDz") << int(b);
  }
}

struct Unrepresentable {
  const char* name;
  std::string utf8;
  std::string cp874;
};

class Cp874Substitution : public testing::TestWithParam<Unrepresentable> {};

TEST_P(Cp874Substitution, EachCharacterOutsideThePageBecomesOneQuestionMark) {
  EXPECT_EQ(text::Utf8ToCp874(GetParam().utf8), GetParam().cp874);
}

INSTANTIATE_TEST_SUITE_P(
    Text, Cp874Substitution,
    testing::Values(Unrepresentable{"LatinAccent", "café", "caf?"},
                    Unrepresentable{"Chinese", "ก中ข", Bytes({0xA1, '?', 0xA2})},
                    Unrepresentable{"Emoji", "a😀b", "a?b"},
                    Unrepresentable{"ThaiNeighbourBlock", "\u0E80\u0E00", "??"},
                    Unrepresentable{"ReplacementCharacter", "\uFFFD", "?"},
                    Unrepresentable{"LoneContinuationByte", "a\x80z", "a?z"},
                    Unrepresentable{"TruncatedSequenceAtEnd", "ก\xE0\xB8", Bytes({0xA1, '?', '?'})},
                    Unrepresentable{"OverlongSlash", "\xC0\xAF", "??"},
                    Unrepresentable{"Surrogate", "\xED\xA0\x80", "???"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
