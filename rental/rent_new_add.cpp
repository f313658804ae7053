// Adding a rental line: the period panel (units, dates, price mode), the
// product chosen on the search page, the tier price, the member quota, the
// stock check and the insert.

#include <string>

#include "common/clock.h"
#include "common/globals.h"
#include "common/text_helpers.h"
#include "common/thai_date.h"
#include "platform/data/variant.h"
#include "platform/text/utf8.h"
#include "platform/vcl/dialogs.h"
#include "rental/rent_new.h"
#include "rental/rent_new_messages.h"
#include "rental/new_rental_line.h"
#include "rental/rental_records.h"
#include "rental/number_fields.h"
#include "rental/product_queries.h"
#include "rental/rental_document_queries.h"
#include "rental/customer_queries.h"

namespace {

constexpr const char* kRentedBeforeQuestion = "เคยเช่า - ยืม สินค้านี้แล้ว... ต้องการเช่าอีก ? ";
constexpr const char* kQuotaUsedUpMessage = "หมดโควต้าการญืมแล้ว";
constexpr const char* kNotEnoughGoodsMessage = "สินค้ามีจำนวนไม่พอ ...";

}  // namespace

// The line takes the calendars' dates and the days between them, which the
// day count and the summary show as soon as a calendar is picked.
int TRent_New::PeriodCount() const { return period.DayCount(); }

void TRent_New::UpdatePeriodSummary() { Label123->SetCaption(period.Summary()); }

void TRent_New::MonthCalendar1Click() {
  TRentalDocumentWindow::MonthCalendar1Click();
  UpdatePeriodSummary();
}

void TRent_New::ResetPeriodEntry(bool endTomorrow) {
  quantity_ = 1;
  period.Reset(endTomorrow);
  basis_ = rental::PriceBasis::Daily;
  UpdatePeriodSummary();
}

// From the button the period starts today and ends tomorrow; from the "*"
// key in the item entry both calendars start at today and the reference stays.
void TRent_New::OpenPeriodPanel(bool fromKey) {
  period.Panel19->Show();
  period.Edit8->SetEnabled(true);
  period.Edit8->SetReadOnly(false);
  ResetPeriodEntry(!fromKey);
  period.ComboBox1->SetEnabled(true);
  Edit2->Clear();
  if (!fromKey) productSearch->txtReference->Clear();
  period.Edit8->SetFocus();
}

void TRent_New::Button32Click() { OpenPeriodPanel(false); }

void TRent_New::Button39Click() {
  double units = 0;
  if (!rental::ReadNumberFields({{period.Edit8, &units}})) return;
  period.Panel19->Hide();
  basis_ = period.Basis();
  quantity_ = units;
  period.Edit58->SetText(std::to_string(period.DayCount()));
  UpdatePeriodSummary();
  Edit2->SetFocus();
}

void TRent_New::Button23Click() {
  PageControl2->SetActivePage(TabSheet3);
  if (productSearch->List_Product->Active() && !productSearch->List_Product->IsEmpty()) {
    chosenCode_ = productSearch->List_Product->FieldByName("pro_no")->AsString();
    chosenName_ = productSearch->List_Product->FieldByName("pro_name")->AsString();
    chosenLot_ = productSearch->List_Product->FieldByName("attrib")->AsString();
  }
  Edit2->SetText(chosenCode_);
  editPage.Edit4->SetText(chosenName_);
  Edit63->SetText(chosenLot_);
  editPage.Edit56->SetText(chosenLot_);
  if (quantity_ < 1) quantity_ = 1;

  if (mode_ == ListMode::NewRental) {
    // Stock and the stock-kept flag matter for renting out; a return or a
    // look at returned items must not be refused for them.
    if (Balance(chosenCode_, chosenLot_) - quantity_ < 0) {
      ResetPeriodEntry(false);
      vcl::ShowMessage(rental::kNotEnoughMessage);
      return;
    }
    if (!rental::ProductIsStockKept(*query_temp, chosenCode_)) {
      vcl::ShowMessage(rental::kNotStockKeptMessage);
    } else {
      if (CustomerNeverHadProduct(CustomerCode(), chosenCode_) || vcl::Confirm(kRentedBeforeQuestion))
        AddRentLine();
      Button12->SetEnabled(ListHasLines());
      Button15->SetEnabled(!ListHasLines());
    }
  } else if (ListHasLines() &&
             Table1->Locate("v_code", chosenCode_, {data::loCaseInsensitive}) &&
             mode_ == ListMode::Return) {
    StartReturn();
  }

  // Whether a line was added or not, the period starts afresh, calendars
  // with the day count, so that what the panel shows is what the next line
  // is saved and charged for.
  ResetPeriodEntry(true);
  period.Edit8->SetEnabled(false);
  period.ComboBox1->SetEnabled(false);
  Edit2->Clear();
  Edit2->SetFocus();
  productSearch->txtReference->Clear();
}

