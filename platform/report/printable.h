#pragma once
// TQRPrintable: the base of everything placed on a band. A printable has a
// place on its band (Left, Top, Width, Height in design pixels of 96 per
// inch, or through Size() in the report's unit), Visible and Enabled, all of
// which handlers may change before the band prints. It prints only when both
// Visible and Enabled are set.
//
// Elements are created like any component, owned by the report or its host
// window and placed on a band: Create<TQRLabel>(PageHeaderBand1, "QRLabel1").

#include "platform/report/render_context.h"
#include "platform/report/units.h"
#include "platform/vcl/component.h"

namespace report {

class TQRBand;

class TQRPrintable : public vcl::TComponent {
 public:
  explicit TQRPrintable(vcl::TComponent* owner) : vcl::TComponent(owner) {}
  ~TQRPrintable() override;

  TQRBand* Band() const { return band_; }

  double Left() const { return MmToPixels(bounds_.left); }
  double Top() const { return MmToPixels(bounds_.top); }
  double Width() const { return MmToPixels(bounds_.width); }
  double Height() const { return MmToPixels(bounds_.height); }
  void SetLeft(double pixels) { bounds_.left = PixelsToMm(pixels); }
  void SetTop(double pixels) { bounds_.top = PixelsToMm(pixels); }
  void SetWidth(double pixels) { bounds_.width = PixelsToMm(pixels); }
  void SetHeight(double pixels) { bounds_.height = PixelsToMm(pixels); }
  void SetBounds(double left, double top, double width, double height);
  // The place in the unit of the report the band belongs to (millimetres
  // while the element is on no report's band).
  TQRSize Size();
  // The place on the band in millimetres.
  const TRectMm& BoundsMm() const { return bounds_; }

  bool Visible() const { return visible_; }
  void SetVisible(bool visible) { visible_ = visible; }
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled) { enabled_ = enabled; }
  bool Prints() const { return visible_ && enabled_; }

  // The height the element takes on its band: as designed unless it grows
  // to show its content.
  virtual double PrintHeightMm(const RenderContext& context) const;
  // Puts the element on the page.
  virtual void Render(RenderContext& context) = 0;

 protected:
  // The element's box on the paper.
  TRectMm PaperBox(const RenderContext& context) const {
    return bounds_.Offset(context.bandLeft, context.bandTop);
  }

 private:
  friend class TQRBand;

  TQRBand* band_ = nullptr;
  TRectMm bounds_{0, 0, PixelsToMm(65), PixelsToMm(17)};
  bool visible_ = true;
  bool enabled_ = true;
};

}  // namespace report
