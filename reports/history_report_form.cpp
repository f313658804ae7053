/*
 * Builds one form that serves both the by-product and the by-group history, with byGroup_ fixed at
 * construction and side_ switched by the user between purchases and sales. SideTables() turns
 * side_ into a header and a lines table, and Statement() assembles the query from those names, the
 * period, the office and the optional pick. BindParameters() has to test the same conditions as
 * Statement(), because the optional parameters exist only when their conditions were added. The
 * totals are kept in quantity_ and amount_, from where they reach the labels and the printed
 * summary.
 */
#include "reports/history_report_form.h"

#include <cmath>

#include "common/thai_date.h"
#include "platform/text/format_mask.h"
#include "platform/vcl/dialogs.h"
#include "platform/vcl/form_builder.h"
#include "platform/vcl/input.h"

namespace reports {

namespace {

constexpr char kNoData[] = "ไม่พบข้อมูลที่ค้นหา...";

// The sum with a value added in ten-thousandths, rounded to the nearest
// whole one (a half to the even one), as each step of the history totals.
std::int64_t AddTenThousandths(std::int64_t sum, double value) {
  // The scaled value joins the sum before rounding, so the total stays a whole number of
  // ten-thousandths and binary fractions do not pile up over many rows. With a sum of 15000 and a
  // value of 2.25 the result is 37500, that is 3.75.
  return static_cast<std::int64_t>(std::nearbyint(static_cast<long double>(value) * 10000 + sum));
}

}  // namespace

HistoryReportForm::HistoryReportForm(vcl::TComponent* owner, bool byGroup)
    : TradeReportForm(owner, byGroup ? " ประวัติการซื้อ (โดยกลุ่มสินค้า)" : " ประวัติการซื้อ (โดยชื่อสินค้า)", 960, 620),
      byGroup_(byGroup) {
  AddPeriod("ตั้งแต่วันที่", "ถึงวันที่", 8, 8);
  Picker1->OnDblClick = [this] { Picker1MonthEnd(); };
  AddOfficeCombo("สนง / สาขา", 8, 64);
  // The items stand in the order of the Side enum, since group1Click() compares the index with
  // Purchases.
  group1 = NewRadioGroup(*this, this, "group1", "  สินค้าที่..... ", {"ซื้อ", "ขาย"}, 236, 4, 100, 64, 0);
  group1->OnClick = [this] { group1Click(); };
  // Narrowed() tests for index 1, so the choice that filters has to stay second.
  RadioGroup2 = NewRadioGroup(
      *this, this, "RadioGroup2", "  สินค้า  ",
      byGroup ? std::vector<std::string>{"กลุ่มทั้งหมด", "เฉพาะกลุ่ม"} : std::vector<std::string>{"ทั้งหมด", "เฉพาะราย"}, 344,
      4, 120, 64, 0);
  RadioGroup2->OnClick = [this] { RadioGroup2Click(); };
  // The items follow the Sort enum; Statement() picks the ORDER BY from the index.
  RadioGroup3 =
      NewRadioGroup(*this, this, "RadioGroup3", " เรียงลำดับโดย ", {"เลขใบสำคัญ", "จำนวน", "ราคา"}, 472, 4, 120, 90, 0);
  LabelFilter = NewLabel(*this, this, "LabelFilter", byGroup ? "กลุ่มสินค้าที่ต้องการค้นหา" : "สินค้า  ( คลิ๊กเลือกจากตาราง )", 236,
                         72, 220, kReportLabelHeight);
  Edit1 = Place<vcl::TEdit>(*this, this, "Edit1", 236, 92, 220, kReportEntryHeight);
  Edit1->OnKeyPress = [this](char32_t& key) { Edit1KeyPress(key); };
  ProcessButton = NewButton(*this, this, "ProcessButton", "ประมวลผล", 604, 4, 100, kReportButtonHeight);
  ProcessButton->OnClick = [this] { ProcessButtonClick(); };
  ReportButton = AddRowButton("ReportButton", "รายงาน", 604, 36);
  ReportButton->OnClick = [this] { ReportButtonClick(); };
  ExportButton = AddRowButton("ExportButton", "Export CSV", 714, 4);
  ExportButton->OnClick = [this] { ExportButtonClick(); };
  CloseButton = NewButton(*this, this, "CloseButton", "เลิก", 714, 36, 100, kReportButtonHeight);
  CloseButton->OnClick = [this] { CloseButtonClick(); };
  // The partner's name has to remain the third column: ShowTitle() retitles it by position, as
  // Columns(2), for supplier or customer.
  std::vector<GridColumn> columns = {{"pro_name", "ชื่อสินค้า", 160},
                                     {"attrib", "Lot No. - S/N", 90},
                                     {"cust_name", "ชื่อผู้ขาย", 150},
                                     {"of_no", byGroup ? "สนง." : "สาขา", 40}};
  // Added after the first four columns, so the position ShowTitle() relies on is the same in both
  // forms.
  if (byGroup) columns.push_back({"pro_group", "กลุ่มสินค้า", 60});
  columns.insert(columns.end(), {{"inv_no", "เลขที่ใบสำคัญ", 90},
                                 {"inv_date", "วันที่", 80},
                                 {"pro_qty", "จำนวน", 60},
                                 {byGroup ? "m_price" : "m_Price", "ราคา", 80},
                                 {"tax_rate", "", 40, false},
                                 {"pro_no", "รหัสสินค้า", 80}});
  AddGrid(124, 400, columns);
  DBGrid1->OnCellClick = [this](vcl::TColumn&) { DBGrid1CellClick(); };
  LabelQuantity = AddTotal("LabelQuantity", "จำนวน / หน่วย :", 8, 8);
  LabelAmount = AddTotal("LabelAmount", "รวมเงิน", 300, 8);
  LabelTax = AddTotal("LabelTax", "ภาษี :", 600, 8);
  LabelTax->SetVisible(false);
  Find<vcl::TLabel>("LabelTaxCaption")->SetVisible(false);

  // The two forms spell this field differently, so grid, dataset and printout all have to use the
  // spelling that belongs to the form.
  const char* amount = byGroup ? "m_price" : "m_Price";
  std::vector<std::string_view> fields = {"product.pro_no", "product.pro_name", "attrib", "of_no"};
  if (byGroup) fields.push_back("product.pro_group");
  fields.insert(fields.end(), {"pro_qty", "price", "total", "inv_no", "tax_rate"});
  DeclareFields(*Query1, "invoice1", fields);
  // The header's number comes second in the result, under its numbered name.
  Query1->CreateField("inv_no_1", data::ftString, 11);
  DeclareFields(*Query1, "invoice", {"inv_date", "cust_disc", "cust_name", amount}, {{amount}});
  for (const char* field : {amount, "price", "total"}) Query1->FieldByName(field)->SetDisplayFormat(kMoneyMask);
  // The amount column is not in the SELECT; it is filled from each line's total. The lambda copies
  // the pointer, which stays valid after the constructor because it points to a string literal.
  Query1->OnCalcFields = [this, amount](data::TDataSet&) { SetCalculated(amount, Number("total")); };

  QuickRep1 = Create<TTradeReportLayout>("QuickRep1");
  QuickRep1->SetDataSet(Query1);
  QuickRep1->Page().SetLeftMargin(12);
  QuickRep1->Page().SetRightMargin(5);
  // Left empty here; ReportButtonClick() writes the side and the period into it before each
  // preview.
  QRTitle2 = QuickRep1->AddText(QuickRep1->PageHeader, "QRTitle2", "", 4, 28, 600);
  QuickRep1->AddColumns({{"เลขใบสำคัญ", "inv_no", 80}, {"วันที่", "inv_date", 64}, {"ชื่อสินค้า", "pro_name", 180},
                         {"รหัสสินค้า", "pro_no", 80}});
  if (byGroup) QuickRep1->AddColumns({{"กลุ่มสินค้า", "pro_group", 50}, {"Lot No. - S/N", "attrib", 70}});
  QuickRep1->AddColumns({{"ราคา", amount, 80, kMoneyMask, vcl::taRightJustify},
                         {"จำนวน", "pro_qty", 60, kMoneyMask, vcl::taRightJustify}});
  QuickRep1->AddText(QuickRep1->Summary, "QRAmountCaption", "รวมเงิน", 300, 4, 80);
  QRAmount = QuickRep1->AddText(QuickRep1->Summary, "QRAmount", "", 384, 4, 100, vcl::taRightJustify);
}

void HistoryReportForm::FirstActivation() {
  RadioGroup3->SetItemIndex(ByDocument);
  RadioGroup2->SetItemIndex(0);
  Edit1->SetReadOnly(false);
  if (!byGroup_) {
    Edit1->SetVisible(false);
    LabelFilter->SetVisible(false);
  }
  group1->SetItemIndex(Purchases);
  // Set along with the radio button, because ShowTitle() on the next line reads side_ and not the
  // control.
  side_ = Purchases;
  ShowTitle();
  FillOfficeCombo("order0");
}

// Derived afresh from side_ and byGroup_ on each call, which lets AfterRun() restore the caption
// that Statement() replaced with a progress text.
std::string HistoryReportForm::Title() const {
  const std::string side = side_ == Purchases ? " ประวัติการซื้อ" : " ประวัติการขาย";
  return side + (byGroup_ ? " (โดยกลุ่มสินค้า)" : " (โดยชื่อสินค้า)");
}

void HistoryReportForm::ShowTitle() {
  SetCaption(Title());
  DBGrid1->Columns(2).SetTitleCaption(side_ == Purchases ? "ชื่อผู้ขาย" : "ชื่อลูกค้า");
}

void HistoryReportForm::group1Click() {
  // Comes first because ShowTitle() and SideTables() below depend on it. An index other than
  // Purchases, including no selection, counts as Sales.
  side_ = group1->ItemIndex() == Purchases ? Purchases : Sales;
  ShowTitle();
  // The office list is refilled from the header table of the new side in the by-product form; the
  // by-group form keeps the list it has.
  if (!byGroup_) FillOfficeCombo(SideTables().header);
  RadioGroup2->SetItemIndex(0);
  // Called directly so that the entry and its label are hidden and locked to match the choice just
  // reset to "all".
  RadioGroup2Click();
  Edit1->Clear();
}

// Keeps the entry in step with the second choice: visible and editable only while one product or
// group is wanted.
void HistoryReportForm::RadioGroup2Click() {
  Edit1->SetVisible(Narrowed());
  LabelFilter->SetVisible(Narrowed());
  Edit1->SetReadOnly(!Narrowed());
}

void HistoryReportForm::DBGrid1CellClick() {
  // A closed or empty query has no current row to pick from.
  if (!Query1->Active() || Query1->IsEmpty()) return;
  if (byGroup_) {
    Edit1->SetText(Text("pro_group"));
    picked_ = Text("pro_group");
  } else {
    // The entry shows the name for the user to read, while the filter uses the code kept in
    // picked_. In the by-group form both are the same text.
    Edit1->SetText(Text("pro_name"));
    picked_ = Text("pro_no");
  }
}

void HistoryReportForm::Edit1KeyPress(char32_t& key) {
  // Enter starts a run only in the by-group form, where the typed text is itself the filter. In
  // the by-product form picked_ comes from a click in the grid, so typing does not change it.
  if (key != vcl::kKeyEnter || !byGroup_) return;
  ProcessButtonClick();
  Edit1->SetFocus();
}

// Besides returning the SQL, this refreshes picked_ and puts a progress text in the caption, so it
// is not a pure query builder. Table names are joined into the text, since SQL parameters cannot
// stand for identifiers; the picked value travels as a parameter.
std::vector<std::string> HistoryReportForm::Statement() {
  const std::string header = SideTables().header;
  const std::string lines = SideTables().lines;
  // Has to happen before BindParameters(), which binds picked_ and does not look at the entry
  // again.
  if (byGroup_) picked_ = Edit1->Text();
  SetCaption(Title() + "  " + " ...กำลังประมวลผล...");
  std::vector<std::string> statement = {
      " select product.pro_no,product.pro_name," + std::string(byGroup_ ? "product.pro_group," : "") + lines +
          ".attrib," + lines + ".of_no," + lines + ".pro_qty, " + lines + ".price," + lines + ".total, ",
      " " + lines + ".inv_no," + lines + ".tax_rate," + header + ".inv_no, " + header + ".inv_date, " + header +
          ".cust_disc, " + header + ".cust_name ",
      " from product," + lines + "," + header + " where product.pro_no=" + lines + ".pro_no ",
      " and " + lines + ".inv_no = " + header + ".inv_no ", PeriodCondition(" and ", header + ".Inv_date")};
  // The office is matched on the line, not on the document header.
  AddOfficeCondition(statement, lines + ".of_no");
  // The :mPicked parameter exists only when Narrowed() holds. With "all" chosen, whatever is left
  // in picked_ has no effect.
  if (Narrowed()) statement.push_back(byGroup_ ? " and product.pro_group = :mPicked " : " and product.pro_no = :mPicked ");
  // Goods in on purchases, goods out on sales.
  statement.push_back(" and " + lines + ".stk_post = " + (side_ == Purchases ? "2.00 " : "1.00 "));
  const int sort = RadioGroup3->ItemIndex();
  // An index that is neither quantity nor amount, including no selection, falls back to the
  // document number.
  statement.push_back(sort == ByQuantity ? " order by Pro_Qty "
                      : sort == ByAmount ? " order by Price "
                                         : " order by " + header + ".inv_No ");
  return statement;
}

// Each condition here mirrors one in Statement(); change them together, or a parameter is left
// unbound or looked up where it does not exist.
void HistoryReportForm::BindParameters(ado::TADOQuery& query) {
  BindPeriod(query);
  if (!OfficeNo.empty()) query.ParamByName("mOffice").SetAsString(OfficeNo);
  if (Narrowed()) query.ParamByName("mPicked").SetAsString(picked_);
}

// Both totals live in the form and outlast a run, so without this reset a second run would add to
// the first.
void HistoryReportForm::ClearTotals() {
  quantity_ = 0;
  amount_.Clear();
}

void HistoryReportForm::AddRowToTotals() {
  // Quantities are summed in ten-thousandths: 1.5 adds 15000, and ShowTotals() divides by 10000
  // again.
  quantity_ = AddTenThousandths(quantity_, Number("pro_qty"));
  amount_.Add(Number("total"));
}

void HistoryReportForm::ShowTotals() {
  LabelQuantity->SetCaption(text::FormatFloat(kPrintMask, static_cast<double>(quantity_) / 10000));
  LabelAmount->SetCaption(text::FormatFloat(kPrintMask, amount_.Value()));
}

// Puts the plain title back over the progress text before the message box for an empty result
// appears.
void HistoryReportForm::AfterRun() {
  SetCaption(Title());
  if (Query1->IsEmpty()) vcl::ShowMessage(kNoData);
}

// Prints the rows and total of the last run without querying again. The printed title names only
// the side, not whether the list is by product or by group.
void HistoryReportForm::ReportButtonClick() {
  const std::string title = side_ == Purchases ? " ประวัติการซื้อ" : " ประวัติการขาย";
  QuickRep1->SetTitle(title);
  QRTitle2->SetCaption(title + " ระหว่างวันที่ " + DateToThaiText(Picker1->Date()) + " ถึงวันที่ " +
                       DateToThaiText(Picker2->Date()));
  const double amount = amount_.Value();
  // With no amount, as after an empty result, the by-group form prints "0.00" and the by-product
  // form leaves the place blank.
  QRAmount->SetCaption(amount > 0 ? text::FormatFloat(kPrintMask, amount) : byGroup_ ? "0.00" : "");
  QuickRep1->Preview();
}

std::string HistoryReportForm::ExportFileName() const {
  if (byGroup_) return side_ == Purchases ? "รายการซื้อโดยกลุ่มสินค้า.csv" : "รายการขายโดยกลุ่มสินค้า.csv";
  return side_ == Purchases ? "รายการซื้อโดยชื่อสินค้า.csv" : "รายการขายโดยชื่อสินค้า.csv";
}

}  // namespace reports
