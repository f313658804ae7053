#pragma once
// InputRouter: turns what the user does in the windows of the forms into the
// component layer's input (vcl::input), the path the test driver takes. It
// watches every event of the application:
//  - A key with a character (Enter, Escape, Tab and Backspace included) goes
//    to the active form as a typed key: its OnKeyPress handlers may swallow
//    it, and the focused control then types it. The widget never edits
//    itself. Ctrl+V types the clipboard's text. Keys with Ctrl or Alt stay
//    with Qt (menu and button accelerators), and so do keys that a view
//    leaves to its widget (the digits of a date field).
//  - A committed input-method text is typed the same way.
//  - A mouse press in a window activates its form; a click on a label,
//    panel or picture is the user's click on it; a click into a field moves
//    the focus there, as far as the form lets it move.
// Events of widgets outside the forms (message boxes, pop-up lists) pass by.

#include <QObject>

class QKeyEvent;
class QWidget;

namespace gui {

class ControlView;
class FormView;
class Renderer;

class InputRouter : public QObject {
 public:
  explicit InputRouter(Renderer& renderer);
  ~InputRouter() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool KeyPressed(ControlView& view, FormView& window, QKeyEvent& event);
  bool TypeText(FormView& window, const QString& text);
  void MousePressed(FormView& window);
  void MouseReleased(ControlView& view, QWidget& widget, const QPointF& position);
  void DoubleClicked(ControlView& view);
  void FocusedByMouse(ControlView& view);

  Renderer& renderer_;
  bool releaseEndsDoubleClick_ = false;
};

}  // namespace gui
