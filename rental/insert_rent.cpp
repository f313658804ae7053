// The add-items window's life, the open vouchers, opening one, its lines and
// totals, and putting it away.

#include "rental/insert_rent.h"

#include <exception>

#include "common/clock.h"
#include "common/globals.h"
#include "platform/text/format_mask.h"
#include "platform/vcl/dialogs.h"
#include "platform/vcl/events.h"
#include "platform/vcl/types.h"
#include "rental/rent_new_messages.h"
#include "rental/rental_records.h"
#include "rental/customer_queries.h"
#include "rental/rental_document_queries.h"

// --- life ---

void Tinsert_rent::FormCreate() {
  SetBounds(0, 0, Width(), Height());
  firstActivation_ = true;
  // Only names the database; the queries FormActivate runs later depend on it.
  Database1->SetConnectionString(BusinessConnectionString);
}

void Tinsert_rent::FormActivate() {
  // The VCL activates a window each time it comes back to the front, so the flag keeps a voucher
  // in progress from being reset.
  if (!firstActivation_) return;
  firstActivation_ = false;
  ClearVoucherTotals();
  PageControl2->SetActivePage(TabSheet3);
  login->Panel17->Hide();
  period.ComboBox1->SetEnabled(false);
  period.Edit8->SetEnabled(false);
  period.MonthCalendar1->SetDate(Today());
  period.MonthCalendar2->SetDate(Today() + 1);
  Button11->SetEnabled(true);
  Button15->SetEnabled(false);
  try {
    Image3->Picture().LoadFromFile(AppPath + "rent.jpg");
  } catch (const std::exception& error) {
    // The picture only decorates the window; the vouchers are still listed.
    vcl::ShowException(error);
  }
  pricing_.ReadThresholds(*query_scale);
  ReadOpenVouchers();
  ResetWindow();
  currentLine_.QTY = 1;
}

void Tinsert_rent::ReadOpenVouchers() {
  rental::OpenVoucherNumbers(*query_temp, rental::kLineOut);
  if (!query_temp->IsEmpty()) {
    OpenVoucherList->Items().Clear();
    for (query_temp->First(); !query_temp->Eof(); query_temp->Next())
      OpenVoucherList->Items().Add(query_temp->FieldByName("v_bill")->AsString());
    // The first voucher is only preselected: its lines are read when OpenVoucher runs, after the
    // list closes or Button21 is pressed.
    OpenVoucherList->SetItemIndex(0);
  }
  query_temp->Close();
}

void Tinsert_rent::FormClose(vcl::TCloseAction& action) {
  Database1->Close();
  // caFree has the VCL destroy the window object once it is closed, so no pointer to it may be
  // used afterwards.
  action = vcl::caFree;
}

void Tinsert_rent::Button11Click() { Close(); }

void Tinsert_rent::UnlockCustomerEntry() {
  Edit1->SetReadOnly(false);
  Button21->SetEnabled(true);
  Edit2->SetReadOnly(true);
}

// Resets the controls only. Table1 and insertRentNo_ are left alone, so putting away an open
// voucher is the work of Button15Click.
void Tinsert_rent::ResetWindow() {
  PageControl1->SetActivePage(TabSheet1);
  PageControl2->SetActivePage(TabSheet3);
  UnlockCustomerEntry();
  Edit1->SetFocus();
  Edit1->Clear();
  Edit6->Clear();
  Memo1->Clear();
  Edit2->Clear();
  ClearVoucherTotals();
  period.Edit8->SetText("1");
  EnableLineButtons(false);
  Button11->SetEnabled(true);
  Button13->SetEnabled(true);
}

// Enter only brings the line list to the front: the customer comes from the voucher.
void Tinsert_rent::Edit1KeyPress(char32_t& key) {
  if (key != vcl::kKeyEnter) return;
  key = 0;
  if (!Edit1->Text().empty()) PageControl2->SetActivePage(TabSheet3);
}

// --- opening a voucher ---

