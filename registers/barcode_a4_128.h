#pragma once
// Tbarcode_a4_128: Code 128 stickers on an A4 sheet, 10 rows of 3, with 10 mm margins and a
// rule under every row.

#include "registers/sticker_sheet.h"

class Tbarcode_a4_128 : public registers::TStickerSheet {
 public:
  explicit Tbarcode_a4_128(vcl::TComponent* owner);

  report::TQuickRep* quickrep1;
  report::TQRBand* QRBand1;
};
