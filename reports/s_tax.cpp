/*
 * Lists the tax documents of one month and year from the invoice or the order0 table, totals them
 * and lays them out for print. The choice between sales and purchases is taken once in the
 * constructor and then steers the table, the document class, the party register and the captions.
 * A press of the process button fixes the office and runs the query; the totals methods add up the
 * rows and write the sums into labels. The printout takes its totals from those labels, not from
 * the rows. Query_Temp serves the office list and the party lookups in turn and is closed after
 * each use.
 */
#include "reports/s_tax.h"

#include <cmath>

#include "common/clock.h"
#include "common/thai_date.h"
#include "platform/text/format_mask.h"
#include "platform/vcl/form_builder.h"

using namespace reports;

namespace {

std::string TaxAmountText(double amount) { return text::FormatFloat(kPrintMask, amount); }

}  // namespace

// TaxReportMode is read once, here. sales_ is const, so a window that is already open keeps its
// kind when the mode changes; the mode must be set before the window is created.
TsTax::TsTax(vcl::TComponent* owner)
    : TradeReportForm(owner, "รายงานภาษีขาย", 900, 600), sales_(TaxReportMode == TaxReport::Sales) {
  translates_ = true;
  LabelMonth = NewLabel(*this, this, "LabelMonth", Sales() ? "ภาษีขายเดือน" : "ภาษีซื้อเดือน", 8, 12, 90, kReportLabelHeight);
  ComboBox1 = Create<vcl::TComboBox>(this, "ComboBox1");
  ComboBox1->SetBounds(100, 8, 60, 24);
  // Months carry a leading zero because the chosen text is compared with two characters cut from
  // the stored date: March has to be "03", as "3" would match no row.
  for (int month = 1; month <= 12; ++month) ComboBox1->Items().Add((month < 10 ? "0" : "") + std::to_string(month));
  LabelYear = NewLabel(*this, this, "LabelYear", "พ.ศ.", 170, 12, 40, kReportLabelHeight);
  ComboBox2 = Create<vcl::TComboBox>(this, "ComboBox2");
  ComboBox2->SetBounds(210, 8, 70, 24);
  for (int year = 2539; year <= 2555; ++year) ComboBox2->Items().Add(std::to_string(year));
  // The date text is read by position, day first: in "05/03/2548" offset 3 gives the month "03"
  // and offset 6 the year "2548".
  const std::string today = DateToThaiText(Today());
  ComboBox1->SetText(today.substr(3, 2));
  ComboBox2->SetText(today.substr(6, 4));
  LabelOffice = NewLabel(*this, this, "LabelOffice", "ต้องการดู สนง / สาขา", 290, 12, 130, kReportLabelHeight);
  ComboBox3 = Create<vcl::TComboBox>(this, "ComboBox3");
  ComboBox3->SetBounds(420, 8, 80, 24);
  // Only listed entries can be chosen, since the text is later turned into the office number for
  // the query.
  ComboBox3->SetStyle(vcl::csDropDownList);
  ProcessButton = NewButton(*this, this, "SpeedButton2", "ประมวลผล", 520, 8, 100, kReportButtonHeight);
  ProcessButton->OnClick = [this] { SpeedButton2Click(); };
  BitBtn4 = NewButton(*this, this, "BitBtn4", "รายงาน", 630, 8, 100, kReportButtonHeight);
  BitBtn4->OnClick = [this] { BitBtn4Click(); };
  // Stays disabled until the first processing, so that a preview cannot be opened from here before
  // a query has been run.
  BitBtn4->SetEnabled(false);
  CloseButton = NewButton(*this, this, "SpeedButton1", "เลิก", 740, 8, 100, kReportButtonHeight);
  CloseButton->OnClick = [this] { CloseButtonClick(); };
  AddGrid(44, 440, {{"inv_date", "วันที่", 80},
                    {"inv_no", "เลขที่", 90},
                    {"cust_name", Sales() ? "ชื่อผู้ซื้อสินค้า" : "ชื่อผู้ขายสินค้า", 200},
                    {"mcust_attn", "สนง. / สาขา", 100},
                    {"mcust_card", "เลขประจำตัวผู้เสียภาษี", 110},
                    {"total", "มูลค่าสินค้า/บริการ", 110},
                    {"tax", "ภาษีมูลค่าเพิ่ม", 100}});
  Label6 = AddTotal("Label6", "ยอดรวมทั้งหมด", 8, 8);
  Label4 = AddTotal("Label4", "รวม", 300, 8);
  Label1 = AddTotal("Label1", "", 560, 8);

  Query2 = Own<ado::TADOQuery>();
  Query2->SetConnection(Database1);
  // CUST_NO is fetched but has no grid column: the calculation below needs it as the key to the
  // party. mcust_attn and mcust_card are not in the select list; OnCalcFields fills them, at the
  // cost of two queries each time a row is calculated.
  DeclareFields(*Query1, "invoice", {"inv_date", "inv_no", "cust_name", "total", "tax", "mcust_attn", "CUST_NO",
                                     "mcust_card"},
                {{"mcust_attn", 40}, {"mcust_card", 13}});
  Query1->FieldByName("total")->SetDisplayFormat(kMoneyMask);
  Query1->FieldByName("tax")->SetDisplayFormat(kMoneyMask);
  Query1->OnCalcFields = [this](data::TDataSet&) {
    const std::string code = Text("CUST_NO");
    Query1->FieldByName("mcust_attn")->SetAsString(LookupPartyAttn(code));
    Query1->FieldByName("mcust_card")->SetAsString(LookupPartyCard(code));
  };

  qsTAX = Create<TTradeReportLayout>("qsTAX");
  qsTAX->SetDataSet(Query1);
  qsTAX->Page().SetRightMargin(5);
  qsTAX->Page().SetTopMargin(5);
  qsTAX->AddText(qsTAX->PageHeader, "QRReference", "(ใช้อ้างอิงเท่านั้น ไม่สามารถยื่นหน่วยราชการโดยตรงได้)", 4, 26, 400);
  // The header grows by 44 because the column headings start at 92, which is 44 below the office
  // line at 48.
  qsTAX->PageHeader->SetHeight(qsTAX->PageHeader->Height() + 44);
  qsTAX->AddText(qsTAX->PageHeader, "QROfficeCaption", "ชื่อสถานประกอบการ", 4, 48, 110);
  qsTAX->AddText(qsTAX->PageHeader, "QROfficeName", "", 118, 48, 260);
  qsTAX->AddText(qsTAX->PageHeader, "QRTaxIdCaption", "เลขประจำตัวผู้เสียภาษี", 400, 48, 120);
  qsTAX->AddText(qsTAX->PageHeader, "QRTaxId", "", 524, 48, 120);
  qsTAX->AddColumns({{"วัน/เดือน/ปี", "inv_date", 64},
                     {"เลขที่", "inv_no", 76},
                     {"", "cust_name", 170},
                     {"เลขประจำตัวผู้เสียภาษี", "mcust_card", 96},
                     {"สนง./สาขา", "mcust_attn", 80},
                     {"มูลค่าสินค้า/บริการ", "total", 90, kMoneyMask, vcl::taRightJustify},
                     {"ภาษีมูลค่าเพิ่ม", "tax", 80, kMoneyMask, vcl::taRightJustify}},
                    qsTAX->PageHeader, 92);
  // The totals above the page number.
  qsTAX->PageFooter->SetHeight(qsTAX->PageFooter->Height() + 24);
  qsTAX->PageCaption->SetTop(26);
  qsTAX->PageNumber->SetTop(26);
  qsTAX->AddText(qsTAX->PageFooter, "QRTotalCaption", "รวม", 300, 2, 60, vcl::taLeftJustify, true);
  // Each total takes its left edge from the text of its column, so it stays under the figures when
  // the widths change. The columns must therefore be added first.
  qsTAX->AddText(qsTAX->PageFooter, "QRValue", "0.00", qsTAX->ColumnText("total")->Left(), 2, 90, vcl::taRightJustify);
  qsTAX->AddText(qsTAX->PageFooter, "QRVat", "0.00", qsTAX->ColumnText("tax")->Left(), 2, 80, vcl::taRightJustify);
  qsTAX->BeforePrint = [this](bool&) { BeforePrintTax(); };
}

