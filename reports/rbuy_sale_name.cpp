/*
 * Lists the sale lines between one date and time and another, for chosen salespersons or everyone,
 * with totals and two printouts. The constructor builds the controls, Query1's fields and the
 * layouts; FirstActivation settles the language, the visible totals and the first choice.
 * Statement and DiscountStatement share the conditions from PeriodKeyCondition and
 * AddSalespersonCondition, and BindParameters fills both, so that the discounts ShowTotals adds
 * follow the same filters as the lines. The print buttons set printVariant_ before the preview,
 * and the layouts read it to print lines or one row per document.
 */
#include "reports/rbuy_sale_name.h"

#include "platform/text/format_mask.h"
#include "platform/text/utf8.h"
#include "platform/vcl/form_builder.h"
#include "platform/vcl/input.h"
#include "reports/buy_sale_list.h"

using namespace reports;

namespace {

// The prefix "invoice." marks columns that Statement takes from the header; the grid, the
// printouts and DBGrid1CellClick use them without it, as in sale_name.
const std::vector<std::string_view> kSaleLineFields = {
    "AUTO",    "OF_NO",    "inv_no",   "inv_date",  "inv_time", "cust_no",    "invoice.cust_name",
    "invoice.cust_disc", "invoice.sale_no", "invoice.sale_name", "PRO_NO", "PRO_NAME", "ATTRIB", "ATTRIB2",
    "PRO_QTY", "PRO_UNIT", "UNIT_PRICE", "PRICE",  "DISCOUNT", "Tt_price",   "Total_price",
    "V_STATUS", "TAX_RATE", "TAX",     "Total_rate_vat", "TOTAL"};

// Looked up by field in FirstActivation, which passes over a field without a column in the layout,
// as inv_time and cust_no are in QuickRep1.
const std::vector<Heading> kSaleHeadings = {
    {"inv_no", "เลขใบสำคัญ", "Bill No."}, {"inv_date", "วันที่", "Date"},     {"inv_time", "เวลา", "Time"},
    {"sale_no", "พนักงาน", "Sales"},       {"cust_no", "ลูกค้า", "Cust."},    {"PRO_NAME", "รายการ", "Descript"},
    {"PRO_QTY", "จำนวน", "Qty"},           {"Tt_price", "เป็นเงิน", "Price"}, {"DISCOUNT", "ลด %", "Disc%"},
    {"Total_price", "รวม", "Sub Total"},   {"Total_rate_vat", "ภาษี", "Tax"}, {"TOTAL", "รวมสุทธิ", "Total"}};

}  // namespace

