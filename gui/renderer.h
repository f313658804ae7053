#pragma once
// Renderer: shows the forms of the component layer on screen. It observes the
// component tree: a form gets its window the first time it is shown, built
// from its controls by view_factory.h; a control created or placed later on a
// shown form gets its view then; a property change reaches the one view it
// concerns; a freed control takes its view along.
//
// Only one renderer is current at a time (the one constructed last).

#include <QTimer>
#include <QWidget>
#include <memory>
#include <unordered_map>

#include "gui/control_view.h"
#include "gui/form_view.h"
#include "platform/vcl/observer.h"

namespace gui {

class Renderer : public vcl::ComponentObserver {
 public:
  Renderer();
  ~Renderer() override;
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  static Renderer* Current();

  // The window of a form that was shown (nullptr before).
  FormView* WindowOf(const vcl::TForm& form) const;
  // The view of a control (nullptr when it has none).
  ControlView* ViewOf(const vcl::TComponent& component) const;
  // The view a widget belongs to: its own, or that of the nearest widget
  // around it that has one (nullptr for widgets outside every form).
  ControlView* ViewAt(const QWidget* widget) const;
  // The window of the form a view lies on.
  FormView* WindowOf(const ControlView& view) const;

  // Brings the application's active form to the front and gives the keyboard
  // focus to its focused control, after anything that may have moved either.
  void FollowActiveForm();

  void ComponentCreated(vcl::TComponent& component) override;
  void ComponentDestroying(vcl::TComponent& component) override;
  void PropertyChanged(vcl::TComponent& component, std::string_view property) override;
  void FormShown(vcl::TForm& form) override;
  void FormHidden(vcl::TForm& form) override;

 private:
  FormView& BuildForm(vcl::TForm& form);
  void BuildControl(vcl::TControl& control, ControlView& parent);
  void BuildChildren(vcl::TWinControl& parent, ControlView& parentView);
  // Graphic controls lie under the windowed ones of the same parent.
  void Restack(const vcl::TWinControl& parent) const;
  void Remember(ControlView& view, QWidget* widget);
  // Drops the view of the control and the views of the controls in it.
  void Drop(const vcl::TControl& control);
  void Replace(vcl::TControl& control);
  // The MDI area an MDI child of the application goes into (nullptr when
  // no MDI frame shows).
  QMdiArea* AreaForChildren() const;
  // The hourglass shows at once; the ordinary cursor comes back once the
  // program is back at its event loop, so work of many requests to a server
  // (a save) shows one hourglass throughout, not one per request.
  void ShowCursor(vcl::TCursor cursor);
  void RestoreCursor();

  Renderer* previous_;
  std::unordered_map<const vcl::TComponent*, std::unique_ptr<ControlView>> views_;
  std::unordered_map<const QWidget*, ControlView*> byWidget_;
  bool cursorOverridden_ = false;
  QTimer cursorRestore_;
};

}  // namespace gui
