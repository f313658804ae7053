#pragma once
// Views of the buttons and check marks. A click on the widget is the user's
// click on the control (vcl::input::Click); the mark shown is always the
// control's.

#include <QAbstractButton>
#include <functional>
#include <string>

#include "gui/control_view.h"
#include "platform/vcl/buttons.h"

namespace gui {

// Push buttons, bit buttons and speed buttons: a caption and a click.
class ButtonView : public ControlView {
 public:
  explicit ButtonView(vcl::TButton& button);
  explicit ButtonView(vcl::TSpeedButton& button);
  void Sync(std::string_view property) override;

 private:
  ButtonView(vcl::TControl& control, QAbstractButton* widget, std::function<std::string()> caption);

  QAbstractButton* button_;
  std::function<std::string()> caption_;
  vcl::TSpeedButton* speedButton_ = nullptr;
};

// Check boxes and radio buttons.
class CheckMarkView : public ControlView {
 public:
  explicit CheckMarkView(vcl::TCheckBox& checkBox);
  explicit CheckMarkView(vcl::TRadioButton& radioButton);
  void Sync(std::string_view property) override;

 protected:
  void ReadValueAgain() override;
  int FullTextHeight() const override { return FullLineHeight(*button_); }

 private:
  CheckMarkView(vcl::TControl& control, QAbstractButton* widget, std::function<bool()> checked,
                std::function<std::string()> caption);

  QAbstractButton* button_;
  std::function<bool()> checked_;
  std::function<std::string()> caption_;
};

}  // namespace gui
