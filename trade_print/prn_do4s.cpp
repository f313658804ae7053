/*
 * Chooses numbered lines for the half-letter layout by passing true.
 */
#include "trade_print/prn_do4s.h"

namespace trade_print {

TPrnDO4s::TPrnDO4s(vcl::TComponent* owner) : TFirstHalfLetterLayout(owner, true) {}

}  // namespace trade_print
