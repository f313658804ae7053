/*
 * Hands the shared hosted layout its table names and fixed settings.
 */
#include "trade_print/f_prn_in3.h"

namespace trade_print {

TfPrnIN3::TfPrnIN3(vcl::TComponent* owner)
    : TTradeHostedLayout(owner, {"order0", "order1", "supply", false, false, 64, true}) {}

}  // namespace trade_print
