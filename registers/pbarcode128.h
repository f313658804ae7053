#pragma once
// Tpbarcode128: the price label sheet for codes of any form, with Code 39
// symbols (no digits under the bars, no check character) and the code in
// words beside the price.

#include "registers/price_label_sheet.h"

class Tpbarcode128 : public registers::TPriceLabelSheet {
 public:
  explicit Tpbarcode128(vcl::TComponent* owner);

  report::TQuickRep* quickrep1;
};
