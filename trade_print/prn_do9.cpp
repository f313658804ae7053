/*
 * Chooses numbered lines for the Letter layout by passing true.
 */
#include "trade_print/prn_do9.h"

namespace trade_print {

TPrnDO9::TPrnDO9(vcl::TComponent* owner) : TFirstLetterLayout(owner, true) {}

}  // namespace trade_print
