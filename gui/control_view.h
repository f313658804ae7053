#pragma once
// ControlView: the widget that shows one control of a form, kept in step with
// it. The renderer makes one view per control (view_factory.h), tells it each
// property that changed, and hands it the user's input; the view passes that
// input on through vcl::input, the path the test driver takes, and so never
// changes the control itself.
//
// A view reads every property from the control; what the widget shows is never
// taken as the control's state. After a user's action the view reads its
// value again, so that an action the control refused leaves no trace.

#include <QObject>
#include <QPointer>
#include <QWidget>
#include <memory>
#include <string_view>

#include "platform/vcl/control.h"

class QKeyEvent;

namespace gui {

// Whether a notification of `changed` concerns `property`; an empty
// `changed` stands for every property (a view reading its whole control).
bool Concerns(std::string_view changed, std::string_view property);

class ControlView {
 public:
  ControlView(vcl::TControl& control, QWidget* widget);
  virtual ~ControlView();
  ControlView(const ControlView&) = delete;
  ControlView& operator=(const ControlView&) = delete;

  vcl::TControl& Control() const { return control_; }
  QWidget* Widget() const { return widget_; }
  // The widget that holds the views of the control's children.
  virtual QWidget* ChildArea() const { return widget_; }
  // Places a child's widget (page controls stack their pages instead).
  virtual void AdoptChild(ControlView& child);
  virtual void ChildLeaving(ControlView& /*child*/) {}

  // Reads the property into the widget; an empty name reads every property.
  virtual void Sync(std::string_view property);
  void SyncAll() { Sync({}); }

  // Keys that the widget handles itself instead of the control's key path
  // (the digits of a date field). Characters, Enter, Escape, Tab and
  // Backspace otherwise go to the control.
  virtual bool LeavesKeyToWidget(const QKeyEvent& /*event*/) const { return false; }
  // A key without a character (arrows, Page Down ...); true when used.
  virtual bool HandleMovementKey(const QKeyEvent& /*event*/) { return false; }
  // A click on the widget is a user's click on the control (labels, panels,
  // pictures); widgets with click signals of their own say false.
  virtual bool ForwardsMouseClicks() const { return false; }
  // Hands a value the user entered in the widget itself (a date typed into a
  // date field) to the control, before a key or a focus change goes there.
  virtual void CommitPendingInput() {}

 protected:
  // Runs a user's action (a vcl::input call) and brings the screen in step
  // with its outcome. The action may free this view: after it, only a view
  // still alive reads its value again.
  template <class Action>
  void UserAction(Action action) {
    const std::weak_ptr<bool> alive = alive_;
    action();
    AfterUserAction();
    if (!alive.expired()) ReadValueAgain();
  }
  // The receiver of the view's signal connections and timers: they end
  // with the view, even while its widget waits to be deleted.
  QObject* Context() { return &context_; }
  // What a user's action may have changed in the widget itself.
  virtual void ReadValueAgain() {}
  virtual void ApplyBounds();
  // The height the widget needs to show one line of its text whole, the
  // marks above and below the letters included; a widget designed lower is
  // made that high. 0: the widget's text takes care of itself.
  virtual int FullTextHeight() const { return 0; }
  virtual void ApplyVisible();
  virtual void ApplyFocusPolicy();
  // The control's colour as the widget's background: by default only a
  // colour other than the button face (the form's own) fills the widget.
  virtual void ApplyColor();
  virtual void ApplyFont();

 private:
  static void AfterUserAction();

  vcl::TControl& control_;
  QPointer<QWidget> widget_;
  QObject context_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// Sets one colour role of a widget's palette for the enabled widget; a
// disabled one keeps the desktop's disabled look. The window background
// (a panel's colour) stays the same either way.
void SetPaletteColor(QWidget& widget, int role, const QColor& color);
// The font's full line height: its ascent and descent.
int FullLineHeight(const QWidget& widget);

}  // namespace gui
