/*
 * Works out a preliminary margin for each sale line in a period: sales after the line discount,
 * less purchase cost. Statement and BindParameters build the query from the office, product, lot
 * and sort choices and have to agree on which conditions are present. CalculateMargin fills the
 * calculated fields of each row, and the grid, the totals and the printout all read those fields.
 * The screen total comes from the sums kept by the total hooks, while the printout adds up its own
 * margin column.
 */
#include "reports/rep_profit.h"

#include "platform/text/format_mask.h"
#include "platform/text/utf8.h"
#include "platform/vcl/form_builder.h"
#include "platform/vcl/input.h"

using namespace reports;

namespace {

constexpr char kTitle[] = " รายงานกำไร-ขาดทุนเบื้องต้น ( ยอดก่อน Vat )";

const std::vector<std::string_view> kProfitLineFields = {
    "auto",     "of_no",       "inv_no",   "inv_date",  "inv_time",           "cust_no", "invoice.sale_no",
    "invoice.sale_name", "pro_no", "pro_name", "attrib", "attrib2",          "pro_qty", "pro_unit",
    "unit_price", "discount",  "v_status", "price",     "s_price",            "munit_price",
    "msum_aver_price_in", "tax_rate", "tax", "total",   "msum_total",         "mbalance", "min_price"};

// Builds a right-aligned column with the money mask; the quantity sold goes through it too and so
// prints in the same format.
ReportColumn Money(const char* heading, const char* field, double width) {
  return {heading, field, width, kMoneyMask, vcl::taRightJustify};
}

}  // namespace

