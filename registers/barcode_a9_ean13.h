#pragma once
// Tbarcode_a9_ean13: EAN-13 stickers on the A9 sticker sheet (160 x 220 mm), 10 rows of 3,
// with the window's top and left margins.

#include "registers/sticker_sheet.h"

class Tbarcode_a9_ean13 : public registers::TStickerSheet {
 public:
  explicit Tbarcode_a9_ean13(vcl::TComponent* owner);

  report::TQuickRep* quickrep1;
  report::TQRBand* QRBand1;
};
