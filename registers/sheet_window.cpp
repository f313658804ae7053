/*
 * Provides the base for sheets that consist of one report with a single detail band. The
 * constructor creates report and band and wires the events; a derived constructor then adds
 * elements through AddText, AddSymbol and AddRule, which all position them through Place in
 * millimetres. When OnCreate fires, FormCreate previews the finished sheet, and the form releases
 * itself afterwards.
 */
#include "registers/sheet_window.h"

#include <cmath>
#include <string>

namespace registers {

namespace {

// The height of the box a rule is drawn in; its line runs through the middle.
constexpr double kRuleBoxMm = 0.6;

}  // namespace

vcl::TFont PixelFont(std::string_view face, double pixels, bool bold) {
  // Rounds to whole points: 16 design pixels at 96 per inch become 12 points, and 10 pixels, which
  // is 7.5 points, become 8.
  const int points = static_cast<int>(std::lround(pixels * report::kPointsPerInch / report::kDesignPixelsPerInch));
  return {std::string(face), points, vcl::clBlack, bold, false, false};
}

TSheetWindow::TSheetWindow(vcl::TComponent* owner, std::string_view reportName) : vcl::TForm(owner) {
  report_ = Create<report::TQuickRep>(reportName);
  report_->SetUnits(report::MM);
  // The report has no dataset, so it must be allowed to print without rows.
  report_->SetPrintIfEmpty(true);
  band_ = Create<report::TQRBand>("QRBand1");
  band_->SetBandType(report::rbDetail);
  PlaceIn(*band_, *report_);
  report_->AfterPreview = [this] { Release(); };
  OnCreate = [this] { FormCreate(); };
}

void TSheetWindow::FormCreate() {
  try {
    report_->Preview();
  } catch (...) {
    // Covers a preview that fails; the normal close is handled by AfterPreview.
    Release();
    throw;
  }
}

void TSheetWindow::Place(report::TQRPrintable& element, const report::TRectMm& box) {
  element.SetBounds(report::MmToPixels(box.left), report::MmToPixels(box.top), report::MmToPixels(box.width),
                    report::MmToPixels(box.height));
}

report::TQRLabel* TSheetWindow::AddText(std::string_view name, const report::TRectMm& box, const vcl::TFont& font,
                                        vcl::TAlignment alignment) {
  auto* text = Create<report::TQRLabel>(band_, name);
  Place(*text, box);
  text->SetFont(font);
  text->SetAlignment(alignment);
  return text;
}

report::TQRBarcode* TSheetWindow::AddSymbol(std::string_view name, const report::TRectMm& box,
                                            barcode::Symbology symbology, bool showText) {
  auto* symbol = Create<report::TQRBarcode>(band_, name);
  Place(*symbol, box);
  symbol->SetSymbology(symbology);
  symbol->SetShowText(showText);
  return symbol;
}

report::TQRShape* TSheetWindow::AddRule(std::string_view name, double left, double top, double width,
                                        report::TQRPenStyle pen) {
  auto* rule = Create<report::TQRShape>(band_, name);
  // The box starts half its height above the line: a top of 10 gives a box from 9.7 to 10.3 mm.
  Place(*rule, {left, top - kRuleBoxMm / 2, width, kRuleBoxMm});
  rule->SetShape(report::qrsHorLine);
  rule->SetPenStyle(pen);
  return rule;
}

}  // namespace registers
