/*
 * Describes one sticker layout as data for registers::TStickerSheet, then sets the caption and the
 * two report pointers of this class.
 */
#include "registers/barcode_a10_128.h"

// Eight rows leave seven gaps: the row tops span 199.8 - 5.3 = 194.5, about 27.8 per step. The
// rule length equals the left edge of the last column plus one symbol, 112.7 + 31.8 = 144.5, so
// these values belong together.
Tbarcode_a10_128::Tbarcode_a10_128(vcl::TComponent* owner)
    : registers::TStickerSheet(owner, {.paper = report::Custom,
                                       .marginsFromWindow = true,
                                       .rightMargin = 1,
                                       .bottomMargin = 0,
                                       .rows = 8,
                                       .columnLefts = {6.1, 59.3, 112.7},
                                       .firstRowTop = 5.3,
                                       .lastRowTop = 199.8,
                                       .symbolWidth = 31.8,
                                       .symbolHeight = 15.1,
                                       .symbology = barcode::Symbology::Code128,
                                       .nameWidth = 32,
                                       .nameAbove = 2.1,
                                       .rules = TRulePlacement::BetweenRows,
                                       .ruleLength = 144.5}) {
  SetCaption(" พิมพ์ Barcode A10  128");
  quickrep1 = Report();
  QRBand1 = SheetBand();
}
