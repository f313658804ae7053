/*
 * Switches on only the line-number column of the shared Letter layout.
 */
#include "trade_print/f_prn_do9.h"

namespace trade_print {

TfPrnDO9::TfPrnDO9(vcl::TComponent* owner) : TSalesLayout(owner, TSalesLayoutStyle{.lineNumberColumn = true}) {}

}  // namespace trade_print
