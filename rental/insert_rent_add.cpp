// Adding a line to the open voucher: the product search page with its period
// panel, the checks of a picked item, and saving the new line.

#include <cmath>
#include <exception>
#include <string>
#include <vector>

#include "common/clock.h"
#include "common/globals.h"
#include "common/thai_date.h"
#include "platform/data/variant.h"
#include "platform/vcl/dialogs.h"
#include "platform/vcl/types.h"
#include "rental/insert_rent.h"
#include "rental/number_fields.h"
#include "rental/rent_new_messages.h"
#include "common/stock_balance.h"
#include "rental/new_rental_line.h"
#include "rental/rental_records.h"
#include "rental/product_queries.h"
#include "rental/rental_document_queries.h"
#include "rental/customer_queries.h"

namespace {

constexpr const char* kNoProductMessage = "ยังไม่ได้เลือกสินค้า";
constexpr const char* kNoUnitsMessage = "ยังไม่ได้กำหนดจำนวน หน่วยที่เช่า / ยืม";
constexpr const char* kRentedBeforeAddQuestion = "เคยเช่า - ยืม สินค้านี้แล้ว... ต้องการเช่าอีก ? ";
constexpr const char* kTooManyAddedUnitsMessage =
    "จำนวนที่เช่า / ยืม ต้องไม่เกิน 1,000,000 หน่วย... ไม่สามารถบันทึกข้อมูลได้";
constexpr const char* kWholeUnitsMessage = "จำนวนหน่วยที่ เช่า / ยืม ต้องเป็นจำนวนเต็ม...";
// The limit is inclusive: PickedLineAllowed compares with greater-than, so 1,000,000 units pass
// and 1,000,001 are refused.
constexpr double kMostAddedUnits = 1000000;

}  // namespace

// --- the product search page ---

void Tinsert_rent::AddItemButtonClick() {
  if (!VoucherOpen()) return;
  PageControl2->SetActivePage(find_product);
  period.Panel19->Show();
  Button15->SetEnabled(false);
  // An empty V_CODE means nothing is picked yet. Without this reset the product of the previous
  // line would still count as the choice.
  currentLine_.V_CODE.clear();
  productSearch->Open();
  ResetPeriodFields();
  // Button31Click disables the quantity and the price kind when the page is left, so both are
  // switched on again here.
  period.Edit8->SetEnabled(true);
  period.Edit8->SetReadOnly(false);
  period.ComboBox1->SetEnabled(true);
  productSearch->Edit35->Clear();
  productSearch->Edit35->SetFocus();
}

// The day count is a derived display, so it is written again from the calendars once the panel is
// back at its starting state.
void Tinsert_rent::ResetPeriodFields() {
  period.Reset(true);
  CalendarClick();
}

void Tinsert_rent::CalendarClick() { period.Edit58->SetText(std::to_string(period.DayCount())); }

// Filling V_CODE is what marks a product as picked for PickedLineAllowed. With an empty list the
// earlier choice stays as it was.
void Tinsert_rent::DBGrid8CellClick() {
  if (!productSearch->HasRow()) return;
  currentLine_.V_CODE = productSearch->Code();
  currentLine_.V_NAME = productSearch->Name();
  currentLine_.ATTRIB = productSearch->Lot();
}

// Enter jumps to the typed code (whole, any case) or the start of a name, and picks that row.
void Tinsert_rent::Edit35KeyPress(char32_t& key) {
  if (key != vcl::kKeyEnter) return;
  // Zeroing the key swallows Enter, also when the list is empty and the search ends on the next
  // line.
  key = 0;
  if (!productSearch->HasRow()) return;
  const std::string typed = productSearch->Edit35->Text();
  if (productSearch->ByName())
    productSearch->List_Product->Locate("pro_name", data::Variant(typed), {data::loPartialKey});
  else
    productSearch->List_Product->Locate("pro_no", data::Variant(typed), {data::loCaseInsensitive});
  productSearch->Edit35->SetText(productSearch->SearchText());
  productSearch->ShowRow();
  DBGrid8CellClick();
  productSearch->Button23->SetFocus();
}

