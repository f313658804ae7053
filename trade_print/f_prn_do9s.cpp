/*
 * Passes false to the shared half-letter layout, selecting product codes first.
 */
#include "trade_print/f_prn_do9s.h"

namespace trade_print {

TfprnDO9s::TfprnDO9s(vcl::TComponent* owner) : THalfLetterSalesLayout(owner, false) {}

}  // namespace trade_print
