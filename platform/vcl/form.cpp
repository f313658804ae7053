/*
 * Runs a window's showing, closing, modal wait and keyboard focus. Show makes the form visible and
 * hands it to the application, which calls back Activated to place the focus. Close asks
 * CloseQuery and OnClose at once, but on a modal form it only sets a result, and ModalFinished
 * asks them from inside the loop. Focus changes go through MoveFocus, which copes with handlers
 * that move the focus themselves.
 */
#include "platform/vcl/form.h"

#include <algorithm>

#include "platform/vcl/application.h"
#include "platform/vcl/buttons.h"
#include "platform/vcl/errors.h"
#include "platform/vcl/events.h"

namespace vcl {
namespace {

// The focusable controls of a container in tab order, depth first, skipping
// hidden and disabled branches.
void CollectTabOrder(const TWinControl& container, std::vector<TWinControl*>& order) {
  for (TWinControl* control : container.TabList()) {
    if (!control->Visible() || !control->Enabled() || !container.ShowsChild(*control)) continue;
    // A container without a tab stop is still searched, so its children stay reachable.
    if (control->TabStop()) order.push_back(control);
    CollectTabOrder(*control, order);
  }
}

// Depth first; a matching button that cannot take the focus is passed over for a later match.
TButton* FindDialogButton(const TWinControl& container, bool isDefault) {
  for (TControl* control : container.Controls()) {
    if (auto* button = dynamic_cast<TButton*>(control)) {
      if ((isDefault ? button->Default() : button->Cancel()) && button->CanFocus()) return button;
    }
    if (auto* inner = dynamic_cast<TWinControl*>(control)) {
      if (TButton* found = FindDialogButton(*inner, isDefault)) return found;
    }
  }
  return nullptr;
}

TApplication& CurrentApplication() {
  if (Application == nullptr) throw EInvalidOperation("A form needs an application object");
  return *Application;
}

}  // namespace

TForm::TForm(TComponent* owner) : TWinControl(owner), app_(CurrentApplication()) {
  SetVisibleFlag(false);
  app_.FormConstructed(*this);
}

TForm::~TForm() {
  // Set before the components go, so that ControlLostReach clears the focus without announcing it.
  destroying_ = true;
  DestroyComponents();
  app_.FormDestroyed(*this);
}

void TForm::DoCreate() {
  FireGuarded(OnCreate);
  if (formStyle_ == fsMDIChild) Show();
}

void TForm::SetActiveControl(TWinControl* control) {
  EventScope scope;
  if (control != nullptr) {
    RequestFocus(*control);
  } else {
    MoveFocus(nullptr);
  }
}

void TForm::SetVisible(bool visible) {
  if (visible) {
    Show();
  } else {
    Hide();
  }
}

void TForm::Show() {
  EventScope scope;
  if (Visible()) {
    app_.ActivateForm(*this);
    return;
  }
  SetVisibleFlag(true);
  // Each showing places the focus anew. An OnShow handler that moves it sets this back to true in
  // MoveFocus, and Activated then leaves it alone.
  focusSettled_ = false;
  FireGuarded(OnShow);
  notify::FormShown(*this);
  // OnShow may have hidden the form again.
  if (Visible()) app_.ActivateForm(*this);
}

void TForm::Hide() {
  EventScope scope;
  HideForm(false);
}

void TForm::HideForm(bool modalReturn) {
  if (!Visible()) return;
  SetVisibleFlag(false);
  FireGuarded(OnHide);
  notify::FormHidden(*this);
  app_.FormHidden(*this, modalReturn);
}

void TForm::Activated(bool fireOnActivate) {
  if (fireOnActivate) FireGuarded(OnActivate);
  // Tested after OnActivate, whose handler may have moved the focus, hidden the form or activated
  // another one.
  if (focusSettled_ || !Visible() || !Active()) return;
  focusSettled_ = true;
  if (activeControl_ != nullptr && activeControl_->CanFocus()) {
    activeControl_->FocusReceived();
    FireGuarded(activeControl_->OnEnter);
  } else {
    // Cleared first, so that MoveFocus does not run the leaving steps and OnExit for a control
    // that cannot hold the focus.
    activeControl_ = nullptr;
    SelectNext(nullptr, true);
  }
}

TModalResult TForm::ShowModal() {
  EventScope scope;
  if (Visible()) throw EInvalidOperation("Cannot make a visible window modal");
  if (formStyle_ == fsMDIChild) throw EInvalidOperation("Cannot make an MDI child window modal");
  return RunModal();
}

TModalResult TForm::RunModal() {
  modal_ = true;
  SetModalResult(mrNone);
  app_.modalForms_.push_back(this);
  bool entered = false;
  // Shared by the normal and the failing exit. `entered` stays false when Show throws, so
  // ModalLeft is not sent without a modal entry; HideForm does nothing if a handler already hid
  // the form.
  auto leave = [&] {
    if (entered) notify::ModalLeft(*this);
    std::erase(app_.modalForms_, this);
    HideForm(true);
    modal_ = false;
  };
  try {
    Show();
    entered = true;
    notify::ModalEntered(*this);
    const ModalWaitActions actions;
    app_.Loop().RunModal(*this, [this] { return ModalFinished(); });
  } catch (...) {
    if (modalResult_ == mrNone) SetModalResult(mrCancel);
    leave();
    throw;
  }
  leave();
  return modalResult_;
}

bool TForm::ModalFinished() {
  if (app_.Terminated()) {
    SetModalResult(mrCancel);
    return true;
  }
  // A form hidden by a handler ends its modal wait without OnCloseQuery or OnClose.
  if (!Visible()) {
    if (modalResult_ == mrNone) SetModalResult(mrCancel);
    return true;
  }
  if (modalResult_ == mrNone) return false;
  try {
    // caNone stands for a refusal by either handler. For example, Close sets mrCancel, CloseQuery
    // returns false, the action stays caNone, the result goes back to mrNone and the loop
    // continues.
    TCloseAction action = caNone;
    if (CloseQuery()) {
      action = caHide;
      Fire(OnClose, action);
    }
    if (action == caNone) {
      SetModalResult(mrNone);
    } else if (action == caFree) {
      Release();
    }
  } catch (const EDriverError&) {
    // Raised when the loop itself cannot go on, as with no scripted input, so it has to end the
    // wait; other errors are shown and leave the form open.
    throw;
  } catch (const std::exception& error) {
    SetModalResult(mrNone);
    ShowException(error);
  }
  return modalResult_ != mrNone;
}

void TForm::Close() {
  EventScope scope;
  if (modal_) {
    SetModalResult(mrCancel);
    return;
  }
  if (!CloseQuery()) return;
  TCloseAction action = caHide;
  if (formStyle_ == fsMDIChild) action = borderIcons_.minimize ? caMinimize : caNone;
  Fire(OnClose, action);
  if (action == caNone) return;
  // Any action but caNone ends the program here, even caMinimize chosen by a handler.
  if (this == app_.MainForm()) {
    app_.Terminate();
    return;
  }
  switch (action) {
    case caHide:
      Hide();
      break;
    case caMinimize:
      SetWindowState(wsMinimized);
      break;
    case caFree:
      Hide();
      Release();
      break;
    case caNone:
      break;
  }
}

bool TForm::CloseQuery() {
  bool canClose = true;
  Fire(OnCloseQuery, canClose);
  return canClose;
}

void TForm::Release() { app_.ReleaseForm(*this); }

bool TForm::Active() const { return app_.ActiveForm() == this; }

void TForm::SelectNext(TWinControl* current, bool forward) {
  EventScope scope;
  std::vector<TWinControl*> order;
  CollectTabOrder(*this, order);
  if (order.empty()) return;
  const auto it = std::find(order.begin(), order.end(), current);
  TWinControl* target = nullptr;
  if (it == order.end()) {
    target = forward ? order.front() : order.back();
  } else {
    const auto count = order.size();
    const auto index = static_cast<std::size_t>(it - order.begin());
    // Adding count - 1 steps back without going below zero in unsigned arithmetic. With three
    // controls, back from index 0 gives (0 + 2) % 3 = 2, and forward from index 2 gives 3 % 3 = 0.
    target = order[(index + (forward ? 1 : count - 1)) % count];
  }
  MoveFocus(target);
}

void TForm::KeyPress(char32_t key) {
  EventScope scope;
  TWinControl* target = activeControl_;
  if (key == kKeyTab) {
    SelectNext(target, true);
    return;
  }
  // Without a focused control the form's handler gets the key even when KeyPreview is off.
  if (keyPreview_ || target == nullptr) {
    Fire(OnKeyPress, key);
    if (key == 0) return;
  }
  if (target != nullptr) {
    Fire(target->OnKeyPress, key);
    if (key == 0 || target->HandleKey(key)) return;
  }
  if (key == kKeyEnter || key == kKeyEscape) {
    if (TButton* button = DialogButton(key == kKeyEnter)) button->Click();
  }
}

void TForm::RequestFocus(TWinControl& control) {
  if (control.ParentForm() != this || !control.VisibleInForm() || !control.EnabledInForm()) return;
  MoveFocus(&control);
}

void TForm::MoveFocus(TWinControl* target) {
  // Counted before the early return below, so that an OnExit handler can keep the focus by asking
  // for the control being left: that nested call changes nothing else, but the outer move sees a
  // newer request and stops.
  const unsigned request = ++focusRequests_;
  TWinControl* previous = activeControl_;
  if (previous == target) return;
  if (!Visible()) {
    // While hidden the choice is only remembered; Activated sends the focus events once the form
    // is shown.
    activeControl_ = target;
    Changed(prop::ActiveControl);
    return;
  }
  focusSettled_ = true;
  if (previous != nullptr) {
    try {
      previous->FocusLeaving();
    } catch (const EDriverError&) {
      throw;
    } catch (const std::exception& error) {
      ShowException(error);
      // The control being left refused, so it keeps the focus.
      return;
    }
    FireGuarded(previous->OnExit);
    if (request != focusRequests_) return;  // the handler placed the focus itself
    // OnExit may have hidden or disabled the target.
    if (target != nullptr && !target->CanFocus()) return;
  }
  activeControl_ = target;
  Changed(prop::ActiveControl);
  if (target != nullptr) {
    target->FocusReceived();
    FireGuarded(target->OnEnter);
  }
}

void TForm::ControlLostReach(TControl& control) {
  // Climbs from the focused control, so losing a panel also clears the focus of a control nested
  // inside it. No OnExit is fired.
  for (const TControl* c = activeControl_; c != nullptr; c = c->Parent()) {
    if (c == &control) {
      activeControl_ = nullptr;
      if (!destroying_) Changed(prop::ActiveControl);
      return;
    }
  }
}

TButton* TForm::DialogButton(bool isDefault) const { return FindDialogButton(*this, isDefault); }

}  // namespace vcl
