#pragma once
// Graphic controls: TImage (a picture, stretched or not), TShape (a filled
// figure used as a status lamp) and TProgressBar.

#include <functional>

#include "platform/vcl/control.h"
#include "platform/vcl/picture.h"

namespace vcl {

class TImage : public TControl {
 public:
  explicit TImage(TComponent* owner);
  std::string ClassName() const override { return "TImage"; }

  // Picture().LoadFromFile(path) shows a JPEG or BMP file.
  TPicture& Picture() { return picture_; }
  const TPicture& Picture() const { return picture_; }
  // Scaled to the control's size rather than shown at its own.
  bool Stretch() const { return stretch_; }
  void SetStretch(bool stretch) { Update(stretch_, stretch, prop::Stretch); }

 private:
  TPicture picture_;
  bool stretch_ = false;
};

enum TShapeType { stRectangle, stSquare, stRoundRect, stRoundSquare, stEllipse, stCircle };

class TShape : public TControl {
 public:
  explicit TShape(TComponent* owner) : TControl(owner) { SetBounds(0, 0, 65, 65); }
  std::string ClassName() const override { return "TShape"; }

  TShapeType Shape() const { return shape_; }
  void SetShape(TShapeType shape) { Update(shape_, shape, prop::Shape); }
  // The fill colour.
  TColor BrushColor() const { return brushColor_; }
  void SetBrushColor(TColor color) { Update(brushColor_, color, prop::Brush); }

 private:
  TShapeType shape_ = stRectangle;
  TColor brushColor_ = clWhite;
};

class TProgressBar : public TWinControl {
 public:
  explicit TProgressBar(TComponent* owner) : TWinControl(owner) { SetBounds(0, 0, 150, 16); }
  std::string ClassName() const override { return "TProgressBar"; }

  int Min() const { return min_; }
  int Max() const { return max_; }
  void SetMin(int min) { Update(min_, min, prop::Range); }
  void SetMax(int max) { Update(max_, max, prop::Range); }
  int Position() const { return position_; }
  void SetPosition(int position) { Update(position_, position, prop::Position); }

 private:
  int min_ = 0;
  int max_ = 100;
  int position_ = 0;
};

}  // namespace vcl
