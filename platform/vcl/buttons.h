#pragma once
// Buttons and check marks: TButton and TBitBtn (focusable push buttons with
// Default, Cancel and ModalResult), TSpeedButton (a tool button that never
// takes the focus), TCheckBox and TRadioButton.

#include "platform/vcl/control.h"
#include "platform/vcl/dialogs.h"

namespace vcl {

class TButton : public TWinControl {
 public:
  explicit TButton(TComponent* owner);
  std::string ClassName() const override { return "TButton"; }

  using TControl::Caption;
  using TControl::SetCaption;
  // Enter on the form clicks the Default button, Escape the Cancel button.
  bool Default() const { return default_; }
  void SetDefault(bool value) { Update(default_, value, prop::Default); }
  bool Cancel() const { return cancel_; }
  void SetCancel(bool value) { Update(cancel_, value, prop::Cancel); }
  // Given to the form's ModalResult when the button is clicked.
  TModalResult ModalResult() const { return modalResult_; }
  void SetModalResult(TModalResult result) { modalResult_ = result; }

  // Sets the form's ModalResult to the button's, then fires OnClick.
  void Click() override;

 protected:
  // Enter and space on a focused button click it.
  bool HandleKey(char32_t key) override;

 private:
  bool default_ = false;
  bool cancel_ = false;
  TModalResult modalResult_ = mrNone;
};

class TBitBtn : public TButton {
 public:
  using TButton::TButton;
  std::string ClassName() const override { return "TBitBtn"; }
};

class TSpeedButton : public TControl {
 public:
  explicit TSpeedButton(TComponent* owner);
  std::string ClassName() const override { return "TSpeedButton"; }

  using TControl::Caption;
  using TControl::SetCaption;
  bool Flat() const { return flat_; }
  void SetFlat(bool flat) { Update(flat_, flat, prop::Flat); }

 private:
  bool flat_ = false;
};

class TCheckBox : public TWinControl {
 public:
  explicit TCheckBox(TComponent* owner);
  std::string ClassName() const override { return "TCheckBox"; }

  using TControl::Caption;
  using TControl::SetCaption;
  bool Checked() const { return checked_; }
  // A change fires OnClick, from code as from the user.
  void SetChecked(bool checked);
  // The user's click toggles the mark.
  void UserClick() override { SetChecked(!checked_); }

 protected:
  bool HandleKey(char32_t key) override;

 private:
  bool checked_ = false;
};

// Checking one radio button unchecks the others of the same parent.
class TRadioButton : public TWinControl {
 public:
  explicit TRadioButton(TComponent* owner);
  std::string ClassName() const override { return "TRadioButton"; }

  using TControl::Caption;
  using TControl::SetCaption;
  bool Checked() const { return checked_; }
  // Becoming checked fires OnClick, from code as from the user.
  void SetChecked(bool checked);
  void UserClick() override { SetChecked(true); }

 private:
  bool checked_ = false;
};

}  // namespace vcl
