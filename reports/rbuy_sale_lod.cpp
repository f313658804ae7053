/*
 * Lists the document lines of purchases or sales over a period, totals them and prints them
 * through three layouts. The constructor builds the controls, Query1's fields and the printouts
 * once; FirstActivation then fits them to the mode, the language and the VAT setting.
 * AddRowToTotals and ShowTotals gather a run's figures in totals_, and ShowVatOrDiscountTotals
 * writes them to the labels and the printouts. Statement, DiscountStatement and BindParameters
 * read the same controls and must keep the same filters, or the discounts stop matching the listed
 * lines. A print button stores its variant first, and BeforePrintList shapes the layout by it.
 */
#include "reports/rbuy_sale_lod.h"

#include "platform/text/format_mask.h"
#include "platform/text/utf8.h"
#include "platform/vcl/form_builder.h"
#include "reports/buy_sale_list.h"

using namespace reports;

namespace {

// Serves both modes: sale lines are read into the same fields. A column listed with the prefix
// "invoice." is reached without it by the grid and the printouts, as REF_ORDER is.
const std::vector<std::string_view> kPurchaseLineFields = {
    "inv_no",     "inv_date", "of_no",    "invoice.cust_disc", "AUTO",           "CUST_NO", "PRO_NO",
    "PRO_NAME",   "ATTRIB",   "ATTRIB2",  "PRO_QTY",           "PRO_UNIT",       "UNIT_PRICE", "price",
    "DISCOUNT",   "tt_price", "Total_price", "tax",            "Total_rate_vat", "total",   "invoice.REF_ORDER"};

// The column headings of the printouts, by field; the party's depends on the mode.
const std::vector<Heading> kPurchaseHeadings = {
    {"inv_no", "ใบสำคัญ", "Bill No."},    {"inv_date", "วันที่", "Date"},       {"PRO_NAME", "รายการ", "Descript"},
    {"ATTRIB2", "S/N 2", "S/N 2"},        {"PRO_QTY", "จำนวน", "Qty"},         {"tt_price", "เป็นเงิน", "Price"},
    {"DISCOUNT", "ลด %", "Disc%"},         {"Total_price", "รวม", "Sub Total"}, {"Total_rate_vat", "ภาษี", "Tax"},
    {"total", "รวมสุทธิ", "Total"},        {"REF_ORDER", "อ้างถึง", "Ref."},     {"of_no", "สนง.", "Off."}};

}  // namespace

