// Correcting stored lines: the edit page with its recomputation and price
// panel, deleting a line, and the edit permission with its login panel.

#include <algorithm>
#include <cmath>
#include <string>

#include "common/globals.h"
#include "common/thai_date.h"
#include "platform/data/errors.h"
#include "platform/data/variant.h"
#include "platform/text/format_mask.h"
#include "platform/text/utf8.h"
#include "platform/vcl/dialogs.h"
#include "rental/rent_new.h"
#include "rental/rent_new_messages.h"
#include "rental/number_fields.h"
#include "rental/product_queries.h"
#include "rental/rental_document_queries.h"

namespace {

constexpr const char* kWrongReturnDateMessage = "ข้อมูลวันที่ผิด...";
constexpr const char* kWithholdingTooHighMessage = "หักภาษี ต้องน้อยกว่า 100 % ...";
// The mask has no thousands separator and a fixed two decimals, so 95 is written as 95.00. The
// result goes into Edit11, which is read back as a number.
constexpr const char* kPriceFieldMask = "########0.00";

}  // namespace

// --- the edit permission ---

bool TRent_New::HasEditPermission() { return login->HasEditPermission(); }

// --- editing a line ---

void TRent_New::Button10Click() {
  // The list is tested first, so the permission is not asked for when there is no line to edit.
  if (!ListHasLines() || !HasEditPermission()) return;
  Panel12->SetEnabled(false);
  PageControl2->SetActivePage(edit_product);
  editPage.Panel4->Show();
  // This snapshot outlives the method: Edit12Exit counts late days from its D_LIMIT, and
  // Button3Click takes its V_CODE.
  line_ = rental::ReadRentalLine(*Table1);
  numbering_->SetRentNo(line_.V_BILL);
  // The key names the row that Button5Click updates. The stored quantity below is what
  // EditQuantityAllowed gives back before it weighs the new one.
  editAuto_ = line_.AUTO;
  storedQuantity_ = line_.QTY;
  OpenLineEditPage();
  const bool returnFields = mode_ != ListMode::NewRental;
  editPage.ShowReturnFields(returnFields);
  editPage.Edit4->SetFocus();
}

void TRent_New::OpenLineEditPage() {
  editPage.ShowLine(line_);
  // The line's product, whose prices, deposits and fine rates the
  // recomputation takes.
  rental::OpenProduct(*Table5, line_.V_CODE);
}

// The line's stored units are already counted in the quota and in the stock, so they are added
// back before the new quantity is taken off. With 1 unit left and 3 stored, 4 passes (1 + 3 - 4 =
// 0) and 5 is refused (-1). MemberQuotaLeft also refreshes memberDiscount_ on the way.
bool TRent_New::EditQuantityAllowed(double newQuantity) {
  if (MemberQuotaLeft(CustomerCode(), editPage.Edit3->Text()) + storedQuantity_ - newQuantity < 0) {
    vcl::ShowMessage(rental::kOverQuotaMessage);
    editPage.Edit5->SetText(data::FloatToText(storedQuantity_));
    return false;
  }
  if (Balance(editPage.Edit3->Text(), editPage.Edit56->Text()) + storedQuantity_ - newQuantity < 0) {
    vcl::ShowMessage(rental::kNotEnoughOnEditMessage);
    return false;
  }
  return true;
}

