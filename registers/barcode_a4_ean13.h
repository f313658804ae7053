#pragma once
// Tbarcode_a4_ean13: EAN-13 stickers on a Letter sheet (the "A4" page of the window), 10 rows of 3,
// with 10 mm margins and rules around every row.

#include "registers/sticker_sheet.h"

class Tbarcode_a4_ean13 : public registers::TStickerSheet {
 public:
  explicit Tbarcode_a4_ean13(vcl::TComponent* owner);

  report::TQuickRep* quickrep1;
  report::TQRBand* QRBand1;
};
