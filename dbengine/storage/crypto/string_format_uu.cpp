/*
 * Encodes bytes as lines that each begin with a character giving the line's byte count, followed
 * by four codes per group of three bytes, and decodes them by reading that count back. XX coding
 * inherits all of this and replaces just the alphabet, so a change to the line logic affects both
 * formats. The validity test follows the same line structure as the decoder without producing
 * output.
 */
#include "dbengine/storage/crypto/string_format_uu.h"

#include <algorithm>

namespace ldb {

namespace {

constexpr std::size_t kCodeCount = 64;
constexpr int kMaxLineBytes = 45;

// The value of a code character, or -1 for any other character.
int CodeValue(std::string_view codes, char c) {
  const std::size_t index = codes.find(c);
  return index == std::string_view::npos ? -1 : static_cast<int>(index);
}

}  // namespace

// A character's position is its value: "`" is 0 and "M" is 45, the length character of a full
// line. The space comes after the 64 codes, so it is skipped, not read as zero.
std::string_view TStringFormat_UU::Alphabet() const {
  return "`!\"#$%&'()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_ \t\n\r";
}

std::string_view TStringFormat_XX::Alphabet() const {
  return "+-0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz \"()[]'\t\n\r";
}

std::string TStringFormat_UU::ToText(std::string_view value) const {
  const std::string_view codes = Alphabet().substr(0, kCodeCount);
  std::string text;
  // Empty input writes no line at all, and no zero-length line closes the text.
  for (std::size_t line = 0; line < value.size(); line += kMaxLineBytes) {
    const std::size_t count = std::min<std::size_t>(kMaxLineBytes, value.size() - line);
    text.push_back(codes[count]);
    for (std::size_t i = 0; i < count; i += 3) {
      std::uint32_t group = 0;
      for (std::size_t j = 0; j < 3; ++j) {
        const std::size_t at = line + i + j;
        // The last group is filled with zero bytes. The single byte 0x41 becomes "!00``": length
        // 1, then the sextets 16, 16, 0 and 0.
        const std::uint32_t byte = i + j < count ? static_cast<std::uint8_t>(value[at]) : 0u;
        group = (group << 8) | byte;
      }
      for (int shift = 18; shift >= 0; shift -= 6) text.push_back(codes[(group >> shift) & 63]);
    }
  }
  return text;
}

std::string TStringFormat_UU::FromText(std::string_view value) const {
  const std::string_view codes = Alphabet().substr(0, kCodeCount);
  std::string bytes;
  std::size_t pos = 0;
  while (pos < value.size()) {
    // The length character is read without skipping, so whitespace between lines gives -1 and
    // throws.
    int remaining = CodeValue(codes, value[pos]);
    if (remaining < 0 || remaining > kMaxLineBytes) {
      throw EStringFormat("Input is not an valid " + std::string(DisplayName()) + " Format.");
    }
    ++pos;
    while (remaining > 0) {
      std::uint32_t group = 0;
      int taken = 0;
      while (taken < 4 && pos < value.size()) {
        const int code = CodeValue(codes, value[pos++]);
        if (code < 0) continue;
        group = (group << 6) | static_cast<std::uint32_t>(code);
        ++taken;
      }
      // If the text ends inside a group, this moves the codes to where they would stand in a full
      // one: two codes shift by 12 bits.
      group <<= 6 * (4 - taken);
      // The stored length, not the group size, decides how many bytes count, which drops the
      // encoder's zero fill.
      for (int i = 0; i < std::min(remaining, 3); ++i) {
        bytes.push_back(static_cast<char>((group >> (16 - 8 * i)) & 0xFF));
      }
      remaining -= 3;
    }
  }
  return bytes;
}

bool TStringFormat_UU::IsValidText(std::string_view value, bool forText) const {
  if (!forText) return true;
  const std::string_view alphabet = Alphabet();
  const std::string_view codes = alphabet.substr(0, kCodeCount);
  int codesLeftInLine = 0;  // 0: the next character starts a line
  for (char c : value) {
    if (alphabet.find(c) == std::string_view::npos) return false;
    const int code = CodeValue(codes, c);
    if (codesLeftInLine == 0) {
      if (code < 0 || code > kMaxLineBytes) return false;
      // Codes come in whole groups: length 1 expects 4 and length 45 expects 60. Length 0 expects
      // none, so the next character starts another line.
      codesLeftInLine = (code + 2) / 3 * 4;
    } else if (code >= 0) {
      --codesLeftInLine;
    }
  }
  // False when the text stops within a line; an empty text is valid.
  return codesLeftInLine == 0;
}

const TStringFormat_UU& TStringFormat_UU::Class() {
  static const TStringFormat_UU instance;
  return instance;
}

const TStringFormat_XX& TStringFormat_XX::Class() {
  static const TStringFormat_XX instance;
  return instance;
}

}  // namespace ldb
