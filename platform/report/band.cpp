/*
 * Keeps a band's list of elements and each element's band_ pointer in step, and measures and
 * renders those that print.
 */
#include "platform/report/band.h"

#include <algorithm>

#include "platform/report/quick_rep.h"

namespace report {

TQRBand::~TQRBand() {
  DestroyComponents();
  // Elements still listed are unlinked, not deleted, so none points to a destroyed band.
  for (TQRPrintable* element : elements_) element->band_ = nullptr;
  if (report_ != nullptr) report_->Remove(*this);
}

TQRSize TQRBand::Size() { return TQRSize(bounds_, report_ != nullptr ? report_->Units() : MM); }

void TQRBand::Add(TQRPrintable& element) {
  if (element.band_ == this) return;
  // An element sits on one band at a time, so it leaves the old one before band_ is set.
  if (element.band_ != nullptr) element.band_->Remove(element);
  elements_.push_back(&element);
  element.band_ = this;
}

void TQRBand::Remove(TQRPrintable& element) {
  std::erase(elements_, &element);
  if (element.band_ == this) element.band_ = nullptr;
}

double TQRBand::PrintHeightMm(const RenderContext& context) const {
  double height = bounds_.height;
  for (const TQRPrintable* element : elements_) {
    if (!element->Prints()) continue;
    const double printHeight = element->PrintHeightMm(context);
    // Only growth counts: on a 10 mm band, an element at top 4 growing from 5 to 8 gives 12.
    if (printHeight > element->BoundsMm().height) {
      height = std::max(height, element->BoundsMm().top + printHeight);
    }
  }
  return height;
}

void TQRBand::Render(RenderContext& context) {
  for (TQRPrintable* element : elements_) {
    if (element->Prints()) element->Render(context);
  }
}

}  // namespace report
