#include "gui/page_painter.h"

#include <QFontMetricsF>
#include <algorithm>

#include "gui/colors.h"
#include "gui/fonts.h"
#include "gui/graphic_views.h"
#include "gui/qt_text.h"

namespace gui {
namespace {

// Millimetres on the painter's device.
class Scale {
 public:
  explicit Scale(const QPainter& painter)
      : x_(painter.device()->logicalDpiX() / report::kMillimetresPerInch),
        y_(painter.device()->logicalDpiY() / report::kMillimetresPerInch) {}

  QPointF Point(double x, double y) const { return {x * x_, y * y_}; }
  QRectF Rect(const report::TRectMm& rect) const {
    return {rect.left * x_, rect.top * y_, rect.width * x_, rect.height * y_};
  }
  double Length(double millimetres) const { return millimetres * x_; }

 private:
  double x_;
  double y_;
};

QPen PenOf(const Scale& scale, double widthMm, report::TLineStyle style, vcl::TColor color) {
  // A width of 0 is the thinnest line the device draws.
  QPen pen(ToQColor(color), scale.Length(widthMm));
  pen.setStyle(style == report::TLineStyle::Dot ? Qt::DotLine : Qt::SolidLine);
  return pen;
}

// The page model holds the characters of a line that fit its box and the
// width they print in, measured with the same font file; the line is drawn
// to that width, which also narrows a line that was narrowed to fit. Marks
// above and below the letters print whole whatever the box's height, and a
// slanted letter may lean out of the box a little.
void PaintText(QPainter& painter, const Scale& scale, const report::PageText& text) {
  constexpr double kLeanMm = 1;
  painter.save();
  const QFont font = ToQFont(text.font);
  const QFontMetricsF metrics(font, painter.device());
  const QPointF topLeft = scale.Point(text.x, text.y);
  QRectF clip = scale.Rect({text.clip.left - kLeanMm, text.clip.top, text.clip.width + 2 * kLeanMm, text.clip.height});
  clip.setTop(std::min(clip.top(), topLeft.y()));
  clip.setBottom(std::max(clip.bottom(), topLeft.y() + metrics.ascent() + metrics.descent()));
  painter.setClipRect(clip);
  painter.setFont(font);
  painter.setPen(ToQColor(text.font.color));
  const QString line = ToQString(text.text);
  painter.translate(topLeft.x(), topLeft.y() + metrics.ascent());
  const double drawn = metrics.horizontalAdvance(line);
  const double wanted = scale.Length(text.width);
  if (drawn > 0 && wanted > 0) painter.scale(wanted / drawn, 1);
  painter.drawText(QPointF(0, 0), line);
  painter.restore();
}

void PaintImage(QPainter& painter, const Scale& scale, const report::PageImage& image) {
  if (image.bitmap == nullptr || image.bitmap->Empty()) return;
  painter.save();
  painter.setClipRect(scale.Rect(image.clip));
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  painter.drawImage(scale.Rect(image.rect), ToQImage(*image.bitmap));
  painter.restore();
}

}  // namespace

void PaintPage(QPainter& painter, const report::Page& page) {
  const Scale scale(painter);
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  for (const report::PageBox& box : page.boxes) {
    painter.setPen(PenOf(scale, box.penWidth, box.style, box.color));
    painter.setBrush(box.fill ? QBrush(ToQColor(*box.fill)) : QBrush(Qt::NoBrush));
    painter.drawRect(scale.Rect(box.rect));
  }
  for (const report::PageLine& line : page.lines) {
    painter.setPen(PenOf(scale, line.penWidth, line.style, line.color));
    painter.drawLine(scale.Point(line.x1, line.y1), scale.Point(line.x2, line.y2));
  }
  for (const report::PageImage& image : page.images) PaintImage(painter, scale, image);
  painter.setRenderHint(QPainter::Antialiasing, false);
  for (const report::PageBars& symbol : page.bars) {
    for (const report::PageBar& bar : symbol.bars) {
      painter.fillRect(scale.Rect({bar.x, bar.y, bar.width, bar.height}), Qt::black);
    }
  }
  for (const report::PageText& text : page.texts) PaintText(painter, scale, text);
  painter.restore();
}

}  // namespace gui