// Recomputes the figures on the page from the product's rates and stores nothing; the line changes
// in the table when Button5Click runs. A refused quantity or an unreadable number leaves the
// page's computed figures as they were.
void TRent_New::Button37Click() {
  double quantity = 0;
  double discount = 0;
  if (!rental::ReadNumberFields({{editPage.Edit5, &quantity}, {editPage.Edit59, &discount}})) return;
  if (!EditQuantityAllowed(quantity)) return;
  const int periods = rental::DaysBetween(editPage.Edit7->Date(), editPage.Edit9->Date());
  editPage.Edit57->SetText(std::to_string(periods));
  // Index 1 is the monthly basis; any other index, including -1 for no choice, takes the daily
  // columns. Price, deposit and fine rate must follow the same choice.
  const bool monthly = editPage.ComboBox2->ItemIndex() == 1;
  if (!Table5->Active() || Table5->IsEmpty()) return;
  const double unitPrice = Table5->FieldByName(monthly ? "r_month_p1" : "r_day_p1")->AsFloat();
  const double depositPerUnit = Table5->FieldByName(monthly ? "earn2" : "earn")->AsFloat();
  const double fineRate = Table5->FieldByName(monthly ? "fine_c2" : "fine_c")->AsFloat();
  editPage.Edit11->SetText(data::FloatToText(unitPrice));
  editPage.Edit10->SetText(data::FloatToText(depositPerUnit));
  editPage.Edit13->SetText(data::FloatToText(fineRate));
  editPage.Label50->SetCaption(text::FormatFloat(
      rental::kAmountMask,
      rental::DiscountRent(unitPrice * quantity * periods, discount, 0, rental::StoredPrice::AfterDiscount).total));
  // The deposit does not grow with the days: 100 a unit for 2 units shows 200 for 3 days as for
  // 30.
  editPage.Label117->SetCaption(text::FormatFloat(rental::kAmountMask, depositPerUnit * quantity));
}

// Builds the line from the fields as they now stand, so the quantity is checked again here: it may
// have been changed after the last recomputation, or never recomputed.
void TRent_New::Button5Click() {
  rental::EditedFigures figures;
  rental::RentalLine line;
  if (!editPage.ReadFigures(figures) || !editPage.ReadLineTexts(line)) return;
  if (!EditQuantityAllowed(figures.quantity)) return;

  // The rent passed on is the amount before discount: 50 a unit for 2 units over 3 days gives 300.
  editPage.SetEditedFigures(line, figures, figures.unitPrice, figures.unitPrice * figures.quantity * line.RENT_D,
                            figures.depositPerUnit, rental::VatRegimeOf(HaveVat));
  // The counter also corrects the return date, the payment and the remark.
  line.D_RETURN = editPage.Edit12->Text();
  // A radio group with nothing chosen has index -1, which is stored as 0.
  line.F_OK_FLAG = std::to_string(std::max(0, editPage.RadioGroup7->ItemIndex()));
  line.RENT_MEMO = editPage.edit_remark->Text();
  rental::PrepareEditedLineUpdate(*query_temp, rental::kRentLines, {"D_RETURN", "F_OK", "STK_RET", "RENT_MEMO"});
  rental::BindRentalLine(query_temp->Parameters(), line);
  // The row is found by the key kept when the page was opened, whatever the list is positioned on
  // now.
  query_temp->ParamByName("p_AUTO").SetAsInteger(editAuto_);
  try {
    query_temp->ExecSQL();
  } catch (const std::exception&) {
    // After a failed save the method ends before the reload, so the clerk's entries stay on the
    // page for another try.
    vcl::ShowMessage(rental::kSaveFailedMessage);
    return;
  }
  ReloadAfterEdit();
}

void TRent_New::ReloadAfterEdit() {
  ReloadAfterLineEdit(editPage, mode_ == ListMode::NewRental, editAuto_);
  ShowVoucherTotals();
  // quantity_ belongs to the next new line, which is priced and charged by it, so it goes back to
  // 1 after an edit.
  quantity_ = 1;
}

// The way back from Button10Click. Panel12 was disabled there and has to be enabled here, or the
// window's controls on it stay locked.
void TRent_New::Button3Click() {
  PageControl2->SetActivePage(TabSheet3);
  editPage.Panel4->Hide();
  editPage.Panel11->Hide();
  if (mode_ != ListMode::NewRental) Edit2->SetText(line_.V_CODE);
  Panel12->SetEnabled(true);
}

void TRent_New::Button35Click() {
  editPage.Panel11->SetBounds(324, 61, editPage.Panel11->Width(), editPage.Panel11->Height());
  editPage.Panel11->Show();
  editPage.Edit60->SetFocus();
}

