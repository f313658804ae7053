#pragma once
// TPrnDO2: the bilingual Letter sales document of the first layout family with the product code as
// first column.

#include "trade_print/bilingual_layout.h"

namespace trade_print {

class TPrnDO2 : public TBilingualLayout {
 public:
  explicit TPrnDO2(vcl::TComponent* owner);
  std::string ClassName() const override { return "TPrnDO2"; }
};

}  // namespace trade_print
