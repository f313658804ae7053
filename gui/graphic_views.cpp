/*
 * Shows pictures, shapes and progress bars by copying values from a control into a widget. Each
 * Sync lets ControlView handle the property first, then passes on what this kind of control adds.
 * The picture and shape widgets keep their own copy of those values and call update(), so painting
 * happens later, from the event loop, without asking the control.
 */
#include "gui/graphic_views.h"

#include <QPainter>
#include <algorithm>

#include "gui/colors.h"

namespace gui {

QImage ToQImage(const vcl::TBitmap& bitmap) {
  if (bitmap.Empty()) return {};
  // Qt pads each RGB888 row to a multiple of four bytes (5 pixels take 15 bytes, the row 16), so
  // rows are addressed through scanLine and not as one run.
  QImage image(bitmap.width, bitmap.height, QImage::Format_RGB888);
  for (int y = 0; y < bitmap.height; ++y) {
    uchar* line = image.scanLine(y);
    for (int x = 0; x < bitmap.width; ++x) {
      const vcl::TRgb& pixel = bitmap.Pixel(x, y);
      line[3 * x] = pixel.red;
      line[3 * x + 1] = pixel.green;
      line[3 * x + 2] = pixel.blue;
    }
  }
  return image;
}

void PictureWidget::SetPicture(QImage image, bool stretch) {
  image_ = std::move(image);
  stretch_ = stretch;
  update();
}

void PictureWidget::paintEvent(QPaintEvent* /*event*/) {
  if (image_.isNull()) return;
  QPainter painter(this);
  if (stretch_) {
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // Stretching fills the whole widget and does not keep the proportions; otherwise the picture
    // keeps its size at the top left and the widget's edge cuts it.
    painter.drawImage(rect(), image_);
  } else {
    painter.drawImage(0, 0, image_);
  }
}

ImageView::ImageView(vcl::TImage& image)
    : ControlView(image, new PictureWidget), image_(image), widget_(static_cast<PictureWidget*>(Widget())) {}

void ImageView::Sync(std::string_view property) {
  ControlView::Sync(property);
  if (Concerns(property, vcl::prop::Picture) || Concerns(property, vcl::prop::Stretch)) {
    widget_->SetPicture(ToQImage(image_.Picture().Bitmap()), image_.Stretch());
  }
}

void ShapeWidget::SetShape(vcl::TShapeType shape, QColor brush) {
  shape_ = shape;
  brush_ = brush;
  update();
}

void ShapeWidget::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(Qt::black, 1));
  painter.setBrush(brush_);
  // Half a pixel is taken off each side so that the one-pixel outline stays inside the widget: 20
  // by 10 leaves an area of 19 by 9.
  QRectF area = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  const bool square = shape_ == vcl::stSquare || shape_ == vcl::stRoundSquare || shape_ == vcl::stCircle;
  if (square) {
    // The largest centred square: in that 19 by 9 area the side is 9 and the left edge moves to
    // 5.5.
    const qreal side = std::min(area.width(), area.height());
    area = QRectF(area.center() - QPointF(side / 2, side / 2), QSizeF(side, side));
  }
  switch (shape_) {
    case vcl::stEllipse:
    case vcl::stCircle:
      painter.drawEllipse(area);
      break;
    case vcl::stRoundRect:
    case vcl::stRoundSquare: {
      const qreal radius = std::min(area.width(), area.height()) / 4;
      painter.drawRoundedRect(area, radius, radius);
      break;
    }
    case vcl::stRectangle:
    case vcl::stSquare:
      painter.drawRect(area);
      break;
  }
}

ShapeView::ShapeView(vcl::TShape& shape)
    : ControlView(shape, new ShapeWidget), shape_(shape), widget_(static_cast<ShapeWidget*>(Widget())) {}

void ShapeView::Sync(std::string_view property) {
  ControlView::Sync(property);
  if (Concerns(property, vcl::prop::Shape) || Concerns(property, vcl::prop::Brush)) {
    widget_->SetShape(shape_.Shape(), ToQColor(shape_.BrushColor()));
  }
}

ProgressBarView::ProgressBarView(vcl::TProgressBar& bar)
    : ControlView(bar, new QProgressBar), bar_(bar), widget_(static_cast<QProgressBar*>(Widget())) {
  widget_->setTextVisible(false);
}

void ProgressBarView::Sync(std::string_view property) {
  ControlView::Sync(property);
  // The range goes first, since QProgressBar ignores a value outside its present range.
  if (Concerns(property, vcl::prop::Range)) widget_->setRange(bar_.Min(), bar_.Max());
  if (Concerns(property, vcl::prop::Range) || Concerns(property, vcl::prop::Position)) {
    // std::clamp needs a lower bound no greater than the upper one. With Min 10 and Max 5 both
    // bounds become 10, so the value is 10.
    widget_->setValue(std::clamp(bar_.Position(), bar_.Min(), std::max(bar_.Min(), bar_.Max())));
  }
}

}  // namespace gui
