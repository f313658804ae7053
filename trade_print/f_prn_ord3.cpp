/*
 * Hands the shared hosted layout its table names and fixed settings.
 */
#include "trade_print/f_prn_ord3.h"

namespace trade_print {

TfPrnORD3::TfPrnORD3(vcl::TComponent* owner)
    : TTradeHostedLayout(owner, {"tmpord", "tmpord1", "supply", true, false, 23, false}) {}

}  // namespace trade_print
