#pragma once
// TSheetWindow: the window behind a label or sticker sheet. It is never shown
// itself: it holds one report of a single detail band that carries the whole
// sheet and prints once (no dataset), and creating the window previews that
// report. The window frees itself when the preview closes, or when the sheet
// cannot be laid out (the error then reaches the standard error box).
//
// Sheets are designed in millimetres from the band's top left corner; the
// helpers below place their texts, symbols and rules there. Label fonts are
// given in pixels of the screen they were designed on (96 per inch).

#include <string_view>

#include "platform/barcode/symbol.h"
#include "platform/report/band.h"
#include "platform/report/barcode_element.h"
#include "platform/report/quick_rep.h"
#include "platform/report/shape.h"
#include "platform/report/text_elements.h"
#include "platform/report/units.h"
#include "platform/vcl/form.h"

namespace registers {

// A label font of `pixels` design pixels (the nearest whole point size).
vcl::TFont PixelFont(std::string_view face, double pixels, bool bold = false);

class TSheetWindow : public vcl::TForm {
 public:
  report::TQuickRep* Report() const { return report_; }
  report::TQRBand* SheetBand() const { return band_; }

 protected:
  // `reportName` names the report component ("quickrep1").
  TSheetWindow(vcl::TComponent* owner, std::string_view reportName);

  report::TQRLabel* AddText(std::string_view name, const report::TRectMm& box, const vcl::TFont& font,
                            vcl::TAlignment alignment = vcl::taLeftJustify);
  report::TQRBarcode* AddSymbol(std::string_view name, const report::TRectMm& box,
                                barcode::Symbology symbology, bool showText);
  // A horizontal rule `width` long whose line runs at `top`.
  report::TQRShape* AddRule(std::string_view name, double left, double top, double width,
                            report::TQRPenStyle pen = report::psSolid);
  static void Place(report::TQRPrintable& element, const report::TRectMm& box);

 private:
  void FormCreate();

  report::TQuickRep* report_;
  report::TQRBand* band_;
};

}  // namespace registers
