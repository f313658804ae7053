/*
 * Writes each byte as two hexadecimal digits and reads them back, with a lowercase variant that
 * changes nothing but the alphabet. Encoder, decoder and validity test all work from the virtual
 * Alphabet(): the first 16 characters encode, the first 18 decode, and the whole string validates.
 */
#include "dbengine/storage/crypto/string_format_hex.h"

#include <cctype>

namespace ldb {

namespace {

// The 16 digits followed by the two prefix characters X and $.
constexpr std::size_t kHexCodeAndPrefixCount = 18;
constexpr std::size_t kHexDigitCount = 16;

// Gives the first match, so 'a' and 'A' both yield 10 in either alphabet. The unsigned char casts
// matter because tolower is undefined for negative values other than EOF.
int FindIgnoringCase(std::string_view characters, char c) {
  const int wanted = std::tolower(static_cast<unsigned char>(c));
  for (std::size_t i = 0; i < characters.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(characters[i])) == wanted) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace

// A digit's position is its value, so the order of the first 18 characters must not change. Both
// letter cases are listed because the validity test compares exactly.
std::string_view TStringFormat_HEX::Alphabet() const {
  return "0123456789ABCDEFX$ abcdefhHx()[]{},;:-_/\\*+\"'\t\n\r";
}

std::string_view TStringFormat_HEXL::Alphabet() const {
  return "0123456789abcdefX$ ABCDEFhHx()[]{},;:-_/\\*+\"'\t\n\r";
}

bool TStringFormat_HEX::IsValidText(std::string_view value, bool forText) const {
  if (!forText) return true;
  const std::string_view alphabet = Alphabet();
  for (char c : value) {
    if (alphabet.find(c) == std::string_view::npos) return false;
  }
  return true;
}

std::string TStringFormat_HEX::ToText(std::string_view value) const {
  const std::string_view digits = Alphabet().substr(0, kHexDigitCount);
  std::string text;
  text.reserve(value.size() * 2);
  // Reading as unsigned char keeps the shifted index within 0 to 15: 0xAF gives 10 and 15, hence
  // "AF".
  for (unsigned char byte : value) {
    text.push_back(digits[byte >> 4]);
    text.push_back(digits[byte & 0x0F]);
  }
  return text;
}

std::string TStringFormat_HEX::FromText(std::string_view value) const {
  const std::string_view codes = Alphabet().substr(0, kHexCodeAndPrefixCount);
  std::string bytes;
  bytes.reserve(value.size() / 2 + 1);
  unsigned highNibble = 0;
  bool odd = false;
  bool prefixSeen = false;
  for (char c : value) {
    const int index = FindIgnoringCase(codes, c);
    if (index < 0) continue;
    if (index >= static_cast<int>(kHexDigitCount)) {
      // "0x" and "$" prefixes: the first one drops what came before it.
      if (!prefixSeen) {
        prefixSeen = true;
        bytes.clear();
        // For "0x4F" the leading 0 was held as a high nibble; resetting the flag lets 4 overwrite
        // it, and the result is the single byte 0x4F.
        odd = false;
      }
      continue;
    }
    if (!odd) {
      highNibble = static_cast<unsigned>(index) << 4;
    } else {
      bytes.push_back(static_cast<char>(highNibble | static_cast<unsigned>(index)));
    }
    odd = !odd;
  }
  return bytes;
}

const TStringFormat_HEX& TStringFormat_HEX::Class() {
  static const TStringFormat_HEX instance;
  return instance;
}

const TStringFormat_HEXL& TStringFormat_HEXL::Class() {
  static const TStringFormat_HEXL instance;
  return instance;
}

}  // namespace ldb
