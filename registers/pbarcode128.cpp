/*
 * Sets the millimetre layout of the Code 39 label sheet and leaves placing and filling the labels
 * to the base class. The symbol box is 15.9 high, but the symbol gets only 8.2: from 4.0, below
 * the name, to 12.2, where price and code begin.
 */
#include "registers/pbarcode128.h"

Tpbarcode128::Tpbarcode128(vcl::TComponent* owner)
    : registers::TPriceLabelSheet(owner, "quickrep1",
                                  {.columnLefts = {4.5, 68.3, 131.0},
                                   .firstRowTop = 23.0,
                                   .nameWidth = 58.7,
                                   .nameFontPixels = 15,
                                   .symbol = {0, 1.3, 58.7, 15.9},
                                   .symbology = barcode::Symbology::Code39,
                                   .digitsUnderBars = false,
                                   .price = {28.8, 12.2, 29.9, 0},
                                   .code = report::TRectMm{0, 12.2, 29.6, 0}}) {
  SetCaption(" พิมพ์ Barcode");
  quickrep1 = Report();
}
