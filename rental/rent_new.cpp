// The rental window's life, its three list modes, customer loading, the line
// lists and their totals, and leaving a customer.

#include "rental/rent_new.h"

#include <cmath>
#include <optional>
#include <string>

#include "common/clock.h"
#include "common/globals.h"
#include "common/thai_date.h"
#include "platform/text/format_mask.h"
#include "platform/vcl/dialogs.h"
#include "platform/vcl/events.h"
#include "rental/rent_new_messages.h"
#include "rental/rental_records.h"
#include "rental/window_header.h"
#include "rental/customer_queries.h"
#include "rental/office_settings.h"
#include "rental/rental_document_queries.h"
#include "rental/line_totals.h"

namespace {

constexpr const char* kPendingReturnsMessage = " มีข้อมูลที่ยังค้างอยู่ในระบบ...กรุณาแก้ไขให้ถูกต้องก่อน... ";
constexpr const char* kRefundPrefix = "คืน  ";
constexpr const char* kChargePrefix = "ปรับ  ";
// The main list starts at 58. At full height it ends at 58 + 394 = 452; split, it ends at 58 + 215
// = 273, above the returned lines, which run from 303 to 303 + 152 = 455. Change these values
// together, or the two grids can overlap in the return mode.
constexpr int kFullListHeight = 394;
constexpr int kSplitListHeight = 215;
constexpr int kListTop = 58;
constexpr int kReturnListTop = 303;
constexpr int kReturnListHeight = 152;


}  // namespace

void TRent_New::FormCreate() {
  SetBounds(0, 0, Width(), Height());
  firstActivation_ = true;
  panel_bill->SetVisible(RentNumberingMode == RentNumbering::Typed);
  Database1->SetConnectionString(BusinessConnectionString);
}

void TRent_New::FormActivate() {
  // A window is activated again whenever the user comes back to it. Without this guard the reset
  // below would wipe the customer being served.
  if (!firstActivation_) return;
  firstActivation_ = false;
  ClearTotalsDisplay();
  PageControl2->SetActivePage(TabSheet3);
  editPage.Panel11->Hide();
  Label135->Hide();
  Edit64->Hide();
  login->Panel17->Hide();
  Button32->Hide();
  period.Panel19->Hide();
  RadioGroup1->SetItemIndex(0);
  mode_ = ListMode::NewRental;
  DBGrid1->SetHeight(kFullListHeight);
  DBGrid6->Hide();  // the returned lines show in the return modes only
  period.ComboBox1->SetEnabled(false);
  period.Edit8->SetEnabled(false);
  Button12->SetEnabled(false);
  Button15->SetEnabled(false);
  Button11->SetEnabled(true);
  Button13->Show();
  period.MonthCalendar1->SetDate(Today());
  period.MonthCalendar2->SetDate(Today() + 1);
  // The quantity in this caption is fixed text; it agrees with quantity_, which is set to 1
  // further down.
  Label123->SetCaption("จำนวน : 1   ตั้งแต่ " + DateToThaiText(period.MonthCalendar1->Date()) + " - " +
                       DateToThaiText(period.MonthCalendar2->Date()));
  Label123->Hide();
  // Without its picture the counter still reads its settings and works.
  ShowWindowPicture();
  ReadSettings();
  ResetRentWindow();
  quantity_ = 1;
  editPage.Panel4->Hide();
  Panel10->Hide();
  Panel15->Hide();
  period.Edit8->Show();
  period.Label16->Show();
}

// The office settings and the series heads are both read through Query_Sys, so each result is
// copied out before the next read reuses the query.
void TRent_New::ReadSettings() {
  rental::OpenGrades(*Table_Grade);

  pricing_.ReadThresholds(*query_scale);

  const rental::OfficeSettings office = rental::ReadOfficeSettings(*Query_Sys);
  numbering_->SetVatState(office.haveVat);
  comPort_ = office.comPort;
  const rental::SeriesHeads heads = rental::ReadRentalSeriesHeads(*Query_Sys);
  numbering_->SetSeriesHeads(heads.rent, heads.ret);
}

