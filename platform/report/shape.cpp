/*
 * Turns a shape into boxes and lines on the page, in paper millimetres. Render moves the element's
 * box to its band's place and picks the geometry; Line adds the pen, so the line shapes share one
 * conversion.
 */
#include "platform/report/shape.h"

namespace report {

namespace {

TLineStyle LineStyleOf(TQRPenStyle style) { return style == psDot ? TLineStyle::Dot : TLineStyle::Solid; }

}  // namespace

PageLine TQRShape::Line(double x1, double y1, double x2, double y2) const {
  // The pen width is in pixels of 96 per inch, so a width of 1 gives about 0.26 mm.
  return {Name(), x1, y1, x2, y2, PixelsToMm(penWidth_), LineStyleOf(penStyle_), penColor_};
}

void TQRShape::Render(RenderContext& context) {
  const TRectMm box = PaperBox(context);
  Page& page = context.page;
  switch (shape_) {
    case qrsRectangle: {
      PageBox frame{Name(), box, PixelsToMm(penWidth_), LineStyleOf(penStyle_), penColor_, {}};
      // Without a solid brush the fill stays empty and brushColor_ has no effect.
      if (brushStyle_ == bsSolid) frame.fill = brushColor_;
      page.boxes.push_back(frame);
      break;
    }
    case qrsHorLine: {
      const double y = box.top + box.height / 2;
      page.lines.push_back(Line(box.left, y, box.Right(), y));
      break;
    }
    case qrsVertLine: {
      const double x = box.left + box.width / 2;
      page.lines.push_back(Line(x, box.top, x, box.Bottom()));
      break;
    }
    case qrsTopAndBottom:
      page.lines.push_back(Line(box.left, box.top, box.Right(), box.top));
      page.lines.push_back(Line(box.left, box.Bottom(), box.Right(), box.Bottom()));
      break;
  }
}

}  // namespace report
