#pragma once
// TPrnDO9s: the half-letter sales document of the first layout family with the product code as first
// column.

#include "trade_print/first_half_letter_layout.h"

namespace trade_print {

class TPrnDO9s : public TFirstHalfLetterLayout {
 public:
  explicit TPrnDO9s(vcl::TComponent* owner);
  std::string ClassName() const override { return "TPrnDO9s"; }
};

}  // namespace trade_print