void TsTax::FirstActivation() {
  SetCaption(Sales() ? "รายงานภาษีขาย" : "รายงานภาษีซื้อ");
  qsTAX->SetTitle(Sales() ? "เอกสารอ้างอิงบัญชีรายงานภาษีขาย" : "เอกสารอ้างอิงบัญชีรายงานภาษีซื้อ");
  qsTAX->Heading("cust_name")->SetCaption(Sales() ? "ชื่อผู้ซื้อสินค้า" : "ชื่อผู้ขายสินค้า");
  // Comes after the Thai captions, so that the English ones replace them.
  if (Language == "1") SetEnglishCaptions();
  Query2->Close();
  Query2->SQL().Clear();
  // This query stays open after the method ends: BeforePrintTax reads the office name and tax
  // number from its row at each printout.
  Query2->SQL().Add("select * from keldasys");
  Query2->Open();
  // The "all" entry exists in Thai and English only; otherwise the first
  // office is chosen.
  ComboBox3->Items().Clear();
  if (Language == "0") ComboBox3->Items().Add("ทั้งหมด");
  if (Language == "1") ComboBox3->Items().Add("All");
  Query_Temp->Close();
  Query_Temp->SQL().Clear();
  Query_Temp->SQL().Add(" select distinct(of_no) from invoice order by of_no ");
  Query_Temp->Open();
  for (Query_Temp->First(); !Query_Temp->Eof(); Query_Temp->Next()) {
    ComboBox3->Items().Add(Query_Temp->Fields()[0]->AsString());
  }
  Query_Temp->Close();
  ComboBox3->SetItemIndex(0);
}

