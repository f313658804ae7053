#pragma once
// TPrnChequeUpright: the cheque fed upright ("พิมพ์เช็ค (แนวตั้ง)"), on a custom
// portrait page of 225.3 x 98.6 mm.

#include "trade/prn_cheque_layout.h"

namespace trade {

class TPrnChequeUpright : public TPrnChequeLayout {
 public:
  explicit TPrnChequeUpright(vcl::TComponent* owner);
  std::string ClassName() const override { return "TPrnChequeUpright"; }
};

}  // namespace trade
