#pragma once
// TQRShape: frames, rules and boxes. A rectangle is drawn along the edges of
// the element's box (filled when the brush is solid); a horizontal line runs
// across the middle of the box and a vertical line down its middle;
// top-and-bottom draws two horizontal lines along the top and bottom edges.
// A dotted pen makes the signature lines. The pen width is in design pixels.

#include "platform/report/printable.h"
#include "platform/vcl/types.h"

namespace report {

enum TQRShapeType { qrsRectangle, qrsHorLine, qrsVertLine, qrsTopAndBottom };
enum TQRPenStyle { psSolid, psDot };
enum TQRBrushStyle { bsClear, bsSolid };

class TQRShape : public TQRPrintable {
 public:
  explicit TQRShape(vcl::TComponent* owner) : TQRPrintable(owner) {}
  std::string ClassName() const override { return "TQRShape"; }

  TQRShapeType Shape() const { return shape_; }
  void SetShape(TQRShapeType shape) { shape_ = shape; }
  double PenWidth() const { return penWidth_; }
  void SetPenWidth(double pixels) { penWidth_ = pixels; }
  TQRPenStyle PenStyle() const { return penStyle_; }
  void SetPenStyle(TQRPenStyle style) { penStyle_ = style; }
  vcl::TColor PenColor() const { return penColor_; }
  void SetPenColor(vcl::TColor color) { penColor_ = color; }
  TQRBrushStyle BrushStyle() const { return brushStyle_; }
  void SetBrushStyle(TQRBrushStyle style) { brushStyle_ = style; }
  vcl::TColor BrushColor() const { return brushColor_; }
  void SetBrushColor(vcl::TColor color) { brushColor_ = color; }

  void Render(RenderContext& context) override;

 private:
  PageLine Line(double x1, double y1, double x2, double y2) const;

  TQRShapeType shape_ = qrsRectangle;
  double penWidth_ = 1;
  TQRPenStyle penStyle_ = psSolid;
  vcl::TColor penColor_ = vcl::clBlack;
  TQRBrushStyle brushStyle_ = bsClear;
  vcl::TColor brushColor_ = vcl::clWhite;
};

}  // namespace report