void TRent_New::ApplyPriceWithWithholding() {
  double unitPrice = 0;
  double discount = 0;
  double withholding = 0;
  if (!rental::ReadNumberFields({{editPage.Edit11, &unitPrice}, {editPage.Edit59, &discount}, {editPage.Edit60, &withholding}})) return;
  // The gross-up divides by what is left after the withholding.
  if (withholding >= 100) {
    vcl::ShowMessage(kWithholdingTooHighMessage);
    editPage.Edit60->SetFocus();
    return;
  }
  double price = unitPrice - unitPrice * discount / 100;
  // Raises the price so that the discounted amount remains once the tax is withheld. A price of
  // 100 less 10 % is 90; with 10 % withheld it becomes 90 + 90 * 10 / 90 = 100, of which 90 is
  // left.
  price = price + price * withholding / (100 - withholding);
  editPage.Edit11->SetText(text::FormatFloat(kPriceFieldMask, price));
  editPage.Label50->SetCaption(text::FormatFloat(rental::kAmountMask, price));
  editPage.Panel11->Hide();
}

void TRent_New::Button40Click() { ApplyPriceWithWithholding(); }

void TRent_New::Button43Click() { ApplyPriceWithWithholding(); }

void TRent_New::Edit12Exit() {
  // No return date means there is nothing to count, and the fine and status fields keep what they
  // hold.
  if (editPage.Edit12->Text().empty()) return;
  if (!IsValidThaiDate(editPage.Edit12->Text())) {
    vcl::ShowMessage(kWrongReturnDateMessage);
    return;
  }
  double fineRate = 0;
  double quantity = 0;
  // The focus is already on its way to another control when an exit handler runs, so a number
  // error here does not move it.
  if (!rental::ReadNumberFields({{editPage.Edit13, &fineRate}, {editPage.Edit5, &quantity}}, rental::kNotANumberMessage,
                                rental::FocusOnError::Unchanged))
    return;
  // Late days count from the due date the line was stored with; one that
  // cannot be read gives none.
  if (!IsValidThaiDate(line_.D_LIMIT)) {
    vcl::ShowMessage(kWrongReturnDateMessage);
    return;
  }
  const double lateDays = LateDays(editPage.Edit12->Text(), line_.D_LIMIT);
  editPage.Edit62->SetText(data::FloatToText(lateDays));
  // A fine needs both late days and a rate: 3 days at 20 a unit for 2 units gives 120. If either
  // is zero, the fine is 0 and the on-time status is set.
  if (lateDays > 0 && fineRate > 0) {
    editPage.Edit14->SetText(data::FloatToText(lateDays * fineRate * quantity));
    editPage.Edit15->SetText(std::string(rental::kLineReturnedLate));
  } else {
    editPage.Edit14->SetText("0");
    editPage.Edit15->SetText(std::string(rental::kLineReturnedOnTime));
  }
}

// --- deleting a line ---

void TRent_New::Button17Click() {
  if (!ListHasLines() || !HasEditPermission()) return;
  Panel12->SetEnabled(false);
  const bool confirmed = vcl::Confirm(rental::kDeleteQuestion);
  // Enabled again before the answer is looked at, so that a "no" does not leave the panel locked.
  Panel12->SetEnabled(true);
  if (!confirmed) return;
  try {
    rental::DeleteLine(*query_temp, rental::kRentLines, line_.AUTO);
  } catch (const std::exception&) {
    vcl::ShowMessage(rental::kValueFailedMessage);
    return;
  }
  // The list is read again before ListHasLines is asked below; otherwise the deleted row would
  // still count as a line of the voucher.
  if (mode_ == ListMode::NewRental) {
    OpenDocumentList(numbering_->RentNo());
  } else {
    OpenCustomerList();
  }
  // A voucher whose last line is gone takes a new number with its next line.
  numbering_->SetVoucherNotNumbered(!ListHasLines());
  Button15->SetEnabled(true);
  editPage.Panel4->Hide();
  ShowVoucherTotals();
}
