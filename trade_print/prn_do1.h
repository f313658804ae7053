#pragma once
// TPrnDO1: the bilingual Letter sales document of the first layout family counting its lines in the
// first column.

#include "trade_print/bilingual_layout.h"

namespace trade_print {

class TPrnDO1 : public TBilingualLayout {
 public:
  explicit TPrnDO1(vcl::TComponent* owner);
  std::string ClassName() const override { return "TPrnDO1"; }
};

}  // namespace trade_print