bool TRent_New::CustomerNeverHadProduct(const std::string& customerCode,
                                        const std::string& productCode) {
  return !rental::CustomerHasProductLines(*query_temp, rental::kRentLines, customerCode, productCode);
}

bool TRent_New::TakeVoucherNumber() {
  if (!numbering_->VoucherNotNumbered()) return true;
  // A typed number is checked as an automatic one is: it must be free.
  if (RentNumberingMode == RentNumbering::Typed) return numbering_->AcceptTypedNumber(Edit66->Text());
  return numbering_->NextRentNumber();
}

void TRent_New::AddRentLine() {
  if (const std::string refusal = period.Refusal(); !refusal.empty()) {
    vcl::ShowMessage(refusal);
    return;
  }
  // Without price levels every quantity would land in some tier unnoticed.
  if (!pricing_.HasThresholds()) {
    vcl::ShowMessage(rental::kNoPriceLevelsMessage);
    return;
  }
  if (!TakeVoucherNumber()) {
    vcl::ShowMessage(rental::kNoNumberMessage);
    return;
  }
  const std::string code = Edit2->Text();
  rental::OpenProduct(*Table5, code);
  if (Table5->IsEmpty()) {
    vcl::ShowMessage(rental::kCodeNotFoundMessage);
    Edit2->Clear();
    Edit2->SetFocus();
    return;
  }
  RadioGroup1->SetEnabled(false);

  const double unitPrice = TierPrice(basis_, quantity_);
  const double depositPerUnit = rental::ProductDepositPerUnit(*Table5, basis_);
  const int periods = PeriodCount();

  // The quota is weighed against the units the period panel shows.
  double unitsShown = 0;
  if (!rental::ReadNumberFields({{period.Edit8, &unitsShown}})) return;
  const double quotaLeft = MemberQuotaLeft(CustomerCode(), code);
  if (quotaLeft <= 0) vcl::ShowMessage(kQuotaUsedUpMessage);
  if (quotaLeft - unitsShown < 0) return;
  if (Balance(code, chosenLot_) - quantity_ < 0) {
    vcl::ShowMessage(kNotEnoughGoodsMessage);
    Edit2->Clear();
    Edit2->SetFocus();
    return;
  }

  rental::RentalLine line =
      rental::NewRentalLine(*Table5,
                            {.customerCode = CustomerCode(),
                             .customerName = customerName_,
                             .lot = chosenLot_,
                             .reference = productSearch->txtReference->Text(),
                             .start = DateToThaiText(period.MonthCalendar1->Date()),
                             .end = DateToThaiText(period.MonthCalendar2->Date()),
                             .periods = static_cast<double>(periods),
                             .basis = basis_,
                             .quantity = quantity_,
                             .unitPrice = unitPrice,
                             .rent = unitPrice * quantity_ * periods,
                             .discountPercent = memberDiscount_,
                             .depositPerUnit = depositPerUnit},
                            rental::VatRegimeOf(HaveVat));
  Table5->Close();

  // A typed number was checked when it was typed.
  if (!StoreNewLine(line, numbering_->VoucherNotNumbered() && RentNumberingMode == RentNumbering::Automatic)) return;
  OpenDocumentList(numbering_->RentNo());
  ShowVoucherTotals();
  Button12->Show();
  Button10->SetEnabled(true);
  Button17->SetEnabled(true);
  Button16->SetEnabled(false);
  SpeedButton10->SetEnabled(false);
  ResetPeriodEntry(true);
  Edit2->Clear();
  Edit2->SetFocus();
  numbering_->SetVoucherNotNumbered(false);
}

void TRent_New::InsertLine(const rental::RentalLine& line) {
  rental::PrepareLineInsert(*query_temp, rental::kRentLines, {"V_DATE", "V_TIME", "T_BORROW"});
  rental::RentalLine stored = line;
  stored.V_DATE = DateToThaiText(Today());
  stored.V_TIME = CurrentTimeText();
  stored.T_BORROW = stored.V_TIME;
  rental::BindRentalLine(query_temp->Parameters(), stored);
  query_temp->ExecSQL();
}

double TRent_New::TierPrice(rental::PriceBasis basis, double quantity) {
  return pricing_.TierPrice(*scale_product, Edit2->Text(), basis, quantity);
}

double TRent_New::MemberQuotaLeft(const std::string& customerCode, const std::string& productCode) {
  const rental::MemberQuota quota = rental::MemberQuotaOf(*query_temp, customerCode, productCode);
  memberDiscount_ = quota.discountPercent;
  return quota.unitsLeft;
}

void TRent_New::Button42Click() {
  if (numbering_->TakeTypedNumber(Edit66->Text())) panel_bill->Hide();
}
