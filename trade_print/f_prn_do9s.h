#pragma once
// TfprnDO9s: the half-letter sales layout with the product code as first column.

#include "trade_print/half_letter_sales_layout.h"

namespace trade_print {

class TfprnDO9s : public THalfLetterSalesLayout {
 public:
  explicit TfprnDO9s(vcl::TComponent* owner);
  std::string ClassName() const override { return "TfprnDO9s"; }
};

}  // namespace trade_print
