/*
 * Turns clicks, keys and changes of state into OnClick for the push buttons, check boxes and radio
 * buttons. For the last two the click follows from a real change of the mark, so setting the same
 * value again fires nothing.
 */
#include "platform/vcl/buttons.h"

#include "platform/vcl/events.h"
#include "platform/vcl/form.h"

namespace vcl {

TButton::TButton(TComponent* owner) : TWinControl(owner) {
  SetTabStop(true);
  SetBounds(0, 0, 75, 25);
}

void TButton::Click() {
  // Set before OnClick fires, so a handler can still replace the result.
  if (TForm* form = ParentForm()) form->SetModalResult(modalResult_);
  TWinControl::Click();
}

bool TButton::HandleKey(char32_t key) {
  if (key != kKeyEnter && key != kKeySpace) return false;
  Click();
  return true;
}

TSpeedButton::TSpeedButton(TComponent* owner) : TControl(owner) { SetBounds(0, 0, 23, 22); }

TCheckBox::TCheckBox(TComponent* owner) : TWinControl(owner) {
  SetTabStop(true);
  SetBounds(0, 0, 97, 17);
}

void TCheckBox::SetChecked(bool checked) {
  if (Update(checked_, checked, prop::Checked)) Click();
}

bool TCheckBox::HandleKey(char32_t key) {
  if (key != kKeySpace) return false;
  UserClick();
  return true;
}

TRadioButton::TRadioButton(TComponent* owner) : TWinControl(owner) {
  SetTabStop(true);
  SetBounds(0, 0, 113, 17);
}

void TRadioButton::SetChecked(bool checked) {
  // Unchecking ends here, so the calls made on siblings below neither recurse further nor fire
  // OnClick.
  if (!Update(checked_, checked, prop::Checked) || !checked) return;
  if (Parent() != nullptr) {
    for (TControl* sibling : Parent()->Controls()) {
      if (auto* radio = dynamic_cast<TRadioButton*>(sibling); radio != nullptr && radio != this) {
        radio->SetChecked(false);
      }
    }
  }
  // Fired last, when the siblings are already unchecked.
  Click();
}

}  // namespace vcl
