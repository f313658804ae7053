/*
 * Sets up the shared billing list layout as the payables report: the constructor only hands over
 * Thai and English captions, the party word, the total column and its mask, and has no steps of
 * its own.
 */
#include "trade/rp_bill1.h"

// Designated initializers must follow the order in which the layout declares its members, so a new
// caption goes at its declared place, in both languages. The column name and the mask are plain
// strings: a misspelt one still compiles, so check them against the group list passed to
// SetBillingGroups.
TrPbill1::TrPbill1(vcl::TComponent* owner)
    : TBillingListLayout(owner, {.thai = {.title = "รายงานรับ วางบิล",
                                          .itemHeading = "ที่",
                                          .groupHeading = "เลขใบวางบิล",
                                          .partyHeading = "ชื่อผู้ขาย",
                                          .amountHeading = "จำนวนเงิน",
                                          .grandTotalCaption = "รวมเป็นเงิน",
                                          .pageCaption = "หน้า"},
                                 .english = trade_print::BillingListCaptions{.title = "Report Planning Bill",
                                                                             .itemHeading = "Item",
                                                                             .groupHeading = "Bill No",
                                                                             .partyHeading = "Supply",
                                                                             .amountHeading = "Total",
                                                                             .grandTotalCaption = "Grand Total",
                                                                             .pageCaption = "Page"},
                                 .party = "Supplier",
                                 .totalColumn = "mmsum_total",
                                 .totalMask = "###,###,###.00"}) {}
