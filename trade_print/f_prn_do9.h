#pragma once
// TfPrnDO9: the Letter sales layout numbering its lines (1, 2, ... across
// pages) in the first column, with a wider product name.

#include "trade_print/sales_layout.h"

namespace trade_print {

class TfPrnDO9 : public TSalesLayout {
 public:
  explicit TfPrnDO9(vcl::TComponent* owner);
  std::string ClassName() const override { return "TfPrnDO9"; }
};

}  // namespace trade_print
