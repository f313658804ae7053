/*
 * Folds and compares text byte by byte, touching only the Latin letters. Bytes of multi-byte UTF-8
 * characters lie above the ASCII range, so they pass through unchanged and lengths never change.
 * The result does not depend on the locale.
 */
#include "platform/text/ascii_case.h"

#include <algorithm>

namespace text {
namespace {

char LowerByte(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }
char UpperByte(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

// The unsigned result matters where char is signed: byte 0xE0 would be negative there and sort
// before "A" instead of after "z".
unsigned char Folded(char c, bool ignoreCase) {
  return static_cast<unsigned char>(ignoreCase ? LowerByte(c) : c);
}

}  // namespace

char32_t AsciiLower(char32_t c) { return (c >= U'A' && c <= U'Z') ? c - U'A' + U'a' : c; }

char32_t AsciiUpper(char32_t c) { return (c >= U'a' && c <= U'z') ? c - U'a' + U'A' : c; }

std::string AsciiLowerCase(std::string_view s) {
  std::string result(s);
  std::transform(result.begin(), result.end(), result.begin(), LowerByte);
  return result;
}

std::string AsciiUpperCase(std::string_view s) {
  std::string result(s);
  std::transform(result.begin(), result.end(), result.begin(), UpperByte);
  return result;
}

int CompareText(std::string_view a, std::string_view b, bool ignoreCase) {
  const std::size_t common = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < common; ++i) {
    // Folding to small letters affects the order too: "_" is 95, so "A_" sorts before "AB" when
    // case is ignored (b is 98) but after it otherwise (B is 66).
    const unsigned char x = Folded(a[i], ignoreCase);
    const unsigned char y = Folded(b[i], ignoreCase);
    if (x != y) return x < y ? -1 : 1;
  }
  if (a.size() == b.size()) return 0;
  // When the common part is equal the shorter text sorts first: "ab" against "ABC" with case
  // ignored gives -1.
  return a.size() < b.size() ? -1 : 1;
}

bool SameText(std::string_view a, std::string_view b) {
  // Folding keeps every byte in place, so texts of different lengths never match; names are
  // looked up by this, often against many candidates.
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (a[i] != b[i] && LowerByte(a[i]) != LowerByte(b[i])) return false;
  return true;
}

bool StartsWithText(std::string_view s, std::string_view prefix, bool ignoreCase) {
  // The text is cut to the prefix's length, so that a longer text can still compare as equal.
  return s.size() >= prefix.size() && CompareText(s.substr(0, prefix.size()), prefix, ignoreCase) == 0;
}

}  // namespace text
