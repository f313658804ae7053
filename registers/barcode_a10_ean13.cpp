/*
 * Supplies the EAN-13 layout values to registers::TStickerSheet and keeps pointers to the report
 * and band it provides.
 */
#include "registers/barcode_a10_ean13.h"

// The row tops span 202.9 - 7.7 = 195.2 over seven gaps, about 27.9 per step, against a symbol
// height of 14.0. Designated initializers must follow the order in which the struct declares its
// fields, so a new value has to go in its declared place.
Tbarcode_a10_ean13::Tbarcode_a10_ean13(vcl::TComponent* owner)
    : registers::TStickerSheet(owner, {.paper = report::Custom,
                                       .marginsFromWindow = true,
                                       .rightMargin = 1,
                                       .bottomMargin = 1,
                                       .rows = 8,
                                       .columnLefts = {6.1, 59.5, 113.0},
                                       .firstRowTop = 7.7,
                                       .lastRowTop = 202.9,
                                       .symbolWidth = 29.9,
                                       .symbolHeight = 14.0,
                                       .symbology = barcode::Symbology::Ean13,
                                       .nameWidth = 30.2,
                                       .nameAbove = 5.1,
                                       .rules = TRulePlacement::BetweenRows,
                                       .ruleLength = 144.5}) {
  SetCaption(" พิมพ์ Barcode A10  EAN 13");
  quickrep1 = Report();
  QRBand1 = SheetBand();
}
