/*
 * Works out the new text of a field for one key without changing the field itself.
 */
#include "platform/vcl/typing.h"

#include "platform/text/utf8.h"
#include "platform/vcl/types.h"

namespace vcl {

std::optional<std::string> TypeInto(const std::string& text, bool allSelected, char32_t key,
                                    int maxLength) {
  // Backspace is 8, below kKeySpace, so it must be handled before the control-character test.
  if (key == kKeyBackspace) return allSelected ? std::string() : text::WithoutLastCharacter(text);
  if (key < kKeySpace || key == 0x7F) return std::nullopt;
  std::string typed = allSelected ? std::string() : text;
  // A full field returns its old text, not nullopt: the key edits text but adds nothing.
  if (maxLength > 0 && text::Utf8Length(typed) >= static_cast<std::size_t>(maxLength)) return text;
  text::AppendUtf8(typed, key);
  return typed;
}

}  // namespace vcl
