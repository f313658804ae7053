/*
 * Copies the state of the text controls into Qt widgets. Sync gets the name of a changed property,
 * and the blocks it concerns read that value from the control and write it to the widget. The
 * read-only state also decides the background, so both views recolour after setting it.
 */
#include "gui/edit_views.h"

#include <QTextCursor>

#include "gui/colors.h"
#include "gui/qt_text.h"

namespace gui {

EditView::EditView(vcl::TCustomEdit& edit)
    : ControlView(edit, new QLineEdit), edit_(edit), lineEdit_(static_cast<QLineEdit*>(Widget())) {}

void EditView::Sync(std::string_view property) {
  ControlView::Sync(property);
  if (Concerns(property, vcl::prop::Text)) {
    const QString text = ToQString(edit_.Text());
    // Setting even an equal text would clear the widget's undo history.
    if (lineEdit_->text() != text) lineEdit_->setText(text);
  }
  // A new text drops the widget's selection, so a text change places the cursor again too.
  // Anything short of a full selection shows as a cursor at the end.
  if (Concerns(property, vcl::prop::Text) || Concerns(property, vcl::prop::Selection)) {
    if (edit_.AllSelected()) {
      lineEdit_->selectAll();
    } else {
      lineEdit_->end(false);
    }
  }
  if (Concerns(property, vcl::prop::ReadOnly)) {
    lineEdit_->setReadOnly(edit_.ReadOnly());
    ApplyColor();
  }
  if (Concerns(property, vcl::prop::PasswordChar)) {
    const auto* edit = dynamic_cast<const vcl::TEdit*>(&edit_);
    ShowPasswordChar(edit != nullptr ? edit->PasswordChar() : 0);
  }
}

void EditView::ShowPasswordChar(char32_t passwordChar) {
  lineEdit_->setEchoMode(passwordChar != 0 ? QLineEdit::Password : QLineEdit::Normal);
  // The style sheet takes the character as a decimal code: '*' becomes
  // "lineedit-password-character: 42". With 0 an empty sheet takes the earlier setting away.
  lineEdit_->setStyleSheet(passwordChar != 0
                               ? QStringLiteral("QLineEdit { lineedit-password-character: %1; }")
                                     .arg(static_cast<unsigned>(passwordChar))
                               : QString());
}

void EditView::ApplyColor() {
  SetPaletteColor(*lineEdit_, QPalette::Base, FieldBackground(edit_.Color(), edit_.ReadOnly()));
}

MemoView::MemoView(vcl::TMemo& memo)
    : ControlView(memo, new QPlainTextEdit), memo_(memo), textEdit_(static_cast<QPlainTextEdit*>(Widget())) {}

void MemoView::Sync(std::string_view property) {
  ControlView::Sync(property);
  if (Concerns(property, vcl::prop::Text)) {
    const QString text = DisplayLines(memo_.Text());
    // setPlainText puts the cursor back at the start, so it runs for a changed text only and the
    // cursor is then moved to the end.
    if (textEdit_->toPlainText() != text) {
      textEdit_->setPlainText(text);
      textEdit_->moveCursor(QTextCursor::End);
    }
  }
  if (Concerns(property, vcl::prop::ReadOnly)) {
    textEdit_->setReadOnly(memo_.ReadOnly());
    ApplyColor();
  }
  if (Concerns(property, vcl::prop::WordWrap)) {
    textEdit_->setLineWrapMode(memo_.WordWrap() ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
  }
}

void MemoView::ApplyColor() {
  SetPaletteColor(*textEdit_, QPalette::Base, FieldBackground(memo_.Color(), memo_.ReadOnly()));
}

}  // namespace gui
