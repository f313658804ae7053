/*
 * Changes the text of edit fields along two routes: code goes through SetText, which applies the
 * letter case, and keys go through HandleKey and TypeText. Both end in ChangeText, the one place
 * that writes text_, so the comparison and OnChange work alike for both. The selection is a single
 * flag, the whole text or nothing. TMemo builds on this and treats CR LF as one unit when it
 * splits, types or erases.
 */
#include "platform/vcl/edits.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

#include "platform/text/ascii_case.h"
#include "platform/text/utf8.h"
#include "platform/vcl/clipboard.h"
#include "platform/vcl/errors.h"
#include "platform/vcl/events.h"
#include "platform/vcl/typing.h"

namespace vcl {
namespace {

constexpr std::string_view kLineBreak = "\r\n";

// Every line break (CR LF, a lone LF or a lone CR) as CR LF.
std::string WithCrLf(const std::string& text) {
  std::string result;
  result.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r') {
      result += kLineBreak;
      // Skips the LF of a pair, so "a\r\nb" keeps one break, while "a\n\rb" gets two.
      if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else if (text[i] == '\n') {
      result += kLineBreak;
    } else {
      result.push_back(text[i]);
    }
  }
  return result;
}

}  // namespace

TCustomEdit::TCustomEdit(TComponent* owner) : TWinControl(owner) {
  SetTabStop(true);
  SetColor(clWindow);
}

void TCustomEdit::SetText(std::string text) { ChangeText(Cased(std::move(text))); }

void TCustomEdit::SetCharCase(TEditCharCase charCase) {
  // Going back to ecNormal does not restore converted letters, as their former case is not kept.
  if (Update(charCase_, charCase, prop::CharCase)) ChangeText(Cased(text_));
}

void TCustomEdit::ChangeText(std::string text) {
  if (text == text_) return;
  Update(allSelected_, false, prop::Selection);
  text_ = std::move(text);
  Changed(prop::Text);
  // Fired last, so a handler reads the new text and may set it again; setting an equal text
  // returns at the comparison above, which ends the recursion.
  Fire(OnChange);
}

void TCustomEdit::CopyToClipboard() const {
  if (allSelected_) Clipboard().SetAsText(text_);
}

void TCustomEdit::TypeText(std::string text) {
  Update(allSelected_, false, prop::Selection);
  ChangeText(std::move(text));
}

std::string TCustomEdit::Cased(std::string text) const {
  switch (charCase_) {
    case ecUpperCase:
      return text::AsciiUpperCase(text);
    case ecLowerCase:
      return text::AsciiLowerCase(text);
    case ecNormal:
      break;
  }
  return text;
}

bool TCustomEdit::HandleKey(char32_t key) {
  // The key is cased here because TypeText passes its text on without casing it.
  const char32_t cased = charCase_ == ecUpperCase   ? text::AsciiUpper(key)
                        : charCase_ == ecLowerCase ? text::AsciiLower(key)
                                                   : key;
  std::optional<std::string> typed = TypeInto(text_, allSelected_, cased, maxLength_);
  if (!typed) return false;
  // A read-only field still reports the key as handled, but leaves text and selection alone.
  if (!readOnly_) TypeText(std::move(*typed));
  return true;
}

void TCustomEdit::FocusReceived() {
  if (autoSelect_) SelectAll();
}

TMemo::TMemo(TComponent* owner) : TCustomEdit(owner) {
  SetBounds(0, 0, 185, 89);
  SetAutoSelect(false);
}

std::vector<std::string> TMemo::Lines() const {
  const std::string text = WithCrLf(Text());
  std::vector<std::string> lines;
  std::size_t start = 0;
  // "a\r\n\r\nb\r\n" gives "a", "" and "b": after the last break start equals the size and the
  // loop ends. An empty text gives no lines.
  while (start < text.size()) {
    const std::size_t end = text.find(kLineBreak, start);
    if (end == std::string::npos) {
      lines.push_back(text.substr(start));
      break;
    }
    lines.push_back(text.substr(start, end - start));
    start = end + kLineBreak.size();
  }
  return lines;
}

void TMemo::SetLines(const std::vector<std::string>& lines) {
  std::string text;
  for (const auto& line : lines) text += line + std::string(kLineBreak);
  SetText(std::move(text));
}

void TMemo::AddLine(const std::string& line) {
  std::string text = Text();
  if (!text.empty() && !text.ends_with(kLineBreak)) text += kLineBreak;
  SetText(text + line + std::string(kLineBreak));
}

void TMemo::LoadFromFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) throw EFOpenError("Cannot open file \"" + path + "\". " + std::strerror(errno));
  std::ostringstream content;
  // An empty file sets failbit on content, not on file, so it loads as an empty text.
  content << file.rdbuf();
  if (file.bad()) throw EFOpenError("Cannot read file \"" + path + "\"");
  SetText(WithCrLf(content.str()));
}

bool TMemo::HandleKey(char32_t key) {
  if (key == kKeyEnter) {
    if (!ReadOnly()) {
      // A break counts as two characters: with MaxLength 10, Enter is taken after 8 characters (8
      // + 2 = 10) and refused after 9. A refused Enter is still handled.
      const bool limited = MaxLength() > 0 && text::Utf8Length(Text()) + kLineBreak.size() >
                                                  static_cast<std::size_t>(MaxLength());
      if (!limited) TypeText((AllSelected() ? std::string() : Text()) + std::string(kLineBreak));
    }
    return true;
  }
  // Both characters go at once, so no lone CR stays behind. Other cases fall through to the base
  // class.
  if (key == kKeyBackspace && !ReadOnly() && !AllSelected() && Text().ends_with(kLineBreak)) {
    TypeText(Text().substr(0, Text().size() - kLineBreak.size()));
    return true;
  }
  return TCustomEdit::HandleKey(key);
}

}  // namespace vcl