// Query1's fields have to be declared before their display format is set, and the printouts, whose
// columns are bound to Query1, are built last. The mode is not known here; captions that depend on
// it wait for FirstActivation.
Trbuy_sale_lod::Trbuy_sale_lod(vcl::TComponent* owner) : TradeReportForm(owner, "รายการซื้อ-นำเข้า", 1000, 640) {
  translates_ = true;
  AddPeriod("ตั้งแต่วันที่", "ถึงวันที่", 8, 8);
  AddOfficeCombo("สนง / สาขา", 8, 64);
  RadioGroup1 = NewRadioGroup(*this, this, "RadioGroup1", "  สินค้า  ", {"เฉพาะสินค้า", "ทั้งหมด"}, 240, 4, 140, 64, 0);
  RadioGroup1->OnClick = [this] { RadioGroup1Click(); };
  Edit1 = Place<vcl::TEdit>(*this, this, "Edit1", 240, 72, 200, kReportEntryHeight);
  AddProcessExportClose("&ประมวลผล", 460, 4);
  ReportButton1 = AddRowButton("ReportButton1", "รายงาน 1", 570, 4);
  ReportButton2 = AddRowButton("ReportButton2", "รายงาน 2", 570, 36);
  ReportButton3 = AddRowButton("ReportButton3", "รายงาน 3", 570, 68);
  ReportButton4 = AddRowButton("ReportButton4", "รายงาน 4", 680, 4);
  ReportButton5 = AddRowButton("ReportButton5", "รายงาน 5", 680, 36);
  // SetCaptions relies on this column order: it renames column 3 to the party and sets the English
  // titles by position, so a column added or moved here needs the same change there.
  AddGrid(108, 400, {{"of_no", "สนง", 40, false},
                     {"inv_no", "เลขใบสำคัญ", 90},
                     {"inv_date", "วันที่", 80},
                     {"CUST_NO", "ผู้ขาย", 60},
                     {"PRO_NAME", "รายการสินค้า", 160},
                     {"ATTRIB2", "S/N 2", 70},
                     {"PRO_QTY", "จำนวน", 50},
                     {"tt_price", "เป็นเงิน", 80},
                     {"DISCOUNT", "ลด%", 40},
                     {"Total_price", "รวม", 80},
                     {"Total_rate_vat", "มูลค่าภาษี", 70},
                     {"total", "รวมสุทธิ", 80},
                     {"REF_ORDER", "อ้างถึง", 80},
                     {"PRO_UNIT", "หน่วยนับ", 50, false}});
  LabelSum = AddTotal("LabelSum", "รวม", 8, 8);
  LabelDiscount = AddTotal("LabelDiscount", "ส่วนลดรวมบาท", 8, 32);
  LabelAfterDiscount = AddTotal("LabelAfterDiscount", "หลังหักส่วนลดรวมบาท", 8, 56);
  LabelTax = AddTotal("LabelTax", "ภาษี", 300, 8);
  LabelGrandTotal = AddTotal("LabelGrandTotal", "รวมสุทธิ", 300, 32);
  // Layout and variant together make the report: buttons 1 and 2 print QuickRep1 by line and by
  // document, 3 and 4 do the same with QuickRep2. QuickRep3 has a single form, and BeforePrintList
  // ignores its variant.
  ReportButton1->OnClick = [this] { ReportButtonClick(*QuickRep1, "1"); };
  ReportButton2->OnClick = [this] { ReportButtonClick(*QuickRep1, "2"); };
  ReportButton3->OnClick = [this] { ReportButtonClick(*QuickRep2, "1"); };
  ReportButton4->OnClick = [this] { ReportButtonClick(*QuickRep2, "2"); };
  ReportButton5->OnClick = [this] { ReportButtonClick(*QuickRep3, "1"); };
  DBGrid1->OnCellClick = [this](vcl::TColumn&) { DBGrid1CellClick(); };

  // The discounts are read through a query of their own, so that Query1 keeps the rows that the
  // grid and the printouts show.
  Query2 = Own<ado::TADOQuery>();
  Query2->SetConnection(Database1);
  DeclareFields(*Query1, "invoice1", kPurchaseLineFields, {{"tt_price"}, {"Total_price"}, {"Total_rate_vat"}});
  for (const char* field : {"price", "tt_price", "Total_price", "Total_rate_vat", "total"}) {
    Query1->FieldByName(field)->SetDisplayFormat(kMoneyMask);
  }
  CalculateLineAmounts("tt_price");
  BuildPrintouts();
}

// The layouts are put together from shared column lists: a change to lineStart reaches all three,
// one to amounts only QuickRep1 and QuickRep2.
void Trbuy_sale_lod::BuildPrintouts() {
  QuickRep1 = Create<TTradeReportLayout>("QuickRep1");
  QuickRep2 = Create<TTradeReportLayout>("QuickRep2");
  QuickRep2->SetLandscape();
  QuickRep3 = Create<TTradeReportLayout>("QuickRep3");
  const std::vector<ReportColumn> lineStart = {{"", "inv_no", 70}, {"", "inv_date", 56}};
  const std::vector<ReportColumn> amounts = {Money("PRO_QTY", 44),     Money("tt_price", 66),
                                             Money("DISCOUNT", 36),    Money("Total_price", 66),
                                             Money("Total_rate_vat", 56), Money("total", 66)};
  for (TTradeReportLayout* layout : {QuickRep1, QuickRep2, QuickRep3}) {
    layout->SetDataSet(Query1);
    layout->AddColumns(lineStart);
  }
  // Added between the two loops, so that the party stands after the date and before the product.
  QuickRep2->AddColumns({{"", "CUST_NO", 60}});
  for (TTradeReportLayout* layout : {QuickRep1, QuickRep2}) {
    layout->AddColumns({{"", "PRO_NAME", layout == QuickRep1 ? 150.0 : 220.0}, {"", "ATTRIB2", 60}});
    layout->AddColumns(amounts);
    // The footer goes by inv_no, which gives one footer per document only while a document's rows
    // are adjacent; Statement orders by inv_no for this.
    layout->AddDocumentFooter("inv_no", "รวม ");
    for (const char* field : {"PRO_QTY", "tt_price", "Total_price", "Total_rate_vat", "total"}) {
      layout->AddFooterSum(field);
    }
    layout->AddText(layout->DocumentFooter, "FooterNumberCaption", "ใบสำคัญ", 60, 4, 50);
    layout->AddFooterText("FooterNumber", "inv_no", 110, 80);
    layout->AddText(layout->DocumentFooter, "FooterDateCaption", "วันที่", 190, 4, 40);
    layout->AddFooterText("FooterDate", "inv_date", 230, 70);
  }
  QuickRep3->AddColumns({{"", "PRO_NAME", 150}, Money("PRO_QTY", 44), {"", "REF_ORDER", 70}, Money("DISCOUNT", 36),
                         Money("Total_price", 66), Money("Total_rate_vat", 56), Money("total", 66),
                         {"", "of_no", 30}});
  // Each pass appends one label per line, so summaryTexts_[line][0] belongs to QuickRep1 and [1]
  // to QuickRep2. ShowVatOrDiscountTotals picks the labels by these positions, so the order of the
  // layouts here must not change alone.
  for (TTradeReportLayout* layout : {QuickRep1, QuickRep2, QuickRep3}) {
    for (int line = 0; line < 5; ++line) {
      summaryTexts_[line].push_back(layout->AddSummaryLine(kSummaryNames[line], kSummaryThai[line], line, 560));
    }
    layout->BeforePrint = [this, layout](bool&) { BeforePrintList(*layout); };
  }
}