Trbuy_sale_name::Trbuy_sale_name(vcl::TComponent* owner)
    : TradeReportForm(owner, "รายงานการขายตามวันที่ - เวลา และพนักงาน", 1000, 640) {
  translates_ = true;
  AddPeriod("ตั้งแต่วันที่", "ถึงวันที่", 8, 8);
  LabelTime1 = NewLabel(*this, this, "LabelTime1", "เวลา", 222, 12, 40, kReportLabelHeight);
  EditTime1 = Place<vcl::TEdit>(*this, this, "EditTime1", 262, 8, 80, kReportEntryHeight);
  // With these defaults the window covers whole days. The first time applies to the first day only
  // and the second to the last day only, because BindParameters joins each to its date.
  EditTime1->SetText("00:00:00");
  LabelTime2 = NewLabel(*this, this, "LabelTime2", "เวลา", 222, 40, 40, kReportLabelHeight);
  EditTime2 = Place<vcl::TEdit>(*this, this, "EditTime2", 262, 36, 80, kReportEntryHeight);
  EditTime2->SetText("23:59:59");
  AddOfficeCombo("สนง / สาขา", 8, 64);
  RadioGroup1 =
      NewRadioGroup(*this, this, "RadioGroup1", "  กำหนดพนักงานโดย   ", {"รหัส", "ชื่อ", "ทั้งหมด"}, 350, 4, 130, 90, 0);
  RadioGroup1->OnClick = [this] { RadioGroup1Click(); };
  LabelSearch = NewLabel(*this, this, "LabelSearch", "ค้นหา...", 490, 8, 100, kReportLabelHeight);
  Edit1 = Place<vcl::TEdit>(*this, this, "Edit1", 490, 32, 150, kReportEntryHeight);
  AddProcessExportClose("&ประมวลผล", 650, 4);
  ReportButton1 = AddRowButton("ReportButton1", "รายงาน 1", 760, 4);
  SummaryButton1 = AddRowButton("SummaryButton1", "รายงานสรุป 1", 760, 36);
  ReportButton2 = AddRowButton("ReportButton2", "รายงาน 2", 870, 4);
  SummaryButton2 = AddRowButton("SummaryButton2", "รายงานสรุป 2", 870, 36);
  // SetEnglishCaptions sets its titles by position, so a column added or moved here needs the same
  // change in the array there.
  AddGrid(108, 400, {{"inv_no", "เลขใบสำคัญ", 90},
                     {"inv_date", "วันที่", 80},
                     {"inv_time", "เวลา", 70},
                     {"cust_no", "ลูกค้า", 60},
                     {"cust_name", "ชื่อลูกค้า", 120},
                     {"sale_no", "รหัสพนักงาน", 70},
                     {"PRO_NAME", "รายการสินค้า", 140},
                     {"PRO_QTY", "จำนวน", 50},
                     {"Tt_price", "เป็นเงิน", 80},
                     {"DISCOUNT", "ลด%", 40},
                     {"Total_price", "รวม", 80},
                     {"Total_rate_vat", "ภาษี", 70},
                     {"TOTAL", "รวมสุทธิ", 80},
                     {"PRO_UNIT", "หน่วยนับ", 50, false}});
  LabelSum = AddTotal("LabelSum", "รวม", 8, 8);
  LabelDiscount = AddTotal("LabelDiscount", "ส่วนลดรวม/บาท", 8, 32);
  LabelAfterDiscount = AddTotal("LabelAfterDiscount", "หลังหักส่วนลด", 8, 56);
  LabelTax = AddTotal("LabelTax", "ภาษี", 300, 8);
  LabelGrandTotal = AddTotal("LabelGrandTotal", "รวมสุทธิ", 300, 32);
  // Each layout has two forms: variant "1" prints the lines, variant "2" one row per document.
  ReportButton1->OnClick = [this] { ReportButtonClick(*QuickRep1, "1"); };
  SummaryButton1->OnClick = [this] { ReportButtonClick(*QuickRep1, "2"); };
  ReportButton2->OnClick = [this] { ReportButtonClick(*QuickRep2, "1"); };
  SummaryButton2->OnClick = [this] { ReportButtonClick(*QuickRep2, "2"); };
  DBGrid1->OnCellClick = [this](vcl::TColumn&) { DBGrid1CellClick(); };
  // The three entries share one handler, so Enter in the search text or in either time starts a
  // run.
  for (vcl::TEdit* entry : {Edit1, EditTime1, EditTime2}) {
    entry->OnKeyPress = [this](char32_t& key) { EntryKeyPress(key); };
  }

  // A second query reads the discounts, so that Query1 keeps the rows on screen and for the
  // printouts.
  Query2 = Own<ado::TADOQuery>();
  Query2->SetConnection(Database1);
  // The fields have to be declared before the formats below can be set on them, and before
  // BuildPrintouts binds columns to them.
  DeclareFields(*Query1, "invoice1", kSaleLineFields, {{"Tt_price"}, {"Total_price"}, {"Total_rate_vat"}});
  for (const char* field : {"UNIT_PRICE", "PRICE", "DISCOUNT", "Tt_price", "Total_price", "TAX", "Total_rate_vat", "TOTAL"}) {
    Query1->FieldByName(field)->SetDisplayFormat(kMoneyMask);
  }
  CalculateLineAmounts("Tt_price");
  BuildPrintouts();
}

