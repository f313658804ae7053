/*
 * Pairs each control with a widget that ControlView receives on construction and that the view
 * also keeps under its exact type. The views hold references to their controls, so a control must
 * stay alive while its view uses it.
 */
#pragma once
// Views of the graphic controls: pictures, shapes (status lamps) and
// progress bars.

#include <QImage>
#include <QProgressBar>
#include <QWidget>

#include "gui/control_view.h"
#include "platform/vcl/image.h"
#include "platform/vcl/picture.h"

namespace gui {

// The picture's pixels as a Qt image (a null image for an empty picture).
QImage ToQImage(const vcl::TBitmap& bitmap);

// Draws nothing until SetPicture has given it an image that is not null.
class PictureWidget : public QWidget {
 public:
  void SetPicture(QImage image, bool stretch);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QImage image_;
  bool stretch_ = false;
};

// ForwardsMouseClicks lets InputRouter turn a left click on the picture into a click on the
// control.
class ImageView : public ControlView {
 public:
  explicit ImageView(vcl::TImage& image);
  void Sync(std::string_view property) override;
  bool ForwardsMouseClicks() const override { return true; }

 private:
  vcl::TImage& image_;
  PictureWidget* widget_;
};

class ShapeWidget : public QWidget {
 public:
  void SetShape(vcl::TShapeType shape, QColor brush);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  vcl::TShapeType shape_ = vcl::stRectangle;
  QColor brush_ = Qt::white;
};

class ShapeView : public ControlView {
 public:
  explicit ShapeView(vcl::TShape& shape);
  void Sync(std::string_view property) override;
  bool ForwardsMouseClicks() const override { return true; }

 private:
  vcl::TShape& shape_;
  ShapeWidget* widget_;
};

// Takes no part in click forwarding of its own, unlike the two views above.
class ProgressBarView : public ControlView {
 public:
  explicit ProgressBarView(vcl::TProgressBar& bar);
  void Sync(std::string_view property) override;

 private:
  vcl::TProgressBar& bar_;
  QProgressBar* widget_;
};

}  // namespace gui
