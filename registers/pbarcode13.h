#pragma once
// Tpbarcode13: the price label sheet with EAN-13 symbols, the digits printed
// under the bars. The symbol always carries a correct check digit, even where
// the stored code's 13th digit is wrong. The product register opens it only
// for a 13-character code.

#include "registers/price_label_sheet.h"

class Tpbarcode13 : public registers::TPriceLabelSheet {
 public:
  explicit Tpbarcode13(vcl::TComponent* owner);

  report::TQuickRep* quickrep2;
};
