/*
 * Converts between UTF-8 bytes and code points and folds ASCII case. Decoding, counting and
 * deletion share NextCharacter, so they agree on where a character starts, even in damaged input.
 * It moves pos forward by at least one byte, which is what ends their loops; pos must lie inside
 * the text when it is called.
 */
#include "platform/vcl/utf8.h"

#include <algorithm>

namespace vcl {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Length of the sequence a lead byte starts, or 0 for a byte that cannot lead.
int SequenceLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  // 0xC0 and 0xC1 could only start overlong forms of ASCII, so they get 0, as do the continuation
  // bytes 0x80 to 0xBF.
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  // Leads above 0xF4 would encode values past U+10FFFF.
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

// Reads one character at `pos` and advances past it.
char32_t NextCharacter(std::string_view text, std::size_t& pos) {
  const auto lead = static_cast<unsigned char>(text[pos]);
  const int length = SequenceLength(lead);
  // A sequence cut off by the end of the text costs one byte, and reading goes on right after the
  // lead.
  if (length == 0 || pos + static_cast<std::size_t>(length) > text.size()) {
    ++pos;
    return kReplacement;
  }
  if (length == 1) {
    ++pos;
    return lead;
  }
  // Keeps the payload bits of the lead: for length 3 the mask is 0xFF >> 4 = 0x0F, so 0xE0 gives
  // 0.
  char32_t value = lead & (0xFF >> (length + 1));
  for (int i = 1; i < length; ++i) {
    const auto next = static_cast<unsigned char>(text[pos + static_cast<std::size_t>(i)]);
    if ((next & 0xC0) != 0x80) {
      // Only the lead is skipped, since the byte that broke the sequence may start a character of
      // its own.
      ++pos;
      return kReplacement;
    }
    value = (value << 6) | (next & 0x3F);
  }
  pos += static_cast<std::size_t>(length);
  return value;
}

// Bytes of multi-byte characters are 0x80 or above and match neither range, so folding byte by
// byte leaves them whole.
char AsciiUpperByte(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }
char AsciiLowerByte(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

std::u32string DecodeUtf8(std::string_view text) {
  std::u32string result;
  for (std::size_t pos = 0; pos < text.size();) result.push_back(NextCharacter(text, pos));
  return result;
}

void AppendUtf8(std::string& text, char32_t c) {
  if (c < 0x80) {
    text.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    text.push_back(static_cast<char>(0xC0 | (c >> 6)));
    text.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    // U+0E01 gives 0xE0, 0xB8, 0x81: its top 4 bits are 0, the middle 6 are 0x38 and the low 6 are
    // 0x01.
    text.push_back(static_cast<char>(0xE0 | (c >> 12)));
    text.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    text.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    text.push_back(static_cast<char>(0xF0 | (c >> 18)));
    text.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
    text.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    text.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

std::string EncodeUtf8(char32_t character) {
  std::string text;
  AppendUtf8(text, character);
  return text;
}

std::size_t CharacterCount(std::string_view text) {
  std::size_t count = 0;
  for (std::size_t pos = 0; pos < text.size(); ++count) NextCharacter(text, pos);
  return count;
}

std::string WithoutLastCharacter(std::string_view text) {
  std::size_t pos = 0;
  std::size_t lastStart = 0;
  while (pos < text.size()) {
    lastStart = pos;
    NextCharacter(text, pos);
  }
  // lastStart is still 0 for an empty or one-character text, so both give an empty result.
  return std::string(text.substr(0, lastStart));
}

std::string AsciiUpperCase(std::string_view text) {
  std::string result(text);
  std::transform(result.begin(), result.end(), result.begin(), AsciiUpperByte);
  return result;
}

std::string AsciiLowerCase(std::string_view text) {
  std::string result(text);
  std::transform(result.begin(), result.end(), result.begin(), AsciiLowerByte);
  return result;
}

char32_t AsciiLower(char32_t c) { return (c >= U'A' && c <= U'Z') ? c - U'A' + U'a' : c; }

char32_t AsciiUpper(char32_t c) { return (c >= U'a' && c <= U'z') ? c - U'a' + U'A' : c; }

bool SameText(std::string_view a, std::string_view b) {
  // The sizes are compared first because std::equal reads as many elements from b as a has.
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(),
                    [](char x, char y) { return AsciiLowerByte(x) == AsciiLowerByte(y); });
}

}  // namespace vcl