// Both layouts get the same amount columns and footer sums, but their closing totals differ:
// QuickRep1 prints labels that ShowTotals fills, QuickRep2 sums of its own.
void Trbuy_sale_name::BuildPrintouts() {
  QuickRep1 = Create<TTradeReportLayout>("QuickRep1");
  QuickRep2 = Create<TTradeReportLayout>("QuickRep2");
  QuickRep2->SetLandscape();
  const std::vector<ReportColumn> amounts = {Money("PRO_QTY", 44),        Money("Tt_price", 66),
                                             Money("DISCOUNT", 36),       Money("Total_price", 66),
                                             Money("Total_rate_vat", 56), Money("TOTAL", 66)};
  QuickRep1->SetDataSet(Query1);
  QuickRep1->AddColumns({{"", "inv_no", 70}, {"", "inv_date", 56}, {"", "sale_no", 50}, {"", "PRO_NAME", 150}});
  QuickRep2->SetDataSet(Query1);
  QuickRep2->AddColumns({{"", "inv_no", 70}, {"", "inv_date", 56}, {"", "inv_time", 50}, {"", "sale_no", 50},
                         {"", "cust_no", 50}, {"", "PRO_NAME", 180}});
  for (TTradeReportLayout* layout : {QuickRep1, QuickRep2}) {
    layout->AddColumns(amounts);
    layout->AddDocumentFooter("inv_no", "รวม ");
    for (const char* field : {"Tt_price", "Total_price", "Total_rate_vat", "TOTAL"}) layout->AddFooterSum(field);
    layout->BeforePrint = [this, layout](bool&) { BeforePrintList(*layout); };
    // The document footer prints only in the summary form. There it is the document's row, which
    // is why the number, date and salesperson are placed in it below.
    layout->DocumentFooter->BeforePrint = [this](bool& print) { print = printVariant_ == "2"; };
  }
  QuickRep1->AddText(QuickRep1->DocumentFooter, "FooterSaleCaption", "พนักงาน", 60, 4, 50);
  QuickRep1->AddFooterText("FooterSale", "sale_no", 110, 60);
  QuickRep1->AddText(QuickRep1->DocumentFooter, "FooterDateCaption", "วันที่", 180, 4, 40);
  QuickRep1->AddFooterText("FooterDate", "inv_date", 220, 70);
  // Pushed in the order of the five figures, so that ShowTotals and BeforePrintList can address a
  // label by its line number.
  for (int line = 0; line < 5; ++line) {
    summaryTexts_.push_back(QuickRep1->AddSummaryLine(kSummaryNames[line], kSummaryThai[line], line, 560));
  }
  QuickRep2->AddText(QuickRep2->DocumentFooter, "FooterNumberCaption", "เลขใบสำคัญ", 60, 4, 60);
  QuickRep2->AddFooterText("FooterNumber", "inv_no", 120, 80);
  QuickRep2->AddText(QuickRep2->DocumentFooter, "FooterDateCaption", "วันที่", 200, 4, 40);
  QuickRep2->AddFooterText("FooterDate", "inv_date", 240, 70);
  QuickRep2->AddFooterText("FooterTime", "inv_time", 310, 60);
  QuickRep2->AddText(QuickRep2->DocumentFooter, "FooterSaleCaption", "พนักงาน", 370, 4, 50);
  QuickRep2->AddFooterText("FooterSale", "sale_no", 420, 60);
  QuickRep2->AddText(QuickRep2->Summary, "QRAllCaption", "รวมทั้งสิ้น", 4, 4, 100, vcl::taLeftJustify, true);
  for (const char* field : {"Tt_price", "Total_price", "Total_rate_vat", "TOTAL"}) {
    // Position and width come from the finished column, so the columns must have been added before
    // this loop. These totals are made from the row fields and do not pass through totals_.
    const report::TQRDBText* column = QuickRep2->ColumnText(field);
    QuickRep2->AddSum(std::string("QRAll") + field, field, column->Left(), column->Width(), kPrintMask);
  }
}

