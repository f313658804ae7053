/*
 * Describes the list of v_rent lines with F_END '1' whose D_Borrow lies in the period, and leaves
 * the query, sorting and totals to StatusReportForm.
 */
#include "rental_print/reports/rflag1.h"

using namespace rental_reports;

// The period applies to the start of the rental, because these lines are chosen while still out.
// withAmount = true makes the base create the rent total on the form and in the printed summary.
// The designated initializers must keep the order in which StatusReportDesign declares its fields.
TRflag1::TRflag1(vcl::TComponent* owner)
    : StatusReportForm(owner, {.caption = "รายการระหว่างเช่า / ยืม",
                               .startCaption = "ตั้งแต่วันที่",
                               .dateColumn = "D_Borrow",
                               .status = "1",
                               .grid = {{"V_BILL", "เลขใบสำคัญ", 90},
                                        {"V_NAME", "ชื่อ", 200},
                                        {"M_CODE", "รหัสลูกค้า", 90},
                                        {"D_BORROW", "วันที่เช่า/ยืม", 90},
                                        {"D_LIMIT", "วันครบกำหนด", 90},
                                        {"QTY", "จำนวนเช่า/ยืม", 90},
                                        {"F_END", "สถานะ", 50}},
                               .title = "รายการระหว่างเช่า / ยืม",
                               .printed = {{"เลขใบสำคัญ", "V_BILL", 90},
                                           {"ชื่อ", "V_NAME", 200},
                                           {"รหัสลูกค้า", "M_CODE", 90},
                                           {"ว.ด.ป.ยืม", "D_BORROW", 80},
                                           {"กำหนดส่งคืน", "D_LIMIT", 80},
                                           {"จำนวนเช่า", "QTY", 70, "", vcl::taRightJustify}},
                               .withAmount = true}) {}
