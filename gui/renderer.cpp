/*
 * Keeps a tree of Qt views in step with the component tree. As an observer it hears of components
 * created, changed, shown, hidden and destroyed, and builds, syncs or drops the matching views.
 * views_ owns the views by component; byWidget_ points into it to find a view from a Qt widget. A
 * form gets its window when it is first shown, and its controls are built with it. Focus and the
 * wait cursor follow the application's state too.
 */
#include "gui/renderer.h"

#include <QApplication>
#include <QCursor>

#include "gui/view_factory.h"
#include "platform/vcl/application.h"
#include "platform/vcl/menus.h"

namespace gui {
namespace {

Renderer* current = nullptr;

bool IsGraphic(const vcl::TControl& control) { return dynamic_cast<const vcl::TWinControl*>(&control) == nullptr; }

}  // namespace

// Renderers nest: the newest is current and its destructor brings back the one before, so they
// must go in reverse order of creation.
Renderer::Renderer() : previous_(current) {
  current = this;
  cursorRestore_.setSingleShot(true);
  // An interval of 0 fires once control is back in the event loop.
  cursorRestore_.setInterval(0);
  QObject::connect(&cursorRestore_, &QTimer::timeout, [this] { RestoreCursor(); });
  vcl::AddObserver(*this);
}

Renderer::~Renderer() {
  // Notifications stop before the views go. The cursor is restored directly because the timer can
  // no longer do it, and byWidget_ is cleared first since it points at the views.
  vcl::RemoveObserver(*this);
  cursorRestore_.stop();
  RestoreCursor();
  byWidget_.clear();
  views_.clear();
  current = previous_;
}

Renderer* Renderer::Current() { return current; }

FormView* Renderer::WindowOf(const vcl::TForm& form) const {
  // The cast relies on the entry of a form being a FormView, as BuildForm stores it.
  return static_cast<FormView*>(ViewOf(form));
}

ControlView* Renderer::ViewOf(const vcl::TComponent& component) const {
  const auto it = views_.find(&component);
  return it != views_.end() ? it->second.get() : nullptr;
}

ControlView* Renderer::ViewAt(const QWidget* widget) const {
  // Climbs the parents, so a widget inside a composite view still leads to that view.
  for (; widget != nullptr; widget = widget->parentWidget()) {
    const auto it = byWidget_.find(widget);
    if (it != byWidget_.end()) return it->second;
  }
  return nullptr;
}

FormView* Renderer::WindowOf(const ControlView& view) const {
  const vcl::TForm* form = view.Control().ParentForm();
  return form != nullptr ? WindowOf(*form) : nullptr;
}

void Renderer::FollowActiveForm() {
  const vcl::TForm* form = vcl::Application != nullptr ? vcl::Application->ActiveForm() : nullptr;
  FormView* window = form != nullptr ? WindowOf(*form) : nullptr;
  // A form without a window on screen is left alone, so focus stays where it is.
  if (window == nullptr || window->Frame() == nullptr || !window->Frame()->isVisible()) return;
  if (!window->IsActiveWindow()) window->Activate();
  const vcl::TWinControl* focused = form->ActiveControl();
  const ControlView* focusedView = focused != nullptr ? ViewOf(*focused) : nullptr;
  // Without a focused control that has a view, the form's own widget takes the focus.
  QWidget* target = focusedView != nullptr ? focusedView->Widget() : window->Widget();
  if (target == nullptr) return;
  // The windows move the focus themselves (Enter walks along the fields, a
  // handler focuses a button); the desktop's style shows the focus only
  // after a focus change by keyboard, so every move counts as one and the
  // clerk sees where Enter acts.
  target->window()->setAttribute(Qt::WA_KeyboardFocusChange);
  if (!target->hasFocus()) target->setFocus(Qt::OtherFocusReason);
}

void Renderer::ComponentCreated(vcl::TComponent& component) {
  auto* control = dynamic_cast<vcl::TControl*>(&component);
  // Forms wait for FormShown, and a control without a parent waits for its Parent to change. If
  // the parent has no view yet, BuildChildren picks the control up when the parent is built.
  if (control == nullptr || dynamic_cast<vcl::TForm*>(control) != nullptr || control->Parent() == nullptr) return;
  if (ControlView* parent = ViewOf(*control->Parent())) {
    BuildControl(*control, *parent);
    Restack(*control->Parent());
  }
}

void Renderer::ComponentDestroying(vcl::TComponent& component) {
  if (auto* control = dynamic_cast<vcl::TControl*>(&component)) Drop(*control);
}

void Renderer::PropertyChanged(vcl::TComponent& component, std::string_view property) {
  if (&component == vcl::Application) {
    if (property == vcl::prop::Cursor) ShowCursor(vcl::Application->Cursor());
    return;
  }
  if (auto* item = dynamic_cast<vcl::TMenuItem*>(&component)) {
    const vcl::TForm* form = item->Form();
    const FormView* window = form != nullptr ? WindowOf(*form) : nullptr;
    if (window != nullptr && window->MenuBar() != nullptr) window->MenuBar()->Sync(*item, property);
    return;
  }
  auto* control = dynamic_cast<vcl::TControl*>(&component);
  if (control == nullptr) return;
  if (property == vcl::prop::Parent) {
    // A new parent means a new place in the widget tree, so the view is made again rather than
    // synced.
    Replace(*control);
    return;
  }
  ControlView* view = ViewOf(*control);
  if (view == nullptr) return;
  view->Sync(property);
  // A focus change in a form that is not active must not pull the focus over; FollowActiveForm
  // reads ActiveControl once that form is active.
  if (property == vcl::prop::ActiveControl && static_cast<vcl::TForm*>(control)->Active()) FollowActiveForm();
}

void Renderer::FormShown(vcl::TForm& form) {
  FormView* window = WindowOf(form);
  if (window == nullptr) window = &BuildForm(form);
  window->ShowWindow();
  FollowActiveForm();
}

void Renderer::FormHidden(vcl::TForm& form) {
  if (FormView* window = WindowOf(form)) window->HideWindow();
  // Hiding may have made another form the active one, which now takes the focus.
  FollowActiveForm();
}

FormView& Renderer::BuildForm(vcl::TForm& form) {
  QMdiArea* area = form.FormStyle() == vcl::fsMDIChild ? AreaForChildren() : nullptr;
  auto owned = std::make_unique<FormView>(form, area);
  FormView& window = *owned;
  views_[&form] = std::move(owned);
  Remember(window, window.Widget());
  // Both widgets lead to the same view, so a lookup from the frame finds it as well.
  Remember(window, window.Frame());
  window.SyncAll();
  BuildChildren(form, window);
  return window;
}

void Renderer::BuildControl(vcl::TControl& control, ControlView& parent) {
  std::unique_ptr<ControlView> owned = MakeView(control);
  ControlView& view = *owned;
  views_[&control] = std::move(owned);
  Remember(view, view.Widget());
  // The view joins its parent before its own children are built, so they are adopted into a widget
  // that already has its place.
  parent.AdoptChild(view);
  if (auto* container = dynamic_cast<vcl::TWinControl*>(&control)) BuildChildren(*container, view);
}

void Renderer::BuildChildren(vcl::TWinControl& parent, ControlView& parentView) {
  for (vcl::TControl* child : parent.Controls()) {
    if (ViewOf(*child) == nullptr) BuildControl(*child, parentView);
  }
  Restack(parent);
}

void Renderer::Restack(const vcl::TWinControl& parent) const {
  // raise puts a widget on top of its siblings, so raising the graphic controls first leaves the
  // windowed ones above them. Controls button, label, edit end up, from bottom to top, as label,
  // button, edit.
  for (bool graphic : {true, false}) {
    for (const vcl::TControl* child : parent.Controls()) {
      const ControlView* view = ViewOf(*child);
      if (view != nullptr && view->Widget() != nullptr && IsGraphic(*child) == graphic) view->Widget()->raise();
    }
  }
}

void Renderer::Remember(ControlView& view, QWidget* widget) {
  if (widget != nullptr) byWidget_[widget] = &view;
}

void Renderer::Drop(const vcl::TControl& control) {
  const auto it = views_.find(&control);
  if (it == views_.end()) return;
  if (const auto* container = dynamic_cast<const vcl::TWinControl*>(&control)) {
    // Children go first, while the view that contains them still exists.
    for (const vcl::TControl* child : container->Controls()) Drop(*child);
  }
  ControlView& view = *it->second;
  if (control.Parent() != nullptr) {
    if (ControlView* parent = ViewOf(*control.Parent())) parent->ChildLeaving(view);
  }
  // Searched by view, since a form's view is entered under two widgets. This must come before the
  // view is destroyed, or byWidget_ would keep dangling pointers.
  std::erase_if(byWidget_, [&view](const auto& entry) { return entry.second == &view; });
  views_.erase(&control);
}

void Renderer::Replace(vcl::TControl& control) {
  Drop(control);
  // A control taken off its parent stays without a view until it gets a parent again.
  if (control.Parent() == nullptr) return;
  if (ControlView* parent = ViewOf(*control.Parent())) {
    BuildControl(control, *parent);
    Restack(*control.Parent());
  }
}

QMdiArea* Renderer::AreaForChildren() const {
  const vcl::TForm* main = vcl::Application != nullptr ? vcl::Application->MainForm() : nullptr;
  const FormView* frame = main != nullptr ? WindowOf(*main) : nullptr;
  return frame != nullptr ? frame->MdiArea() : nullptr;
}

void Renderer::ShowCursor(vcl::TCursor cursor) {
  if (cursor != vcl::crHourGlass) {
    // The restore waits for the event loop: if code sets the hourglass, the default and the
    // hourglass again in one go, the timer is stopped below and the cursor does not flicker.
    if (cursorOverridden_) cursorRestore_.start();
    return;
  }
  cursorRestore_.stop();
  // Qt stacks override cursors, so a second one would need a second restore; the flag keeps it to
  // one.
  if (cursorOverridden_) return;
  cursorOverridden_ = true;
  // Qt sends the change to the display at once, so the hourglass shows
  // while this thread waits on a server without handling events.
  QApplication::setOverrideCursor(Qt::WaitCursor);
}

void Renderer::RestoreCursor() {
  // Both the timer and the destructor come here; the flag keeps a call without an override from
  // popping one set elsewhere.
  if (!cursorOverridden_) return;
  cursorOverridden_ = false;
  QApplication::restoreOverrideCursor();
}

}  // namespace gui