void Trbuy_sale_name::FirstActivation() {
  // Comes first because it replaces the items of RadioGroup1; the choice is set below, on the
  // final list.
  if (InEnglish()) SetEnglishCaptions();
  const bool english = InEnglish();
  for (TTradeReportLayout* layout : {QuickRep1, QuickRep2}) {
    layout->SetTitle(english ? "Product out stock by Date/Time and Sale" : "รายงานการขายตามวันที่ - เวลา และพนักงาน");
    for (const Heading& heading : kSaleHeadings) {
      if (layout->ColumnText(heading.field) != nullptr) {
        layout->Heading(heading.field)->SetCaption(english ? heading.english : heading.thai);
      }
    }
  }
  for (int line = 0; line < 5; ++line) {
    QuickRep1->Find<report::TQRLabel>(std::string(kSummaryNames[line]) + "Caption")
        ->SetCaption(english ? kSummaryEnglish[line] : kSummaryThai[line]);
  }
  RadioGroup1->SetItemIndex(Everyone);
  // Called directly so that the search entry is hidden from the start, whether or not setting the
  // index raises the click.
  RadioGroup1Click();
  // The totals the screen shows are fixed by the VAT registration.
  const bool withoutVat = HaveVat == "0";
  for (const char* name : {"LabelDiscount", "LabelDiscountCaption"}) Find<vcl::TLabel>(name)->SetVisible(withoutVat);
  // Hidden in both cases: the screen leaves this figure out, while QuickRep1 prints it when there
  // is no VAT.
  for (const char* name : {"LabelAfterDiscount", "LabelAfterDiscountCaption"}) Find<vcl::TLabel>(name)->SetVisible(false);
  for (const char* name : {"LabelTax", "LabelTaxCaption"}) Find<vcl::TLabel>(name)->SetVisible(!withoutVat);
  FillOfficeCombo("invoice");
}

// Needed for English only, since the constructor has already written the Thai texts.
void Trbuy_sale_name::SetEnglishCaptions() {
  SetCaption("Product out stock by Date/Time and Sale");
  ProcessButton->SetCaption("&Process");
  CloseButton->SetCaption("E&xit");
  ReportButton1->SetCaption("Report &1");
  SummaryButton1->SetCaption("Report &2");
  ReportButton2->SetCaption("Report &3");
  SummaryButton2->SetCaption("Report &4");
  LabelBegin->SetCaption("Begin Date");
  LabelEnd->SetCaption("End Date");
  LabelTime1->SetCaption("Time");
  LabelTime2->SetCaption("Time");
  Label31->SetCaption("Office/Branch");
  RadioGroup1->SetCaption(" Search sales by ");
  // The order matches the Thai items, code, name, all, because the choice goes by position and not
  // by text.
  RadioGroup1->Items().Assign({"Code", "Name", "All"});
  // Holds one title for each of the 14 grid columns; the loop below runs by the number of columns
  // and would read past a shorter array.
  const char* titles[] = {"Bill No", "Date", "Time", "Cust.", "Cust. Name", "Sales", "Descript",
                          "Qty", "Price", "disc%", "Sub Total", "Tax", "Total", "หน่วยนับ"};
  for (int i = 0; i < DBGrid1->ColumnCount(); ++i) DBGrid1->Columns(i).SetTitleCaption(titles[i]);
  for (const auto& [name, caption] : kTotalCaptionsEnglish) Find<vcl::TLabel>(name)->SetCaption(caption);
  QuickRep2->Find<report::TQRLabel>("QRAllCaption")->SetCaption("Sum");
  for (TTradeReportLayout* layout : {QuickRep1, QuickRep2}) {
    layout->PageCaption->SetCaption("Page");
    layout->Find<report::TQRLabel>("FooterCaption")->SetCaption("Total");
  }
}

void Trbuy_sale_name::RadioGroup1Click() {
  const bool searches = Choice() != Everyone;
  LabelSearch->SetCaption(InEnglish() ? "Search..." : "ค้นหา...");
  LabelSearch->SetVisible(searches);
  Edit1->SetVisible(searches);
  // With everyone chosen the hidden entry keeps its old text, which has no effect: the condition
  // and the parameter are both left out for this choice.
  if (!searches) return;
  Edit1->Clear();
  // Has to follow SetVisible above, since a hidden control cannot take the focus.
  Edit1->SetFocus();
}

