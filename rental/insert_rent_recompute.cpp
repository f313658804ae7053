// The line edit page's helpers: recomputing a line from its dates and
// quantity, and grossing its unit price up for a withholding tax.

#include <string>

#include "common/thai_date.h"
#include "platform/data/variant.h"
#include "platform/text/format_mask.h"
#include "platform/vcl/dialogs.h"
#include "rental/insert_rent.h"
#include "rental/number_fields.h"
#include "rental/period_panel.h"
#include "rental/rent_new_messages.h"
#include "rental/product_queries.h"

namespace {

constexpr const char* kWithholdingRangeMessage = "อัตราหักภาษี ต้องน้อยกว่า 100 %...";
constexpr const char* kPriceMask = "########0.00";

}  // namespace

void Tinsert_rent::Button35Click() { editPage.Panel11->Show(); }

// The rent the line would store less its discounts, as it is saved.
double Tinsert_rent::EditedRent(double rent, double discount) const {
  return rental::DiscountRent(rent, discount, currentLine_.M_DISBATH, rental::StoredPrice::AfterDiscount).total;
}

// The price is grossed up once, from the price before any gross-up; the
// discount percent stays with the line and is taken off when it is saved.
void Tinsert_rent::Button40Click() {
  double unitPrice = 0;
  double withholding = 0;
  double quantity = 0;
  double discount = 0;
  if (!rental::ReadNumberFields({{editPage.Edit11, &unitPrice},
                                 {editPage.Edit60, &withholding},
                                 {editPage.Edit5, &quantity},
                                 {editPage.Edit59, &discount}})) {
    return;
  }
  const int periods = rental::DaysBetween(editPage.Edit7->Date(), editPage.Edit9->Date());
  if (withholding < 0 || withholding >= 100) {
    vcl::ShowMessage(kWithholdingRangeMessage);
    return;
  }
  if (editPage.Edit11->Text() != lastGrossedPrice_) grossUpBase_ = unitPrice;
  const double gross = grossUpBase_ * 100 / (100 - withholding);
  lastGrossedPrice_ = text::FormatFloat(kPriceMask, gross);
  editPage.Edit11->SetText(lastGrossedPrice_);
  editPage.Label50->SetCaption(text::FormatFloat(
      rental::kAmountMask, EditedRent(gross * quantity * periods, discount)));
  editPage.Panel11->Hide();
}

void Tinsert_rent::Button37Click() {
  double quantity = 0;
  double discount = 0;
  if (!rental::ReadNumberFields({{editPage.Edit5, &quantity}, {editPage.Edit59, &discount}})) return;
  if (QuotaLeft(Edit1->Text(), editPage.Edit3->Text()) + insertRentOldQty_ - quantity < 0) {
    vcl::ShowMessage(rental::kOverQuotaMessage);
    editPage.Edit5->SetText(data::FloatToText(insertRentOldQty_));
    return;
  }
  if (RentableBalance(editPage.Edit3->Text(), editPage.Edit56->Text()) + insertRentOldQty_ - quantity < 0) {
    vcl::ShowMessage(rental::kNotEnoughOnEditMessage);
    return;
  }
  const int days = rental::DaysBetween(editPage.Edit7->Date(), editPage.Edit9->Date());
  const bool monthly = editPage.ComboBox2->ItemIndex() == 1;
  editPage.Edit57->SetText(std::to_string(days));
  rental::OpenProduct(*Table5, editPage.Edit3->Text());
  if (!Table5->IsEmpty()) {
    // A saved line is priced at the first tier of its price kind.
    editPage.Edit11->SetText(data::FloatToText(Table5->FieldByName(monthly ? "r_month_p1" : "r_day_p1")->AsFloat()));
    editPage.Edit10->SetText(data::FloatToText(Table5->FieldByName(monthly ? "earn2" : "earn")->AsFloat()));
    editPage.Edit13->SetText(data::FloatToText(Table5->FieldByName(monthly ? "fine_c2" : "fine_c")->AsFloat()));
  }
  Table5->Close();
  double unitPrice = 0;
  double depositPerUnit = 0;
  if (!rental::ReadNumberFields({{editPage.Edit11, &unitPrice}, {editPage.Edit10, &depositPerUnit}})) return;
  editPage.Label50->SetCaption(text::FormatFloat(
      rental::kAmountMask, EditedRent(unitPrice * quantity * days, discount)));
  editPage.Label117->SetCaption(text::FormatFloat(rental::kAmountMask, depositPerUnit * quantity));
}
