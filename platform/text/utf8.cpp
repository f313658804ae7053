/*
 * Reads, writes, measures and cuts UTF-8 by character. The DecodeUtf8 that takes a position is the
 * core: counting, copying and cutting step through the text with it from the front, so they agree
 * on where characters begin even in malformed input. It advances by at least one byte per call,
 * which is what ends those loops. Trimming works on bytes instead, and cannot split a character
 * because no byte of a multibyte one is as low as a space.
 */
#include "platform/text/utf8.h"

namespace text {
namespace {

bool IsContinuation(unsigned char b) { return (b & 0xC0) == 0x80; }

bool IsScalarValue(char32_t c) { return c <= 0x10FFFF && (c < 0xD800 || c > 0xDFFF); }

// Takes an unsigned char because a signed one would make the bytes from 0x80 up negative and trim
// Thai letters.
bool IsTrimmed(unsigned char b) { return b <= ' '; }

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Byte offset of the 1-based character `index` (clamped to the end of `s`).
std::size_t OffsetOfCharacter(std::string_view s, std::size_t index) {
  // Index n + 1 gives the end of character n, which is how the callers below find where to cut.
  std::size_t pos = 0;
  for (std::size_t i = 1; i < index && pos < s.size(); ++i) DecodeUtf8(s, pos);
  return pos;
}

}  // namespace

char32_t DecodeUtf8(std::string_view s, std::size_t& pos) {
  const auto lead = static_cast<unsigned char>(s[pos]);
  if (lead < 0x80) {
    ++pos;
    return lead;
  }
  std::size_t extra;
  char32_t c;
  char32_t smallest;  // below this the sequence is an overlong form
  if ((lead & 0xE0) == 0xC0) {
    extra = 1, c = lead & 0x1F, smallest = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    extra = 2, c = lead & 0x0F, smallest = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    extra = 3, c = lead & 0x07, smallest = 0x10000;
  } else {
    ++pos;
    return kReplacementCharacter;
  }
  if (pos + extra >= s.size()) {  // truncated at the end of the text
    ++pos;
    return kReplacementCharacter;
  }
  for (std::size_t i = 1; i <= extra; ++i) {
    const auto b = static_cast<unsigned char>(s[pos + i]);
    if (!IsContinuation(b)) {
      // Skips the lead alone, so a good character right after a broken one is still found.
      ++pos;
      return kReplacementCharacter;
    }
    // Each step adds six bits: E0 B8 81 gives 0, then 0x38, then 0xE01.
    c = (c << 6) | (b & 0x3F);
  }
  // Refuses C0 80, a long form of zero, and surrogates such as ED A0 80. The bytes after the lead
  // are then read again as characters of their own.
  if (c < smallest || !IsScalarValue(c)) {
    ++pos;
    return kReplacementCharacter;
  }
  pos += extra + 1;
  return c;
}

std::u32string DecodeUtf8(std::string_view s) {
  std::u32string characters;
  for (std::size_t pos = 0; pos < s.size();) characters.push_back(DecodeUtf8(s, pos));
  return characters;
}

void AppendUtf8(std::string& out, char32_t c) {
  if (!IsScalarValue(c)) c = kReplacementCharacter;
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

std::string EncodeUtf8(char32_t c) {
  std::string out;
  AppendUtf8(out, c);
  return out;
}

std::size_t Utf8Length(std::string_view s) {
  std::size_t count = 0;
  for (std::size_t pos = 0; pos < s.size(); ++count) DecodeUtf8(s, pos);
  return count;
}

std::string Utf8Copy(std::string_view s, std::ptrdiff_t index, std::ptrdiff_t count) {
  if (count <= 0) return {};
  // A negative index would turn huge in the cast to size_t, so it is clamped first.
  if (index < 1) index = 1;
  const std::size_t begin = OffsetOfCharacter(s, static_cast<std::size_t>(index));
  const std::size_t end =
      begin + OffsetOfCharacter(s.substr(begin), static_cast<std::size_t>(count) + 1);
  return std::string(s.substr(begin, end - begin));
}

std::string Utf8Left(std::string_view s, std::size_t maxChars) {
  return std::string(s.substr(0, OffsetOfCharacter(s, maxChars + 1)));
}

std::string WithoutLastCharacter(std::string_view s) {
  // Scans from the front because where a malformed run breaks into characters depends on decoding
  // forward. Empty text stays empty.
  std::size_t lastStart = 0;
  for (std::size_t pos = 0; pos < s.size();) {
    lastStart = pos;
    DecodeUtf8(s, pos);
  }
  return std::string(s.substr(0, lastStart));
}

std::string Trim(std::string_view s) { return TrimRight(TrimLeft(s)); }

std::string TrimLeft(std::string_view s) {
  std::size_t begin = 0;
  while (begin < s.size() && IsTrimmed(static_cast<unsigned char>(s[begin]))) ++begin;
  return std::string(s.substr(begin));
}

std::string TrimRight(std::string_view s) {
  std::size_t end = s.size();
  while (end > 0 && IsTrimmed(static_cast<unsigned char>(s[end - 1]))) --end;
  return std::string(s.substr(0, end));
}

// Returns a view into the caller's text, which must outlive it.
std::string_view TrimBlanks(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

}  // namespace text
