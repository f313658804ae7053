#include "gui/control_view.h"

#include <QFontMetrics>
#include <QPalette>
#include <algorithm>

#include "gui/colors.h"
#include "gui/fonts.h"
#include "gui/qt_text.h"
#include "gui/renderer.h"

namespace gui {

bool Concerns(std::string_view changed, std::string_view property) {
  return changed.empty() || changed == property;
}

void SetPaletteColor(QWidget& widget, int role, const QColor& color) {
  QPalette palette = widget.palette();
  const auto colorRole = static_cast<QPalette::ColorRole>(role);
  if (colorRole == QPalette::Window) {
    palette.setColor(colorRole, color);
  } else {
    palette.setColor(QPalette::Active, colorRole, color);
    palette.setColor(QPalette::Inactive, colorRole, color);
  }
  widget.setPalette(palette);
}

int FullLineHeight(const QWidget& widget) {
  const QFontMetrics metrics(widget.font());
  return metrics.ascent() + metrics.descent();
}

ControlView::ControlView(vcl::TControl& control, QWidget* widget) : control_(control), widget_(widget) {}

ControlView::~ControlView() {
  // The widget may be the sender of the signal that freed the control, so
  // it goes once control is back in the event loop; it vanishes at once.
  if (widget_ != nullptr) {
    widget_->hide();
    widget_->deleteLater();
  }
}

void ControlView::AdoptChild(ControlView& child) {
  child.Widget()->setParent(ChildArea());
  child.SyncAll();
}

void ControlView::Sync(std::string_view property) {
  if (widget_ == nullptr) return;
  // The font first: the height of a text depends on it.
  if (Concerns(property, vcl::prop::Font)) ApplyFont();
  if (Concerns(property, vcl::prop::Bounds) || property == vcl::prop::Font) ApplyBounds();
  if (Concerns(property, vcl::prop::Visible)) ApplyVisible();
  if (Concerns(property, vcl::prop::Enabled)) widget_->setEnabled(control_.Enabled());
  if (Concerns(property, vcl::prop::Color)) ApplyColor();
  if (Concerns(property, vcl::prop::TabStop)) ApplyFocusPolicy();
  if (Concerns(property, vcl::prop::Hint)) widget_->setToolTip(ToQString(control_.Hint()));
}

void ControlView::ApplyBounds() {
  const int height = std::max(control_.Height(), FullTextHeight());
  widget_->setGeometry(control_.Left(), control_.Top(), control_.Width(), height);
}

void ControlView::ApplyVisible() { widget_->setVisible(control_.Visible()); }

void ControlView::ApplyFocusPolicy() {
  // The focus moves only as the control's form moves it (Tab included), so
  // Qt's own tab chain never takes a widget; a click may.
  const auto* focusable = dynamic_cast<const vcl::TWinControl*>(&control_);
  widget_->setFocusPolicy(focusable != nullptr && focusable->TabStop() ? Qt::ClickFocus : Qt::NoFocus);
}

void ControlView::ApplyColor() {
  const bool own = control_.Color() != vcl::clBtnFace;
  widget_->setAutoFillBackground(own);
  if (own) SetPaletteColor(*widget_, QPalette::Window, ToQColor(control_.Color()));
}

void ControlView::ApplyFont() {
  widget_->setFont(ToQFont(control_.Font()));
  const QColor text = ToQColor(control_.Font().color);
  for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
    SetPaletteColor(*widget_, role, text);
  }
}

void ControlView::AfterUserAction() {
  if (Renderer* renderer = Renderer::Current()) renderer->FollowActiveForm();
}

}  // namespace gui
