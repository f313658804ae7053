/*
 * Keeps a form's window in step with the form. The client widget reports the form's client size as
 * its size hint, and the frame around it, a main window or an MDI sub-window, takes its own size
 * from that hint. Sync passes on single property changes, while ShowWindow brings border, size,
 * place and state together in a fixed order. Closing goes the other way: the frame refuses the
 * event and hands the request to the form.
 */
#include "gui/form_view.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QMenuBar>
#include <QScreen>

#include "gui/colors.h"
#include "gui/qt_text.h"
#include "gui/renderer.h"
#include "platform/vcl/application.h"
#include "platform/vcl/input.h"

namespace gui {
namespace {

// Without a primary screen a 1024 by 768 area stands in, so centring still has a rectangle to work
// with.
QRect ScreenArea() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen != nullptr ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
}

bool FixedBorder(vcl::TFormBorderStyle style) { return style != vcl::bsSizeable && style != vcl::bsSizeToolWin; }

}  // namespace

void FormClient::SetClientSize(QSize size) {
  size_ = size;
  // Tells the layout that the hint changed; ApplyBounds reads the frame's size hint right after
  // this call.
  updateGeometry();
}

void FormClient::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // The MDI area lies in no layout, so it has to be stretched over the client area by hand.
  if (area_ != nullptr) area_->setGeometry(rect());
}

void TopLevelFrame::closeEvent(QCloseEvent* event) {
  // Ignoring the event keeps Qt from closing the window before the form has decided.
  event->ignore();
  if (onCloseRequest) onCloseRequest();
}

void ChildFrame::closeEvent(QCloseEvent* event) {
  event->ignore();
  if (onCloseRequest) onCloseRequest();
}

FormView::FormView(vcl::TForm& form, QMdiArea* mdiArea)
    : ControlView(form, new FormClient), form_(form), client_(static_cast<FormClient*>(Widget())) {
  const auto closeRequest = [this] { UserAction([&form = form_] { vcl::input::CloseForm(form); }); };
  if (mdiArea != nullptr) {
    child_ = new ChildFrame;
    child_->setWidget(client_);
    child_->onCloseRequest = closeRequest;
    parentArea_ = mdiArea;
    mdiArea->addSubWindow(child_);
    child_->hide();
  } else {
    topLevel_ = new TopLevelFrame;
    topLevel_->setCentralWidget(client_);
    topLevel_->onCloseRequest = closeRequest;
  }
  if (form.FormStyle() == vcl::fsMDIForm) {
    mdiArea_ = new QMdiArea(client_);
    client_->SetMdiArea(mdiArea_);
    // Lowered so that the form's controls are drawn in front of the area and not hidden by it.
    mdiArea_->lower();
  }
}

FormView::~FormView() {
  // The menu view works on the frame's menu bar, so it goes before the frame. The frame may
  // already be gone, and deleteLater lets an event it is still handling finish.
  menuBar_.reset();
  if (QWidget* frame = Frame()) {
    frame->hide();
    frame->deleteLater();
  }
}

QWidget* FormView::Frame() const {
  if (child_ != nullptr) return child_;
  return topLevel_;
}

void FormView::Sync(std::string_view property) {
  if (Frame() == nullptr) return;
  ControlView::Sync(property);
  if (Concerns(property, vcl::prop::Caption)) Frame()->setWindowTitle(ToQString(form_.Caption()));
  if (Concerns(property, vcl::prop::Menu)) ShowMenu();
  if (Concerns(property, vcl::prop::BorderStyle) || Concerns(property, vcl::prop::BorderIcons)) ApplyBorder();
  // Compared by name, not through Concerns, so just a change of the window state itself gets here.
  // A hidden form's state waits for ShowWindow, since applying it would show the window.
  if (property == vcl::prop::WindowState && form_.Visible()) ApplyWindowState();
}

void FormView::ShowMenu() {
  // The old view lets go of the menu bar before a new one is built on the same bar.
  menuBar_.reset();
  if (topLevel_ == nullptr) return;
  vcl::TMainMenu* menu = form_.Menu();
  topLevel_->menuBar()->setVisible(menu != nullptr);
  if (menu != nullptr) menuBar_ = std::make_unique<MenuBarView>(*topLevel_->menuBar(), *menu);
}

void FormView::ApplyBounds() {
  client_->SetClientSize(QSize(form_.ClientWidth(), form_.ClientHeight()));
  QWidget* frame = Frame();
  // A maximised or minimised frame keeps its size; the client's new hint is already stored for a
  // later call.
  if (frame->isMaximized() || frame->isMinimized()) return;
  if (FixedBorder(form_.BorderStyle())) {
    frame->setFixedSize(frame->sizeHint());
  } else {
    // Lifts the limits an earlier fixed border left, which would otherwise hold back the resize.
    frame->setMinimumSize(0, 0);
    frame->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    frame->resize(frame->sizeHint());
  }
  // Before the first placement PlaceWindow decides. After it, a centred top-level window stays
  // where it is even when Left or Top changes.
  if (placed_ && (child_ != nullptr || form_.Position() == vcl::poDesigned)) {
    frame->move(form_.Left(), form_.Top());
  }
}

