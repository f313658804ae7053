/*
 * Keeps the sheet and margins in millimetres and derives from them the paper as it lies and the
 * area left for printing.
 */
#include "platform/report/page_setup.h"

#include <algorithm>

namespace report {

void TQRPage::SetPaperSize(TQRPaperSize paperSize) {
  paperSize_ = paperSize;
  if (paperSize == Letter) {
    widthMm_ = 215.9;
    lengthMm_ = 279.4;
  } else if (paperSize == A4) {
    widthMm_ = 210;
    lengthMm_ = 297;
  }
}

double TQRPage::PaperWidthMm() const { return orientation_ == poLandscape ? lengthMm_ : widthMm_; }

double TQRPage::PaperHeightMm() const { return orientation_ == poLandscape ? widthMm_ : lengthMm_; }

TRectMm TQRPage::PrintAreaMm() const {
  const double top = std::max(0.0, topMm_);
  const double left = std::max(0.0, leftMm_);
  const double bottom = std::max(0.0, bottomMm_);
  const double right = std::max(0.0, rightMm_);
  // Letter upright with 10 mm margins leaves 195.9 x 259.4 mm; margins wider than the paper leave
  // 0, not a negative size.
  return {left, top, std::max(0.0, PaperWidthMm() - left - right),
          std::max(0.0, PaperHeightMm() - top - bottom)};
}

}  // namespace report