void Trbuy_sale_lod::FirstActivation() {
  // The mode comes first because the captions and the tables chosen by Side() depend on it. It is
  // copied once, so a later change of BuySaleReportMode does not turn this window from purchases
  // to sales.
  purchases_ = BuySaleReportMode == BuySaleReport::PurchaseLines;
  SetCaptions();
  haveVat_ = FirstRowText(" select have_vat from keldasys", "have_vat");
  FillOfficeCombo(Side().header);
  // Needs haveVat_, read above; it sets the visible totals before the first run.
  ShowVatOrDiscountTotals();
  RadioGroup1->SetItemIndex(AllProducts);
  // Called directly so that the product entry is hidden from the start, whether or not setting the
  // index raises the click.
  RadioGroup1Click();
}

// Texts that depend on the mode are set in both languages. The other screen captions already stand
// in Thai from the constructor, so only English has to replace them, after the early return.
void Trbuy_sale_lod::SetCaptions() {
  const bool purchases = purchases_;
  const bool english = InEnglish();
  SetCaption(english ? (purchases ? "In stock" : "Out stock") : (purchases ? "รายการซื้อ-นำเข้า" : "รายการขาย-จำหน่าย"));
  const char* party = english ? (purchases ? "Supp." : "Cust.") : (purchases ? "ผู้ขาย" : "ลูกค้า");
  DBGrid1->Columns(3).SetTitleCaption(party);
  for (TTradeReportLayout* layout : {QuickRep1, QuickRep2, QuickRep3}) {
    for (const Heading& heading : kPurchaseHeadings) {
      // The layouts carry different columns, and a heading is set only where its field has one;
      // QuickRep3, for example, has no tt_price.
      if (layout->ColumnText(heading.field) != nullptr) {
        layout->Heading(heading.field)->SetCaption(english ? heading.english : heading.thai);
      }
    }
    layout->SetTitle(english ? (purchases ? "Report Buy - In Stock" : "Report Sale - Out Stock")
                             : (purchases ? "รายงานรายการซื้อ - นำเข้า" : "รายงานรายการขาย - จำหน่าย"));
    layout->PageCaption->SetCaption(english ? "Page" : "หน้า");
    // QuickRep3 has no document footer and therefore no FooterCaption to look up.
    if (layout->DocumentFooter != nullptr) {
      layout->Find<report::TQRLabel>("FooterCaption")->SetCaption(english ? "Total" : "รวม ");
    }
    for (int line = 0; line < 5; ++line) {
      layout->Find<report::TQRLabel>(std::string(kSummaryNames[line]) + "Caption")
          ->SetCaption(english ? kSummaryEnglish[line] : kSummaryThai[line]);
    }
  }
  QuickRep2->Heading("CUST_NO")->SetCaption(party);
  // Replaces the heading that the loop gave this column, so it has to come after the loop.
  QuickRep2->Heading("inv_no")->SetCaption(english ? "Bill No." : "เลขใบสำคัญ");
  if (!english) return;
  ProcessButton->SetCaption("&Process");
  CloseButton->SetCaption("E&xit");
  ReportButton1->SetCaption("Report &1");
  ReportButton2->SetCaption("Report &2");
  ReportButton3->SetCaption("Report &3");
  ReportButton4->SetCaption("Report &4");
  ReportButton5->SetCaption("Report &5");
  LabelBegin->SetCaption("Begin Date");
  LabelEnd->SetCaption("End Date");
  Label31->SetCaption("Office/Branch");
  // One title for each of the 14 grid columns; with fewer titles than columns the loop below would
  // read past the array.
  const char* titles[] = {"Off.", "Bill No", "Date", party, "Descript", "S/N 2", "Qty",
                          "Price", "disc%", "Sub Total", "Tax", "Total", "Reference", "หน่วยนับ"};
  for (int i = 0; i < DBGrid1->ColumnCount(); ++i) DBGrid1->Columns(i).SetTitleCaption(titles[i]);
  for (const auto& [name, caption] : kTotalCaptionsEnglish) Find<vcl::TLabel>(name)->SetCaption(caption);
}

