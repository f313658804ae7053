/*
 * Lists the v_rent lines with F_END '1' whose due date lies before one chosen date, and totals
 * their quantity. The date picker and the sort group feed Statement and BindParameters, while a
 * calculated field adds the days overdue to each row.
 */
#include "rental_print/reports/rflag4.h"

#include "common/clock.h"
#include "common/thai_date.h"
#include "platform/text/format_mask.h"
#include "platform/vcl/form_builder.h"

using namespace rental_reports;

TRflag4::TRflag4(vcl::TComponent* owner) : RentalReportForm(owner, " สินค้าเกินกำหนดแล้ว ยังไม่ส่งคืน", 860, 600) {
  // A single date is enough here, so the inherited label and picker are created directly and
  // AddPeriod is not called.
  Label2 = NewLabel(*this, this, "Label2", "วันที่ครบกำหนด", 8, 16, 100, kReportLabelHeight);
  DateTimePicker2 = Create<vcl::TDateTimePicker>(this, "DateTimePicker2");
  DateTimePicker2->SetBounds(112, 12, 110, 24);
  DateTimePicker2->SetDate(Today());
  RadioGroup1 = NewRadioGroup(*this, this, "RadioGroup1", "เรียงลำดับโดย", {"ชื่อ", "เลขใบสำคัญ"}, 240, 4, 200, 64);
  RadioGroup1->OnClick = [this] { RadioGroup1Click(); };
  AddCommonButtons("&ประมวลผล", "&รายงาน", "เ&ลิก", 740, 4);
  AddGrid(108, 400, {{"V_BILL", "เลขใบสำคัญ", 90},
                     {"V_NAME", "ชื่อ", 200},
                     {"ATTRIB", "S/N", 80},
                     {"M_CODE", "รหัสลูกค้า", 90},
                     {"D_BORROW", "วันที่ยืม", 90},
                     {"D_LIMIT", "วันครบกำหนด", 90},
                     {"QTY", "จำนวนเช่า", 70},
                     {"count_day", "เกิน/หน่วย", 70}});
  QuantityTotalLabel = AddTotalLine("QuantityTotal", "รวม", "รายการ", 8, 8);
  // count_day is no column of v_rent, so it is declared in addition and filled in OnCalcFields
  // below.
  DeclareAllFields("v_rent", {{"count_day"}});
  Query1->OnCalcFields = [this](data::TDataSet&) {
    // D_LIMIT holds the date as text and must be converted before subtracting. A line due three
    // days ago gives 3, whatever date the picker holds.
    Query1->FieldByName("count_day")->SetAsFloat(Today() - ThaiTextToDate(Text("D_LIMIT")));
  };

  QuickRep1->SetTitle("สินค้าเกินกำหนดแล้ว ยังไม่ส่งคืน");
  QuickRep1->AddColumns({{"เลขใบสำคัญ", "V_BILL", 84},
                         {"ชื่อสินค้า", "V_NAME", 170},
                         {"S/N", "ATTRIB", 70},
                         {"รหัสลูกค้า", "M_CODE", 80},
                         {"วันที่ยืม", "D_BORROW", 70},
                         {"วันครบกำหนด", "D_LIMIT", 70},
                         {"จำนวนเช่า", "QTY", 60, "", vcl::taRightJustify}});
  QuickRep1->AddText(QuickRep1->Summary, "QRQuantityCaption", "รวม", 4, 4, 40);
  QRQuantityTotal = QuickRep1->AddText(QuickRep1->Summary, "QRQuantityTotal", "", 48, 4, 80, vcl::taRightJustify);
}

// The comparison is strict, so a line due on the chosen date itself is not listed.
std::vector<std::string> TRflag4::Statement() {
  std::vector<std::string> statement{" select * from v_rent "};
  Append(statement, DateKeyPieces(" where ", "D_Limit"));
  statement.emplace_back(" < :mEnd ");
  statement.emplace_back(" and (f_end = '1') ");
  statement.emplace_back(RadioGroup1->ItemIndex() == 0 ? " order by v_name DESC " : " order by D_LIMIT DESC ");
  return statement;
}

// Replaces the base version without calling it, since mEnd is the only parameter. DateKey must
// give the same form as the key that DateKeyPieces builds from D_Limit, or the comparison has no
// meaning.
void TRflag4::BindParameters() { Query1->ParamByName("mEnd").SetAsString(DateKey(DateTimePicker2->Date())); }

void TRflag4::FirstActivation() {
  DateTimePicker2->SetDate(Today());
  RadioGroup1->SetItemIndex(0);
}

void TRflag4::RadioGroup1Click() { RunQuery(); }

// One formatted text goes to both labels, so the printed total equals the one on the form.
void TRflag4::ShowTotals() {
  const std::string text = text::FormatFloat(kTotalMask, static_cast<double>(quantity_.Value()));
  QuantityTotalLabel->SetCaption(text);
  QRQuantityTotal->SetCaption(text);
}
