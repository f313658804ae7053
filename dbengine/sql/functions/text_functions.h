#pragma once
// Letter case and trimming of the engine's texts (narrow code page 874 and UTF-16).

#include <string>
#include <string_view>

namespace ldb {

std::string UpperNarrow(std::string_view text);
std::string LowerNarrow(std::string_view text);
std::u16string UpperWide(std::u16string_view text);
std::u16string LowerWide(std::u16string_view text);

// Trimming removes blanks and control characters (code 32 and below).
template <class Text>
Text TrimText(const Text& text, bool leading, bool trailing) {
  std::size_t begin = 0, end = text.size();
  if (leading)
    while (begin < end && static_cast<unsigned>(text[begin]) <= 32) ++begin;
  if (trailing)
    while (end > begin && static_cast<unsigned>(text[end - 1]) <= 32) --end;
  return text.substr(begin, end - begin);
}

}  // namespace ldb
