/*
 * Fixes the bilingual layout's flag to false, which prints product codes first.
 */
#include "trade_print/prn_do2.h"

namespace trade_print {

TPrnDO2::TPrnDO2(vcl::TComponent* owner) : TBilingualLayout(owner, false) {}

}  // namespace trade_print
