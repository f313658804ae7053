#pragma once
// TfPrnDO8b: the Letter sales layout in large type: values in 14 pt, no
// customer tax id or attention name, and the full tax-invoice titles always.

#include "trade_print/sales_layout.h"

namespace trade_print {

class TfPrnDO8b : public TSalesLayout {
 public:
  explicit TfPrnDO8b(vcl::TComponent* owner);
  std::string ClassName() const override { return "TfPrnDO8b"; }
};

}  // namespace trade_print
