/*
 * Uses the shared Letter layout with every style setting at its default.
 */
#include "trade_print/f_prn_do8.h"

namespace trade_print {

TfPrnDO8::TfPrnDO8(vcl::TComponent* owner) : TSalesLayout(owner, TSalesLayoutStyle{}) {}

}  // namespace trade_print
