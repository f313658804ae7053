/*
 * Configures the shared billing list for customers, with Thai texts and the column and mask for
 * the totals; the rows and grand total arrive separately, through SetBillingNotes().
 */
#include "trade_print/r_bill_re.h"

namespace trade_print {

// Designated initialisers must keep the order in which the fields are declared, so a new setting
// goes in at its declared place.
TrBillRE::TrBillRE(vcl::TComponent* owner)
    : TBillingListLayout(owner, {.thai = {.title = "รายงานการ วางบิล",
                                          .itemHeading = "ที่",
                                          .groupHeading = "เลขใบวางบิล",
                                          .partyHeading = "ชื่อลูกค้า",
                                          .amountHeading = "จำนวนเงิน",
                                          .grandTotalCaption = "รวมเป็นเงิน",
                                          .pageCaption = "หน้า"},
                                 .english = std::nullopt,
                                 .party = "Customer",
                                 .totalColumn = "msum_sum_total",
                                 .totalMask = "###,###,##0.00"}) {}

}  // namespace trade_print
