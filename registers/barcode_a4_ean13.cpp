/*
 * Supplies the EAN-13 layout for a Letter page to registers::TStickerSheet and keeps pointers to
 * the resulting report and band.
 */
#include "registers/barcode_a4_ean13.h"

// The paper is Letter although the class name says a4, so page size must not be inferred from the
// name. The row tops span 203.7 - 10.6 = 193.1 over nine gaps, about 21.5 per step, and the
// columns are 59.8 apart.
Tbarcode_a4_ean13::Tbarcode_a4_ean13(vcl::TComponent* owner)
    : registers::TStickerSheet(owner, {.paper = report::Letter,
                                       .marginsFromWindow = false,
                                       .rightMargin = 10,
                                       .bottomMargin = 10,
                                       .rows = 10,
                                       .columnLefts = {6.9, 66.7, 126.5},
                                       .firstRowTop = 10.6,
                                       .lastRowTop = 203.7,
                                       .symbolWidth = 29.9,
                                       .symbolHeight = 15.1,
                                       .symbology = barcode::Symbology::Ean13,
                                       .nameWidth = 30,
                                       .nameAbove = 0,
                                       .rules = TRulePlacement::AroundRows,
                                       .ruleLength = 178.3}) {
  SetCaption(" พิมพ์ Barcode EAN 13");
  quickrep1 = Report();
  QRBand1 = SheetBand();
}
