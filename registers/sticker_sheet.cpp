/*
 * Lays out a three-column grid of barcode labels from a sheet design and fills it when the report
 * prints. The constructor creates a symbol and a name for every position plus the dotted rules,
 * and keeps them in Symbols, Names and Rules. At print time quickrep1BeforePrint applies the
 * window's margins where the design asks for them, and QRBand1BeforePrint sets texts, visibility
 * and final symbol boxes from the shared sticker values. RowTop and SymbolBox supply the geometry
 * to both stages.
 */
#include "registers/sticker_sheet.h"

#include <algorithm>

#include "common/globals.h"

namespace registers {

namespace {

constexpr double kStickerNameHeightMm = 5.3;
constexpr double kNameFontPixels = 16;
constexpr double kSmallPageWidthMm = 160;
constexpr double kSmallPageLengthMm = 220;
constexpr double kLargeSheetMarginMm = 10;

// Values other than 0 and 2 centre the name, so an unknown setting still gives a usable layout.
vcl::TAlignment NameAlignment(std::int32_t alignment) {
  switch (alignment) {
    case 0: return vcl::taLeftJustify;
    case 2: return vcl::taRightJustify;
    default: return vcl::taCenter;
  }
}

}  // namespace

TStickerSheet::TStickerSheet(vcl::TComponent* owner, const TSheetDesign& design)
    : TSheetWindow(owner, "quickrep1"), design_(design) {
  report::TQRPage& page = Report()->Page();
  if (design.paper == report::Custom) {
    page.SetPaperSize(report::Custom);
    page.SetWidth(kSmallPageWidthMm);
    page.SetLength(kSmallPageLengthMm);
  } else {
    page.SetPaperSize(design.paper);
  }
  // Provisional for designs with marginsFromWindow, whose top and left margins are replaced in
  // quickrep1BeforePrint.
  page.SetTopMargin(kLargeSheetMarginMm);
  page.SetLeftMargin(kLargeSheetMarginMm);
  page.SetRightMargin(design.rightMargin);
  page.SetBottomMargin(design.bottomMargin);

  // A label runs from its name's top to its symbol's bottom; rules stand in
  // the middle of the gaps between labels.
  const double labelHeight = design.symbolHeight + design.nameAbove;
  // Pitch is the distance between row tops. With ten rows from 10 to 235 mm it is 25; labels 20 mm
  // high then leave a 5 mm gap, so halfGap is 2.5.
  const double pitch = design.rows > 1 ? (design.lastRowTop - design.firstRowTop) / (design.rows - 1) : 0;
  const double halfGap = (pitch - labelHeight) / 2;
  SheetBand()->SetHeight(report::MmToPixels(design.lastRowTop + design.symbolHeight + halfGap));

  // Positions run row by row from 0, while component names count from 1: position 4 is row 1,
  // column 1 and becomes QrEan5.
  for (int position = 0; position < design.rows * kColumns; ++position) {
    const std::string number = std::to_string(position + 1);
    const double left = design.columnLefts[static_cast<std::size_t>(position % kColumns)];
    const double top = RowTop(position / kColumns);
    report::TQRBarcode* symbol = AddSymbol("QrEan" + number, SymbolBox(position, false), design.symbology, true);
    symbol->SetCheckCharacter(true);
    Symbols.push_back(symbol);
    Names.push_back(AddText("QRLabel" + number, {left, top - design.nameAbove, design.nameWidth, kStickerNameHeightMm},
                            PixelFont("EucrosiaUPC", kNameFontPixels), vcl::taCenter));
  }

  std::vector<double> ruleTops;
  // One rule for each gap, so ten rows give 9. AroundRows adds one at both ends for 11, and
  // BelowEachRow adds only the last for 10. The first is inserted at the front to keep the names
  // numbered from top to bottom.
  for (int row = 0; row + 1 < design.rows; ++row) {
    ruleTops.push_back(RowTop(row) + design.symbolHeight + halfGap);
  }
  const double aboveFirst = design.firstRowTop - design.nameAbove - halfGap;
  const double belowLast = design.lastRowTop + design.symbolHeight + halfGap;
  if (design.rules == TRulePlacement::AroundRows) {
    ruleTops.insert(ruleTops.begin(), aboveFirst);
    ruleTops.push_back(belowLast);
  } else if (design.rules == TRulePlacement::BelowEachRow) {
    ruleTops.push_back(belowLast);
  }
  for (std::size_t i = 0; i < ruleTops.size(); ++i) {
    Rules.push_back(AddRule("QRShape" + std::to_string(i + 1), design.columnLefts[0], ruleTops[i],
                            design.ruleLength, report::psDot));
  }

  Report()->BeforePrint = [this](bool&) { quickrep1BeforePrint(); };
  SheetBand()->BeforePrint = [this](bool&) { QRBand1BeforePrint(); };
}

double TStickerSheet::RowTop(int row) const {
  // A single row has no spacing, and the division below would be by zero.
  if (design_.rows <= 1) return design_.firstRowTop;
  return design_.firstRowTop + row * (design_.lastRowTop - design_.firstRowTop) / (design_.rows - 1);
}

report::TRectMm TStickerSheet::SymbolBox(int position, bool namePrints) const {
  const double left = design_.columnLefts[static_cast<std::size_t>(position % kColumns)];
  const double top = RowTop(position / kColumns);
  // The bottom edge stays fixed and only the bars shrink. With a row top of 50 and nameAbove 3,
  // the name ends at 52.3, so the bars start there and lose 2.3 mm. With nameAbove 6 it ends at
  // 49.3, and max keeps the bars at 50.
  const double barsTop = namePrints ? std::max(top, top - design_.nameAbove + kStickerNameHeightMm) : top;
  return {left, barsTop, design_.symbolWidth, top + design_.symbolHeight - barsTop};
}

void TStickerSheet::quickrep1BeforePrint() {
  if (!design_.marginsFromWindow) return;
  Report()->SetUnits(report::MM);
  Report()->Page().SetTopMargin(StickerTopMargin);
  Report()->Page().SetLeftMargin(StickerLeftMargin);
}

void TStickerSheet::QRBand1BeforePrint() {
  for (std::size_t position = 0; position < Symbols.size(); ++position) {
    // LabelPositionFlags must have an entry for every symbol created, that is rows times kColumns.
    // Symbol boxes are placed again on each print because the name setting decides how tall the
    // bars are.
    const bool prints = LabelPositionFlags[position];
    const bool namePrints = prints && StickerPrintName == 1;
    Symbols[position]->SetText(StickerCode);
    Symbols[position]->SetEnabled(prints);
    Place(*Symbols[position], SymbolBox(static_cast<int>(position), namePrints));
    Names[position]->SetCaption(StickerName);
    Names[position]->SetEnabled(namePrints);
    Names[position]->SetAlignment(NameAlignment(StickerAlignment));
  }
  for (report::TQRShape* rule : Rules) rule->SetEnabled(StickerPrintLines != 0);
}

}  // namespace registers
