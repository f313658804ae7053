/*
 * Finds a caption's accelerator by decoded character, so that a Thai letter can be one, and strips
 * the marks by byte, as "&" never occurs inside a multibyte character.
 */
#include "platform/vcl/accelerators.h"

#include "platform/text/ascii_case.h"
#include "platform/text/utf8.h"

namespace vcl {

char32_t AcceleratorOf(std::string_view caption) {
  const std::u32string characters = text::DecodeUtf8(caption);
  for (std::size_t i = 0; i + 1 < characters.size(); ++i) {
    if (characters[i] != U'&') continue;
    if (characters[i + 1] != U'&') return text::AsciiLower(characters[i + 1]);
    ++i;  // "&&" is a literal "&"
  }
  return 0;
}

std::string CaptionText(std::string_view caption) {
  std::string shown;
  for (std::size_t i = 0; i < caption.size(); ++i) {
    if (caption[i] == '&') {
      if (++i == caption.size()) break;  // "&x" shows "x", "&&" shows "&"
    }
    shown.push_back(caption[i]);
  }
  return shown;
}

bool IsAccelerator(char32_t key, std::string_view caption) {
  const char32_t accelerator = AcceleratorOf(caption);
  // The test against 0 keeps a key of 0 from matching a caption without an accelerator.
  return accelerator != 0 && accelerator == text::AsciiLower(key);
}

}  // namespace vcl