Trep_profit::Trep_profit(vcl::TComponent* owner) : TradeReportForm(owner, kTitle, 1000, 640) {
  AddPeriod("ตั้งแต่วันที่", "ถึงวันที่", 8, 8);
  AddOfficeCombo("สนง / สาขา", 8, 64);
  RadioGroup1 = NewRadioGroup(*this, this, "RadioGroup1", "  สินค้า  ", {"สินค้าทั้งหมด", "ที่กำหนด"}, 236, 4, 120, 64, 0);
  RadioGroup1->OnClick = [this] { RadioGroup1Click(); };
  Edit1 = Place<vcl::TEdit>(*this, this, "Edit1", 236, 72, 160, kReportEntryHeight);
  RadioGroup2 = NewRadioGroup(*this, this, "RadioGroup2", "  Lot No.-S/N  ", {"ทั้งหมด", "ที่กำหนด"}, 404, 4, 120, 64, 0);
  RadioGroup2->OnClick = [this] { RadioGroup2Click(); };
  Edit2 = Place<vcl::TEdit>(*this, this, "Edit2", 404, 72, 120, kReportEntryHeight);
  RadioGroup3 = NewRadioGroup(*this, this, "RadioGroup3", "  จัดเรียงโดย  ", {"ใบสำคัญ", "สินค้า"}, 532, 4, 110, 64, 0);
  RadioGroup3->OnClick = [this] { RadioGroup2Click(); };
  // Both entries share one handler, so Enter in either starts the run.
  for (vcl::TEdit* entry : {Edit1, Edit2}) entry->OnKeyPress = [this](char32_t& key) { Edit1KeyPress(key); };
  AddProcessExportClose("&ประมวลผล", 650, 4);
  ReportButton = AddRowButton("ReportButton", "รายงาน", 760, 4);
  ReportButton->OnClick = [this] { ReportButtonClick(); };
  AddGrid(108, 420, {{"pro_no", "รหัสสินค้า", 80},
                     {"pro_name", "ชื่อสินค้า", 150},
                     {"attrib", "Lot - S/N", 80},
                     {"pro_qty", "จำนวนขาย", 60},
                     {"s_price", "ราคาซื้อ/หน่วย", 80},
                     {"munit_price", " ราคาขาย/หน่วย", 80},
                     {"msum_aver_price_in", "รวมเงินซื้อ", 80},
                     {"msum_total", "รวมเงินขาย", 80},
                     {"mbalance", "ส่วนต่าง", 80},
                     {"inv_no", "เลขใบสำคัญ", 90},
                     {"inv_date", "วันที่", 80},
                     {"cust_no", "ลูกค้า", 60, false},
                     {"sale_no", "พนักงาน", 60, false}});
  DBGrid1->OnCellClick = [this](vcl::TColumn&) { DBGrid1CellClick(); };
  Label8 = AddTotal("Label8", "รวมส่วนต่าง", 8, 8);

  // Has to come before the loop below, which looks the fields up by name to set their display
  // format.
  DeclareFields(*Query1, "invoice1", kProfitLineFields,
                {{"munit_price"}, {"msum_aver_price_in"}, {"msum_total"}, {"mbalance"}, {"min_price"}});
  for (const char* field : {"unit_price", "price", "s_price", "munit_price", "msum_aver_price_in", "tax", "total",
                            "msum_total", "mbalance"}) {
    Query1->FieldByName(field)->SetDisplayFormat(kMoneyMask);
  }
  Query1->OnCalcFields = [this](data::TDataSet&) { CalculateMargin(); };

  QuickRep1 = Create<TTradeReportLayout>("QuickRep1");
  QuickRep1->SetDataSet(Query1);
  QuickRep1->AddPrintDateTime();
  QuickRep1->AddColumns({{"วันที่", "inv_date", 60}, {"รหัสสินค้า", "pro_no", 70}, {"ชื่อสินค้า", "pro_name", 150},
                         {"Lot No. / S/N", "attrib", 70}, Money("จำนวนขาย", "pro_qty", 56),
                         Money("รวมราคาขาย", "msum_total", 76), Money("รวมราคาซื้อ", "msum_aver_price_in", 76),
                         Money("ส่วนต่าง", "mbalance", 76)});
  QuickRep1->AddText(QuickRep1->Summary, "QRMarginCaption", "รวมส่วนต่าง", 420, 4, 100);
  // The printed sum borrows the margin column's position and width to stand right under its
  // figures.
  const report::TQRDBText* margin = QuickRep1->ColumnText("mbalance");
  QuickRep1->AddSum("QRMargin", "mbalance", margin->Left(), margin->Width(), kMoneyMask);
  QuickRep1->BeforePrint = [this](bool&) { QuickRep1->SetTitle("รายงานกำไร-ขาดทุนเบื้องต้น ( ยอดก่อน Vat )"); };
}

void Trep_profit::FirstActivation() {
  // Both filter groups start at their first item, everything, so their entries start disabled.
  Edit1->SetEnabled(false);
  Edit2->SetEnabled(false);
  FillOfficeCombo("invoice");
}

// Example: unit price 100, discount 10, quantity 3 and purchase price 60 give a net price of 90,
// sales of 270, a cost of 180 and a margin of 90. The row's tax takes no part.
void Trep_profit::CalculateMargin() {
  const double unitPrice = Number("unit_price");
  const double discount = Number("discount");
  // The discount is a percentage of the unit price; zero or a negative value leaves the price as
  // it is.
  const double netUnitPrice = discount > 0 ? unitPrice - unitPrice * discount / 100 : unitPrice;
  const double cost = Number("s_price") * Number("pro_qty");
  const double sales = Number("pro_qty") * netUnitPrice;
  // The grid shows this net price as the selling price per unit, not the unit_price stored on the
  // line.
  SetCalculated("munit_price", netUnitPrice);
  SetCalculated("msum_aver_price_in", cost);
  SetCalculated("msum_total", sales);
  SetCalculated("mbalance", sales - cost);
}

void Trep_profit::RadioGroup1Click() {
  const bool given = RadioGroup1->ItemIndex() == Given;
  // Each change of the choice empties the entry, so text from an earlier search does not carry
  // over.
  Edit1->Clear();
  Edit1->SetEnabled(given);
  // The focus moves only after the entry has been enabled, since a disabled control cannot take
  // it.
  if (given) Edit1->SetFocus();
}

