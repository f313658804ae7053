/*
 * Chooses product codes for the Letter layout by passing false.
 */
#include "trade_print/prn_do8.h"

namespace trade_print {

TPrnDO8::TPrnDO8(vcl::TComponent* owner) : TFirstLetterLayout(owner, false) {}

}  // namespace trade_print