// Each change of the filter empties the entry, so a text from an earlier choice is not reused.
void Trbuy_sale_lod::RadioGroup1Click() {
  Edit1->Clear();
  Edit1->SetVisible(FiltersProduct());
}

// Offers the clicked row's product as the filter of the next run without starting one. The checks
// on an open, non-empty query keep it from reading a field where there is no row.
void Trbuy_sale_lod::DBGrid1CellClick() {
  if (FiltersProduct() && Query1->Active() && !Query1->IsEmpty()) Edit1->SetText(Text("PRO_NAME"));
}

// One text serves both sides, with the table names taken from Side(). The join already holds the
// where, so the conditions added after it open with "and", and the order clause must come last.
std::vector<std::string> Trbuy_sale_lod::Statement() {
  const std::string header = Side().header;
  const std::string lines = Side().lines;
  std::vector<std::string> statement = {
      " select " + header + ".inv_no, " + header + ".inv_date, " + header + ".ref_order, " + header + ".of_no, " +
          header + ".cust_disc, " + lines + ".* ",
      " from  " + header + " , " + lines + " where " + header + ".inv_no = " + lines + ".inv_no ",
      PeriodCondition(" and ", header + ".Inv_date")};
  AddOfficeCondition(statement, lines + ".of_no");
  AddKindCondition(statement, header + ".Inv_No", haveVat_);
  // The parameter exists only while the filter is on; BindParameters tests the same condition
  // before setting it.
  if (FiltersProduct()) statement.push_back(" and " + lines + ".pro_name like :mProduct ");
  statement.push_back(" order by " + header + ".inv_no, " + lines + ".auto ");
  return statement;
}

// The header discounts of the documents the lines statement lists: the same
// period, office, kind and product filter, each document once.
std::vector<std::string> Trbuy_sale_lod::DiscountStatement() const {
  // Reads the headers alone and tests the lines with exists. A document with a discount of 50.00
  // and three matching lines gives 50.00 once; a join would give three rows and 150.00.
  const std::string header = Side().header;
  const std::string lines = Side().lines;
  std::vector<std::string> statement = {" select discount ", " from  " + header,
                                        PeriodCondition(" where ", header + ".Inv_date")};
  AddKindCondition(statement, header + ".Inv_No", haveVat_);
  // Office and product are tested on the lines, so these conditions are collected apart and placed
  // inside the subquery. With neither of them the statement ends after the header conditions.
  std::vector<std::string> lineConditions;
  AddOfficeCondition(lineConditions, lines + ".of_no");
  if (FiltersProduct()) lineConditions.push_back(" and " + lines + ".pro_name like :mProduct ");
  if (lineConditions.empty()) return statement;
  statement.push_back(" and exists (select 1 from " + lines + " where " + lines + ".inv_no = " + header +
                      ".inv_no ");
  Append(statement, lineConditions);
  statement.push_back(" ) ");
  return statement;
}

// Serves the lines statement and the discount statement, which works because both use the same
// parameter names. The text may stand anywhere in the name: " saw " is trimmed and bound as
// "%saw%", while an empty entry becomes "%%" and matches every name that is not null.
void Trbuy_sale_lod::BindParameters(ado::TADOQuery& query) {
  BindPeriod(query);
  BindOfficeAndKind(query, Side(), haveVat_);
  if (FiltersProduct()) query.ParamByName("mProduct").SetAsString("%" + text::Trim(Edit1->Text()) + "%");
}

void Trbuy_sale_lod::ClearTotals() { totals_.Clear(); }

// The header discount is left to ShowTotals: it belongs to the document and would be counted once
// per line here.
void Trbuy_sale_lod::AddRowToTotals() {
  totals_.AddLine(Number("Total_price"), Number("Total_rate_vat"), Number("total"));
}

