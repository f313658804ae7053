#pragma once
// TPrnDO8: the Letter sales document of the first layout family with the product code as first column.

#include "trade_print/first_letter_layout.h"

namespace trade_print {

class TPrnDO8 : public TFirstLetterLayout {
 public:
  explicit TPrnDO8(vcl::TComponent* owner);
  std::string ClassName() const override { return "TPrnDO8"; }
};

}  // namespace trade_print
