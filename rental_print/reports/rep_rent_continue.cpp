/*
 * Lists unpaid rental lines and works out, for a billing period, how many days each is charged and
 * what that costs. The two dates do not limit the query; they feed CalculateBilledDays, which
 * fills four calculated fields on each record. The grid, the printed report and the totals read
 * those fields like ordinary columns. Statement and BindParameters both depend on the customer
 * choice and must agree on it. The debit note is offered for a single customer and takes its total
 * from amount_.
 */
#include "rental_print/reports/rep_rent_continue.h"

#include <algorithm>

#include "common/clock.h"
#include "common/thai_date.h"
#include "platform/text/format_mask.h"
#include "platform/vcl/form_builder.h"
#include "rental_print/reports/rent_continue_debit_note.h"

using namespace rental_reports;

Trep_rent_continue::Trep_rent_continue(vcl::TComponent* owner)
    : RentalReportForm(owner, " รายงานแจ้งหนี้สินค้าที่ยืมต่อเนื่อง", 940, 600) {
  // The date pickers are built here, and their dates go into the day count instead of the
  // statement. Moving them changes days and prices, not which rows are listed.
  Label1 = NewLabel(*this, this, "Label1", "ตั้งแต่วันที่", 8, 16, 90, kReportLabelHeight);
  DateTimePicker1 = Create<vcl::TDateTimePicker>(this, "DateTimePicker1");
  DateTimePicker1->SetBounds(100, 12, 110, 24);
  Label2 = NewLabel(*this, this, "Label2", "ถึงวันที่", 8, 48, 90, kReportLabelHeight);
  DateTimePicker2 = Create<vcl::TDateTimePicker>(this, "DateTimePicker2");
  DateTimePicker2->SetBounds(100, 44, 110, 24);
  DateTimePicker1->SetDate(Today());
  DateTimePicker2->SetDate(Today());
  RadioGroup1 = NewRadioGroup(*this, this, "RadioGroup1", "  ลูกค้า  ", {"ทั้งหมด", "เฉพาะราย"}, 224, 4, 120, 64);
  RadioGroup1->OnClick = [this] { RadioGroup1Click(); };
  Label3 = NewLabel(*this, this, "Label3", "ชื่อลูกค้า", 352, 12, 80, kReportLabelHeight);
  Edit1 = Place<vcl::TEdit>(*this, this, "Edit1", 352, 36, 200, kReportEntryHeight);
  RadioGroup2 =
      NewRadioGroup(*this, this, "RadioGroup2", "เรียงลำดับโดย", {"ชื่อสินค้า", "เลขใบสำคัญ", "ชื่อลูกค้า"}, 560, 4, 130, 90);
  RadioGroup2->OnClick = [this] { RadioGroup2Click(); };
  AddCommonButtons("&ประมวลผล", "&รายงาน", "เ&ลิก", 700, 4);
  DebitNoteButton = NewButton(*this, this, "DebitNoteButton", "พิมพ์ใบแจ้งหนี้", 810, 4, 120, kReportButtonHeight);
  DebitNoteButton->OnClick = [this] { DebitNoteButtonClick(); };
  AddGrid(108, 400, {{"V_BILL", "เลขใบสำคัญ", 90},  {"ATTRIB2", "REF", 60},
                     {"M_CODE", "รหัสลูกค้า", 70},   {"M_NAME", "ชื่อลูกค้า", 130},
                     {"V_NAME", "ชื่อสินค้า", 130},  {"ATTRIB", "S/N", 60},
                     {"QTY", "# เช่า", 40},          {"P_PER_U", "ราคาเช่า", 60},
                     {"D_BORROW", "วันที่เช่า", 76},  {"mrent_begin", "นับแต่วันที่", 76},
                     {"mrent_end", "นับถึงวันที่", 76}, {"count_day", "# วัน", 40},
                     {"mrent_price", "ค่าเช่า", 80},   {"R_PERIOD", "R", 20},
                     {"F_END", "#", 20},              {"F_OK", "P", 20}});
  QuantityTotalLabel = AddTotalLine("QuantityTotal", "รวม", "รายการ", 8, 8);
  AmountTotalLabel = AddTotalLine("AmountTotal", "รวมเงิน", "บาท", 300, 8);

  // The last four fields are not columns of v_rent. CalculateBilledDays writes them by these
  // names, so the names must stay the same in both places and in the grid and report columns.
  DeclareAllFields("v_rent", {{"mrent_begin", data::ftString, 10},
                              {"mrent_end", data::ftString, 10},
                              {"count_day"},
                              {"mrent_price"}});
  Query1->OnCalcFields = [this](data::TDataSet&) { CalculateBilledDays(); };

  QuickRep1->SetTitle(" รายงานแจ้งหนี้สินค้าที่ยืมต่อเนื่อง");
  QuickRep1->AddText(QuickRep1->PageHeader, "QRStartCaption", "ประมวลผลนับแต่วันที่", 360, 14, 120);
  QRStartDate = QuickRep1->AddText(QuickRep1->PageHeader, "QRStartDate", "", 482, 14, 90);
  QuickRep1->AddColumns({{"เลขใบสำคัญ", "V_BILL", 70},
                         {"#", "F_END", 12},
                         {"REF", "ATTRIB2", 40},
                         {"ชื่อลูกค้า", "M_NAME", 90},
                         {"สินค้า", "V_NAME", 90},
                         {"S / N", "ATTRIB", 44},
                         {"จำนวนเช่า", "QTY", 36, "", vcl::taRightJustify},
                         {"นับแต่วันที่", "mrent_begin", 56},
                         {"นับถึงวันที่", "mrent_end", 56},
                         {"จำนวนวัน [R]", "count_day", 40, "########", vcl::taRightJustify},
                         {"", "R_PERIOD", 12},
                         {"หน่วยละ", "P_PER_U", 56, kMoneyMask, vcl::taRightJustify},
                         {"ค่าเช่า", "mrent_price", 66, kMoneyMask, vcl::taRightJustify}});
  QuickRep1->AddText(QuickRep1->Summary, "QRSumCaption", "รวม", 560, 4, 40);
  // The sum is printed under the last column and has its width of 66. Its position comes from
  // NextColumnLeft, so the columns must be added before it. The report adds this total up itself
  // from mrent_price, apart from amount_.
  QuickRep1->AddSum("QRSum", "mrent_price", QuickRep1->NextColumnLeft() - 70, 66, kMoneyMask);
}

