/*
 * Passes true to the shared half-letter layout, selecting numbered lines.
 */
#include "trade_print/f_prn_do4s.h"

namespace trade_print {

TfprnDO4s::TfprnDO4s(vcl::TComponent* owner) : THalfLetterSalesLayout(owner, true) {}

}  // namespace trade_print
