/*
 * Describes the list of v_rent lines with F_END '2' whose D_Return lies in the period;
 * StatusReportForm does the rest.
 */
#include "rental_print/reports/rflag2.h"

using namespace rental_reports;

// The grid shows the rental start and the due date, while the printed list shows the due date and
// the return date. With withAmount = false the base leaves both amount labels null, and its
// ShowTotals stops after the quantity.
TRflag2::TRflag2(vcl::TComponent* owner)
    : StatusReportForm(owner, {.caption = " สินค้าคืน กรณีปกติ",
                               .startCaption = "คืนตั้งแต่วันที่",
                               .dateColumn = "D_Return",
                               .status = "2",
                               .grid = {{"V_BILL", "เลขใบสำคัญ", 90},
                                        {"V_NAME", "ชื่อ", 200},
                                        {"M_CODE", "รหัสลูกค้า", 90},
                                        {"D_BORROW", "วันที่เช่า", 90},
                                        {"D_LIMIT", "วันครบกำหนด", 90},
                                        {"QTY", "จำนวนคืน", 90},
                                        {"F_END", "สถานะ", 50}},
                               .title = "สินค้าคืน กรณีปกติ",
                               .printed = {{"เลขใบสำคัญ", "V_BILL", 90},
                                           {"ชื่อ", "V_NAME", 200},
                                           {"รหัสลูกค้า", "M_CODE", 90},
                                           {"กำหนดส่งคืน", "D_LIMIT", 80},
                                           {"ว.ด.ป.คืน", "D_RETURN", 80},
                                           {"จำนวนคืน", "QTY", 70, "", vcl::taRightJustify}},
                               .withAmount = false}) {}
