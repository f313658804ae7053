/*
 * Fills in the quotation side of the shared offer window: its texts and grid columns, the question
 * about repeated products, the pricing rules and the printing. New and edited lines both get their
 * unit price from the tier table, and both are refused with a message while no thresholds are
 * loaded. The edit page calls the recompute and Saved... overrides, so what it shows and what it
 * stores come from the same price and rent rules.
 */
#include "rental/tmp_rent.h"

#include "common/globals.h"
#include "platform/data/variant.h"
#include "platform/text/format_mask.h"
#include "platform/vcl/dialogs.h"
#include "rental/new_rental_line.h"
#include "rental/rent_new_messages.h"
#include "rental/rental_form_parts.h"
#include "rental_print/slip_print.h"

namespace {

constexpr const char* kQuotedBeforeQuestion = "เคยเสนอราคา สินค้านี้แล้ว... ต้องการเสนอราคาอีก ? ";

}  // namespace

TTmp_Rent::TTmp_Rent(vcl::TComponent* owner)
    : TRentalOfferWindow(owner, {" ใบเสนอราคา เช่า / ยืม", "รายการสินค้าที่เสนอราคา เช่า / ยืม", "จบการเสนอราคา",
                                 "ต้องการพิมพ์ ใบเสนอราคา... หรือไม่", "พิมพ์ใบเสนอราคาเช่า",
                                 {"เลขใบเสนอราคา", "ชื่อลูกค้า"}}) {
  rental::AddRentalLineColumns(*DBGrid1, "*", false);
  DBGrid2->AddColumn("V_BILL", "ใบเสนอราคาเช่า", 120);
  DBGrid2->AddColumn("M_NAME", "ชื่อลูกค้า", 300);
}

// The question appears only when an earlier quotation line is found; answering no adds nothing.
void TTmp_Rent::AddChosenItem() {
  if (!CustomerQuotedBefore() || vcl::Confirm(kQuotedBeforeQuestion)) SaveQuoteLine();
}

bool TTmp_Rent::CustomerQuotedBefore() {
  return rental::CustomerHasProductLines(*query_temp, LinesTable(), CustomerCode(), ChosenCode());
}

bool TTmp_Rent::PriceNewLine(LinePrice& linePrice) {
  if (!Pricing().HasThresholds()) {
    vcl::ShowMessage(rental::kNoPriceLevelsMessage);
    return false;
  }
  // The deposit comes from the product row in Table5 and does not depend on the tier, unlike the
  // unit price.
  linePrice.depositPerUnit = rental::ProductDepositPerUnit(*Table5, Basis());
  linePrice.unitPrice = Pricing().TierPrice(*scale_product, ChosenCode(), Basis(), Quantity());
  // With a unit price of 50, 3 units and 7 periods the price is 1050.
  linePrice.price = linePrice.unitPrice * Quantity() * HeldPeriods();
  return true;
}

bool TTmp_Rent::EditedTierPrice(const EditValues& values, double& unitPrice) {
  if (!Pricing().HasThresholds()) {
    vcl::ShowMessage(rental::kNoPriceLevelsMessage);
    return false;
  }
  // The product code is taken from the edit page's Edit3, not from the code chosen for a new line.
  unitPrice = Pricing().TierPrice(*scale_product, editPage.Edit3->Text(), values.basis, values.quantity);
  return true;
}

void TTmp_Rent::RecomputeEditedLine(const EditValues& values) {
  double unitPrice = 0;
  // A missing product ends the recompute silently, before the thresholds are checked.
  if (!HasEditedProduct() || !EditedTierPrice(values, unitPrice)) return;
  const bool monthly = values.basis == rental::PriceBasis::Monthly;
  const double depositPerUnit = EditedProductNumber(monthly ? "earn2" : "earn");
  editPage.Edit11->SetText(data::FloatToText(unitPrice));
  editPage.Edit10->SetText(data::FloatToText(depositPerUnit));
  editPage.Edit13->SetText(data::FloatToText(EditedProductNumber(monthly ? "fine_c2" : "fine_c")));
  // The discount is taken off for this label only; SavedLineRent itself returns the rent before
  // discount.
  editPage.Label50->SetCaption(text::FormatFloat(
      rental::kAmountMask, rental::LessDiscountPercent(SavedLineRent(unitPrice, values), values.discount)));
  editPage.Label117->SetCaption(text::FormatFloat(rental::kAmountMask, depositPerUnit * values.quantity));
}

// The tier price is applied again on save, whatever the unit price field shows.
bool TTmp_Rent::SavedUnitPrice(const EditValues& values, double& unitPrice) {
  return EditedTierPrice(values, unitPrice);
}

// A quoted line's rent: unit price x quantity x periods.
double TTmp_Rent::SavedLineRent(double unitPrice, const EditValues& values) const {
  return unitPrice * values.quantity * values.periods;
}

// A line quoted without a deposit keeps none.
double TTmp_Rent::SavedDepositPerUnit(double depositField, double storedDeposit) const {
  // The stored deposit acts as a switch: stored 0 with 500 typed gives 0, while stored 300 with
  // 500 typed gives 500.
  return storedDeposit > 0 ? depositField : 0;
}

void TTmp_Rent::PrintQuotation(const std::string& number) {
  OpenDocumentList(number);
  // The slip call takes no argument, so the number has to be in the global QuotationNo before it.
  QuotationNo = number;
  rental_print::PrintQuotationSlip();
}
