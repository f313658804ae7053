/*
 * Converts text between code page 874, UTF-16 and UTF-8, with the character mappings and the UTF-8
 * coding left to the platform text routines. Narrow to wide is a table lookup, one unit per byte.
 * Reading wide text goes by code points instead, so a surrogate pair counts as one character
 * whether it becomes a substitute byte or UTF-8.
 */
#include "dbengine/storage/values/engine_code_page.h"

#include <array>

#include "platform/text/cp874.h"
#include "platform/text/utf8.h"

namespace ldb {
namespace {

constexpr char16_t kUndefinedByte = u'\uFFFD';

void AppendUtf16(std::u16string& out, char32_t c) {
  if (c < 0x10000) {
    out.push_back(static_cast<char16_t>(c));
  } else {
    // U+1F600 leaves 0xF600 here; its upper bits give 0xD83D and its lower ten bits 0xDE00.
    c -= 0x10000;
    out.push_back(static_cast<char16_t>(0xD800 + (c >> 10)));
    out.push_back(static_cast<char16_t>(0xDC00 + (c & 0x3FF)));
  }
}

// The code point that starts at `i`, advancing past it; a lone surrogate stands for itself.
char32_t NextCodePoint(std::u16string_view wide, std::size_t& i) {
  char32_t c = wide[i++];
  // The size test must come before the second read, since a high surrogate may be the last unit.
  if (c >= 0xD800 && c <= 0xDBFF && i < wide.size() && wide[i] >= 0xDC00 && wide[i] <= 0xDFFF)
    c = 0x10000 + ((c - 0xD800) << 10) + (wide[i++] - 0xDC00);
  return c;
}

// Every character of the code page lies in the basic plane: one UTF-16 unit a byte.
const std::array<char16_t, 256>& WideUnitOfByte() {
  // Filled once, on the first call; later calls only read it.
  static const std::array<char16_t, 256> units = [] {
    std::array<char16_t, 256> table{};
    for (unsigned byte = 0; byte < table.size(); ++byte) {
      const auto c = text::CodePointOfCp874(static_cast<unsigned char>(byte));
      table[byte] = c ? static_cast<char16_t>(*c) : kUndefinedByte;
    }
    return table;
  }();
  return units;
}

}  // namespace

void EngineNarrowToWide(std::string_view narrow, char16_t* wide) {
  const std::array<char16_t, 256>& units = WideUnitOfByte();
  // Without the cast, bytes from 0x80 up could turn into negative indexes where char is signed.
  for (char byte : narrow) *wide++ = units[static_cast<unsigned char>(byte)];
}

std::u16string EngineNarrowToWide(std::string_view narrow) {
  std::u16string wide(narrow.size(), u'\0');
  EngineNarrowToWide(narrow, wide.data());
  return wide;
}

std::string EngineWideToNarrow(std::u16string_view wide) {
  std::string narrow;
  // A code point takes at least one unit and yields exactly one byte, so this reservation
  // suffices.
  narrow.reserve(wide.size());
  for (std::size_t i = 0; i < wide.size();) {
    const char32_t c = NextCodePoint(wide, i);
    const auto byte = text::Cp874ByteOf(c);
    narrow.push_back(byte ? static_cast<char>(*byte) : text::kCp874Substitute);
  }
  return narrow;
}

std::string EngineNarrowToUtf8(std::string_view narrow) { return text::Cp874ToUtf8(narrow); }

std::string Utf8ToEngineNarrow(std::string_view utf8) { return text::Utf8ToCp874(utf8); }

bool NarrowSurvivesUtf8(std::string_view narrow) {
  for (char byte : narrow) {
    const auto b = static_cast<unsigned char>(byte);
    const auto c = text::CodePointOfCp874(b);
    // Tests the mapping in both directions; an empty text passes.
    if (!c || text::Cp874ByteOf(*c) != b) return false;
  }
  return true;
}

std::string EngineWideToUtf8(std::u16string_view wide) {
  std::string utf8;
  for (std::size_t i = 0; i < wide.size();) text::AppendUtf8(utf8, NextCodePoint(wide, i));
  return utf8;
}

std::u16string Utf8ToEngineWide(std::string_view utf8) {
  std::u16string wide;
  for (std::size_t i = 0; i < utf8.size();) AppendUtf16(wide, text::DecodeUtf8(utf8, i));
  return wide;
}

}  // namespace ldb
