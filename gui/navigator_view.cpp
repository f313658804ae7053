/*
 * Shows a data navigator as a row of tool buttons and passes their clicks on to it. A change of
 * the visible buttons makes the whole row anew, then places and enables it; a change of bounds or
 * of the enabled state reuses the buttons at hand.
 */
#include "gui/navigator_view.h"

#include <array>

#include "platform/vcl/input.h"

namespace gui {
namespace {

struct ButtonFace {
  vcl::TNavigateBtn button;
  const char* glyph;
};

// The order here is the order of the buttons from left to right.
constexpr std::array<ButtonFace, 10> kFaces{{
    {vcl::nbFirst, "|◀"},
    {vcl::nbPrior, "◀"},
    {vcl::nbNext, "▶"},
    {vcl::nbLast, "▶|"},
    {vcl::nbInsert, "+"},
    {vcl::nbDelete, "−"},
    {vcl::nbEdit, "▲"},
    {vcl::nbPost, "✓"},
    {vcl::nbCancel, "✕"},
    {vcl::nbRefresh, "↻"},
}};

}  // namespace

NavigatorView::NavigatorView(vcl::TDBNavigator& navigator)
    : ControlView(navigator, new QWidget), navigator_(navigator) {}

void NavigatorView::Sync(std::string_view property) {
  ControlView::Sync(property);
  if (Concerns(property, vcl::prop::Items)) ShowButtons();
  if (Concerns(property, vcl::prop::Enabled)) EnableButtons();
}

void NavigatorView::ShowButtons() {
  for (auto& [button, widget] : buttons_) {
    // Deletion waits for the event loop, so the old button is hidden at once or it would lie among
    // the new ones until then.
    widget->hide();
    widget->deleteLater();
  }
  buttons_.clear();
  for (const ButtonFace& face : kFaces) {
    if (!navigator_.VisibleButtons().Contains(face.button)) continue;
    auto* widget = new QToolButton(Widget());
    widget->setText(QString::fromUtf8(face.glyph));
    widget->setFocusPolicy(Qt::NoFocus);
    widget->show();
    QObject::connect(widget, &QToolButton::clicked, Context(), [this, button = face.button] {
      UserAction([&navigator = navigator_, button] { vcl::input::ClickNavigator(navigator, button); });
    });
    buttons_.emplace_back(face.button, widget);
  }
  PlaceButtons();
  EnableButtons();
}

void NavigatorView::PlaceButtons() {
  // The buttons of a narrow navigator get narrow too rather than run past
  // its edge over one another.
  const int count = static_cast<int>(buttons_.size());
  const int width = Widget()->width();
  for (int index = 0; index < count; ++index) {
    // Each button starts where the one before ends, so rounding leaves no gap: 3 buttons in 100
    // pixels span 0-33, 33-66 and 66-100. With no buttons the loop does not run, so nothing is
    // divided by zero.
    const int left = index * width / count;
    const int right = (index + 1) * width / count;
    buttons_[static_cast<std::size_t>(index)].second->setGeometry(left, 0, right - left, Widget()->height());
  }
}

void NavigatorView::ApplyBounds() {
  ControlView::ApplyBounds();
  PlaceButtons();
}

void NavigatorView::EnableButtons() {
  for (auto& [button, widget] : buttons_) widget->setEnabled(navigator_.ButtonEnabled(button));
}

}  // namespace gui