// Leaves the search without adding a line. The two fields disabled here stay off until
// AddItemButtonClick opens the page again.
void Tinsert_rent::Button31Click() {
  PageControl2->SetActivePage(TabSheet3);
  ResetPeriodFields();
  period.Edit8->SetEnabled(false);
  period.ComboBox1->SetEnabled(false);
  Edit2->Clear();
  Button15->SetEnabled(true);
}

// Runs the checks in order and stops at the first that fails, so one refusal is shown at a time.
// The caller gets the quantity through units and may use it only when the result is true.
bool Tinsert_rent::PickedLineAllowed(double& units) {
  if (!rental::ReadNumberFields({{period.Edit8, &units}})) return false;
  // A quantity of 2.5 has the floor 2 and is refused; 0 and negative whole numbers pass here and
  // are caught further down.
  if (units != std::floor(units)) {
    vcl::ShowMessage(kWholeUnitsMessage);
    return false;
  }
  // Using up the quota exactly is allowed: with 3 units left, 3 gives 0 and passes, while 4 gives
  // -1 and is refused.
  if (QuotaLeft(Edit1->Text(), productSearch->Code()) - units < 0) {
    vcl::ShowMessage(rental::kOverQuotaMessage);
    return false;
  }
  if (currentLine_.V_CODE.empty()) {
    vcl::ShowMessage(kNoProductMessage);
    return false;
  }
  // The panel answers with the text of its objection; an empty text means the period is accepted.
  if (const std::string refusal = period.Refusal(); !refusal.empty()) {
    vcl::ShowMessage(refusal);
    return false;
  }
  if (units <= 0) {
    vcl::ShowMessage(kNoUnitsMessage);
    return false;
  }
  if (units > kMostAddedUnits) {
    vcl::ShowMessage(kTooManyAddedUnitsMessage);
    return false;
  }
  return true;
}

// Collects the picked product, period and quantity into currentLine_ and Edit2, which is where
// SaveNewLine looks for them, then checks stock and earlier rentals before saving.
void Tinsert_rent::Button23Click() {
  double units = 0;
  if (!PickedLineAllowed(units)) return;
  PageControl2->SetActivePage(TabSheet3);
  period.Edit58->SetText(std::to_string(period.DayCount()));
  const std::string code = productSearch->Code();
  const std::string lot = productSearch->Lot();
  currentLine_.V_CODE = code;
  // SaveNewLine opens the product by the text of this hidden field, so it has to be set before the
  // save.
  Edit2->SetText(code);
  currentLine_.ATTRIB2 = productSearch->txtReference->Text();
  currentLine_.RENT_D = period.DayCount();
  // The basis is kept in its stored form; SaveNewLine turns it back with PriceBasisOf to choose
  // the price.
  currentLine_.R_PERIOD = rental::StoredPeriod(period.Basis());
  currentLine_.QTY = units;
  // The balance may drop to exactly zero: 5 in stock less 5 asked passes, less 6 does not.
  if (RentableBalance(code, lot) - units < 0) {
    ResetPeriodFields();
    vcl::ShowMessage(rental::kNotEnoughMessage);
    return;
  }
  if (!rental::ProductIsStockKept(*query_temp, code)) {
    vcl::ShowMessage(rental::kNotStockKeptMessage);
  } else if (ProductNotYetRented(Edit1->Text(), code) || vcl::Confirm(kRentedBeforeAddQuestion)) {
    SaveNewLine();
  }
  // Reached after a save, after a declined question and after the stock-kept message alike, so the
  // next pick starts from one unit and one day.
  Button15->SetEnabled(true);
  period.Edit8->SetText("1");
  currentLine_.QTY = 1;
  period.Edit58->SetText("1");
  period.ComboBox1->SetItemIndex(0);
  productSearch->txtReference->Clear();
}

