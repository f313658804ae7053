#pragma once
// TPrnORD3: the purchase order of the first layout family (kinds 5 and 6):
// tmpord / tmpord1 and the supplier.

#include "trade_print/order_quotation_layout.h"

namespace trade_print {

class TPrnORD3 : public TOrderQuotationLayout {
 public:
  explicit TPrnORD3(vcl::TComponent* owner);
  std::string ClassName() const override { return "TPrnORD3"; }
};

}  // namespace trade_print
