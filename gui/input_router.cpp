/*
 * Filters the events of the whole application and replays those meant for a form's window as
 * component-layer input. eventFilter finds the view and window of the widget, then passes the
 * event to one handler. Keys and committed text that were handled are kept from the widget by
 * returning true; mouse and focus events always go on to Qt as well. Handlers that hand over input
 * end with Settle, because the form's own code may have changed which form is active.
 */
#include "gui/input_router.h"

#include <QApplication>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>
#include <utility>

#include "gui/form_view.h"
#include "gui/qt_text.h"
#include "gui/renderer.h"
#include "platform/vcl/application.h"
#include "platform/vcl/clipboard.h"
#include "platform/vcl/events.h"
#include "platform/vcl/input.h"

namespace gui {
namespace {

// The character a key types on the form, or 0 for a key that types none.
char32_t FormKeyOf(const QKeyEvent& event) {
  switch (event.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return vcl::kKeyEnter;
    case Qt::Key_Escape:
      return vcl::kKeyEscape;
    case Qt::Key_Tab:
      return vcl::kKeyTab;
    case Qt::Key_Backspace:
      return vcl::kKeyBackspace;
    default:
      return 0;
  }
}

// A printable text, without control characters.
bool Printable(const QString& text) {
  // One control character refuses the whole text. Characters stored as surrogate pairs pass, as
  // both halves lie far above 0x20.
  if (text.isEmpty()) return false;
  for (QChar character : text) {
    if (character.unicode() < 0x20 || character.unicode() == 0x7F) return false;
  }
  return true;
}

// Ctrl or Alt alone; both together are AltGr, which types characters.
bool CommandModifiers(Qt::KeyboardModifiers modifiers) {
  const bool control = modifiers.testFlag(Qt::ControlModifier);
  const bool alt = modifiers.testFlag(Qt::AltModifier);
  return control != alt;
}

// Asks for the current renderer anew, since there may be none once the input has run.
void Settle() {
  if (Renderer* renderer = Renderer::Current()) renderer->FollowActiveForm();
}

}  // namespace

InputRouter::InputRouter(Renderer& renderer) : renderer_(renderer) { qApp->installEventFilter(this); }

InputRouter::~InputRouter() { qApp->removeEventFilter(this); }

bool InputRouter::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::InputMethod:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::FocusIn:
      break;
    default:
      return false;
  }
  auto* widget = qobject_cast<QWidget*>(watched);
  // Qt also sends events to objects that are not widgets, such as QWindow; those pass by.
  if (widget == nullptr || vcl::Application == nullptr) return false;
  ControlView* view = renderer_.ViewAt(widget);
  FormView* window = view != nullptr ? renderer_.WindowOf(*view) : nullptr;
  // A pop-up list can belong to a form's view and still be a window of its own, so the two
  // top-level windows are compared.
  if (window == nullptr || window->Frame() == nullptr || widget->window() != window->Frame()->window()) {
    return false;
  }
  switch (event->type()) {
    case QEvent::KeyPress:
      return KeyPressed(*view, *window, static_cast<QKeyEvent&>(*event));
    case QEvent::InputMethod: {
      const QString text = static_cast<QInputMethodEvent*>(event)->commitString();
      // While text is still being composed the commit string is empty, so the event stays with the
      // widget.
      return Printable(text) && TypeText(*window, text);
    }
    case QEvent::MouseButtonPress:
      MousePressed(*window);
      return false;
    case QEvent::MouseButtonRelease: {
      auto& mouse = static_cast<QMouseEvent&>(*event);
      if (mouse.button() == Qt::LeftButton) MouseReleased(*view, *widget, mouse.position());
      return false;
    }
    case QEvent::MouseButtonDblClick:
      if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) DoubleClicked(*view);
      return false;
    case QEvent::FocusIn:
      // Only focus gained by the mouse counts as input; focus set by the program or by keys is not
      // sent back to the form.
      if (static_cast<QFocusEvent*>(event)->reason() == Qt::MouseFocusReason) FocusedByMouse(*view);
      return false;
    default:
      return false;
  }
}

bool InputRouter::KeyPressed(ControlView& view, FormView& window, QKeyEvent& event) {
  // Tested before the modifiers, because Ctrl+V holds Ctrl alone and would otherwise be left to
  // Qt.
  if (event.matches(QKeySequence::Paste)) {
    return TypeText(window, ToQString(vcl::Clipboard().AsText()));
  }
  if (CommandModifiers(event.modifiers())) return false;
  const char32_t formKey = FormKeyOf(event);
  // Backtab is named here because FormKeyOf returns 0 for it. Arrows and other keys without
  // printable text go to the view's HandleMovementKey instead.
  const bool types = formKey != 0 || event.key() == Qt::Key_Backtab || Printable(event.text());
  if (!types) return view.HandleMovementKey(event);
  if (view.LeavesKeyToWidget(event)) return false;
  // Pending input is committed before the key reaches the form, so the key's handlers run after
  // it.
  view.CommitPendingInput();
  vcl::TForm& form = window.Form();
  // When the form cannot be activated the key is used up, so the widget does not type it on its
  // own.
  if (!vcl::input::ActivateForm(form)) return true;
  // Shift+Tab may arrive as Backtab or as Tab with Shift held; both move the focus backwards.
  if (event.key() == Qt::Key_Backtab || (formKey == vcl::kKeyTab && event.modifiers().testFlag(Qt::ShiftModifier))) {
    vcl::Guarded([&form] { form.SelectNext(form.ActiveControl(), false); });
  } else if (formKey != 0) {
    vcl::input::Key(formKey);
  } else {
    vcl::input::Type(FromQString(event.text()));
  }
  Settle();
  return true;
}

bool InputRouter::TypeText(FormView& window, const QString& text) {
  if (vcl::input::ActivateForm(window.Form())) vcl::input::Type(FromQString(text));
  Settle();
  return true;
}

void InputRouter::MousePressed(FormView& window) {
  // A new press starts afresh, even if the release after an earlier double click never arrived
  // here.
  releaseEndsDoubleClick_ = false;
  if (!window.Form().Active()) {
    vcl::input::ActivateForm(window.Form());
    Settle();
  }
}

void InputRouter::MouseReleased(ControlView& view, QWidget& widget, const QPointF& position) {
  // Qt sends press, release, double click, release. The first release clicks, the double click
  // sets the flag, and the last release only clears it, so it does not count as a second click.
  if (std::exchange(releaseEndsDoubleClick_, false)) return;
  // A release after dragging off the widget is not a click.
  if (!view.ForwardsMouseClicks() || !widget.rect().contains(position.toPoint())) return;
  vcl::input::Click(view.Control());
  Settle();
}

void InputRouter::DoubleClicked(ControlView& view) {
  releaseEndsDoubleClick_ = true;
  if (!view.ForwardsMouseClicks()) return;
  vcl::TControl& control = view.Control();
  if (!vcl::input::WhyUnreachable(control).empty()) return;
  vcl::Guarded([&control] { control.UserDblClick(); });
  Settle();
}

void InputRouter::FocusedByMouse(ControlView& view) {
  // Labels and other controls without a window are skipped, and a control that already has the
  // focus is not focused twice.
  if (auto* control = dynamic_cast<vcl::TWinControl*>(&view.Control()); control != nullptr && !control->Focused()) {
    vcl::input::Focus(*control);
  }
  Settle();
}

}  // namespace gui