// Runs for a record whenever the query calculates its fields. It works out the first and last
// billed day as dates for the count and as text for display, then stores both with the days and
// the price. It reads and writes the current record only and must not move the query.
void Trep_rent_continue::CalculateBilledDays() {
  const data::TDateTime start = DateTimePicker1->Date();
  const data::TDateTime end = DateTimePicker2->Date();
  const data::TDateTime borrowed = ThaiTextToDate(Text("D_BORROW"));
  const std::string status = Text("F_END");
  // A line with status 2 or 3 has come back, so its own return date closes the count; otherwise
  // the period end does.
  const bool returned = status == "2" || status == "3";

  data::TDateTime last = end;
  std::string lastText = DateToThaiText(end);
  if (returned) {
    last = ThaiTextToDate(Text("D_RETURN"));
    lastText = Text("D_RETURN");
  }
  data::TDateTime first = borrowed;
  std::string firstText = Text("D_BORROW");
  // The later of the period start and the rental date begins the count. When the two are equal
  // either branch gives the same day.
  if (start >= borrowed) {
    first = start;
    firstText = DateToThaiText(start);
  }
  // The added 1 counts both the first and the last day. Out since the 5th with a period from the
  // 1st to the 10th gives 10 - 5 + 1 = 6 days. Returned on the 3rd with a period from the 10th
  // gives 3 - 10 + 1 = -6, which becomes 0.
  double days = std::max(0.0, last - first + 1);
  if (!returned && borrowed > end) days = 0;

  Query1->FieldByName("mrent_begin")->SetAsString(firstText);
  Query1->FieldByName("mrent_end")->SetAsString(lastText);
  Query1->FieldByName("count_day")->SetAsFloat(days);
  // Six days of 2 pieces at 50 each come to 600. A line with no billed days stays in the list with
  // a price of 0.
  Query1->FieldByName("mrent_price")->SetAsFloat(days * Number("QTY") * Number("P_PER_U"));
}

