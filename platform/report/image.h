#pragma once
// TQRImage: a picture, stretched to fill the element's box or drawn at its
// own size (96 pixels per inch) from the box's top left corner, cut at the
// box. Loading a file that cannot be read (missing, damaged, not a JPEG or
// BMP) never stops a report: the image is left empty, prints nothing, and
// tells that its picture is missing and why.

#include <memory>
#include <string>

#include "platform/report/printable.h"
#include "platform/vcl/picture.h"

namespace report {

class TQRImage : public TQRPrintable {
 public:
  explicit TQRImage(vcl::TComponent* owner) : TQRPrintable(owner) {}
  std::string ClassName() const override { return "TQRImage"; }

  bool Stretch() const { return stretch_; }
  void SetStretch(bool stretch) { stretch_ = stretch; }

  // Loads the picture from a file; returns whether it could.
  bool LoadFromFile(const std::string& path);
  void SetBitmap(vcl::TBitmap bitmap);
  void Clear();
  // The picture, or nullptr when there is none.
  const vcl::TBitmap* Bitmap() const { return bitmap_.get(); }

  // Whether the last file load failed, and the reason it gave.
  bool PictureMissing() const { return !loadError_.empty(); }
  const std::string& LoadError() const { return loadError_; }

  void Render(RenderContext& context) override;

 private:
  std::shared_ptr<const vcl::TBitmap> bitmap_;
  bool stretch_ = false;
  std::string loadError_;
};

}  // namespace report
