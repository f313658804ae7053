/*
 * Hands the shared hosted layout the quotation tables, customer and fixed settings.
 */
#include "trade_print/f_prn_quo3.h"

namespace trade_print {

TfPrnQUO3::TfPrnQUO3(vcl::TComponent* owner)
    : TTradeHostedLayout(owner, {"quotation", "quotation1", "customer", false, true, 24, false}) {}

}  // namespace trade_print
