#pragma once
// What typing does to the text of a one-line field: the caret is at the end of
// the text, or the whole text is selected (after the field was entered), in
// which case a typed character replaces it. Backspace deletes the last
// character (or the selection). A field with a length limit takes no
// character beyond it; the limit counts characters.

#include <optional>
#include <string>

namespace vcl {

// The text after `key`; nothing when the key does not edit text (Enter,
// Escape and the other control characters).
std::optional<std::string> TypeInto(const std::string& text, bool allSelected, char32_t key,
                                    int maxLength);

}  // namespace vcl