void TsTax::SetEnglishCaptions() {
  SetCaption("Output Tax");
  ProcessButton->SetCaption("&Process");
  BitBtn4->SetCaption("&Report");
  CloseButton->SetCaption("E&xit");
  LabelMonth->SetCaption("Tax Month");
  LabelYear->SetCaption("Tax Year");
  LabelOffice->SetCaption("Office/Branch");
  Find<vcl::TLabel>("Label6Caption")->SetCaption("Total");
  Find<vcl::TLabel>("Label4Caption")->SetCaption("Grand Total");
  const char* titles[] = {"Date", "Bill No", "Descript"};
  // Columns are addressed by position, so the indexes here must follow the order given to AddGrid:
  // 5 is total and 6 is tax.
  for (int i = 0; i < 3; ++i) DBGrid1->Columns(i).SetTitleCaption(titles[i]);
  DBGrid1->Columns(5).SetTitleCaption("Value");
  DBGrid1->Columns(6).SetTitleCaption("Vat");
}

void TsTax::SpeedButton2Click() {
  BitBtn4->SetEnabled(true);
  // OfficeNo must be set before RunQuery, because the binding of mOffice depends on it.
  OfficeNo = OfficeFromCombo(ComboBox3->Text(), true);
  // An empty label prints as "0.00", so a run that yields no totals does not print the value and
  // VAT of the run before.
  Label4->SetCaption("");
  Label1->SetCaption("");
  RunQuery();
}

std::vector<std::string> TsTax::Statement() {
  // Dates are stored as text, so year and month are cut out by position: for "05/03/2548"
  // characters 7 to 10 give "2548" and 4 to 5 give "03". Despite their names, :mBegin holds the
  // year and :mEnd the month. The fifth character of the number is the document class, which keeps
  // other documents in the same table out of the list.
  std::vector<std::string> statement = {"select Inv_date,Inv_No,Cust_No,Cust_Name,total, tax " +
                                        std::string(Sales() ? " FROM Invoice " : " FROM order0 ") + " Where (" +
                                        Substring("Inv_Date", 7, 4) + " = :mBegin) " + " and (" +
                                        Substring("Inv_Date", 4, 2) + "= :mEnd) " + " and " +
                                        Substring("Inv_No", 5, 1) + " = :mgroup"};
  AddOfficeCondition(statement, "of_no");
  statement.emplace_back(" order by Inv_No ");
  return statement;
}

