/*
 * Ties an element to its band's lifetime and converts its place between design pixels, millimetres
 * and the report's unit.
 */
#include "platform/report/printable.h"

#include "platform/report/band.h"
#include "platform/report/quick_rep.h"

namespace report {

TQRPrintable::~TQRPrintable() {
  // The band is called here, so it must still be alive whenever band_ is set.
  if (band_ != nullptr) band_->Remove(*this);
}

void TQRPrintable::SetBounds(double left, double top, double width, double height) {
  bounds_ = {PixelsToMm(left), PixelsToMm(top), PixelsToMm(width), PixelsToMm(height)};
}

TQRSize TQRPrintable::Size() {
  const TQuickRep* report = band_ != nullptr ? band_->Report() : nullptr;
  return TQRSize(bounds_, report != nullptr ? report->Units() : MM);
}

double TQRPrintable::PrintHeightMm(const RenderContext&) const { return bounds_.height; }

}  // namespace report
