/*
 * Maintains the tree of parents and children, and answers what depends on the chain of parents:
 * the form, visibility, enabled state and focus. Each parent holds its children in controls_ and
 * the windowed ones also in tabList_, whose order is the tab order. A control that is detached,
 * hidden or disabled reports to its form through LostReach.
 */
#include "platform/vcl/control.h"

#include <algorithm>

#include "platform/vcl/events.h"
#include "platform/vcl/form.h"

namespace vcl {

TControl::~TControl() { DetachFromParent(); }

void TControl::DetachFromParent() {
  if (parent_ == nullptr) return;
  // Must come while parent_ is still set, since the form is found by walking up the parents.
  LostReach();
  TWinControl* old = parent_;
  std::erase(old->controls_, this);
  if (auto* self = dynamic_cast<TWinControl*>(this)) std::erase(old->tabList_, self);
  parent_ = nullptr;
  old->ControlRemoved(*this);
}

void TControl::SetParent(TWinControl* parent) {
  if (parent == parent_) return;
  DetachFromParent();
  parent_ = parent;
  if (parent_ != nullptr) {
    parent_->controls_.push_back(this);
    if (auto* self = dynamic_cast<TWinControl*>(this)) parent_->tabList_.push_back(self);
    // The hook runs after the lists and parent_ are updated, so it sees the control in place.
    parent_->ControlInserted(*this);
  }
  Changed(prop::Parent);
}

void TControl::SetBounds(int left, int top, int width, int height) {
  // The four values change as one, so observers hear of a move and resize once.
  if (left == left_ && top == top_ && width == width_ && height == height_) return;
  left_ = left;
  top_ = top;
  width_ = width;
  height_ = height;
  Changed(prop::Bounds);
}

void TControl::SetVisible(bool visible) {
  if (SetVisibleFlag(visible) && !visible) LostReach();
}

void TControl::SetEnabled(bool enabled) {
  if (!Update(enabled_, enabled, prop::Enabled)) return;
  if (!enabled) LostReach();
}

void TControl::SetFontColor(TColor color) {
  TFont font = font_;
  font.color = color;
  SetFont(font);
}

// The walk starts at the control itself, so a form returns itself.
TForm* TControl::ParentForm() const {
  for (const TControl* control = this; control != nullptr; control = control->Parent()) {
    if (auto* form = dynamic_cast<const TForm*>(control)) return const_cast<TForm*>(form);
  }
  return nullptr;
}

// Stops at the form without asking whether the form is visible; Showing adds that. A control on a
// page that is not active fails at ShowsChild even if its own Visible is true.
bool TControl::VisibleInForm() const {
  for (const TControl* control = this; control != nullptr; control = control->Parent()) {
    if (dynamic_cast<const TForm*>(control) != nullptr) return true;
    if (!control->Visible()) return false;
    if (control->Parent() != nullptr && !control->Parent()->ShowsChild(*control)) return false;
  }
  return true;
}

bool TControl::Showing() const {
  const TForm* form = ParentForm();
  return form != nullptr && form->Visible() && VisibleInForm();
}

// Unlike VisibleInForm, this counts the form's own flag too.
bool TControl::EnabledInForm() const {
  for (const TControl* control = this; control != nullptr; control = control->Parent()) {
    if (!control->Enabled()) return false;
  }
  return true;
}

void TControl::Click() { Fire(OnClick); }

void TControl::UserDblClick() { Fire(OnDblClick); }

void TControl::LostReach() {
  // A form does not report itself when it is hidden or disabled.
  if (TForm* form = ParentForm(); form != nullptr && form != this) form->ControlLostReach(*this);
}

TWinControl::~TWinControl() {
  // Works on a copy, because each detach erases the child from controls_. The children are only
  // detached; freeing them is their owner's task.
  for (TControl* child : std::vector<TControl*>(controls_)) child->DetachFromParent();
  // TControl's destructor no longer sees this object as a TWinControl.
  if (Parent() != nullptr) std::erase(Parent()->tabList_, this);
}

int TWinControl::TabOrder() const {
  if (Parent() == nullptr) return -1;
  const auto& list = Parent()->tabList_;
  return static_cast<int>(std::find(list.begin(), list.end(), this) - list.begin());
}

void TWinControl::SetTabOrder(int order) {
  if (Parent() == nullptr) return;
  auto& list = Parent()->tabList_;
  std::erase(list, this);
  // The control is already out of the list, so the list's size is the last valid position: in A,
  // B, C, giving A order 2 or 9 yields B, C, A.
  const auto position = static_cast<std::size_t>(std::clamp(order, 0, static_cast<int>(list.size())));
  list.insert(list.begin() + static_cast<std::ptrdiff_t>(position), this);
  // Moving one control can shift the others, so all in the list are announced.
  for (TWinControl* sibling : list) sibling->Changed(prop::TabOrder);
}

bool TWinControl::Focused() const {
  const TForm* form = ParentForm();
  return form != nullptr && form->ActiveControl() == this;
}

// Without a form this does nothing; otherwise the form handles the request.
void TWinControl::SetFocus() {
  if (TForm* form = ParentForm(); form != nullptr) form->RequestFocus(*this);
}

}  // namespace vcl
