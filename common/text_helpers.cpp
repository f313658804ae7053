/*
 * Pads text with zeros, takes its first word, and checks number text, reporting a bad number in a
 * message box.
 */
#include "common/text_helpers.h"

#include "platform/data/variant.h"
#include "platform/text/utf8.h"
#include "platform/vcl/dialogs.h"

std::string ZeroPad(std::string_view text, int width) {
  std::string trimmed = text::Trim(text);
  if (trimmed.empty()) return trimmed;
  // Counts characters, not bytes: "42" at width 6 gets four zeros.
  const auto length = static_cast<int>(text::Utf8Length(trimmed));
  if (length >= width) return trimmed;
  return std::string(static_cast<std::size_t>(width - length), '0') + trimmed;
}

// Without a blank, find gives npos and substr takes the whole text; a leading blank gives the
// empty text.
std::string FirstWord(std::string_view text) { return std::string(text.substr(0, text.find(' '))); }

bool IsValidNumber(std::string_view text) {
  double value = 0;
  if (data::TryTextToFloat(std::string(text), value)) return true;
  vcl::ShowMessage(std::string(kInvalidNumberMessage));
  return false;
}
