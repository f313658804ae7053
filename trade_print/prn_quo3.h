#pragma once
// TPrnQUO3: the sales quotation of the first layout family (kinds 7 and 8):
// quotation / quotation1 and the customer.

#include "trade_print/order_quotation_layout.h"

namespace trade_print {

class TPrnQUO3 : public TOrderQuotationLayout {
 public:
  explicit TPrnQUO3(vcl::TComponent* owner);
  std::string ClassName() const override { return "TPrnQUO3"; }
};

}  // namespace trade_print
