/*
 * Checks the formats that turn bytes into text and back, reached by number through TextToBytes and
 * BytesToText or directly through a format's shared Class() object. One table of cases only
 * decodes, as several texts may stand for the same bytes; the other also encodes and demands the
 * exact text. The registry tests look formats up by number, and the last one replaces a registered
 * format and puts the library's own back, because later lookups use the same registry.
 */
#include <gtest/gtest.h>

#include <string>

#include "dbengine/storage/crypto/string_format_hex.h"
#include "dbengine/storage/crypto/string_format_uu.h"

namespace ldb {
namespace {

struct Decoding {
  std::int32_t formatId;
  std::string text;
  std::string bytes;
};

class TextToBytesCases : public ::testing::TestWithParam<Decoding> {};

TEST_P(TextToBytesCases, DecodesToTheExpectedBytes) {
  EXPECT_EQ(TextToBytes(GetParam().text, GetParam().formatId), GetParam().bytes) << GetParam().text;
}

// Digits pair up across separators, so "1 F" is one byte, 0x1F, while in "12 3" the 3 finds no
// partner.
INSTANTIATE_TEST_SUITE_P(
    Hexadecimal, TextToBytesCases,
    ::testing::Values(Decoding{16, "0x1F", "\x1F"},             // the prefix drops what came before
                      Decoding{16, "$ab cd", "\xAB\xCD"},       // either case, separators skipped
                      Decoding{16, "1 F", "\x1F"},
                      Decoding{16, "7", ""},                    // a single digit gives no byte
                      Decoding{16, "12 3", "\x12"},             // a trailing nibble is dropped
                      Decoding{16, "[01,02]", std::string("\x01\x02", 2)},
                      Decoding{1016, "deadBEEF", "\xDE\xAD\xBE\xEF"}));

// Four characters carry 24 bits, or three bytes. "TWE=" has 18 bits and gives two bytes, "TQ=="
// has 12 and gives one; the spare bits are dropped.
INSTANTIATE_TEST_SUITE_P(
    MimeBase64, TextToBytesCases,
    ::testing::Values(Decoding{4196, "TWFu", "Man"}, Decoding{4196, "TWE=", "Ma"}, Decoding{4196, "TQ==", "M"},
                      Decoding{4196, "TWE", "Ma"},                         // missing "=" are supplied
                      Decoding{4196, "TW\r\nFu TQ", "ManM"},               // line breaks and spaces dropped
                      Decoding{-1, "aGVsbG8=", "hello"}));                 // -1 is the default format

TEST(MimeBase64, DecodingIgnoresCharactersOutsideTheAlphabet) {
  const auto& mime = TStringFormat_MIME64::Class();
  EXPECT_EQ(mime.FromText("aGVs\nbG8"), mime.FromText("aGVsbG8="));
  EXPECT_EQ(mime.FromText("a!G#V&sbG8"), "hello");  // MIMETOBIN decodes without the validity test
  // The validity test refuses the kind of stray character that decoding above passes over.
  EXPECT_FALSE(mime.IsValidText("a!GVs", true));
}

struct Encoding {
  std::int32_t formatId;
  std::string bytes;
  std::string text;
};

class BytesToTextCases : public ::testing::TestWithParam<Encoding> {};

// Both directions are checked, so only the exact text the encoder produces belongs in this table.
TEST_P(BytesToTextCases, EncodesAndDecodesBack) {
  EXPECT_EQ(BytesToText(GetParam().bytes, GetParam().formatId), GetParam().text);
  EXPECT_EQ(TextToBytes(GetParam().text, GetParam().formatId), GetParam().bytes);
}

// "Cat" splits into the six-bit values 16, 54, 5 and 52. UU adds 32 to each, giving "0V%T", after
// the length character "#" for 3 (32 + 3 = 35). XX looks the same values up in its own alphabet.
INSTANTIATE_TEST_SUITE_P(
    AllFormats, BytesToTextCases,
    ::testing::Values(Encoding{1, "any\x01", "any\x01"}, Encoding{16, "\x1F\xA0", "1FA0"},
                      Encoding{1016, "\x1F\xA0", "1fa0"}, Encoding{4196, "Man", "TWFu"},
                      Encoding{4196, "hello", "aGVsbG8="}, Encoding{21845, "Cat", "#0V%T"},
                      Encoding{22616, "Cat", "1Eq3o"}));

TEST(UuCoding, ThreeBytesGiveALengthCharacterAndOneGroup) {
  const std::string text = BytesToText("abc", 21845);
  EXPECT_EQ(text.size(), 5u);
  EXPECT_EQ(TextToBytes(text, 21845), "abc");
}

TEST(UuCoding, LinesHoldAtMost45Bytes) {
  std::string bytes(100, '\0');
  // The values run past 255 and wrap, so the data holds zero bytes and bytes above 127.
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 3);
  for (std::int32_t format : {21845, 22616}) {
    const std::string text = BytesToText(bytes, format);
    // 45 bytes are 15 groups of four characters, and 10 bytes fill up to 4 groups. The sum has no
    // room for line breaks, so lines follow each other directly.
    EXPECT_EQ(text.size(), (1 + 60) + (1 + 60) + (1 + 16u)) << format;  // 45 + 45 + 10 bytes
    EXPECT_EQ(TextToBytes(text, format), bytes) << format;
  }
}

TEST(UuCoding, ALineBreakBeforeALengthCharacterIsRefused) {
  const std::string text = BytesToText("abc", 21845);
  EXPECT_THROW(TextToBytes("\n" + text, 21845), EStringFormat);
  EXPECT_THROW(TStringFormat_UU::Class().FromText("\n" + text), EStringFormat);
  // The length character promises three bytes, but only three of the four characters follow.
  EXPECT_THROW(TextToBytes(text.substr(0, 4), 21845), EStringFormat);  // last line incomplete
}

TEST(FormatErrors, NameTheFormatOrTheIdentifier) {
  try {
    // No format has this number, so the message can only quote the number itself.
    TextToBytes("abc", 77);
    FAIL() << "no exception";
  } catch (const EStringFormat& e) {
    EXPECT_STREQ(e.what(), "String Format \"77\" not exists.");
  }
  try {
    TextToBytes("GZ", 16);
    FAIL() << "no exception";
  } catch (const EStringFormat& e) {
    EXPECT_STREQ(e.what(), "Input is not an valid Hexadecimal Format.");
  }
}

TEST(FormatRegistry, FindsTheLibraryFormatsByIdentifier) {
  // The addresses are compared: the registry hands out the shared objects themselves, not copies.
  EXPECT_EQ(FindStringFormat(-1), &TStringFormat_MIME64::Class());
  EXPECT_EQ(FindStringFormat(16), &TStringFormat_HEX::Class());
  EXPECT_EQ(FindStringFormat(1016), &TStringFormat_HEXL::Class());
  EXPECT_EQ(FindStringFormat(21845), &TStringFormat_UU::Class());
  EXPECT_EQ(FindStringFormat(22616), &TStringFormat_XX::Class());
  EXPECT_EQ(FindStringFormat(1)->DisplayName(), "copy Input to Output");
  EXPECT_EQ(FindStringFormat(12345), nullptr);
  // Identifier 0 gives an empty text and no exception, unlike the unknown 77 above.
  EXPECT_EQ(BytesToText("abc", 0), "");
  EXPECT_EQ(TextToBytes("", 16), "");
}

// A format registered under an identifier that is taken replaces the registered one.
class ShoutingHex : public TStringFormat_HEX {
public:
  // Only the name differs; the inherited identifier 16 is what makes this format collide with the
  // registered one.
  std::string_view DisplayName() const override { return "Shouting"; }
};

TEST(FormatRegistry, RegisteringATakenIdentifierReplacesTheFormat) {
  // Static, because the registry returns this very address and the object must outlive its
  // registration.
  static const ShoutingHex shouting;
  // A null entry in the list is passed over.
  RegisterFormats({&shouting, nullptr});
  EXPECT_EQ(FindStringFormat(16), &shouting);
  // Puts the library format back, so that other tests find it under 16 again.
  RegisterFormats({&TStringFormat_HEX::Class()});
  EXPECT_EQ(FindStringFormat(16), &TStringFormat_HEX::Class());
}

}  // namespace
}  // namespace ldb
