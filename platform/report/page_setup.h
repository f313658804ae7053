#pragma once
// TQRPage: the paper and margins of a report, read and set in the report's
// unit (which handlers may switch first, then set the margins).
//  - Letter (215.9 x 279.4 mm) and A4 (210 x 297 mm) set the sheet's size;
//    Custom and Default keep the size given by Width and Length. Default
//    prints on the printer's own paper, laid out on the size given.
//  - Width and Length are the sheet standing upright; landscape turns it.
//  - A margin set below 0 lays out as 0: nothing prints off the paper.
//  - Duplex asks the printer to print on both sides of the sheet.

#include "platform/report/units.h"

namespace report {

enum TQRPaperSize { Default, Letter, A4, Custom };
enum TQROrientation { poPortrait, poLandscape };

class TQRPage {
 public:
  // `units` is the report's unit, read at every access.
  explicit TQRPage(const TQRUnit& units) : units_(units) {}

  TQRPaperSize PaperSize() const { return paperSize_; }
  void SetPaperSize(TQRPaperSize paperSize);
  TQROrientation Orientation() const { return orientation_; }
  void SetOrientation(TQROrientation orientation) { orientation_ = orientation; }
  bool Duplex() const { return duplex_; }
  void SetDuplex(bool duplex) { duplex_ = duplex; }

  double Width() const { return In(widthMm_); }
  double Length() const { return In(lengthMm_); }
  double TopMargin() const { return In(topMm_); }
  double BottomMargin() const { return In(bottomMm_); }
  double LeftMargin() const { return In(leftMm_); }
  double RightMargin() const { return In(rightMm_); }
  void SetWidth(double value) { widthMm_ = Mm(value); }
  void SetLength(double value) { lengthMm_ = Mm(value); }
  void SetTopMargin(double value) { topMm_ = Mm(value); }
  void SetBottomMargin(double value) { bottomMm_ = Mm(value); }
  void SetLeftMargin(double value) { leftMm_ = Mm(value); }
  void SetRightMargin(double value) { rightMm_ = Mm(value); }

  // The paper as it lies (turned when landscape), in millimetres.
  double PaperWidthMm() const;
  double PaperHeightMm() const;
  // The part of the paper inside the margins, in millimetres.
  TRectMm PrintAreaMm() const;

 private:
  double In(double millimetres) const { return FromMillimetres(millimetres, units_); }
  double Mm(double value) const { return ToMillimetres(value, units_); }

  const TQRUnit& units_;
  TQRPaperSize paperSize_ = Letter;
  TQROrientation orientation_ = poPortrait;
  bool duplex_ = false;
  double widthMm_ = 215.9;
  double lengthMm_ = 279.4;
  double topMm_ = 10;
  double bottomMm_ = 10;
  double leftMm_ = 10;
  double rightMm_ = 10;
};

}  // namespace report
