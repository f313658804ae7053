#pragma once
// Text fields: TEdit (one line, with a password character), TMaskEdit (used
// as a plain one-line field) and TMemo (several lines, CR LF between them).
//
// The text changes by code (SetText) or by typing; both fire OnChange when
// the text differs from before. CharCase converts the ASCII letters of every
// text, typed or set. MaxLength limits what a user can type, in characters;
// a text set by code is kept whole. ReadOnly refuses typing, but the keys
// still reach OnKeyPress. Entering a field selects its whole text (AutoSelect),
// so typing replaces it; after that the caret stays at the end of the text.

#include <functional>
#include <string>
#include <vector>

#include "platform/vcl/control.h"

namespace vcl {

enum TEditCharCase { ecNormal, ecUpperCase, ecLowerCase };

class TCustomEdit : public TWinControl {
 public:
  explicit TCustomEdit(TComponent* owner);
  std::string ClassName() const override { return "TCustomEdit"; }

  const std::string& Text() const { return text_; }
  void SetText(std::string text);
  void Clear() { SetText({}); }
  bool ReadOnly() const { return readOnly_; }
  void SetReadOnly(bool readOnly) { Update(readOnly_, readOnly, prop::ReadOnly); }
  // Characters a user may type; 0 for no limit.
  int MaxLength() const { return maxLength_; }
  void SetMaxLength(int maxLength) { Update(maxLength_, maxLength, prop::MaxLength); }
  TEditCharCase CharCase() const { return charCase_; }
  // Converts the present text as well.
  void SetCharCase(TEditCharCase charCase);
  bool AutoSelect() const { return autoSelect_; }
  void SetAutoSelect(bool autoSelect) { autoSelect_ = autoSelect; }
  // The whole text is selected: the next typed character replaces it.
  bool AllSelected() const { return allSelected_; }
  void SelectAll() { Update(allSelected_, !text_.empty(), prop::Selection); }
  // Puts the selected text on the clipboard (clipboard.h); with nothing
  // selected the clipboard keeps what it held.
  void CopyToClipboard() const;

  std::function<void()> OnChange;

 protected:
  bool HandleKey(char32_t key) override;
  void FocusReceived() override;
  // Sets the text (already in its letter case); fires OnChange when it differs.
  void ChangeText(std::string text);
  // The text a key typed: the selection is gone even when the text is the
  // same (a "1" typed over a selected "1"), so the next key adds to it.
  void TypeText(std::string text);
  std::string Cased(std::string text) const;

 private:
  std::string text_;
  bool readOnly_ = false;
  int maxLength_ = 0;
  TEditCharCase charCase_ = ecNormal;
  bool autoSelect_ = true;
  bool allSelected_ = false;
};

class TEdit : public TCustomEdit {
 public:
  explicit TEdit(TComponent* owner) : TCustomEdit(owner) { SetBounds(0, 0, 121, 21); }
  std::string ClassName() const override { return "TEdit"; }

  // Shown in place of each character (0: the text itself is shown).
  char32_t PasswordChar() const { return passwordChar_; }
  void SetPasswordChar(char32_t passwordChar) { Update(passwordChar_, passwordChar, prop::PasswordChar); }

 private:
  char32_t passwordChar_ = 0;
};

class TMaskEdit : public TEdit {
 public:
  using TEdit::TEdit;
  std::string ClassName() const override { return "TMaskEdit"; }
};

class TMemo : public TCustomEdit {
 public:
  explicit TMemo(TComponent* owner);
  std::string ClassName() const override { return "TMemo"; }

  // The lines of the text; a line break at the very end starts no new line.
  std::vector<std::string> Lines() const;
  // The lines, each followed by a line break.
  void SetLines(const std::vector<std::string>& lines);
  void AddLine(const std::string& line);
  // The whole file as the text, line breaks made CR LF. A file that cannot be
  // read raises EFOpenError.
  void LoadFromFile(const std::string& path);
  bool WordWrap() const { return wordWrap_; }
  void SetWordWrap(bool wordWrap) { Update(wordWrap_, wordWrap, prop::WordWrap); }

 protected:
  // Enter starts a new line; Backspace after a line break removes it whole.
  bool HandleKey(char32_t key) override;

 private:
  bool wordWrap_ = true;
};

}  // namespace vcl