// Puts the window in its state without a customer: the customer field is open, the item field is
// read-only and the line buttons are off. It leaves mode_ and the open queries alone, so a caller
// that needs the lists closed must do that itself.
void TRent_New::ResetRentWindow() {
  PageControl1->SetActivePage(TabSheet1);
  RadioGroup1->Show();
  RadioGroup1->SetEnabled(true);
  Edit1->SetReadOnly(false);
  Button21->SetEnabled(true);
  Edit2->SetReadOnly(true);
  Button22->SetEnabled(false);
  Edit1->SetFocus();
  Edit1->Clear();
  Edit2->Clear();
  Edit6->Clear();
  Memo1->Clear();
  ClearTotalsDisplay();
  quantity_ = 1;
  period.Edit8->SetText("1");
  period.Edit8->SetReadOnly(true);
  SpeedButton10->SetEnabled(false);
  Button10->SetEnabled(false);
  Button17->SetEnabled(false);
  Button16->SetEnabled(false);
  Button12->SetEnabled(false);
  Button11->SetEnabled(true);
  Button13->SetEnabled(true);
  customerCode_.clear();
  customerName_.clear();
  // Typed numbers: each new voucher asks for its own number.
  if (RentNumberingMode == RentNumbering::Typed) {
    Edit66->Clear();
    panel_bill->Show();
  }
}

void TRent_New::RadioGroup1Click() {
  // The radio index counts from 0 and ListMode from 1, so index 1 gives 2, Return. The radio items
  // must keep the order of the enum.
  mode_ = static_cast<ListMode>(RadioGroup1->ItemIndex() + 1);
  switch (mode_) {
    case ListMode::NewRental:
      Label109->SetCaption("รายการสินค้าที่เช่า / ยืม");
      Button12->SetCaption("จบการยืม");
      break;
    case ListMode::Return:
      Label109->SetCaption("รายการสินค้าระหว่างเช่า / ยืม");
      Button12->SetCaption("จบการคืน");
      break;
    case ListMode::Returned:
      Label109->SetCaption("รายการสินค้าที่คืนแล้ว");
      Button12->SetCaption("จบการคืนแล้ว");
      break;
  }
  SpeedButton10->SetEnabled(false);
  // With Edit1 empty this returns at once. Otherwise it reloads the same customer under the new
  // mode, which is why mode_ is set first.
  LoadCustomerLines();
  // The casts give the braced list a single element type; with mixed pointer types the loop would
  // not compile.
  for (vcl::TControl* total : {static_cast<vcl::TControl*>(Label4), static_cast<vcl::TControl*>(ledit3),
                               static_cast<vcl::TControl*>(Label5), static_cast<vcl::TControl*>(ledit4),
                               static_cast<vcl::TControl*>(Label6), static_cast<vcl::TControl*>(ledit5)})
    total->Show();
  // The voucher search is shown only by loading a customer from the search
  // page in the return mode.
  if (mode_ != ListMode::Return) {
    Label135->Hide();
    Edit64->Hide();
  }
  Button13->Show();
  ClearTotalsDisplay();
  Edit1->SetFocus();
}

void TRent_New::ShowItemEntry(bool visible) {
  for (vcl::TControl* control :
       {static_cast<vcl::TControl*>(Label2), static_cast<vcl::TControl*>(Edit2),
        static_cast<vcl::TControl*>(Button22), static_cast<vcl::TControl*>(period.Label16),
        static_cast<vcl::TControl*>(period.Edit8), static_cast<vcl::TControl*>(period.ComboBox1),
        static_cast<vcl::TControl*>(Button32)})
    control->SetVisible(visible);
}

