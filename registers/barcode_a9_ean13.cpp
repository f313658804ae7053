/*
 * Prints EAN-13 stickers purely by configuration: the whole layout is handed to the shared sticker
 * sheet base as data, and the constructor body just adds the caption and the two pointers.
 */
#include "registers/barcode_a9_ean13.h"

// The three column lefts are 54.2 apart (59.0 - 4.8 and 113.2 - 59.0); moving one alone breaks the
// even spacing.
Tbarcode_a9_ean13::Tbarcode_a9_ean13(vcl::TComponent* owner)
    : registers::TStickerSheet(owner, {.paper = report::Custom,
                                       .marginsFromWindow = true,
                                       .rightMargin = 1,
                                       .bottomMargin = 0,
                                       .rows = 10,
                                       .columnLefts = {4.8, 59.0, 113.2},
                                       .firstRowTop = 2.4,
                                       .lastRowTop = 201.1,
                                       .symbolWidth = 29.9,
                                       .symbolHeight = 14.6,
                                       .symbology = barcode::Symbology::Ean13,
                                       .nameWidth = 30.2,
                                       .nameAbove = 0,
                                       .rules = TRulePlacement::BetweenRows,
                                       .ruleLength = 144.5}) {
  SetCaption(" พิมพ์ Barcode A9 EAN 13");
  // Both point at objects the base has already set up.
  quickrep1 = Report();
  QRBand1 = SheetBand();
}
