// The print list ("ฉุกเฉิน"): every voucher of the lines table, from which a
// rent voucher, deposit receipt, return voucher or deposit refund receipt is
// printed again.

#include <string>

#include "common/globals.h"
#include "platform/vcl/dialogs.h"
#include "rental/rent_new.h"
#include "rental/rent_new_messages.h"
#include "rental/voucher_list.h"
#include "rental/rental_document_queries.h"

// Asks for Distinct rows when the page is opened, while RadioGroup2Click asks for every line.
void TRent_New::Button13Click() {
  PageControl1->SetActivePage(print_all);
  OpenPrintList(true);
}

void TRent_New::RadioGroup2Click() { OpenPrintList(false); }

void TRent_New::OpenPrintList(bool distinctVouchers) {
  const char* order = rental::VoucherListOrder(RadioGroup2->ItemIndex());
  rental::OpenVoucherList(*Query_Print, distinctVouchers ? rental::VoucherRows::Distinct : rental::VoucherRows::EveryLine,
                          order);
}

// Gives an empty string for a closed list, an empty list and a row whose column is blank. The
// print handlers need only one test, so a line without a return number is refused like an empty
// list.
std::string TRent_New::PrintListText(const char* column) const {
  if (!Query_Print->Active() || Query_Print->IsEmpty()) return {};
  return Query_Print->FieldByName(column)->AsString();
}

void TRent_New::btn_rentClick() {
  const std::string rentNo = PrintListText("v_bill");
  if (rentNo.empty()) {
    vcl::ShowMessage(rental::kNothingToPrintMessage);
    return;
  }
  // The print routine takes no argument, so the number has to be in numbering_ before the call.
  numbering_->SetRentNo(rentNo);
  PrintRentVoucher();
}

void TRent_New::Button36Click() {
  const std::string rentNo = PrintListText("v_bill");
  if (rentNo.empty()) {
    vcl::ShowMessage(rental::kNothingToPrintMessage);
    return;
  }
  numbering_->SetRentNo(rentNo);
  PrintDepositReceipt();
}

void TRent_New::PrintReturnFromList(ReturnSlip slipKind) {
  const std::string returnNo = PrintListText("r_bill");
  if (returnNo.empty()) {
    vcl::ShowMessage(rental::kNothingToPrintMessage);
    return;
  }
  // Slip kind, return number and totals are set before PrintReturnVoucher, which is called without
  // arguments. The early return above leaves all of them as they were.
  ReturnSlipKind = slipKind;
  numbering_->SetReturnNo(returnNo);
  ShowCustomerTotals();
  PrintReturnVoucher();
}

void TRent_New::btn_retnClick() { PrintReturnFromList(ReturnSlip::ReturnVoucher); }

void TRent_New::Button41Click() { PrintReturnFromList(ReturnSlip::DepositRefund); }

void TRent_New::Button2Click() {
  // Closing the list makes PrintListText return empty until it is opened again.
  Query_Print->Close();
  CloseListsAndReset();
  Button16->SetEnabled(false);
}