void FormView::PlaceWindow() {
  QWidget* frame = Frame();
  QRect around;
  switch (form_.Position()) {
    case vcl::poDesigned:
      frame->move(form_.Left(), form_.Top());
      return;
    case vcl::poDefault:
      return;
    case vcl::poScreenCenter:
    case vcl::poDesktopCenter:
      around = ScreenArea();
      break;
    case vcl::poMainFormCenter:
    // Both positions centre on the main form's frame, or on the screen when that form has no
    // window.
    case vcl::poOwnerFormCenter: {
      const vcl::TForm* main = vcl::Application != nullptr ? vcl::Application->MainForm() : nullptr;
      const FormView* mainView = main != nullptr && Renderer::Current() != nullptr
                                     ? Renderer::Current()->WindowOf(*main)
                                     : nullptr;
      around = mainView != nullptr && mainView->Frame() != nullptr ? mainView->Frame()->frameGeometry()
                                                                   : ScreenArea();
      break;
    }
  }
  // A child's position counts from its MDI area, so a rectangle in screen coordinates is of no use
  // to it.
  if (child_ != nullptr) {
    frame->move(form_.Left(), form_.Top());
    return;
  }
  // With an area of 1024 by 768 at 0,0 the centre is 511,383, and a frame of 400 by 300 lands at
  // 312,234.
  QRect placed = frame->frameGeometry();
  placed.moveCenter(around.center());
  frame->move(placed.topLeft());
}

void FormView::ApplyBorder() {
  if (topLevel_ == nullptr) return;
  const vcl::TBorderIcons icons = form_.BorderIcons();
  const vcl::TFormBorderStyle style = form_.BorderStyle();
  const bool dialog = style == vcl::bsDialog || style == vcl::bsToolWindow || style == vcl::bsSizeToolWin;
  // CustomizeWindowHint turns off the default title bar buttons, so the flags added below decide
  // which appear. A bsSizeToolWin window can be resized but gets neither a minimise nor a maximise
  // button.
  Qt::WindowFlags flags = Qt::Window | Qt::WindowTitleHint | Qt::CustomizeWindowHint;
  if (icons.systemMenu) flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
  if (icons.minimize && !dialog) flags |= Qt::WindowMinimizeButtonHint;
  if (icons.maximize && !dialog && !FixedBorder(style)) flags |= Qt::WindowMaximizeButtonHint;
  // setWindowFlags hides the window, so equal flags are left alone and a visible window is shown
  // again afterwards.
  if (topLevel_->windowFlags() == flags) return;
  const bool shown = topLevel_->isVisible();
  topLevel_->setWindowFlags(flags);
  if (shown) topLevel_->show();
}

void FormView::ApplyWindowState() {
  QWidget* frame = Frame();
  switch (form_.WindowState()) {
    case vcl::wsMaximized:
      // Without a window manager nothing maximises a window: it is given
      // the whole screen first.
      if (topLevel_ != nullptr) frame->setGeometry(ScreenArea());
      frame->showMaximized();
      break;
    case vcl::wsMinimized:
      frame->showMinimized();
      break;
    case vcl::wsNormal:
      frame->showNormal();
      break;
  }
}

void FormView::ShowWindow() {
  QWidget* frame = Frame();
  if (frame == nullptr) return;
  // Qt applies a change of modality when a window is shown, so it is set while the frame is still
  // hidden.
  if (topLevel_ != nullptr && !frame->isVisible()) {
    ApplyBorder();
    topLevel_->setWindowModality(form_.Modal() ? Qt::ApplicationModal : Qt::NonModal);
  }
  // Sizing comes before placing, because centring needs the final frame size. Showing comes after
  // both, through ApplyWindowState.
  ApplyBounds();
  if (!placed_) {
    PlaceWindow();
    placed_ = true;
  }
  ApplyWindowState();
  Activate();
}

void FormView::HideWindow() {
  if (QWidget* frame = Frame()) frame->hide();
}

void FormView::Activate() {
  if (child_ != nullptr && parentArea_ != nullptr) {
    parentArea_->setActiveSubWindow(child_);
    parentArea_->window()->activateWindow();
  } else if (topLevel_ != nullptr) {
    topLevel_->raise();
    topLevel_->activateWindow();
  }
}

bool FormView::IsActiveWindow() const {
  if (child_ != nullptr) {
    // The active sub-window of a frame that is itself in the background does not count as active.
    return parentArea_ != nullptr && parentArea_->activeSubWindow() == child_ &&
           parentArea_->window()->isActiveWindow();
  }
  return topLevel_ != nullptr && topLevel_->isActiveWindow();
}

void FormView::ApplyColor() {
  const QColor color = ToQColor(form_.Color());
  client_->setAutoFillBackground(true);
  SetPaletteColor(*client_, QPalette::Window, color);
  // The area covers the whole client widget, so it needs the colour as well.
  if (mdiArea_ != nullptr) mdiArea_->setBackground(color);
}

void FormView::ApplyFocusPolicy() { client_->setFocusPolicy(Qt::ClickFocus); }

}  // namespace gui
