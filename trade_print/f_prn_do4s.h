#pragma once
// TfprnDO4s: the half-letter sales layout numbering its lines in the first column.

#include "trade_print/half_letter_sales_layout.h"

namespace trade_print {

class TfprnDO4s : public THalfLetterSalesLayout {
 public:
  explicit TfprnDO4s(vcl::TComponent* owner);
  std::string ClassName() const override { return "TfprnDO4s"; }
};

}  // namespace trade_print
