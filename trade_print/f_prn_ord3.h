#pragma once
// TfPrnORD3: the hosted layout of the purchase order (kinds 5 and 6): tmpord / tmpord1,
// the supplier.

#include "trade_print/trade_hosted_layout.h"

namespace trade_print {

class TfPrnORD3 : public TTradeHostedLayout {
 public:
  explicit TfPrnORD3(vcl::TComponent* owner);
};

}  // namespace trade_print
