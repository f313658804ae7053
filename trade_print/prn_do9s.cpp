/*
 * Chooses product codes for the half-letter layout by passing false.
 */
#include "trade_print/prn_do9s.h"

namespace trade_print {

TPrnDO9s::TPrnDO9s(vcl::TComponent* owner) : TFirstHalfLetterLayout(owner, false) {}

}  // namespace trade_print
