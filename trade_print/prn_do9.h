#pragma once
// TPrnDO9: the Letter sales document of the first layout family numbering its lines (1, 2, ... across
// pages), with the quantity printed so far in the footer.

#include "trade_print/first_letter_layout.h"

namespace trade_print {

class TPrnDO9 : public TFirstLetterLayout {
 public:
  explicit TPrnDO9(vcl::TComponent* owner);
  std::string ClassName() const override { return "TPrnDO9"; }
};

}  // namespace trade_print
