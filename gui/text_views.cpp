/*
 * Makes the Qt widgets for captioned controls and copies control properties into them. Each Sync
 * runs the base class first and then updates only what the named property concerns. Panels paint
 * their caption themselves, because a plain QFrame has no text.
 */
#include "gui/text_views.h"

#include <QPainter>

#include "gui/alignment.h"
#include "gui/colors.h"
#include "gui/qt_text.h"

namespace gui {

// Labels and data texts share this constructor: the caption comes through a function, so Sync need
// not know which of the two it reads.
LabelView::LabelView(vcl::TControl& control, std::function<std::string()> caption, vcl::TLabel* label)
    : ControlView(control, new QLabel), caption_(std::move(caption)), tlabel_(label) {
  label_ = static_cast<QLabel*>(Widget());
  // Without this QLabel would guess the format and could render a caption such as "<b>x</b>" as
  // markup.
  label_->setTextFormat(Qt::PlainText);
}

LabelView::LabelView(vcl::TLabel& label)
    : LabelView(label, [&label] { return label.Caption(); }, &label) {}

LabelView::LabelView(vcl::TDBText& text) : LabelView(text, [&text] { return text.Caption(); }, nullptr) {}

void LabelView::Sync(std::string_view property) {
  ControlView::Sync(property);
  if (Concerns(property, vcl::prop::Caption)) label_->setText(PlainCaption(caption_()));
  // Alignment and word wrap are taken from a TLabel only; a data text stops here.
  if (tlabel_ == nullptr) return;
  if (Concerns(property, vcl::prop::Alignment)) {
    label_->setAlignment(ToQtAlignment(tlabel_->Alignment()) | Qt::AlignTop);
  }
  if (Concerns(property, vcl::prop::WordWrap)) label_->setWordWrap(tlabel_->WordWrap());
}

PanelWidget::PanelWidget() { setFrameStyle(QFrame::Panel | QFrame::Raised); }

void PanelWidget::SetCaption(const QString& caption, Qt::Alignment alignment) {
  caption_ = caption;
  alignment_ = alignment;
  update();
}

void PanelWidget::paintEvent(QPaintEvent* event) {
  // The frame is painted first so that the caption lies on top of it.
  QFrame::paintEvent(event);
  if (caption_.isEmpty()) return;
  QPainter painter(this);
  painter.setPen(palette().color(QPalette::WindowText));
  // The text keeps 2 pixels from the frame at the left and right and is always centred vertically;
  // only the horizontal alignment follows the panel.
  painter.drawText(contentsRect().adjusted(2, 0, -2, 0), static_cast<int>(alignment_ | Qt::AlignVCenter),
                   caption_);
}

PanelView::PanelView(vcl::TPanel& panel)
    : ControlView(panel, new PanelWidget), panel_(panel), widget_(static_cast<PanelWidget*>(Widget())) {}

void PanelView::Sync(std::string_view property) {
  ControlView::Sync(property);
  // The widget takes both values in one call, so a change of either sends both.
  if (Concerns(property, vcl::prop::Caption) || Concerns(property, vcl::prop::Alignment)) {
    widget_->SetCaption(PlainCaption(panel_.Caption()), ToQtAlignment(panel_.Alignment()));
  }
}

int PanelView::FullTextHeight() const {
  if (panel_.Caption().empty()) return 0;
  return FullLineHeight(*widget_) + 2 * widget_->frameWidth();
}

void PanelView::ApplyColor() {
  // A child widget does not fill its background by default, so the palette colour alone would not
  // show.
  widget_->setAutoFillBackground(true);
  SetPaletteColor(*widget_, QPalette::Window, ToQColor(panel_.Color()));
}

GroupBoxView::GroupBoxView(vcl::TGroupBox& groupBox)
    : ControlView(groupBox, new QGroupBox), groupBox_(groupBox), widget_(static_cast<QGroupBox*>(Widget())) {}

void GroupBoxView::Sync(std::string_view property) {
  ControlView::Sync(property);
  if (Concerns(property, vcl::prop::Caption)) widget_->setTitle(PlainCaption(groupBox_.Caption()));
}

}  // namespace gui
