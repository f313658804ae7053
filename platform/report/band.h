#pragma once
// TQRBand: a horizontal strip of a report, printed as its type says:
//  - rbTitle once, at the top of the first page, after the page header;
//  - rbPageHeader at the top of every page (of the first one when the report
//    says so), rbColumnHeader under it on every page;
//  - rbDetail once per record of the report's dataset;
//  - rbSummary once after the last record;
//  - rbPageFooter at the bottom of every page (of the last one when the
//    report says so);
//  - rbGroupHeader and rbGroupFooter around each group of records (group.h).
// Its BeforePrint handler runs each time the band is about to print; it may
// change the band's height and its elements, or clear printBand, in which
// case the band prints nothing and takes no space. A band's own measure is
// its height; its place and width follow the page.

#include <functional>
#include <vector>

#include "platform/report/printable.h"
#include "platform/report/units.h"
#include "platform/vcl/component.h"

namespace report {

class TQuickRep;

enum TQRBandType {
  rbTitle,
  rbPageHeader,
  rbColumnHeader,
  rbDetail,
  rbSummary,
  rbPageFooter,
  rbGroupHeader,
  rbGroupFooter
};

class TQRBand : public vcl::TComponent {
 public:
  explicit TQRBand(vcl::TComponent* owner) : vcl::TComponent(owner) {}
  ~TQRBand() override;
  std::string ClassName() const override { return "TQRBand"; }

  TQuickRep* Report() const { return report_; }
  TQRBandType BandType() const { return bandType_; }
  void SetBandType(TQRBandType type) { bandType_ = type; }

  // The height in design pixels, or through Size() in the report's unit.
  double Height() const { return MmToPixels(bounds_.height); }
  void SetHeight(double pixels) { bounds_.height = PixelsToMm(pixels); }
  TQRSize Size();
  double HeightMm() const { return bounds_.height; }

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled) { enabled_ = enabled; }

  // The elements placed on the band, in the order they were placed.
  const std::vector<TQRPrintable*>& Elements() const { return elements_; }
  void Add(TQRPrintable& element);
  void Remove(TQRPrintable& element);

  std::function<void(bool& printBand)> BeforePrint;

  // The height the band takes: its own, or more where an element grows.
  double PrintHeightMm(const RenderContext& context) const;
  // Puts the printing elements on the page at the context's band origin.
  void Render(RenderContext& context);

 private:
  friend class TQuickRep;

  TQuickRep* report_ = nullptr;
  TQRBandType bandType_ = rbDetail;
  TRectMm bounds_{0, 0, 0, PixelsToMm(40)};
  bool enabled_ = true;
  std::vector<TQRPrintable*> elements_;
};

inline void PlaceIn(TQRPrintable& element, TQRBand& band) { band.Add(element); }

}  // namespace report
