/*
 * Ties Qt buttons to their controls in both directions. A widget's click becomes an input click on
 * the control, run through UserAction, and Sync copies caption, flatness and mark from the control
 * back to the widget. The public constructors choose the widget and the property readers, then
 * delegate to a private one that makes the connection.
 */
#include "gui/button_views.h"

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

#include "gui/qt_text.h"
#include "platform/vcl/input.h"

namespace gui {

ButtonView::ButtonView(vcl::TControl& control, QAbstractButton* widget, std::function<std::string()> caption)
    : ControlView(control, widget), button_(widget), caption_(std::move(caption)) {
  QObject::connect(button_, &QAbstractButton::clicked, Context(), [this] {
    // The action captures the control rather than the view, because the click may free the view
    // while it runs.
    UserAction([&control = Control()] { vcl::input::Click(control); });
  });
}

ButtonView::ButtonView(vcl::TButton& button)
    : ButtonView(button, new QPushButton, [&button] { return button.Caption(); }) {
  // Qt would otherwise let an auto-default button in a dialog answer Enter by itself.
  static_cast<QPushButton*>(button_)->setAutoDefault(false);
}

ButtonView::ButtonView(vcl::TSpeedButton& button)
    : ButtonView(button, new QToolButton, [&button] { return button.Caption(); }) {
  // Being non-null also tells Sync that the widget is a QToolButton, which its cast relies on.
  speedButton_ = &button;
}

void ButtonView::Sync(std::string_view property) {
  ControlView::Sync(property);
  if (Concerns(property, vcl::prop::Caption)) button_->setText(MnemonicCaption(caption_()));
  if (speedButton_ != nullptr && Concerns(property, vcl::prop::Flat)) {
    static_cast<QToolButton*>(button_)->setAutoRaise(speedButton_->Flat());
  }
}

CheckMarkView::CheckMarkView(vcl::TControl& control, QAbstractButton* widget, std::function<bool()> checked,
                             std::function<std::string()> caption)
    : ControlView(control, widget), button_(widget), checked_(std::move(checked)), caption_(std::move(caption)) {
  button_->setCheckable(true);
  // Radio buttons are auto-exclusive by default: Qt would clear siblings itself and refuse to
  // uncheck the marked one, so setChecked could not always show the control's value.
  button_->setAutoExclusive(false);
  QObject::connect(button_, &QAbstractButton::clicked, Context(), [this] {
    UserAction([&control = Control()] { vcl::input::Click(control); });
  });
}

CheckMarkView::CheckMarkView(vcl::TCheckBox& checkBox)
    : CheckMarkView(checkBox, new QCheckBox, [&checkBox] { return checkBox.Checked(); },
                    [&checkBox] { return checkBox.Caption(); }) {}

CheckMarkView::CheckMarkView(vcl::TRadioButton& radioButton)
    : CheckMarkView(radioButton, new QRadioButton, [&radioButton] { return radioButton.Checked(); },
                    [&radioButton] { return radioButton.Caption(); }) {}

void CheckMarkView::Sync(std::string_view property) {
  ControlView::Sync(property);
  if (Concerns(property, vcl::prop::Caption)) button_->setText(MnemonicCaption(caption_()));
  if (Concerns(property, vcl::prop::Checked)) ReadValueAgain();
}

// Qt flips the mark before it emits clicked, so this puts the control's own value back. setChecked
// does not emit clicked, so no second click follows.
void CheckMarkView::ReadValueAgain() { button_->setChecked(checked_()); }

}  // namespace gui
