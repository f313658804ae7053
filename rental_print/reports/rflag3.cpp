/*
 * Describes the list of v_rent lines with F_END '3' whose D_Return lies in the period, and adds
 * one more radio group to the form that StatusReportForm builds.
 */
#include "rental_print/reports/rflag3.h"

#include "platform/vcl/form_builder.h"

using namespace rental_reports;

// Both the grid and the printed list put the due date beside the return date, so the delay can be
// read from each line.
TRflag3::TRflag3(vcl::TComponent* owner)
    : StatusReportForm(owner, {.caption = " สินค้าคืนเกินกำหนด",
                               .startCaption = "คืนตั้งแต่วันที่",
                               .dateColumn = "D_Return",
                               .status = "3",
                               .grid = {{"V_BILL", "เลขใบสำคัญ", 90},
                                        {"V_NAME", "ชื่อ", 200},
                                        {"M_CODE", "รหัสลูกค้า", 90},
                                        {"D_LIMIT", "วันครบกำหนด", 90},
                                        {"D_RETURN", "วันที่คืน", 90},
                                        {"QTY", "จำนวนเช่า", 90},
                                        {"F_END", "สถานะ", 50}},
                               .title = "สินค้าส่งคืนเกินกำหนด เสียค่าปรับ",
                               .printed = {{"เลขใบสำคัญ", "V_BILL", 90},
                                           {"ชื่อ", "V_NAME", 200},
                                           {"รหัสลูกค้า", "M_CODE", 90},
                                           {"กำหนดคืน", "D_LIMIT", 80},
                                           {"วันที่คืน", "D_RETURN", 80},
                                           {"จำนวนเช่า", "QTY", 70, "", vcl::taRightJustify}},
                               .withAmount = false}) {
  // The base constructor has already placed its own controls, so this group must fit between them:
  // the sort group ends at 240 + 200 = 440 and the buttons start at 740, while this one runs from
  // 450 to 730.
  RadioGroup2 = NewRadioGroup(*this, this, "RadioGroup2", "ประเภทสินค้า",
                              {"VDO", "VCD", "DVD", "หนังสือ", "อื่น ๆ", "ทุกประเภท"}, 450, 4, 280, 64);
  RadioGroup2->SetColumns(3);
  RadioGroup2->OnClick = [this] { RunQuery(); };
}
