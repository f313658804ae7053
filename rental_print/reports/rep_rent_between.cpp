/*
 * Lists rentals still out from a chosen period, joined to their customers, for everyone, one
 * customer name or one serial number. The scope group drives the form: it sets the entry controls,
 * the extra condition in Statement, the parameter in BindParameters and whether the billing note
 * is offered. One query feeds the grid, two printed reports and the note. The total hooks sum rent
 * and deposits over the same rows, and the note takes its total from that rent sum, so a run has
 * to come before it.
 */
#include "rental_print/reports/rep_rent_between.h"

#include "platform/text/format_mask.h"
#include "platform/vcl/form_builder.h"
#include "rental_print/reports/rent_pbill.h"

using namespace rental_reports;

namespace {

// These names and the customer names below match the select list in Statement column for column. A
// column added to one has to be added to the other.
const std::vector<std::string_view> kVRentFields = {"AUTO",   "V_BILL", "M_CODE",  "M_NAME",  "V_CODE", "V_NAME",
                                                    "ATTRIB", "D_BORROW", "D_LIMIT", "R_PERIOD", "RENT_D", "QTY",
                                                    "P_PER_U", "PRICE", "TOTAL",   "TAX",     "GRAND_TOTAL", "EARN"};
const std::vector<std::string_view> kCustomerFields = {"CUST_NAME", "CUST_ADD1", "CUST_ADD2", "CUST_ADD4",
                                                       "CUST_ZIP",  "CUST_TEL",  "CUST_FAX"};

// Shared by the rent report and the deposit report, which differ only in the money column added
// after these and in the total below it.
const std::vector<ReportColumn> kFirstColumns = {{"เลขใบสำคัญ", "V_BILL", 84},
                                                 {"ชื่อลูกค้า", "M_NAME", 130},
                                                 {"ชื่อสินค้า", "V_NAME", 140},
                                                 {"S / N", "ATTRIB", 70},
                                                 {"ว.ด.ป.ยืม", "D_BORROW", 64},
                                                 {"ว.ด.ป.ครบ", "D_LIMIT", 64}};

}  // namespace

