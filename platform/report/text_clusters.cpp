/*
 * Groups UTF-8 text into pieces that must not be cut apart, in one pass that carries a single flag
 * from each character to the next, so the spans follow one another without gaps.
 */
#include "platform/report/text_clusters.h"

#include "platform/text/utf8.h"

namespace report {

namespace {

// Vowels written on the line after their letter.
bool IsFollowingVowel(char32_t c) { return c == 0x0E30 || c == 0x0E32 || c == 0x0E33 || c == 0x0E45; }

// Vowels written before the letter they are read after.
bool IsLeadingVowel(char32_t c) { return c >= 0x0E40 && c <= 0x0E44; }

}  // namespace

bool IsCombiningMark(char32_t c) {
  const bool thai = c == 0x0E31 || (c >= 0x0E34 && c <= 0x0E3A) || (c >= 0x0E47 && c <= 0x0E4E);
  const bool general = c >= 0x0300 && c <= 0x036F;
  return thai || general;
}

std::vector<TextSpan> PrintClusters(std::string_view text) {
  std::vector<TextSpan> clusters;
  bool joinNext = false;
  for (std::size_t pos = 0; pos < text.size();) {
    const std::size_t start = pos;
    const char32_t c = text::DecodeUtf8(text, pos);
    const bool joinsPrevious = IsCombiningMark(c) || IsFollowingVowel(c);
    // In เก้า the first vowel sets joinNext, the letter joins it, and the tone mark and last vowel
    // join backwards: one span, bytes 0 to 12. A joining character at the very start opens its own
    // span.
    if (!clusters.empty() && (joinNext || joinsPrevious)) {
      clusters.back().end = pos;
    } else {
      clusters.push_back({start, pos});
    }
    joinNext = IsLeadingVowel(c);
  }
  return clusters;
}

}  // namespace report