void TsTax::BindParameters(ado::TADOQuery& query) {
  query.ParamByName("mBegin").SetAsString(ComboBox2->Text());
  query.ParamByName("mEnd").SetAsString(ComboBox1->Text());
  // MoveOf in the stock card ledger classes the same character alike: "2" is an issue and "4" a
  // receipt.
  query.ParamByName("mgroup").SetAsString(Sales() ? "2" : "4");
  // An empty OfficeNo stands for all offices. The parameter may be set only when
  // AddOfficeCondition has put it into the statement, so the two must agree.
  if (!OfficeNo.empty()) query.ParamByName("mOffice").SetAsString(OfficeNo);
}

void TsTax::ClearTotals() {
  value_.Clear();
  vat_.Clear();
}

void TsTax::AddRowToTotals() {
  value_.Add(Number("total"));
  vat_.Add(Number("tax"));
}

void TsTax::ShowTotals() {
  Label4->SetCaption(TaxAmountText(value_.Value()));
  Label1->SetCaption(TaxAmountText(vat_.Value()));
  // The grand total is built from the two sums shown beside it, so the three agree: 1500.00 and
  // 105.00 give 1605.00. Adding two doubles can leave a binary remainder, hence ToSatang before
  // the formatting.
  Label6->SetCaption(TaxAmountText(ToSatang(value_.Value() + vat_.Value())));
}

std::string TsTax::LookupParty(const std::string& column, const std::string& code) {
  Query_Temp->Close();
  Query_Temp->SQL().Clear();
  // A column name cannot be a bound parameter, so it is joined into the text; both callers pass a
  // fixed literal. The party code does go in as a parameter.
  Query_Temp->SQL().Add(" select " + column + " from " + std::string(Sales() ? "customer" : "supply") +
                        " where cust_no = :mCode");
  Query_Temp->ParamByName("mCode").SetAsString(code);
  Query_Temp->Open();
  // A code without a match gives an empty text, so the document is still listed, with its party
  // columns blank.
  const std::string value = Query_Temp->IsEmpty() ? std::string() : Query_Temp->Fields()[0]->AsString();
  Query_Temp->Close();
  return value;
}

std::string TsTax::LookupPartyAttn(const std::string& code) { return LookupParty("cust_attn", code); }

std::string TsTax::LookupPartyCard(const std::string& code) { return LookupParty("cust_card", code); }

void TsTax::BitBtn4Click() { qsTAX->Preview(); }

void TsTax::BeforePrintTax() {
  const bool english = Language == "1";
  qsTAX->Find<report::TQRLabel>("QROfficeName")->SetCaption(Query2->IsEmpty() ? "" : Query2->FieldByName("of_name")->AsString());
  qsTAX->Find<report::TQRLabel>("QRTaxId")->SetCaption(Query2->IsEmpty() ? "" : Query2->FieldByName("of_taxid")->AsString());
  qsTAX->Find<report::TQRLabel>("QRValue")->SetCaption(Label4->Caption().empty() ? "0.00" : Label4->Caption());
  qsTAX->Find<report::TQRLabel>("QRVat")->SetCaption(Label1->Caption().empty() ? "0.00" : Label1->Caption());
  // From here on only captions change. Other languages keep those set in the constructor and in
  // FirstActivation.
  if (!english) return;
  qsTAX->SetTitle("Report Output Tax");
  const std::pair<const char*, const char*> captions[] = {{"QRReference", "For reference only"},
                                                          {"QROfficeCaption", "Office Name"},
                                                          {"QRTaxIdCaption", "Tax ID"},
                                                          {"QRTotalCaption", "Grand Total"}};
  for (const auto& [name, caption] : captions) qsTAX->Find<report::TQRLabel>(name)->SetCaption(caption);
  qsTAX->Heading("inv_date")->SetCaption("Date");
  qsTAX->Heading("inv_no")->SetCaption("Bill No");
  qsTAX->Heading("cust_name")->SetCaption("Description");
  qsTAX->Heading("total")->SetCaption("Value");
  qsTAX->Heading("tax")->SetCaption("Vat");
  qsTAX->PageCaption->SetCaption("Page");
}
