#pragma once
// TfPrnIN3: the hosted layout of the goods-received note of a purchase (kinds 3 and 4):
// order0 / order1, the supplier; a lot row or two under each product name.

#include "trade_print/trade_hosted_layout.h"

namespace trade_print {

class TfPrnIN3 : public TTradeHostedLayout {
 public:
  explicit TfPrnIN3(vcl::TComponent* owner);
};

}  // namespace trade_print