// Only completes totals_; the captions are written by ShowVatOrDiscountTotals, which AfterRun
// calls.
void Trbuy_sale_lod::ShowTotals() {
  totals_.AddDiscounts(*Query2, DiscountStatement(), [this](ado::TADOQuery& query) { BindParameters(query); });
}

// The five figures keep one order, sum, discount, after discount, tax, grand total, and the
// labels, summaryTexts_ and kSummaryNames are indexed by it.
void Trbuy_sale_lod::ShowVatOrDiscountTotals() {
  // The discount counts in the grand total only where it is shown, so the
  // figures on screen and paper always add up.
  const std::array<double, 5> values = totals_.Figures(haveVat_ != "1");
  vcl::TLabel* labels[5] = {LabelSum, LabelDiscount, LabelAfterDiscount, LabelTax, LabelGrandTotal};
  for (int line = 0; line < 5; ++line) {
    const std::string text = text::FormatFloat(kMoneyMask, values[line]);
    labels[line]->SetCaption(text);
    for (report::TQRLabel* summary : summaryTexts_[line]) summary->SetCaption(text);
  }
  // With any other setting, such as an empty one, nothing is hidden: discount and tax both stay on
  // screen, and the discount is counted by the test above.
  if (haveVat_ != "0" && haveVat_ != "1") return;
  const bool vat = haveVat_ == "1";
  for (const char* name : {"LabelDiscount", "LabelAfterDiscount"}) {
    Find<vcl::TLabel>(name)->SetVisible(!vat);
    Find<vcl::TLabel>(std::string(name) + "Caption")->SetVisible(!vat);
  }
  LabelTax->SetVisible(vat);
  Find<vcl::TLabel>("LabelTaxCaption")->SetVisible(vat);
  for (TTradeReportLayout* layout : {QuickRep1, QuickRep2}) {
    for (int line : {1, 2, 3}) {
      const bool shown = line == 3 ? vat : !vat;
      summaryTexts_[line][layout == QuickRep1 ? 0 : 1]->SetVisible(shown);
      layout->Find<report::TQRLabel>(std::string(kSummaryNames[line]) + "Caption")->SetVisible(shown);
    }
  }
}

void Trbuy_sale_lod::ReportButtonClick(TTradeReportLayout& layout, const char* variant) {
  // Stored before the preview, because BeforePrintList and the footer handler read it while the
  // report is being made.
  printVariant_ = variant;
  layout.Preview();
}

void Trbuy_sale_lod::BeforePrintList(TTradeReportLayout& layout) {
  // This layout has no footer, so the footer parts looked up below do not exist in it.
  if (&layout == QuickRep3) return;
  const bool lines = printVariant_ == "1";
  layout.ShowDetailLines(lines);
  const bool onePerDocument = printVariant_ == "2";
  // The layouts are reused from print to print, so visibility is set both ways; if it were only
  // switched off, a list of lines printed after a list of documents would lack its headings.
  for (const char* field : {"inv_no", "inv_date", "PRO_NAME", "ATTRIB2"}) {
    layout.Heading(field)->SetVisible(!onePerDocument);
  }
  if (&layout == QuickRep1) {
    // The list of lines sums each document; the list of documents names it.
    for (const char* name : {"FooterNumberCaption", "FooterDateCaption"}) {
      layout.Find<report::TQRLabel>(name)->SetVisible(onePerDocument);
    }
    for (const char* name : {"FooterNumber", "FooterDate"}) {
      layout.Find<report::TQRDBText>(name)->SetVisible(onePerDocument);
    }
    layout.Heading("tt_price")->SetVisible(lines);
    layout.Heading("DISCOUNT")->SetVisible(lines);
    layout.Find<report::TQRExpr>("Footertt_price")->SetVisible(lines);
    // Without a handler the footer prints in both variants: under the lines as the document's
    // total, or alone as the document's row.
    layout.DocumentFooter->BeforePrint = nullptr;
  } else {
    layout.Heading("CUST_NO")->SetVisible(!onePerDocument);
    layout.Heading("DISCOUNT")->SetVisible(!onePerDocument);
    // This layout prints its footer only in the list of documents. The handler reads printVariant_
    // when the footer is due, not when it is assigned.
    layout.DocumentFooter->BeforePrint = [this](bool& print) { print = printVariant_ == "2"; };
  }
}

// Mode and language both enter the name, so an export of sales does not land on one of purchases.
std::string Trbuy_sale_lod::ExportFileName() const {
  if (InEnglish()) return purchases_ ? "Report_Buy.csv" : "Report_Sale.csv";
  return purchases_ ? "รายการซื้อ.csv" : "รายการขาย.csv";
}