// Follows a fixed order: mark both vouchers as not numbered, load the customer, place the grids
// for the mode, open the list, then set the buttons by whether it has lines. OpenCustomerList
// selects by customerCode_ and mode_, so both must be set before it runs.
void TRent_New::LoadCustomerLines() {
  if (Edit1->Text().empty()) return;
  numbering_->SetVoucherNotNumbered(true);
  numbering_->SetReturnNotNumbered(true);
  HoldHeaderWhileLoading();
  ResetPeriodEntry(true);

  const std::optional<rental::ChosenCustomer> customer = rental::LoadHeaderCustomer(*this, *Table_Mem);
  if (!customer) {
    // The window stays as it was reset.
    PrintReturnNo.clear();
    ClearTotalsDisplay();
    return;
  }
  customerCode_ = customer->code;
  customerName_ = customer->name;
  // Keeps the previous customer's discount from carrying over to this one.
  memberDiscount_ = 0;
  // A restore hides the undo-return button; the next customer has it again.
  SpeedButton10->Show();

  switch (mode_) {
    case ListMode::NewRental:
      DBGrid1->SetBounds(DBGrid1->Left(), kListTop, DBGrid1->Width(), kFullListHeight);
      DBGrid1->Show();
      DBGrid6->Hide();
      break;
    case ListMode::Return:
      DBGrid1->SetBounds(DBGrid1->Left(), kListTop, DBGrid1->Width(), kSplitListHeight);
      DBGrid1->Show();
      DBGrid6->SetDataSource(data_q_view_return);
      DBGrid6->SetBounds(DBGrid6->Left(), kReturnListTop, DBGrid6->Width(), kReturnListHeight);
      DBGrid6->Show();
      break;
    case ListMode::Returned:
      DBGrid1->Hide();
      // DBGrid6 serves two lists: the lines of the return voucher in the return mode, and here the
      // customer's own list in place of the hidden DBGrid1.
      DBGrid6->SetDataSource(DataSource1);
      DBGrid6->SetBounds(DBGrid6->Left(), kListTop, DBGrid6->Width(), kFullListHeight);
      DBGrid6->Show();
      break;
  }

  OpenCustomerList();
  switch (mode_) {
    case ListMode::NewRental:
      Button10->SetCaption("แก้ไข");
      Button12->SetCaption("(+) จบการยืม");
      Button15->SetCaption("ยกเลิก");
      break;
    case ListMode::Return:
      Button12->SetCaption("(+) จบการคืน");
      Button15->SetCaption("กลับ");
      Edit2->SetEnabled(true);
      break;
    case ListMode::Returned:
      Button15->SetCaption("กลับ");
      OpenReturnList();
      break;
  }
  const bool totalsShown = mode_ == ListMode::NewRental;
  for (vcl::TControl* total : {static_cast<vcl::TControl*>(Label4), static_cast<vcl::TControl*>(ledit3),
                               static_cast<vcl::TControl*>(Label5), static_cast<vcl::TControl*>(ledit4),
                               static_cast<vcl::TControl*>(Label6), static_cast<vcl::TControl*>(ledit5)})
    total->SetVisible(totalsShown);

  // For a new rental this is the normal start, since its selection matches no stored line: item
  // entry opens and finishing is off. In the other modes an empty list means there is nothing to
  // work on, so the user is told and entry is hidden.
  if (!ListHasLines()) {
    if (mode_ == ListMode::NewRental) {
      ShowItemEntry(true);
      Button12->SetEnabled(false);
      numbering_->SetReturnNo({});
      Label123->Show();
    } else {
      ShowItemEntry(false);
      vcl::ShowMessage(rental::NoLinesListedMessage(mode_ == ListMode::Returned));
      Button12->SetEnabled(false);
      SpeedButton10->SetEnabled(false);
      Label123->Hide();
    }
    Button15->SetCaption("กลับ");
  } else {
    Button12->Show();
    switch (mode_) {
      case ListMode::NewRental:
        ShowItemEntry(false);
        // ShowItemEntry(false) has just hidden this button with the rest of the entry row, so it
        // must be shown after that call.
        Button32->Show();
        Button10->SetEnabled(true);
        Button17->SetEnabled(true);
        Button12->SetEnabled(true);
        Button16->SetEnabled(false);
        SpeedButton10->SetEnabled(false);
        Label123->Show();
        break;
      case ListMode::Return:
        ShowItemEntry(false);
        Button10->SetEnabled(true);
        Button17->SetEnabled(true);
        Button16->SetEnabled(true);
        Button12->SetEnabled(false);
        SpeedButton10->SetEnabled(false);
        Button10->SetFocus();
        break;
      case ListMode::Returned:
        ShowItemEntry(false);
        Button15->SetEnabled(true);
        SpeedButton10->SetEnabled(true);
        Button12->SetEnabled(false);
        break;
    }
    // In the return mode the list holds goods still out, whereas ShowVoucherTotals sums the lines
    // of the return voucher.
    if (mode_ != ListMode::Return) ShowCustomerTotals();
  }

  Edit6->SetText(customerName_);
  Memo1->SetLines({rental::CustomerAddressLine(*Table_Mem)});
}

