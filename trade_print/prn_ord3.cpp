/*
 * Hands the shared order and quotation layout its purchase-order style, filled by position:
 * tables, title, remark, then signature.
 */
#include "trade_print/prn_ord3.h"

namespace trade_print {

TPrnORD3::TPrnORD3(vcl::TComponent* owner)
    : TOrderQuotationLayout(owner, {{"Tmpord", "Tmpord1", "supply"},
                                    "ใบสั่งซื้อ",
                                    "*** จัดส่งสินค้าตามรายการข้างบนนี้",
                                    "ผู้สั่งซื้อ"}) {}

}  // namespace trade_print
