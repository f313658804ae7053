#pragma once
// TfPrnQUO3: the hosted layout of the sales quotation (kinds 7 and 8): quotation /
// quotation1, the customer, the office's quotation note as the remark line.

#include "trade_print/trade_hosted_layout.h"

namespace trade_print {

class TfPrnQUO3 : public TTradeHostedLayout {
 public:
  explicit TfPrnQUO3(vcl::TComponent* owner);
};

}  // namespace trade_print