void Tinsert_rent::OpenVoucherListCloseUp() { OpenVoucher(); }

void Tinsert_rent::Button21Click() { OpenVoucher(); }

void Tinsert_rent::OpenVoucher() {
  rental::OpenDocumentLines(*Table1, rental::kRentLines, OpenVoucherList->Text());
  if (Table1->IsEmpty()) {
    // Nothing to add to: adding stays off until a voucher with lines is open.
    insertRentNo_.clear();
    EnableLineButtons(false);
    return;
  }
  Table1->First();
  // Must come before the steps below: it fills currentLine_, whose M_CODE finds the customer, and
  // insertRentNo_, by which SumVoucherLines selects the lines.
  LoadCurrentVoucherLine();
  rental::OpenCustomer(*Table_Mem, currentLine_.M_CODE);
  Edit1->SetText(rental::FieldText(*Table_Mem, "cust_no"));
  Edit6->SetText(rental::FieldText(*Table_Mem, "cust_name"));
  Memo1->SetLines({rental::CustomerAddressLine(*Table_Mem)});
  SumVoucherLines();
  EnableLineButtons(true);
  Button15->SetEnabled(true);
}

void Tinsert_rent::Table1AfterScroll() { LoadCurrentVoucherLine(); }

void Tinsert_rent::LoadCurrentVoucherLine() {
  // On a closed or empty table the former line and number stay, which is why OpenVoucher and
  // Button15Click clear insertRentNo_ themselves.
  if (!Table1->Active() || Table1->IsEmpty()) return;
  // Moving to another row therefore also drops the product code picked for a new line.
  Edit2->Clear();
  currentLine_ = rental::ReadRentalLine(*Table1);
  insertRentNo_ = currentLine_.V_BILL;
}

// Asks for rows as well as a number, because the number stays behind when a reload finds no lines
// left.
bool Tinsert_rent::VoucherOpen() const { return Table1->Active() && !Table1->IsEmpty() && !insertRentNo_.empty(); }

// Reopens by the stored number rather than the text of OpenVoucherList, which may by now show
// another voucher.
void Tinsert_rent::ReloadVoucherLines() {
  rental::OpenDocumentLines(*Table1, rental::kRentLines, insertRentNo_);
  SumVoucherLines();
}

// The rent sums the line amounts after their discounts, the base the VAT was taken on.
void Tinsert_rent::SumVoucherLines() {
  // Uses Q_Sum so that adding up leaves the row selected in Table1 where it is.
  rental::SelectDocumentLines(*Q_Sum, rental::kRentLines, insertRentNo_);
  ShowTotals(rental::SumLines(*Q_Sum));
}

void Tinsert_rent::ClearVoucherTotals() { ShowTotals({}); }

void Tinsert_rent::ShowTotals(const rental::LineTotals& sums) {
  // Deposits count towards the total but units do not: rent 1,000, VAT 70 and deposits 500 give
  // 1,570.
  const double grandTotal = sums.rent + sums.vat + sums.deposits;
  totals.ShowSums(sums.rent, sums.vat, sums.deposits, grandTotal, sums.units);
  Label23->SetCaption(text::FormatFloat(rental::kTotalMask, grandTotal));
}

// Adding, editing and deleting need a voucher with lines.
void Tinsert_rent::EnableLineButtons(bool enabled) {
  AddItemButton->SetEnabled(enabled);
  Button10->SetEnabled(enabled);
  Button17->SetEnabled(enabled);
}

// --- putting the voucher away ---

void Tinsert_rent::Button15Click() {
  ClearVoucherTotals();
  Table1->Close();
  insertRentNo_.clear();
  Edit1->Clear();
  Edit6->Clear();
  Memo1->Clear();
  Edit2->Clear();
  UnlockCustomerEntry();
  EnableLineButtons(false);
  Button11->SetEnabled(true);
  // Nothing is left to put away until OpenVoucher finds a voucher with lines and enables the
  // button again.
  Button15->SetEnabled(false);
  Edit1->SetFocus();
}