// --- saving the line ---

void Tinsert_rent::SaveNewLine() {
  if (!VoucherOpen()) return;
  // The number is taken from the current row of the list, which ties the new line to the voucher
  // on screen.
  insertRentNo_ = Table1->FieldByName("v_bill")->AsString();
  rental::OpenProduct(*Table5, Edit2->Text());
  if (Table5->IsEmpty()) {
    Table5->Close();
    vcl::ShowMessage(rental::kCodeNotFoundMessage);
    Edit2->Clear();
    return;
  }
  // The tier price depends on these thresholds, so the save stops before any price is looked up.
  if (!pricing_.HasThresholds()) {
    Table5->Close();
    vcl::ShowMessage(rental::kNoPriceLevelsMessage);
    return;
  }
  const rental::PriceBasis basis = rental::PriceBasisOf(currentLine_.R_PERIOD);
  const double units = currentLine_.QTY;
  const double unitPrice = TierPrice(basis, units);
  // The rent below is price times units times days: 50 baht for 2 units over 3 days gives 300.
  const int days = period.DayCount();
  // A new line starts without discounts; TOTAL is its PRICE.
  rental::RentalLine line = rental::NewRentalLine(
      *Table5,
      {.customerCode = rental::FieldText(*Table_Mem, "cust_no"),
       .customerName = rental::FieldText(*Table_Mem, "cust_name"),
       .lot = productSearch->Label107->Caption(),
       .reference = productSearch->txtReference->Text(),
       .start = DateToThaiText(period.MonthCalendar1->Date()),
       .end = DateToThaiText(period.MonthCalendar2->Date()),
       .periods = static_cast<double>(days),
       .basis = basis,
       .quantity = units,
       .unitPrice = unitPrice,
       .rent = unitPrice * units * days,
       .depositPerUnit = rental::ProductDepositPerUnit(*Table5, basis)},
      rental::VatRegimeOf(HaveVat));
  // The product row is read for the line and its deposit above, so it can be closed only now.
  Table5->Close();
  line.V_BILL = insertRentNo_;
  try {
    // query_temp also serves the quota and past-rental lookups, so no such lookup may come between
    // preparing, binding and executing.
    rental::PrepareLineInsert(*query_temp, rental::kRentLines);
    rental::BindRentalLine(query_temp->Parameters(), line);
    query_temp->ExecSQL();
  } catch (const std::exception&) {
    vcl::ShowMessage(rental::kSaveFailedMessage);
    // After a failed insert the list is not reloaded; the calendars go back to a period from today
    // to tomorrow.
    period.MonthCalendar1->SetDate(Today());
    period.MonthCalendar2->SetDate(Today() + 1);
    return;
  }
  ReloadVoucherLines();
  Table1->Last();
  currentLine_.QTY = 1;
  period.Edit8->SetText("1");
  period.Edit58->SetText("1");
  period.MonthCalendar1->SetDate(Today());
  period.MonthCalendar2->SetDate(Today() + 1);
  Edit2->Clear();
}

// --- figures the page checks against ---

double Tinsert_rent::TierPrice(rental::PriceBasis basis, double quantity) {
  return pricing_.TierPrice(*scale_product, currentLine_.V_CODE, basis, quantity);
}

double Tinsert_rent::QuotaLeft(const std::string& customerCode, const std::string& productCode) {
  return rental::MemberQuotaOf(*query_temp, customerCode, productCode).unitsLeft;
}

double Tinsert_rent::RentableBalance(const std::string& productCode, const std::string& lot) {
  return LotStockBalance(*qStk_Post, productCode, lot, ServiceUse::Subtracted);
}

// Turns the lookup round: true means that no line in kRentLines links this customer with the
// product.
bool Tinsert_rent::ProductNotYetRented(const std::string& customerCode, const std::string& productCode) {
  return !rental::CustomerHasProductLines(*query_temp, rental::kRentLines, customerCode, productCode);
}
