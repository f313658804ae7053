#include "rental/tmp_rent.h"

#include <cmath>

#include "common/globals.h"
#include "platform/data/variant.h"
#include "platform/text/format_mask.h"
#include "platform/vcl/dialogs.h"
#include "rental/rent_new_messages.h"
#include "rental/rent_new_statement.h"
#include "rental/rental_form_parts.h"
#include "rental_print/slip_print.h"

namespace {

constexpr const char* kQuotedBeforeQuestion = "เคยเสนอราคา สินค้านี้แล้ว... ต้องการเสนอราคาอีก ? ";

double RoundLineTo4Decimals(double value) { return std::round(value * 10000.0) / 10000.0; }

// The rent of a line: unit price x quantity x periods, less the discount percent.
double DiscountedLineRent(double unitPrice, double quantity, double periods, double discountPercent) {
  const double rent = unitPrice * quantity * periods;
  return discountPercent > 0 ? rent - rent * discountPercent / 100 : rent;
}

}  // namespace

TTmp_Rent::TTmp_Rent(vcl::TComponent* owner)
    : TRentalOfferWindow(owner, {" ใบเสนอราคา เช่า / ยืม", "รายการสินค้าที่เสนอราคา เช่า / ยืม", "จบการเสนอราคา",
                                 "ต้องการพิมพ์ ใบเสนอราคา... หรือไม่", "พิมพ์ใบเสนอราคาเช่า",
                                 {"เลขใบเสนอราคา", "ชื่อลูกค้า"}}) {
  rental::AddRentalLineColumns(*DBGrid1, "*", false);
  DBGrid2->AddColumn("V_BILL", "ใบเสนอราคาเช่า", 120);
  DBGrid2->AddColumn("M_NAME", "ชื่อลูกค้า", 300);
}

void TTmp_Rent::AddChosenItem() {
  if (!CustomerQuotedBefore() || vcl::Confirm(kQuotedBeforeQuestion)) SaveQuoteLine();
}

bool TTmp_Rent::CustomerQuotedBefore() {
  rental::SetStatement(*query_temp,
                       {" select m_code, v_code from tmp_rent ", " where m_code =:pm_code and v_code =:pv_code "});
  query_temp->ParamByName("pm_code").SetAsString(CustomerCode());
  query_temp->ParamByName("pv_code").SetAsString(ChosenCode());
  query_temp->Open();
  const bool quoted = !query_temp->IsEmpty();
  query_temp->Close();
  return quoted;
}

bool TTmp_Rent::PriceNewLine(LinePrice& linePrice) {
  if (!Pricing().HasThresholds()) {
    vcl::ShowMessage(rental::kNoPriceLevelsMessage);
    return false;
  }
  const bool monthly = PriceMode() != rental::kDailyPrices;
  linePrice.depositPerUnit = RoundLineTo4Decimals(Table5->FieldByName(monthly ? "earn2" : "earn")->AsFloat());
  linePrice.unitPrice = Pricing().TierPrice(*scale_product, ChosenCode(), PriceMode(), Quantity());
  linePrice.price = linePrice.unitPrice * Quantity() * HeldPeriods();
  return true;
}

std::vector<std::string> TTmp_Rent::InsertStatement() const {
  return {" insert into tmp_rent ",
          " (V_BILL,V_MEDIA,R_BILL,S_BILL,REF_ORDER, ",
          " V_CODE,V_NAME,ATTRIB,ATTRIB2,M_CODE,M_NAME,D_BORROW,D_LIMIT, RENT_D, R_PERIOD, ",
          " QTY,P_PER_U,PRICE,M_DISPER,M_DISBATH,ADD_PER, ",
          " M_F_VAT,TAX_RATE,FINE_C,FINE_R,FINE_BATH,EARN, ",
          " TOTAL,TAX,GRAND_TOTAL, ",
          " STK_POST,STK_RET,F_END,F_OK ) ",
          " values ",
          " (:pV_BILL,:pV_MEDIA,:pR_BILL,:pS_BILL,:pREF_ORDER, ",
          " :pV_CODE,:pV_NAME,:pV_ATTRIB,:pV_ATTRIB2,:pM_CODE,:pM_NAME,:pD_BORROW,:pD_LIMIT,:pRENT_D,:pR_PERIOD, ",
          " :pQTY,:pP_PER_U,:pPRICE,:pM_DISPER,:pM_DISBATH,:pADD_PER, ",
          " :pM_F_VAT,:pTAX_RATE,:pFINE_C,:pFINE_R,:pFINE_BATH,:pEARN, ",
          " :pTOTAL,:pTAX,:pGRAND_TOTAL, ",
          " :pSTK_POST,:pSTK_RET,:pF_END,:pF_OK ) "};
}

bool TTmp_Rent::EditedTierPrice(const EditValues& values, double& unitPrice) {
  if (!Pricing().HasThresholds()) {
    vcl::ShowMessage(rental::kNoPriceLevelsMessage);
    return false;
  }
  unitPrice = Pricing().TierPrice(*scale_product, editPage.Edit3->Text(), values.priceMode, values.quantity);
  return true;
}

void TTmp_Rent::RecomputeEditedLine(const EditValues& values) {
  double unitPrice = 0;
  if (!HasEditedProduct() || !EditedTierPrice(values, unitPrice)) return;
  const bool monthly = values.priceMode != rental::kDailyPrices;
  const double depositPerUnit = EditedProductNumber(monthly ? "earn2" : "earn");
  editPage.Edit11->SetText(data::FloatToText(unitPrice));
  editPage.Edit10->SetText(data::FloatToText(depositPerUnit));
  editPage.Edit13->SetText(data::FloatToText(EditedProductNumber(monthly ? "fine_c2" : "fine_c")));
  editPage.Label50->SetCaption(text::FormatFloat(
      rental::kAmountMask, DiscountedLineRent(unitPrice, values.quantity, values.periods, values.discount)));
  editPage.Label117->SetCaption(text::FormatFloat(rental::kAmountMask, depositPerUnit * values.quantity));
}

// The tier price is applied again on save, whatever the unit price field shows.
bool TTmp_Rent::SavedUnitPrice(const EditValues& values, double& unitPrice) {
  return EditedTierPrice(values, unitPrice);
}

double TTmp_Rent::SavedLineAmount(double unitPrice, const EditValues& values) const {
  return DiscountedLineRent(unitPrice, values.quantity, values.periods, values.discount);
}

// A line quoted without a deposit keeps none.
double TTmp_Rent::SavedDepositPerUnit(double depositField, double storedDeposit) const {
  return storedDeposit > 0 ? depositField : 0;
}

std::vector<std::string> TTmp_Rent::ListStatement(int sortChoice) const {
  return {" select distinct(v_bill) , m_name , r_bill , d_borrow , d_return from tmp_rent ",
          sortChoice == 1 ? " order by m_name " : " order by v_bill "};
}

void TTmp_Rent::PrintQuotation(const std::string& number) {
  OpenDocumentList(number);
  QuotationNo = number;
  rental_print::PrintQuotationSlip();
}
