#pragma once
// TfPrnDO8: the Letter sales layout with the product code as first column.

#include "trade_print/sales_layout.h"

namespace trade_print {

class TfPrnDO8 : public TSalesLayout {
 public:
  explicit TfPrnDO8(vcl::TComponent* owner);
  std::string ClassName() const override { return "TfPrnDO8"; }
};

}  // namespace trade_print