// Takes the salesperson of the clicked row as the search text for the next run, by code or by name
// as chosen. With everyone chosen neither test holds and nothing is copied.
void Trbuy_sale_name::DBGrid1CellClick() {
  if (!Query1->Active() || Query1->IsEmpty()) return;
  if (Choice() == ByCode) Edit1->SetText(Text("sale_no"));
  if (Choice() == ByName) Edit1->SetText(Text("sale_name"));
}

void Trbuy_sale_name::EntryKeyPress(char32_t& key) {
  if (key != vcl::kKeyEnter) return;
  ProcessButtonClick();
}

// Compares date and time as one text, so the date decides first. From day 1 at 08:00:00 to day 3
// at 17:00:00, a sale on day 2 at 22:00:00 is listed and one on day 3 at 18:00:00 is not. Times
// must be entered with two-digit hours, as in the defaults: as text, "9:00:00" sorts after
// "10:00:00". The lead is " and " after a join or " where " at the start of the conditions.
std::string Trbuy_sale_name::PeriodKeyCondition(std::string_view lead) const {
  // The date key followed by the time makes one continuous window.
  const std::string key = DateKeyOf("invoice.Inv_date");
  // The databases join texts in different ways; "||" stands unless DatabaseKind asks for "+" or
  // concat().
  std::string withTime = key + "||invoice.Inv_Time";
  if (DatabaseKind == "2") withTime = key + "+invoice.Inv_Time";
  if (DatabaseKind == "1") withTime = "concat(" + key + ",invoice.Inv_Time)";
  return std::string(lead) + withTime + " between :mBegin and :mEnd ";
}

// A code must match exactly, a name goes through like; for everyone no condition is added, and
// then no :mSale exists to be bound. Both columns are in the header, so the discount statement can
// use the same condition without the lines.
void Trbuy_sale_name::AddSalespersonCondition(std::vector<std::string>& statement) const {
  if (Choice() == ByCode) statement.emplace_back(" and invoice.sale_no = :mSale ");
  if (Choice() == ByName) statement.emplace_back(" and invoice.sale_name like :mSale ");
}

// The join supplies the where, so the period is added with " and ". Salesperson, customer and time
// come from the header, product and amounts from the lines, which repeats the header values on
// each line of a document.
std::vector<std::string> Trbuy_sale_name::Statement() {
  std::vector<std::string> statement = {
      " select invoice.inv_no, invoice.inv_date, invoice.of_no, invoice.inv_time, invoice.cust_no, "
      "invoice.cust_name, invoice.cust_disc, ",
      " invoice.sale_no ,invoice.sale_name , ", " invoice1.*  ",
      " from  invoice , invoice1 where invoice.inv_no = invoice1.inv_no ", PeriodKeyCondition(" and ")};
  AddOfficeCondition(statement, "invoice1.of_no");
  AddKindCondition(statement, "invoice.Inv_No", HaveVat);
  AddSalespersonCondition(statement);
  // Each document's lines together, so that no document splits across footers.
  statement.emplace_back(" order by invoice.inv_no, invoice1.auto ");
  return statement;
}

// The header discounts of the documents the lines statement lists.
std::vector<std::string> Trbuy_sale_name::DiscountStatement() const {
  // Reads headers only, so each document's discount comes once however many lines it has. The
  // period opens the where clause and must stay ahead of the other conditions.
  std::vector<std::string> statement = {" select discount ", " from  invoice ", PeriodKeyCondition(" where ")};
  AddKindCondition(statement, "invoice.Inv_No", HaveVat);
  AddSalespersonCondition(statement);
  // The office is tested on the lines, as in Statement. With exists, a document with four lines of
  // the office still gives one row, where a join would count its discount four times.
  if (!OfficeNo.empty()) {
    statement.emplace_back(
        " and exists (select 1 from invoice1 where invoice1.inv_no = invoice.inv_no and invoice1.of_no = :mOffice) ");
  }
  return statement;
}