void Trep_profit::RadioGroup2Click() {
  const bool given = RadioGroup2->ItemIndex() == Given;
  Edit2->Clear();
  Edit2->SetEnabled(given);
  if (given) Edit2->SetFocus();
}

void Trep_profit::Edit1KeyPress(char32_t& key) {
  if (key == vcl::kKeyEnter) ProcessButtonClick();
}

void Trep_profit::DBGrid1CellClick() {
  // Without an open query or any row there is nothing to copy.
  if (!Query1->Active() || Query1->IsEmpty()) return;
  // Fills both entries whatever the groups say, but the text filters only where its group is set
  // to the given item. Switching a group afterwards clears its entry, so the choice has to come
  // before the click.
  Edit1->SetText(Text("pro_name"));
  Edit2->SetText(Text("attrib"));
}

std::vector<std::string> Trep_profit::Statement() {
  // The document's date, customer and salesperson come from invoice, and the line's goods and
  // prices from invoice1. The join gives one row per sale line, and a document without lines does
  // not appear.
  std::vector<std::string> statement = {
      " select invoice.inv_no, invoice.inv_date, invoice.inv_time , invoice.cust_no , invoice.cust_disc , ",
      " invoice.sale_no ,invoice.sale_name , invoice1.*  ",
      " from  invoice , invoice1 where invoice.inv_no = invoice1.inv_no "};
  AddOfficeCondition(statement, "invoice1.of_no");
  // A filter that is off has no condition, so lines without a name or lot stay.
  if (RadioGroup1->ItemIndex() == Given) statement.emplace_back(" and invoice1.pro_name like :ppro_name ");
  if (RadioGroup2->ItemIndex() == Given) statement.emplace_back(" and invoice1.attrib like :pattrib ");
  statement.push_back(PeriodCondition(" and ", "invoice.Inv_date"));
  // By document, auto orders the lines within each one; by product, the lines of one product are
  // put in document number order.
  statement.emplace_back(RadioGroup3->ItemIndex() == 0 ? " order by invoice.inv_no, invoice1.auto "
                                                       : " order by invoice1.pro_no, invoice.inv_no ");
  return statement;
}

// Each condition here mirrors one in Statement. A parameter bound without its condition would be
// looked up in a statement that does not hold it, and a condition without its binding would run
// with no value.
void Trep_profit::BindParameters(ado::TADOQuery& query) {
  BindPeriod(query);
  if (!OfficeNo.empty()) query.ParamByName("mOffice").SetAsString(OfficeNo);
  // No wildcard is added, so the trimmed text has to match the whole product name unless the user
  // types a wildcard.
  if (RadioGroup1->ItemIndex() == Given) query.ParamByName("ppro_name").SetAsString(text::Trim(Edit1->Text()));
  // The lot matches by its beginning: A1 finds A1 and A12. An empty entry becomes a bare %, which
  // keeps every line whose lot is not null.
  if (RadioGroup2->ItemIndex() == Given) query.ParamByName("pattrib").SetAsString(text::Trim(Edit2->Text()) + "%");
}

// Both sums must be back at zero before a run's rows are added, or the margins of successive runs
// would pile up.
void Trep_profit::ClearTotals() {
  sales_ = 0;
  cost_ = 0;
}

void Trep_profit::AddRowToTotals() {
  // Reads the calculated fields, so the row's margin must have been worked out before it is added.
  sales_ += Number("msum_total");
  cost_ += Number("msum_aver_price_in");
}

// The difference of the two sums equals the sum of the rows' margins: sales of 270 and 100 against
// costs of 180 and 120 give 370 - 300 = 70, the same as 90 - 20.
void Trep_profit::ShowTotals() { Label8->SetCaption(text::FormatFloat(kMoneyMask, sales_ - cost_)); }

void Trep_profit::ReportButtonClick() { QuickRep1->Preview(); }
