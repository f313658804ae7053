#pragma once
// The characters of a text as they print and as a line may be cut: a Thai
// letter together with the vowels and tone marks written above or below it,
// the vowels that follow it on the line (ะ า ำ ๅ) and a leading vowel
// (เ แ โ ใ ไ) written before it, so that a cut never leaves a mark, a vowel
// or a leading vowel without its letter. Combining accents of the Latin
// scripts stay with their letter too.

#include <cstddef>
#include <string_view>
#include <vector>

namespace report {

// A piece of a UTF-8 text: bytes [begin, end).
struct TextSpan {
  std::size_t begin = 0;
  std::size_t end = 0;
  bool operator==(const TextSpan&) const = default;
};

// The clusters of the text, in order, covering it whole.
std::vector<TextSpan> PrintClusters(std::string_view text);

// A mark that sits on the letter before it and takes no width of its own.
bool IsCombiningMark(char32_t c);

}  // namespace report