// Binds the lines statement and the discount statement alike, so both must keep the same parameter
// names. The limits are built as PeriodKeyCondition builds its key, date key first and then the
// time, with stray blanks trimmed from the time.
void Trbuy_sale_name::BindParameters(ado::TADOQuery& query) {
  query.ParamByName("mBegin").SetAsString(DateKey(Picker1->Date()) + text::Trim(EditTime1->Text()));
  query.ParamByName("mEnd").SetAsString(DateKey(Picker2->Date()) + text::Trim(EditTime2->Text()));
  BindOfficeAndKind(query, kSales, HaveVat);
  if (Choice() == ByCode) query.ParamByName("mSale").SetAsString(Edit1->Text());
  // The name is matched from its beginning: "Som" is bound as "Som%". An empty entry gives "%",
  // which matches every name that is not null.
  if (Choice() == ByName) query.ParamByName("mSale").SetAsString(Edit1->Text() + "%");
}

void Trbuy_sale_name::ClearTotals() { totals_.Clear(); }

// Takes the amounts of one line; header discounts are added per document in ShowTotals, as they
// would be repeated for each line here.
void Trbuy_sale_name::AddRowToTotals() {
  totals_.AddLine(Number("Total_price"), Number("Total_rate_vat"), Number("TOTAL"));
}

// The discounts must be in totals_ before Figures is called, since the figure after discount and
// the grand total depend on them.
void Trbuy_sale_name::ShowTotals() {
  totals_.AddDiscounts(*Query2, DiscountStatement(), [this](ado::TADOQuery& query) { BindParameters(query); });
  // The discount counts only where it is shown, so the figures add up.
  const std::array<double, 5> values = totals_.Figures(HaveVat == "0");
  vcl::TLabel* labels[5] = {LabelSum, LabelDiscount, LabelAfterDiscount, LabelTax, LabelGrandTotal};
  // Screen and paper get the same formatted text, so QuickRep1 cannot show a figure that differs
  // from the window's.
  for (int line = 0; line < 5; ++line) {
    const std::string text = text::FormatFloat(kMoneyMask, values[line]);
    labels[line]->SetCaption(text);
    summaryTexts_[line]->SetCaption(text);
  }
}

void Trbuy_sale_name::ReportButtonClick(TTradeReportLayout& layout, const char* variant) {
  // Set ahead of the preview, because BeforePrintList and the footer handlers read it while the
  // report is being made.
  printVariant_ = variant;
  layout.Preview();
}

// Runs before each print and sets visibility both ways, because the same layout serves the list
// and the summary in turn.
void Trbuy_sale_name::BeforePrintList(TTradeReportLayout& layout) {
  const bool lines = printVariant_ == "1";
  layout.ShowDetailLines(lines);
  if (&layout == QuickRep1) {
    const bool withoutVat = HaveVat == "0";
    for (int line : {1, 2}) {
      summaryTexts_[line]->SetVisible(withoutVat);
      layout.Find<report::TQRLabel>(std::string(kSummaryNames[line]) + "Caption")->SetVisible(withoutVat);
    }
    summaryTexts_[3]->SetVisible(!withoutVat);
    layout.Find<report::TQRLabel>("QRTaxCaption")->SetVisible(!withoutVat);
    // In the summary the footer names the document with its own captions, so the headings of the
    // line columns would stand over nothing.
    for (const char* field : {"inv_no", "inv_date", "sale_no", "PRO_NAME", "PRO_QTY", "Tt_price", "DISCOUNT"}) {
      layout.Heading(field)->SetVisible(lines);
    }
    // The footer sum goes with its heading, hidden above, so that no amount prints without one.
    layout.Find<report::TQRExpr>("FooterTt_price")->SetVisible(lines);
    return;
  }
  // Tt_price is not in this list: QuickRep2 keeps that heading in the summary too, over the sums
  // in the footers and at the end.
  for (const char* field : {"cust_no", "inv_no", "inv_date", "sale_no", "PRO_QTY", "PRO_NAME", "inv_time", "DISCOUNT"}) {
    layout.Heading(field)->SetVisible(lines);
  }
}

std::string Trbuy_sale_name::ExportFileName() const {
  return InEnglish() ? "Product_out_stock_by_Date_Time_Sale.csv" : "สรุปการขายตามวันที่-เวลา และพนักงาน.csv";
}