Trep_rent_between::Trep_rent_between(vcl::TComponent* owner)
    : RentalReportForm(owner, "รายการระหว่างเช่า / ยืม", 940, 600) {
  AddPeriod("ตั้งแต่วันที่", "ถึงวันที่", 8, 12);
  RadioGroup1 =
      NewRadioGroup(*this, this, "RadioGroup1", "  ขอบเขต    ", {"ทั้งหมด", "เฉพาะลูกค้า", "เลข S/N"}, 236, 4, 130, 96);
  RadioGroup1->OnClick = [this] { RadioGroup1Click(); };
  Label3 = NewLabel(*this, this, "Label3", "ชื่อลูกค้า", 374, 8, 160, kReportLabelHeight);
  Edit1 = Place<vcl::TEdit>(*this, this, "Edit1", 374, 32, 180, kReportEntryHeight);
  SearchButton = NewButton(*this, this, "SearchButton", "ค้นหา", 374, 62, 80, kReportButtonHeight);
  // Search runs the same query as the process button. The entry takes effect as a condition in the
  // statement, not by moving through rows already listed.
  SearchButton->OnClick = [this] { ProcessButtonClick(); };
  RadioGroup2 = NewRadioGroup(*this, this, "RadioGroup2", "  เรียงลำดับโดย  ", {"ชื่อ", "เลขใบสำคัญ"}, 562, 4, 120, 64);
  RadioGroup2->OnClick = [this] { RadioGroup2Click(); };
  // This form does not call AddCommonButtons, so it has to fill the inherited button pointers and
  // connect their clicks itself. FirstActivation and AfterProcess use ReportButton and would fail
  // without it.
  ProcessButton = NewButton(*this, this, "ProcessButton", "&ประมวลผล", 690, 4, 120, kReportButtonHeight);
  ProcessButton->OnClick = [this] { ProcessButtonClick(); };
  ReportButton = NewButton(*this, this, "ReportButton", "&รายงานแจ้งหนี้", 690, 36, 120, kReportButtonHeight);
  ReportButton->OnClick = [this] { ReportButtonClick(); };
  DepositReportButton =
      NewButton(*this, this, "DepositReportButton", "&รายงานเงินประกัน", 690, 68, 120, kReportButtonHeight);
  DepositReportButton->OnClick = [this] { DepositReportButtonClick(); };
  AddExportButton("รายงานลูกหนี้เงินประกัน.csv", 816, 4);
  BillButton = NewButton(*this, this, "BillButton", "พิมพ์ใบแจ้งหนี้", 816, 36, 120, kReportButtonHeight);
  BillButton->OnClick = [this] { BillButtonClick(); };
  CloseButton = NewButton(*this, this, "CloseButton", "เ&ลิก", 816, 68, 120, kReportButtonHeight);
  CloseButton->OnClick = [this] { CloseButtonClick(); };
  AddGrid(108, 400, {{"M_NAME", "ชื่อลูกค้า", 150},
                     {"V_CODE", "รหัสสินค้า", 80},
                     {"V_NAME", "ชื่อสินค้า", 150},
                     {"ATTRIB", "S / N", 80},
                     {"D_BORROW", "วันที่เช่า/ยืม", 80},
                     {"D_LIMIT", "วันครบ", 80},
                     {"RENT_D", "จำนวนวัน", 60},
                     {"QTY", "จำนวนเช่า", 60},
                     {"R_PERIOD", "Rate เช่า", 50},
                     {"TOTAL", "เงินค่าเช่า", 80},
                     {"EARN", "เงินประกัน", 80},
                     {"V_BILL", "เลขใบสำคัญ", 90}});
  RentTotalLabel = AddTotalLine("RentTotal", "รวมเงินค่าเช่า", "บาท", 8, 8);
  DepositTotalLabel = AddTotalLine("DepositTotal", "รวมเงินประกัน", "บาท", 300, 8);

  DeclareFields("v_rent", kVRentFields);
  DeclareFields("customer", kCustomerFields);

  QuickRep1->SetTitle("รายงานแจ้งหนี้ / วางบิล");
  QuickRep1->AddColumns(kFirstColumns);
  QuickRep1->AddColumns({{"เงินค่าเช่า", "TOTAL", 80, kMoneyMask, vcl::taRightJustify}});
  QuickRep1->AddText(QuickRep1->Summary, "QRRentCaption", "รวมค่าเช่า", 4, 4, 100);
  QRRentTotal = QuickRep1->AddText(QuickRep1->Summary, "QRRentTotal", "", 108, 4, 100, vcl::taRightJustify);

  QuickRep2 = Create<TRentalReportLayout>("QuickRep2");
  // The second layout is created here, so it must be connected here too. Both reports print the
  // rows of the same query, and a new run changes them together.
  QuickRep2->SetDataSet(Query1);
  QuickRep2->SetTitle("รายงานเงินประกัน");
  QuickRep2->AddColumns(kFirstColumns);
  QuickRep2->AddColumns({{"เงินประกัน", "EARN", 80, kMoneyMask, vcl::taRightJustify}});
  QuickRep2->AddText(QuickRep2->Summary, "QRDepositCaption", "รวมเงินประกัน", 4, 4, 100);
  QRDepositTotal = QuickRep2->AddText(QuickRep2->Summary, "QRDepositTotal", "", 108, 4, 100, vcl::taRightJustify);
}

std::vector<std::string> Trep_rent_between::Statement() {
  // The join on the customer number leaves out rentals whose m_code has no row in customer. The
  // pieces are joined into one statement, so each keeps the spaces that separate it from its
  // neighbours.
  std::vector<std::string> statement{
      " select v_rent.auto, v_rent.v_bill, v_rent.m_code, v_rent.m_name, v_rent.v_code, v_rent.v_name, "
      "v_rent.attrib, v_rent.d_borrow, v_rent.d_limit, ",
      " v_rent.rent_d, v_rent.qty, v_rent.r_period, v_rent.p_per_u, v_rent.price, v_rent.total, v_rent.tax, "
      "v_rent.grand_total , v_rent.earn, ",
      " customer.cust_name, customer.cust_add1, customer.cust_add2, customer.cust_add4, customer.cust_zip, "
      "customer.cust_tel, customer.cust_fax ",
      " from v_rent, customer ",
      " where v_rent.m_code = customer.cust_no "};
  // The join has already opened the where clause, so the period is attached with and.
  Append(statement, DateRange(" and ", "v_rent.D_Borrow"));
  // Both narrowed scopes use the same parameter name and at most one of them is added, so
  // BindParameters can set the entry without knowing which column it is compared with.
  if (CurrentScope() == OneCustomer) statement.emplace_back(" and v_rent.m_name like :mEntry ");
  if (CurrentScope() == OneSerialNumber) statement.emplace_back(" and v_rent.attrib like :mEntry ");
  statement.emplace_back(" and (f_end = '1') ");
  // Index 0 sorts by item name; any other value falls to the document number.
  statement.emplace_back(RadioGroup2->ItemIndex() == 0 ? " order by v_rent.v_name " : " order by v_rent.v_bill ");
  return statement;
}

