/*
 * Compares text byte by byte, optionally folding A-Z; the equality and prefix tests both rest on
 * CompareText.
 */
#include "platform/data/text_compare.h"

namespace data {
namespace {

unsigned char Fold(char c, bool ignoreCase) {
  // Unsigned, so bytes above 127 sort after ASCII even where char is signed; they are never
  // folded.
  auto byte = static_cast<unsigned char>(c);
  if (ignoreCase && byte >= 'A' && byte <= 'Z') return static_cast<unsigned char>(byte + 32);
  return byte;
}

}  // namespace

int CompareText(std::string_view a, std::string_view b, bool ignoreCase) {
  std::size_t common = a.size() < b.size() ? a.size() : b.size();
  for (std::size_t i = 0; i < common; ++i) {
    unsigned char x = Fold(a[i], ignoreCase);
    unsigned char y = Fold(b[i], ignoreCase);
    if (x != y) return x < y ? -1 : 1;
  }
  if (a.size() == b.size()) return 0;
  // When one text begins the other, the shorter sorts first: "ab" before "abc".
  return a.size() < b.size() ? -1 : 1;
}

bool SameTextAscii(std::string_view a, std::string_view b) {
  return a.size() == b.size() && CompareText(a, b, true) == 0;
}

bool StartsWithText(std::string_view text, std::string_view prefix, bool ignoreCase) {
  // An empty prefix matches any text.
  return text.size() >= prefix.size() &&
         CompareText(text.substr(0, prefix.size()), prefix, ignoreCase) == 0;
}

}  // namespace data
