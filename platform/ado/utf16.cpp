/*
 * Converts text between UTF-8 and UTF-16 one code point at a time, joining or splitting surrogate
 * pairs for those above U+FFFF.
 */
#include "platform/ado/utf16.h"

#include "platform/text/utf8.h"

namespace ado {

std::u16string Utf8ToUtf16(std::string_view utf8) {
  std::u16string out;
  out.reserve(utf8.size());
  for (size_t pos = 0; pos < utf8.size();) {
    char32_t c = text::DecodeUtf8(utf8, pos);
    if (c < 0x10000) {
      out += static_cast<char16_t>(c);
    } else {
      // U+1F600 leaves 0xF600, whose upper bits give 0xD83D and whose lower ten give 0xDE00.
      c -= 0x10000;
      out += static_cast<char16_t>(0xD800 | (c >> 10));
      out += static_cast<char16_t>(0xDC00 | (c & 0x3FF));
    }
  }
  return out;
}

std::string Utf16ToUtf8(std::u16string_view utf16) {
  const auto isHigh = [](char32_t c) { return c >= 0xD800 && c <= 0xDBFF; };
  const auto isLow = [](char32_t c) { return c >= 0xDC00 && c <= 0xDFFF; };
  std::string out;
  // Enough for the longest result: a single unit takes at most 3 bytes, a surrogate pair 4 for its
  // two units.
  out.reserve(utf16.size() * 3);
  for (size_t i = 0; i < utf16.size(); ++i) {
    char32_t c = utf16[i];
    if (isHigh(c) && i + 1 < utf16.size() && isLow(utf16[i + 1])) {
      c = 0x10000 + ((c - 0xD800) << 10) + (utf16[i + 1] - 0xDC00);
      ++i;
    } else if (isHigh(c) || isLow(c)) {
      c = text::kReplacementCharacter;
    }
    text::AppendUtf8(out, c);
  }
  return out;
}

}  // namespace ado
