/*
 * Supplies a ten-row Code 128 layout on custom paper to registers::TStickerSheet and keeps
 * pointers to the resulting report and band.
 */
#include "registers/barcode_a9_128.h"

Tbarcode_a9_128::Tbarcode_a9_128(vcl::TComponent* owner)
    : registers::TStickerSheet(owner, {.paper = report::Custom,
                                       .marginsFromWindow = true,
                                       .rightMargin = 1,
                                       .bottomMargin = 1,
                                       .rows = 10,
                                       .columnLefts = {4.8, 57.9, 112.4},
                                       .firstRowTop = 2.4,
                                       .lastRowTop = 201.1,
                                       .symbolWidth = 31.8,
                                       .symbolHeight = 14.6,
                                       .symbology = barcode::Symbology::Code128,
                                       .nameWidth = 32,
                                       .nameAbove = 0,
                                       .rules = TRulePlacement::BetweenRows,
                                       .ruleLength = 144.5}) {
  SetCaption(" พิมพ์ Barcode  A9  128");
  // The base class is fully constructed here, and neither pointer has a value before these
  // assignments.
  quickrep1 = Report();
  QRBand1 = SheetBand();
}