// Both Table1 and Q_Sum get their statement here, so the customer totals cover the same rows as
// the list. The calls inside need the rental:: prefix, because the plain name would find this
// method.
void TRent_New::SelectCustomerLines(ado::TADOQuery& query) {
  switch (mode_) {
    case ListMode::NewRental:
      // No line is ever written with status "0": a new voucher starts empty.
      rental::SelectCustomerLines(query, rental::kRentLines, customerCode_, {rental::kLineNeverWritten},
                                  rental::LineOrder::AsStored);
      break;
    case ListMode::Return:
      rental::SelectCustomerLines(query, rental::kRentLines, customerCode_, {rental::kLineOut},
                                  rental::LineOrder::ByEntry);
      break;
    case ListMode::Returned:
      rental::SelectCustomerLines(query, rental::kRentLines, customerCode_,
                                  {rental::kLineReturnedOnTime, rental::kLineReturnedLate},
                                  rental::LineOrder::LatestReturnFirst);
      break;
  }
}

void TRent_New::OpenCustomerList() {
  SelectCustomerLines(*Table1);
  Table1->Open();
}

void TRent_New::OpenReturnList() {
  rental::OpenReturnVoucherView(*q_view_return, numbering_->ReturnNo());
}

// A closed list counts as having no lines, so callers may ask at any time, even after
// LeaveCustomer.
bool TRent_New::ListHasLines() const { return Table1->Active() && !Table1->IsEmpty(); }

void TRent_New::Edit2KeyPress(char32_t& key) {
  // Calling Button22Click directly bypasses the button's disabled state, so Enter tests it first.
  // Otherwise the search could start while item entry is closed.
  rental::TakeItemCodeKey(key, {.period = [this] { OpenPeriodPanel(true); },
                                .finish = [this] { Button12Click(); },
                                .editLine = [this] { OpenLineEditPage(); },
                                .enter = [this] { if (Button22->Enabled()) Button22Click(); }});
}

void TRent_New::DBGrid1KeyPress(char32_t& key) {
  if (key != vcl::kKeyEnter) return;
  key = 0;
  Button16->SetFocus();
}

// Copies the highlighted row into line_. With no row, line_ is emptied so that it does not keep a
// line no longer listed, while the voucher numbers stay as they were.
void TRent_New::DataSource1DataChange() {
  Edit2->Clear();
  if (!ListHasLines()) {
    line_ = {};
    return;
  }
  line_ = rental::ReadRentalLine(*Table1);
  numbering_->SetRentNo(line_.V_BILL);
  // The highlighted line's vouchers are what the layouts print next.
  RentNo = line_.V_BILL;
  PrintReturnNo = line_.R_BILL;
}

// Follows the lines of the return voucher. Once it holds one in the return mode, Button12 appears
// and Button15 is turned off, so the visit is to be finished rather than left. In the returned
// mode, a row turns on both Button15 and SpeedButton10.
void TRent_New::data_q_view_returnDataChange() {
  if (!q_view_return->Active() || q_view_return->IsEmpty()) {
    Button12->Hide();
    SpeedButton10->SetEnabled(false);
    Button15->SetEnabled(true);
    return;
  }
  Button12->Show();
  SpeedButton10->SetEnabled(mode_ == ListMode::Returned);
  Button15->SetEnabled(mode_ == ListMode::Returned);
}

