// Finishing a rent voucher or a return visit: one cash-drawer pulse, the
// print questions, and the window made ready for the next customer. The
// lines are stored already; finishing writes nothing.

#include <string>

#include "common/globals.h"
#include "platform/vcl/dialogs.h"
#include "rental/rent_new.h"
#include "rental/rent_new_messages.h"
#include "rental/rental_records.h"
#include "rental_print/voucher_dispatch.h"
#include "rental/rental_document_queries.h"

namespace {

constexpr const char* kPrintRentVoucherQuestion = "ต้องการพิมพ์ ใบเช่า... หรือไม่";
constexpr const char* kPrintDepositReceiptQuestion = "ต้องการพิมพ์ ใบรับเงินประกัน... หรือไม่";
constexpr const char* kPrintReturnVoucherQuestion = "ต้องการพิมพ์ ใบคืน... หรือไม่";

// Any answer other than Yes, such as No or a closed dialog, counts as not printing.
bool AskToPrint(const char* question) {
  return vcl::MessageDlg(question, vcl::TMsgDlgType::mtConfirmation, vcl::TMsgDlgButtons::mbYesNo,
                         rental::kPrintCaption) == vcl::mrYes;
}

}  // namespace

// Opens the drawer once, before the questions, so the pulse does not depend on whether anything is
// printed. The two branches differ in the papers they offer; both end in the same reset.
void TRent_New::FinishVoucher(FinishState state) {
  OpenCashDrawer();
  RadioGroup1->SetEnabled(true);
  if (state == FinishState::Rent) {
    // The deposits of the whole voucher decide, not the deposit of whichever
    // line happens to be highlighted.
    const double deposits = VoucherDeposits(numbering_->RentNo());
    if (AskToPrint(kPrintRentVoucherQuestion)) PrintRentVoucher();
    if (deposits > 0 && AskToPrint(kPrintDepositReceiptQuestion)) PrintDepositReceipt();
  } else {
    // The global number is set before the question, so it holds this return even when the clerk
    // declines the print.
    PrintReturnNo = numbering_->ReturnNo();
    if (AskToPrint(kPrintReturnVoucherQuestion)) PrintReturnVoucher();
  }
  // The reset comes last because the printing steps open the voucher's lines again and take its
  // number from numbering_.
  CloseListsAndReset();
}

double TRent_New::VoucherDeposits(const std::string& rentNo) {
  const double deposits = rental::VoucherDeposits(*Q_Sum, rentNo);
  return deposits;
}

void TRent_New::CloseListsAndReset() {
  q_view_return->Close();
  Table1->Close();
  ResetRentWindow();
  Button15->SetEnabled(false);
}

void TRent_New::OpenCashDrawer() { rental::OpenCashDrawer(comPort_); }

void TRent_New::PrintRentVoucher() {
  OpenDocumentList(numbering_->RentNo());
  // The global number and the reopened list are both set to this voucher before the print call, so
  // neither is left on an earlier document.
  RentNo = numbering_->RentNo();
  rental_print::PrintRentVoucher(rental_print::TRentVoucherWindow::RentalWindow, numbering_->RentNo());
}

void TRent_New::PrintDepositReceipt() {
  OpenDocumentList(numbering_->RentNo());
  RentNo = numbering_->RentNo();
  rental_print::PrintDepositReceipt(rental_print::TDepositReceiptWindow::RentalWindow);
}

// Points Table1 at the lines of this return, which replaces the list shown until now. The buttons
// are therefore set afresh afterwards from what the list holds and the current mode.
void TRent_New::PrintReturnVoucher() {
  const std::string returnNo = numbering_->ReturnNo();
  rental::SelectReturnLines(*Table1, returnNo);
  Table1->Open();
  rental_print::PrintReturnVoucher(rental_print::TReturnVoucherWindow::RentalWindow, returnNo,
                                   ReturnSlipKind);
  Button11->SetEnabled(false);
  if (!ListHasLines()) {
    // With no lines there is nothing to edit, delete, return or finish, so the mode no longer
    // matters.
    for (vcl::TButton* button : {Button10, Button17, Button16, Button12}) button->SetEnabled(false);
    return;
  }
  switch (mode_) {
    case ListMode::NewRental:
      Button10->SetEnabled(true);
      Button17->SetEnabled(true);
      Button12->SetEnabled(true);
      Button16->SetEnabled(false);
      break;
    case ListMode::Return:
      Button10->SetEnabled(true);
      Button17->SetEnabled(true);
      Button16->SetEnabled(true);
      break;
    case ListMode::Returned:
      break;
  }
}