void Trep_rent_between::BindParameters() {
  // The base call binds what the base class needs, and dropping it would leave those parameters
  // unset.
  RentalReportForm::BindParameters();
  // Set only for a narrowed scope, since the statement for everyone has no mEntry to find. The
  // text is passed as typed, with no wildcards added, so like compares it with the whole value
  // unless the user types a wildcard.
  if (CurrentScope() != Everyone) Query1->ParamByName("mEntry").SetAsString(Edit1->Text());
}

void Trep_rent_between::FirstActivation() {
  // The scope is set before RadioGroup1Click is called, because that method reads it to arrange
  // the entry controls.
  RadioGroup1->SetItemIndex(Everyone);
  RadioGroup1Click();
  RadioGroup2->SetItemIndex(0);
  ReportButton->SetEnabled(false);
  DepositReportButton->SetEnabled(false);
  ExportButton->SetEnabled(false);
}

void Trep_rent_between::AfterProcess() {
  const bool rows = !Query1->IsEmpty();
  const bool narrowed = CurrentScope() != Everyone;
  ExportButton->SetEnabled(rows);
  ReportButton->SetEnabled(rows);
  DepositReportButton->SetEnabled(rows);
  // The note needs rows and a narrowed scope; a list for everyone can be reported and exported but
  // not billed.
  BillButton->SetEnabled(rows && narrowed);
  // An empty result leaves the search button as RadioGroup1Click set it, so another entry can be
  // tried at once.
  if (rows) SearchButton->SetEnabled(narrowed);
}

void Trep_rent_between::RadioGroup1Click() {
  // The rows on screen still belong to the previous scope, so the note stays off until a new run
  // reaches AfterProcess.
  BillButton->SetEnabled(false);
  const bool narrowed = CurrentScope() != Everyone;
  if (CurrentScope() == Everyone) Edit1->Clear();
  if (CurrentScope() == OneCustomer) Label3->SetCaption("ชื่อลูกค้า");
  if (CurrentScope() == OneSerialNumber) Label3->SetCaption("เลข S/N");
  Label3->SetEnabled(narrowed);
  Edit1->SetEnabled(narrowed);
  SearchButton->SetEnabled(narrowed);
  // Focus comes last because a disabled control cannot take it, and Edit1 has only just been
  // enabled.
  if (narrowed) Edit1->SetFocus();
}

// The sort is part of the SQL, so a new choice takes effect only through a new run.
void Trep_rent_between::RadioGroup2Click() { RunQuery(); }

// Copies the clicked row's name or serial number into the entry, ready for the next search; it
// does not run the query. With everyone in scope the entry stays as it is.
void Trep_rent_between::DBGrid1CellClick() {
  if (Query1->IsEmpty()) return;
  if (CurrentScope() == OneCustomer) Edit1->SetText(Text("M_NAME"));
  if (CurrentScope() == OneSerialNumber) Edit1->SetText(Text("ATTRIB"));
}

void Trep_rent_between::ClearTotals() {
  rent_.Clear();
  deposit_.Clear();
}

void Trep_rent_between::AddRowToTotals() {
  rent_.Add(Number("TOTAL"));
  deposit_.Add(Number("EARN"));
}

void Trep_rent_between::ShowTotals() {
  // Each sum goes to two places with different masks, one for the window and one for the printed
  // summary.
  RentTotalLabel->SetCaption(text::FormatFloat(kTotalMask, rent_.Value()));
  DepositTotalLabel->SetCaption(text::FormatFloat(kTotalMask, deposit_.Value()));
  QRRentTotal->SetCaption(text::FormatFloat(kMoneyMask, rent_.Value()));
  QRDepositTotal->SetCaption(text::FormatFloat(kMoneyMask, deposit_.Value()));
}

void Trep_rent_between::DepositReportButtonClick() { PreviewOnCurrentRow(*QuickRep2); }

void Trep_rent_between::BillButtonClick() {
  auto* note = Create<Trent_pbill>("");
  // The note gets the rows and the rent total before the preview starts. It lives for this one
  // preview and is destroyed when the preview call returns, so nothing may keep a pointer to it.
  note->SetBill(*Query1, rent_.Value());
  PreviewOnCurrentRow(*note);
  DestroyComponent(*note);
}
