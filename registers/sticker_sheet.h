#pragma once
// TStickerSheet: a sheet of barcode stickers printed from the sticker window
// (Tprint_barcode): one code, as an EAN-13 or a Code 128 symbol, in the
// chosen positions of a 3-column grid, with or without the product name over
// each symbol, and with or without dotted rules between the rows. Everything
// comes from the hand-off values the window sets before it creates the sheet
// (StickerCode, StickerName, LabelPositionFlags, StickerPrintName,
// StickerAlignment, StickerPrintLines, and for the small sheets
// StickerTopMargin and StickerLeftMargin).
//
// Positions are numbered row by row from 1; position p uses flag p - 1. The
// rows are spread evenly from the first row's top to the last row's. A name
// that prints takes the top of its label, and the bars are drawn below it.
// Code 128 symbols always carry their check character: scanners refuse a
// symbol without one.

#include <array>
#include <string>
#include <vector>

#include "registers/sheet_window.h"

namespace registers {

class TStickerSheet : public TSheetWindow {
 public:
  static constexpr int kColumns = 3;

  std::vector<report::TQRBarcode*> Symbols;
  std::vector<report::TQRLabel*> Names;
  std::vector<report::TQRShape*> Rules;

  void quickrep1BeforePrint();
  void QRBand1BeforePrint();

 protected:
  enum class TRulePlacement { AroundRows, BelowEachRow, BetweenRows };

  struct TSheetDesign {
    report::TQRPaperSize paper = report::Letter;
    // The small sheets: a 160 x 220 mm page whose top and left margins come
    // from the window; the large ones keep 10 mm all round.
    bool marginsFromWindow = false;
    double rightMargin = 10;
    double bottomMargin = 10;
    int rows = 10;
    std::array<double, kColumns> columnLefts{};
    double firstRowTop = 0;
    double lastRowTop = 0;
    double symbolWidth = 0;
    double symbolHeight = 0;
    barcode::Symbology symbology = barcode::Symbology::Ean13;
    double nameWidth = 0;
    // How far the name's top stands above the symbol box's top.
    double nameAbove = 0;
    TRulePlacement rules = TRulePlacement::BetweenRows;
    double ruleLength = 0;
  };

  TStickerSheet(vcl::TComponent* owner, const TSheetDesign& design);

 private:
  double RowTop(int row) const;
  // Where the bars of a symbol stand, with or without its name printing.
  report::TRectMm SymbolBox(int position, bool namePrints) const;

  TSheetDesign design_;
};

}  // namespace registers
