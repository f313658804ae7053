/*
 * Builds the form, the statement and the totals shared by the lists of one rental status. A
 * derived class passes a StatusReportDesign, which fixes the date column, the F_END value, the
 * columns and whether rent is totalled. The sort group is read each time Statement runs.
 */
#include "rental_print/reports/status_report_form.h"

#include "platform/text/format_mask.h"
#include "platform/vcl/form_builder.h"

namespace rental_reports {

// The derived classes pass a temporary design, so the column name and status that Statement needs
// later are copied into members here.
StatusReportForm::StatusReportForm(vcl::TComponent* owner, const StatusReportDesign& design)
    : RentalReportForm(owner, design.caption, 860, 600), dateColumn_(design.dateColumn), status_(design.status) {
  AddPeriod(design.startCaption, "ถึงวันที่", 8, 12);
  RadioGroup1 = NewRadioGroup(*this, this, "RadioGroup1", "  เรียงลำดับโดย  ", {"ชื่อ", "เลขใบสำคัญ"}, 240, 4, 200, 64);
  RadioGroup1->OnClick = [this] { RadioGroup1Click(); };
  AddCommonButtons("&ประมวลผล", "&รายงาน", "เ&ลิก", 740, 4);
  AddGrid(108, 400, design.grid);
  QuantityTotalLabel = AddTotalLine("QuantityTotal", "รวม", "รายการ", 8, 8);
  // Without an amount this pointer stays null, which ShowTotals uses as its test. The printed
  // label below depends on the same flag, so the two exist together or not at all.
  if (design.withAmount) AmountTotalLabel = AddTotalLine("AmountTotal", "รวมเงิน", "บาท", 300, 8);
  DeclareAllFields("v_rent");

  QuickRep1->SetTitle(design.title);
  QuickRep1->AddColumns(design.printed);
  report::TQRBand* summary = QuickRep1->Summary;
  QuickRep1->AddText(summary, "QRQuantityCaption", "รวม", 4, 4, 40);
  QRQuantityTotal = QuickRep1->AddText(summary, "QRQuantityTotal", "", 48, 4, 80, vcl::taRightJustify);
  QuickRep1->AddText(summary, "QRQuantityUnit", "รายการ", 132, 4, 50);
  if (design.withAmount) {
    QuickRep1->AddText(summary, "QRAmountCaption", "รวมเงิน", 200, 4, 50);
    QRAmountTotal = QuickRep1->AddText(summary, "QRAmountTotal", "", 252, 4, 100, vcl::taRightJustify);
    QuickRep1->AddText(summary, "QRAmountUnit", "บาท", 356, 4, 30);
  }
}

// The date range supplies the "where", and the status follows with "and". For status "2" the added
// text is and (f_end = '2'). Both members are written straight into the SQL, so they must be plain
// constants from the design.
std::vector<std::string> StatusReportForm::Statement() {
  std::vector<std::string> statement{" select * from v_rent "};
  Append(statement, DateRange(" where ", dateColumn_));
  statement.push_back(" and (f_end = '" + status_ + "') ");
  statement.emplace_back(RadioGroup1->ItemIndex() == 0 ? " order by v_name " : " order by v_bill ");
  return statement;
}

void StatusReportForm::FirstActivation() { RadioGroup1->SetItemIndex(0); }

void StatusReportForm::RadioGroup1Click() { RunQuery(); }

void StatusReportForm::ClearTotals() {
  quantity_.Clear();
  amount_.Clear();
}

// Rent is summed even where it is not shown; ShowTotals decides whether it appears.
void StatusReportForm::AddRowToTotals() {
  quantity_.Add(Number("QTY"));
  amount_.Add(Number("PRICE"));
}

void StatusReportForm::ShowTotals() {
  const std::string quantity = text::FormatFloat(kTotalMask, static_cast<double>(quantity_.Value()));
  QuantityTotalLabel->SetCaption(quantity);
  QRQuantityTotal->SetCaption(quantity);
  if (AmountTotalLabel == nullptr) return;
  const std::string amount = text::FormatFloat(kTotalMask, amount_.Value());
  AmountTotalLabel->SetCaption(amount);
  QRAmountTotal->SetCaption(amount);
}

}  // namespace rental_reports