void TRent_New::Edit64KeyPress(char32_t& key) {
  if (key != vcl::kKeyEnter) return;
  key = 0;
  if (PageControl2->ActivePage() != TabSheet3 || !ListHasLines()) return;
  // A partial key matches from the start of the number: typing 123 stops at the first listed
  // voucher such as 12345. Without a match the highlighted row stays.
  Table1->Locate("v_bill", Edit64->Text(), {data::loPartialKey});
  DBGrid1->SetFocus();
}

// Leaves the customer unless work is pending: listed lines block it for a new rental, and lines on
// the return voucher block it in the return mode, where the user is taken to them.
void TRent_New::Button15Click() {
  switch (mode_) {
    case ListMode::NewRental:
      if (ListHasLines()) {
        vcl::ShowMessage(rental::kUnsavedLinesMessage);
        return;
      }
      break;
    case ListMode::Return:
      if (q_view_return->Active() && !q_view_return->IsEmpty()) {
        vcl::ShowMessage(kPendingReturnsMessage);
        PageControl2->SetActivePage(view_return);
        return;
      }
      Button16->SetEnabled(false);
      break;
    case ListMode::Returned:
      Button12->Hide();
      break;
  }
  LeaveCustomer();
}

// Closes both lists and forgets the customer but keeps mode_, so the next customer loads in the
// same mode.
void TRent_New::LeaveCustomer() {
  Button11->SetEnabled(true);
  Button12->SetEnabled(false);
  Button15->SetEnabled(false);
  Button13->SetEnabled(true);
  ClearTotalsDisplay();
  Edit1->Clear();
  Edit2->Clear();
  Edit6->Clear();
  Memo1->Clear();
  Table1->Close();
  q_view_return->Close();
  Edit1->SetReadOnly(false);
  Button21->SetEnabled(true);
  RadioGroup1->SetEnabled(true);
  customerCode_.clear();
  customerName_.clear();
  Edit1->SetFocus();
}

void TRent_New::ClearTotalsDisplay() {
  for (vcl::TLabel* total : {ledit3, ledit4, ledit5, ledit7, Label21, Label23}) total->SetCaption("");
}

void TRent_New::ShowVoucherTotals() {
  if (mode_ == ListMode::Return) {
    rental::SelectReturnLines(*Q_Sum, numbering_->ReturnNo());
  } else {
    rental::SelectDocumentLines(*Q_Sum, rental::kRentLines, numbering_->RentNo());
  }
  // For example, rent 300, VAT 21 and deposits 500 give a grand total of 821.
  const rental::LineTotals totals = rental::SumLines(*Q_Sum);
  // TOTAL is the line's rent after its discount, both for a line as added
  // (whose PRICE is before the discount) and as edited (whose PRICE is
  // after it), so the discount is taken off exactly once.
  const double grandTotal = totals.rent + totals.vat + totals.deposits;
  rental::TotalsRow::ShowSums(totals.rent, totals.vat, totals.deposits, grandTotal, totals.units);
  if (mode_ == ListMode::Return) {
    // Fines are set against the deposits held. Deposits 500 and fines 120 give 380 with the refund
    // prefix; fines 650 give -150, shown as 150 with the charge prefix, since the word already
    // carries the sign. Zero has no prefix.
    const double refund = totals.deposits - totals.fines;
    const std::string prefix = refund > 0 ? kRefundPrefix : refund < 0 ? kChargePrefix : "";
    Label23->SetCaption(prefix + text::FormatFloat(rental::kTotalMask, std::fabs(refund)));
  } else {
    Label23->SetCaption(text::FormatFloat(rental::kTotalMask, grandTotal));
  }
}

// Sums every line the current mode selects for the customer, which may span several vouchers. It
// shows the summed grandTotals, where ShowVoucherTotals adds up rent, VAT and deposits itself.
void TRent_New::ShowCustomerTotals() {
  SelectCustomerLines(*Q_Sum);
  const rental::LineTotals totals = rental::SumLines(*Q_Sum);
  rental::TotalsRow::ShowSums(totals.amounts, totals.vat, totals.deposits, totals.grandTotals, totals.units);
  Label23->SetCaption(text::FormatFloat(rental::kTotalMask, totals.grandTotals));
}
