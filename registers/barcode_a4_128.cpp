/*
 * Supplies the Code 128 layout for an A4 page to registers::TStickerSheet and keeps pointers to
 * the resulting report and band.
 */
#include "registers/barcode_a4_128.h"

// Ten rows leave nine gaps: (193.7 - 1.1) / 9 = 21.4 per step, of which the symbol takes 13.2. The
// columns are 59.8 apart, so a changed left edge has to move the other two as well to keep the
// spacing even.
Tbarcode_a4_128::Tbarcode_a4_128(vcl::TComponent* owner)
    : registers::TStickerSheet(owner, {.paper = report::A4,
                                       .marginsFromWindow = false,
                                       .rightMargin = 10,
                                       .bottomMargin = 10,
                                       .rows = 10,
                                       .columnLefts = {1.3, 61.1, 120.9},
                                       .firstRowTop = 1.1,
                                       .lastRowTop = 193.7,
                                       .symbolWidth = 31.8,
                                       .symbolHeight = 13.2,
                                       .symbology = barcode::Symbology::Code128,
                                       .nameWidth = 32,
                                       .nameAbove = 0,
                                       .rules = TRulePlacement::BelowEachRow,
                                       .ruleLength = 178.3}) {
  SetCaption(" พิมพ์ Barcode A4 code 128");
  quickrep1 = Report();
  QRBand1 = SheetBand();
}
