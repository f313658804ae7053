#pragma once
// TControl: a component with a place on a form (parent, position, size,
// visibility, enabled state, font and colour); TWinControl: a control that can
// hold other controls and take the keyboard focus.
//
// Focus rules (the form keeps the focused control, see form.h):
//  - SetFocus on a control that cannot take the focus - hidden, disabled, on
//    a page that is not shown, or inside such a parent - does nothing, and the
//    focus stays where it was.
//  - On a form that is not shown yet, SetFocus names the control the form
//    will focus when it is shown.
//  - When the focused control, or a parent of it, is hidden or disabled, the
//    form has no focused control until something takes the focus again.

#include <functional>
#include <string>
#include <vector>

#include "platform/vcl/component.h"
#include "platform/vcl/types.h"

namespace vcl {

class TForm;
class TWinControl;

class TControl : public TComponent {
 public:
  explicit TControl(TComponent* owner) : TComponent(owner) {}
  ~TControl() override;
  std::string ClassName() const override { return "TControl"; }

  TWinControl* Parent() const { return parent_; }
  void SetParent(TWinControl* parent);

  int Left() const { return left_; }
  int Top() const { return top_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  void SetLeft(int left) { SetBounds(left, top_, width_, height_); }
  void SetTop(int top) { SetBounds(left_, top, width_, height_); }
  void SetWidth(int width) { SetBounds(left_, top_, width, height_); }
  void SetHeight(int height) { SetBounds(left_, top_, width_, height); }
  void SetBounds(int left, int top, int width, int height);

  bool Visible() const { return visible_; }
  virtual void SetVisible(bool visible);
  void Show() { SetVisible(true); }
  void Hide() { SetVisible(false); }
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  const std::string& Hint() const { return hint_; }
  void SetHint(std::string hint) { Update(hint_, std::move(hint), prop::Hint); }
  const TFont& Font() const { return font_; }
  void SetFont(const TFont& font) { Update(font_, font, prop::Font); }
  void SetFontColor(TColor color);
  TColor Color() const { return color_; }
  void SetColor(TColor color) { Update(color_, color, prop::Color); }

  // The form the control sits on (a form is its own); nullptr when not placed.
  TForm* ParentForm() const;
  // Visible together with its parents up to its form, and on the shown page
  // of any page control it sits in (the form's own visibility aside).
  bool VisibleInForm() const;
  // VisibleInForm on a form that is shown.
  bool Showing() const;
  // Enabled together with all its parents.
  bool EnabledInForm() const;

  std::function<void()> OnClick;
  std::function<void()> OnDblClick;
  // Fires OnClick, as program code clicks a control.
  virtual void Click();
  // Tells the form that the control can no longer hold the focus (it or a
  // parent was hidden or disabled, or its page is no longer shown).
  void LostReach();

  // What a user's click and double click do; vcl::input calls them once the
  // control is known to be reachable.
  virtual void UserClick() { Click(); }
  virtual void UserDblClick();

 protected:
  // The caption of the controls that have one; they publish these two.
  const std::string& Caption() const { return caption_; }
  void SetCaption(std::string caption) { Update(caption_, std::move(caption), prop::Caption); }
  // Sets the Visible flag alone; true when it changed.
  bool SetVisibleFlag(bool visible) { return Update(visible_, visible, prop::Visible); }

 private:
  friend class TWinControl;
  // Leaves the parent without telling the observers (also on destruction).
  void DetachFromParent();

  TWinControl* parent_ = nullptr;
  int left_ = 0;
  int top_ = 0;
  int width_ = 0;
  int height_ = 0;
  bool visible_ = true;
  bool enabled_ = true;
  std::string hint_;
  std::string caption_;
  TFont font_;
  TColor color_ = clBtnFace;
};

class TWinControl : public TControl {
 public:
  explicit TWinControl(TComponent* owner) : TControl(owner) {}
  ~TWinControl() override;
  std::string ClassName() const override { return "TWinControl"; }

  // The controls placed in this one, in the order they were placed.
  const std::vector<TControl*>& Controls() const { return controls_; }
  // The focusable children in tab order.
  const std::vector<TWinControl*>& TabList() const { return tabList_; }
  // Position among the parent's focusable children; setting it moves the
  // control there and renumbers the others. -1 without a parent.
  int TabOrder() const;
  void SetTabOrder(int order);
  bool TabStop() const { return tabStop_; }
  void SetTabStop(bool tabStop) { Update(tabStop_, tabStop, prop::TabStop); }

  // Showing and enabled: a user could put the focus here.
  bool CanFocus() const { return Showing() && EnabledInForm(); }
  // The focused control of its form.
  bool Focused() const;
  void SetFocus();

  // Whether a child is shown while this control is (a page control shows
  // only its active page).
  virtual bool ShowsChild(const TControl& /*child*/) const { return true; }

  std::function<void()> OnEnter;
  std::function<void()> OnExit;
  std::function<void(char32_t& key)> OnKeyPress;

 protected:
  // The default processing of a key that no handler swallowed; returns true
  // when the control used the key (typing into an edit, Enter on a button).
  virtual bool HandleKey(char32_t /*key*/) { return false; }
  // The control has just received the focus (before OnEnter).
  virtual void FocusReceived() {}
  // The focus is about to leave (before OnExit). An exception keeps the focus
  // here and is shown in the error box.
  virtual void FocusLeaving() {}
  virtual void ControlInserted(TControl& /*control*/) {}
  virtual void ControlRemoved(TControl& /*control*/) {}

 private:
  friend class TControl;
  friend class TForm;

  std::vector<TControl*> controls_;
  std::vector<TWinControl*> tabList_;
  bool tabStop_ = false;
};

// Places a control in its parent (TComponent::Create with a parent).
inline void PlaceIn(TControl& control, TWinControl& parent) { control.SetParent(&parent); }

}  // namespace vcl
