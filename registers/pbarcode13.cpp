/*
 * Sets the millimetre layout of the EAN-13 label sheet for the base class to build and fill. The
 * symbol runs from 4.0, below the name, to 14.5, where the price begins; with no code box, no code
 * texts are created.
 */
#include "registers/pbarcode13.h"

Tpbarcode13::Tpbarcode13(vcl::TComponent* owner)
    : registers::TPriceLabelSheet(owner, "quickrep2",
                                  {.columnLefts = {10.8, 70.9, 130.7},
                                   .firstRowTop = 22.0,
                                   .nameWidth = 31.0,
                                   .nameFontPixels = 12,
                                   .symbol = {0.6, 0.2, 29.9, 15.1},
                                   .symbology = barcode::Symbology::Ean13,
                                   .digitsUnderBars = true,
                                   .price = {0, 14.5, 29.9, 0},
                                   .code = std::nullopt}) {
  SetCaption(" พิมพ์ Barcode EAN 13");
  quickrep2 = Report();
}
