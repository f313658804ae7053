#pragma once
// FormView: the window of a form. The form's controls lie on its client area,
// which has the form's client size. A normal form is a top-level window (with
// its menu bar); an MDI frame holds an MDI area behind its controls; an MDI
// child is a sub-window of its frame's MDI area (or a top-level window while
// no frame shows).
//
// The window's close box is the user's close (vcl::input::CloseForm): the form
// decides, and the window follows what it decided.

#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <functional>
#include <memory>

#include "gui/control_view.h"
#include "gui/menu_bar_view.h"
#include "platform/vcl/form.h"

namespace gui {

// The client area: its size hint is the form's client size.
class FormClient : public QWidget {
 public:
  void SetClientSize(QSize size);
  QSize sizeHint() const override { return size_; }
  // The MDI area that fills the client area of an MDI frame.
  void SetMdiArea(QMdiArea* area) { area_ = area; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  QSize size_;
  QMdiArea* area_ = nullptr;
};

// The top-level window of a form; its close box asks the form.
class TopLevelFrame : public QMainWindow {
 public:
  std::function<void()> onCloseRequest;

 protected:
  void closeEvent(QCloseEvent* event) override;
};

// The sub-window of an MDI child; its close box asks the form.
class ChildFrame : public QMdiSubWindow {
 public:
  std::function<void()> onCloseRequest;

 protected:
  void closeEvent(QCloseEvent* event) override;
};

class FormView : public ControlView {
 public:
  // `mdiArea`: the area an MDI child lies in, nullptr for a top-level window.
  FormView(vcl::TForm& form, QMdiArea* mdiArea);
  ~FormView() override;

  vcl::TForm& Form() const { return form_; }
  // The top-level window, or the sub-window of an MDI child.
  QWidget* Frame() const;
  // The MDI area of an MDI frame (nullptr for other forms).
  QMdiArea* MdiArea() const { return mdiArea_; }
  MenuBarView* MenuBar() const { return menuBar_.get(); }

  void Sync(std::string_view property) override;
  bool ForwardsMouseClicks() const override { return true; }
  void ShowWindow();
  void HideWindow();
  // Brings the window to the front and gives it the keyboard.
  void Activate();
  bool IsActiveWindow() const;

 protected:
  void ApplyBounds() override;
  void ApplyVisible() override {}
  void ApplyColor() override;
  // The client area takes the keys while no control has the focus.
  void ApplyFocusPolicy() override;

 private:
  void ApplyWindowState();
  void ApplyBorder();
  void PlaceWindow();
  void ShowMenu();

  vcl::TForm& form_;
  FormClient* client_;
  QMdiArea* mdiArea_ = nullptr;  // of an MDI frame
  // Either window may go with the frame that holds it.
  QPointer<QMdiArea> parentArea_;  // of an MDI child
  QPointer<TopLevelFrame> topLevel_;
  QPointer<ChildFrame> child_;
  std::unique_ptr<MenuBarView> menuBar_;
  bool placed_ = false;  // the window got its first position
};

}  // namespace gui
