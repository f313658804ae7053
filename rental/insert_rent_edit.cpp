// Correcting a line of the open voucher on the line edit page, and deleting
// a line; both behind the edit permission.

#include <exception>
#include <string>

#include "common/globals.h"
#include "common/thai_date.h"
#include "platform/data/variant.h"
#include "platform/text/format_mask.h"
#include "platform/vcl/dialogs.h"
#include "rental/insert_rent.h"
#include "rental/number_fields.h"
#include "rental/rent_new_messages.h"
#include "rental/rental_document_queries.h"

// While a line is being corrected the grid must stay on its row, because Button5Click takes the
// row position from Table1. Button10Click switches these controls off; a successful save or a
// cancel switches them on.
void Tinsert_rent::EnableNavigation(bool enabled) {
  Button11->SetEnabled(enabled);
  Button15->SetEnabled(enabled);
  Button13->SetEnabled(enabled);
  DBGrid1->SetEnabled(enabled);
}

// --- editing ---

void Tinsert_rent::Button10Click() {
  if (!VoucherOpen() || !login->HasEditPermission()) return;
  EnableNavigation(false);
  PageControl2->SetActivePage(edit_product);
  insertRentNo_ = Table1->FieldByName("v_bill")->AsString();
  // The quantity before the edit is kept because the quota and stock checks add it back.
  insertRentOldQty_ = Table1->FieldByName("qty")->AsFloat();
  ShowLineForEdit();
  editPage.ShowReturnFields(false);
}

void Tinsert_rent::ShowLineForEdit() {
  if (!VoucherOpen()) return;
  editPage.Panel4->Show();
  editPage.Edit5->SetReadOnly(false);
  editPage.Edit11->SetReadOnly(false);
  editPage.Button5->SetEnabled(true);
  editPage.Button3->SetEnabled(true);
  // The whole line is copied, so fields the page does not edit, such as AUTO and the baht
  // discount, are still there when it is saved.
  currentLine_ = rental::ReadRentalLine(*Table1);
  editPage.Label34->SetCaption("เลขใบรับ " + currentLine_.V_BILL);
  editPage.ShowLine(currentLine_);
  editPage.Panel11->Hide();
  // With no remembered price, the next gross-up in Button40Click starts from the price then shown
  // for this line.
  lastGrossedPrice_.clear();
  editPage.Edit3->SetFocus();
}

// Fills line from the page and can leave it partly changed when it returns false, so callers
// should pass a copy. The amounts come last because they are worked out from the quantity, price,
// discount and period set before.
bool Tinsert_rent::ReadEditedLine(rental::RentalLine& line) {
  double discount = 0;
  double depositPerUnit = 0;
  if (!rental::ReadNumberFields({{editPage.Edit5, &line.QTY},
                                 {editPage.Edit59, &discount},
                                 {editPage.Edit11, &line.P_PER_U},
                                 {editPage.Edit10, &depositPerUnit}}) ||
      !editPage.ReadLineTexts(line)) {
    return false;
  }
  line.M_DISPER = discount;
  // The baht discount stored with the line still counts after an edit.
  rental::SetLineAmounts(line, rental::UndiscountedRent(line), rental::StoredPrice::AfterDiscount,
                         rental::VatRegimeOf(HaveVat));
  // EARN holds the deposit of the whole line: 100 per unit for 3 units is stored as 300, and
  // ShowLine divides it back.
  line.EARN = depositPerUnit * line.QTY;
  return true;
}

void Tinsert_rent::Button5Click() {
  // Working on a copy keeps currentLine_ as it was read if a check or the update fails.
  rental::RentalLine line = currentLine_;
  if (!ReadEditedLine(line)) return;
  // The line's old quantity is given back first. With 1 unit of quota left and 4 on the line, 5
  // gives 0 and passes, while 6 gives -1 and is refused.
  if (QuotaLeft(Edit1->Text(), line.V_CODE) + insertRentOldQty_ - line.QTY < 0) {
    vcl::ShowMessage(rental::kOverQuotaMessage);
    editPage.Edit5->SetText(data::FloatToText(insertRentOldQty_));
    return;
  }
  if (RentableBalance(line.V_CODE, line.ATTRIB) + insertRentOldQty_ - line.QTY < 0) {
    vcl::ShowMessage(rental::kNotEnoughOnEditMessage);
    return;
  }
  // The position is noted before the reload so that the same row can be selected afterwards.
  const int row = Table1->RecNo();
  try {
    // STK_RET keeps what the line holds: the status digit shown is not a stock figure.
    rental::PrepareEditedLineUpdate(*query_temp, rental::kRentLines);
    rental::BindRentalLine(query_temp->Parameters(), line);
    query_temp->ParamByName("p_AUTO").SetAsInteger(line.AUTO);
    query_temp->ExecSQL();
  } catch (const std::exception&) {
    // The edit page stays open with its entries, so the save can be tried again or cancelled.
    vcl::ShowMessage(rental::kSaveFailedMessage);
    return;
  }
  PageControl2->SetActivePage(TabSheet3);
  ReloadVoucherLines();
  Table1->SetRecNo(row);
  Edit2->Clear();
  period.Edit8->SetText("1");
  EnableNavigation(true);
}

// Drops the correction without writing anything; the save and cancel buttons stay off until
// ShowLineForEdit enables them for another line.
void Tinsert_rent::Button3Click() {
  PageControl2->SetActivePage(TabSheet3);
  editPage.Button5->SetEnabled(false);
  editPage.Button3->SetEnabled(false);
  EnableNavigation(true);
}

// --- deleting ---

void Tinsert_rent::Button17Click() {
  if (!VoucherOpen() || !login->HasEditPermission()) return;
  // The grid is locked while the question is open, so the row confirmed is the row whose key is
  // read for the delete.
  DBGrid1->SetEnabled(false);
  if (vcl::Confirm(rental::kDeleteQuestion)) {
    try {
      rental::DeleteLine(*query_temp, rental::kRentLines, Table1->FieldByName("auto")->AsInteger());
      ReloadVoucherLines();
      Button15->SetEnabled(true);
      // The voucher is gone with its last line: nothing is left to add to.
      if (Table1->IsEmpty()) {
        insertRentNo_.clear();
        EnableLineButtons(false);
      }
    } catch (const std::exception&) {
      vcl::ShowMessage(rental::kValueFailedMessage);
    }
  }
  // Runs after a delete, a refusal or a caught failure, so the list does not stay locked.
  DBGrid1->SetEnabled(true);
}
