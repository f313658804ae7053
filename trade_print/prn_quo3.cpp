/*
 * Gives the shared order and quotation layout the quotation's tables and texts.
 */
#include "trade_print/prn_quo3.h"

namespace trade_print {

TPrnQUO3::TPrnQUO3(vcl::TComponent* owner)
    : TOrderQuotationLayout(owner, {{"Quotation", "Quotation1", "customer"}, "ใบเสนอราคา", "", "ผู้เสนอราคา"}) {}

}  // namespace trade_print
