#pragma once
// TPrnDO4s: the half-letter sales document of the first layout family numbering its lines in the first
// column.

#include "trade_print/first_half_letter_layout.h"

namespace trade_print {

class TPrnDO4s : public TFirstHalfLetterLayout {
 public:
  explicit TPrnDO4s(vcl::TComponent* owner);
  std::string ClassName() const override { return "TPrnDO4s"; }
};

}  // namespace trade_print