std::vector<std::string> Trep_rent_continue::Statement() {
  // The payment flag is the fixed condition and opens the where clause, so the customer condition
  // can simply follow with and.
  std::vector<std::string> statement{" select * from v_rent ", " where (f_ok = '0') "};
  if (OneCustomer()) statement.emplace_back(" and m_name like :mName ");
  switch (RadioGroup2->ItemIndex()) {
    case 1: statement.emplace_back(" order by V_BILL "); break;
    case 2: statement.emplace_back(" order by M_NAME  "); break;
    // Catches the first choice and also an index of -1, so the statement has an order in every
    // case.
    default: statement.emplace_back(" order by v_name "); break;
  }
  return statement;
}

void Trep_rent_continue::BindParameters() {
  // The base version is not called, as this statement has no period parameters. The percent signs
  // on both sides find the entry anywhere in the name; an empty entry becomes two percent signs
  // and matches every name that is not null.
  if (OneCustomer()) Query1->ParamByName("mName").SetAsString("%" + Edit1->Text() + "%");
}

void Trep_rent_continue::FirstActivation() {
  RadioGroup2->SetItemIndex(0);
  ReportButton->SetEnabled(false);
  DebitNoteButton->SetEnabled(false);
  // The customer choice is set before the click method is called, because that method decides from
  // it whether the entry is shown.
  RadioGroup1->SetItemIndex(0);
  RadioGroup1Click();
  DateTimePicker1->SetDate(Today());
  DateTimePicker2->SetDate(Today());
}

void Trep_rent_continue::AfterProcess() {
  const bool rows = !Query1->IsEmpty();
  ReportButton->SetEnabled(rows);
  // The note goes to one customer, so rows alone are not enough; the list must also have been
  // narrowed.
  DebitNoteButton->SetEnabled(rows && OneCustomer());
}

void Trep_rent_continue::RadioGroup1Click() {
  // Going back to everyone empties the entry, so an old name does not reappear when the single
  // customer choice is made again.
  if (!OneCustomer()) Edit1->Clear();
  Label3->SetVisible(OneCustomer());
  Edit1->SetVisible(OneCustomer());
}

// The sort is written into the statement, so the list has to be queried again.
void Trep_rent_continue::RadioGroup2Click() { RunQuery(); }

void Trep_rent_continue::DBGrid1CellClick() {
  // Replaces the typed part of a name with the full name from the clicked row, for the next run.
  // An empty result has no row to read and is left alone.
  if (OneCustomer() && !Query1->IsEmpty()) Edit1->SetText(Text("M_NAME"));
}

void Trep_rent_continue::ClearTotals() {
  quantity_.Clear();
  amount_.Clear();
}

void Trep_rent_continue::AddRowToTotals() {
  quantity_.Add(Number("QTY"));
  // Adds the calculated price, so the total follows the billing period and not the amounts stored
  // in v_rent.
  amount_.Add(Number("mrent_price"));
}

void Trep_rent_continue::ShowTotals() {
  QuantityTotalLabel->SetCaption(text::FormatFloat(kTotalMask, static_cast<double>(quantity_.Value())));
  AmountTotalLabel->SetCaption(text::FormatFloat(kTotalMask, amount_.Value()));
}

// The heading's date is blank in the layout and is filled from the picker here.
void Trep_rent_continue::BeforeReport() { QRStartDate->SetCaption(DateToThaiText(DateTimePicker1->Date())); }

void Trep_rent_continue::DebitNoteButtonClick() {
  auto* note = Create<TRentContinueDebitNote>("");
  // SetNote hands over both queries and the total of the last run, so it must come before the
  // preview. The note is destroyed once the preview call returns.
  note->SetNote(*Query1, *Query2, amount_.Value());
  PreviewOnCurrentRow(*note);
  DestroyComponent(*note);
}
