#pragma once
// Tbarcode_a10_128: Code 128 stickers on the A10 sticker sheet (160 x 220 mm), 8 rows of 3, the
// name standing above the symbol, with the window's top and left margins.

#include "registers/sticker_sheet.h"

class Tbarcode_a10_128 : public registers::TStickerSheet {
 public:
  explicit Tbarcode_a10_128(vcl::TComponent* owner);

  report::TQuickRep* quickrep1;
  report::TQRBand* QRBand1;
};
