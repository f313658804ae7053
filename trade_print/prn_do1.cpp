/*
 * Fixes the bilingual layout's flag to true, which counts the lines.
 */
#include "trade_print/prn_do1.h"

namespace trade_print {

TPrnDO1::TPrnDO1(vcl::TComponent* owner) : TBilingualLayout(owner, true) {}

}  // namespace trade_print
