/*
 * Sets five style settings of the shared Letter layout; the others keep their defaults.
 */
#include "trade_print/f_prn_do8b.h"

namespace trade_print {

TfPrnDO8b::TfPrnDO8b(vcl::TComponent* owner) : TSalesLayout(owner, TSalesLayoutStyle{.largeType = true, .customerTaxId = false, .fullTaxTitles = true, .oneRowDetail = 22, .threeRowDetail = 67}) {}

}  // namespace trade_print
