#pragma once
// Views of the text fields. Typing never edits the widget: each key goes to
// the control (its OnKeyPress may swallow it), and the widget shows the text
// the control then holds.

#include <QLineEdit>
#include <QPlainTextEdit>

#include "gui/control_view.h"
#include "platform/vcl/edits.h"

namespace gui {

// One-line fields: edits, mask edits and data edits.
class EditView : public ControlView {
 public:
  explicit EditView(vcl::TCustomEdit& edit);
  void Sync(std::string_view property) override;

 protected:
  void ApplyColor() override;

 private:
  void ShowPasswordChar(char32_t passwordChar);

  vcl::TCustomEdit& edit_;
  QLineEdit* lineEdit_;
};

// Memos and data memos.
class MemoView : public ControlView {
 public:
  explicit MemoView(vcl::TMemo& memo);
  void Sync(std::string_view property) override;

 protected:
  void ApplyColor() override;

 private:
  vcl::TMemo& memo_;
  QPlainTextEdit* textEdit_;
};

}  // namespace gui
