/*
 * Lists the v_rent rows borrowed in a chosen period and adds up their EARN column. The constructor
 * builds the window, the grid and the printed list, Statement supplies the query, and the total
 * hooks clear and feed earn_, which ShowTotals writes to the window and to the summary band.
 */
#include "rental_print/reports/rep_earn.h"

#include "platform/text/format_mask.h"

using namespace rental_reports;

Trep_earn::Trep_earn(vcl::TComponent* owner) : RentalReportForm(owner, " รายงานแสดงเงินประกัน", 860, 600) {
  AddPeriod("ตั้งแต่วันที่", "ถึงวันที่", 8, 12);
  AddCommonButtons("&ประมวลผล", "&รายงาน", "เ&ลิก", 740, 4);
  AddGrid(108, 400, {{"M_CODE", "รหัสลูกค้า", 80},
                     {"M_NAME", "ชื่อลูกค้า", 150},
                     {"V_BILL", "เลขใบเช่า / ยืม", 90},
                     {"V_NAME", "ชื่อสินค้า", 150},
                     {"ATTRIB", "เลข S/N", 80},
                     {"D_BORROW", "ว.ด.ป. เช่า", 80},
                     {"D_RETURN", "ว.ด.ป. คืน", 80},
                     {"EARN", "เงินประกัน", 80},
                     {"R_BILL", "เลขใบคืน", 90}});
  EarnTotalLabel = AddTotalLine("EarnTotal", "รวมเงินประกัน", "บาท", 8, 8);
  DeclareAllFields("v_rent");

  QuickRep1->SetTitle("รายงานแสดงเงินประกัน");
  QuickRep1->AddColumns({{"เลขใบสำคัญ", "V_BILL", 84},
                         {"ชื่อสินค้า", "V_NAME", 170},
                         {"S / N", "ATTRIB", 70},
                         {"ว.ด.ป เช่า", "D_BORROW", 70},
                         {"ว.ด.ป ครบ", "D_LIMIT", 70},
                         {"ว.ด.ป คืน", "D_RETURN", 70},
                         {"เงินประกัน", "EARN", 80, kMoneyMask, vcl::taRightJustify}});
  QuickRep1->AddText(QuickRep1->Summary, "QREarnCaption", "รวมเงินประกัน", 4, 4, 100);
  QREarnTotal = QuickRep1->AddText(QuickRep1->Summary, "QREarnTotal", "", 108, 4, 100, vcl::taRightJustify);
}

std::vector<std::string> Trep_earn::Statement() {
  std::vector<std::string> statement{" select * from v_rent "};
  // The period is the only condition, so it opens with where. No order by follows, which leaves
  // the row order to the database.
  Append(statement, DateRange(" where ", "D_Borrow"));
  return statement;
}

void Trep_earn::ShowTotals() {
  // The sum is formatted once, so the window and the printed summary show the same text.
  const std::string text = text::FormatFloat(kTotalMask, earn_.Value());
  EarnTotalLabel->SetCaption(text);
  QREarnTotal->SetCaption(text);
}
