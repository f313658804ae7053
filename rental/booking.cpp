#include "rental/booking.h"

#include "common/globals.h"
#include "common/thai_date.h"
#include "platform/data/variant.h"
#include "platform/text/format_mask.h"
#include "platform/vcl/dialogs.h"
#include "platform/vcl/form_builder.h"
#include "rental/rent_new_messages.h"
#include "rental/rent_new_statement.h"
#include "rental_print/slip_print.h"

namespace {

constexpr const char* kBookedMessage = "สินค้านีถูกจองแล้ว... จำนวนคงเหลือ = ";
constexpr const char* kBookAgainQuestion = "สินค้านีถูกจองแล้ว... ต้องการจองซ้ำอีกหรือไม่ ? ";

// The booking amount: unit price x quantity, less the discount percent.
double DiscountedAmount(double unitPrice, double quantity, double discountPercent) {
  const double amount = unitPrice * quantity;
  return discountPercent > 0 ? amount - amount * discountPercent / 100 : amount;
}

}  // namespace

TBooking::TBooking(vcl::TComponent* owner)
    : TRentalOfferWindow(owner, {" ใบจอง", "รายการสินค้าที่จอง", "จบการจอง", "ต้องการพิมพ์ ใบจอง... หรือไม่",
                                 "พิมพ์ใบจอง", {"เลขใบจอง", "ชื่อลูกค้า"}}) {
  DBGrid1->AddColumn("V_BILL", "ใบสำคัญ", 90);
  DBGrid1->AddColumn("V_CODE", "รหัสรายการ", 90);
  DBGrid1->AddColumn("V_NAME", "ชื่อรายการ", 160);
  DBGrid1->AddColumn("ATTRIB", "LOT / SN", 70);
  DBGrid1->AddColumn("ATTRIB2", "อ้างถึง", 70);
  DBGrid1->AddColumn("QTY", "จำนวน", 45);
  DBGrid1->AddColumn("P_PER_U", "ราคาจอง/หน่วย", 70);
  DBGrid1->AddColumn("M_DISPER", "ลด %", 35);
  DBGrid1->AddColumn(std::string(rental::kPeriodMarkField), "#ราคา", 35);
  DBGrid1->AddColumn("D_BORROW", "วันที่เริ่มจอง", 80);
  DBGrid1->AddColumn("D_LIMIT", "จองถึงวันที่", 80);
  DBGrid1->AddColumn("TOTAL", "รวมค่าจอง", 70);
  DBGrid1->AddColumn("F_END", "*", 15);
  DBGrid2->AddColumn("V_BILL", "เลขใบจอง", 120);
  DBGrid2->AddColumn("M_NAME", "ชื่อลูกค้า", 300);

  Label61 = vcl::NewLabel(*this, find_product, "Label61", "Lot No - S/N", 528, 24, 66);
  Edit61 = vcl::Place<vcl::TEdit>(*this, find_product, "Edit61", 596, 20, 124, 21);
  Edit61->SetReadOnly(true);
  productSearch->DBGrid8->OnCellClick = [this](vcl::TColumn&) { DBGrid8CellClick(); };

  editPage.Label34->SetCaption("แก้ไขรายการจองสินค้า");
  editPage.RentCaption->SetCaption("ค่าจอง");
  editPage.DepositCaption->Hide();
  editPage.Label117->Hide();
}

void TBooking::DBGrid8CellClick() {
  if (!productSearch->HasRow()) return;
  productSearch->Edit35->SetText(productSearch->SearchText());
  Edit61->SetText(productSearch->Lot());
}

void TBooking::AddChosenItem() {
  if (!HasPeriod()) {
    vcl::ShowMessage(rental::kNoPeriodMessage);
    return;
  }
  if (!IsBookingFree(ChosenCode(), ChosenLot())) {
    vcl::ShowMessage(kBookedMessage + data::FloatToText(Balance(ChosenCode(), ChosenLot())));
    if (!vcl::Confirm(kBookAgainQuestion)) return;
  }
  InsertBookingLine();
}

bool TBooking::IsBookingFree(const std::string& productCode, const std::string& lot) {
  if (!HasPeriod()) return true;  // no range to compare yet
  // The range the line will be stored with.
  const std::string begin = DateTextToYmdText(HeldStart());
  const std::string end = DateTextToYmdText(HeldEnd());
  const auto overlaps = [&](const char* condition) {
    rental::SetStatement(*query_temp, {" select v_code, attrib from tmp_book  ", " where v_code = :v_code ",
                                       " and attrib = :attrib ", condition});
    query_temp->ParamByName("v_code").SetAsString(productCode);
    query_temp->ParamByName("attrib").SetAsString(lot);
    query_temp->ParamByName("mpBegin").SetAsString(begin);
    query_temp->ParamByName("mpEnd").SetAsString(end);
    query_temp->Open();
    const bool found = !query_temp->IsEmpty();
    query_temp->Close();
    return found;
  };
  // Either end of the new range lies within a booking, or it encloses one.
  return !overlaps("  and  (:mpBegin between rd_borrow and rd_limit or :mpEnd between rd_borrow and rd_limit ) ") &&
         !overlaps("  and    (:mpBegin <= rd_borrow and :mpEnd >= rd_limit)  ");
}

// The booking price per unit; no deposit is taken with a booking.
bool TBooking::PriceNewLine(LinePrice& linePrice) {
  const bool monthly = PriceMode() != rental::kDailyPrices;
  linePrice.unitPrice = Table5->FieldByName(monthly ? "book2" : "book")->AsFloat();
  linePrice.price = linePrice.unitPrice * Quantity();
  linePrice.depositPerUnit = 0;
  return true;
}

std::vector<std::string> TBooking::InsertStatement() const {
  return {" insert into tmp_book ",
          " (V_BILL,V_DATE,V_MEDIA,R_BILL,S_BILL,REF_ORDER, ",
          " V_CODE,V_NAME,ATTRIB,ATTRIB2,M_CODE,M_NAME,D_BORROW,RD_BORROW,D_LIMIT,RD_LIMIT, RENT_D, R_PERIOD, ",
          " QTY,P_PER_U,PRICE,M_DISPER,M_DISBATH,ADD_PER, ",
          " M_F_VAT,TAX_RATE,FINE_C,FINE_R,FINE_BATH,EARN, ",
          " TOTAL,TAX,GRAND_TOTAL, ",
          " STK_POST,STK_RET,F_END,F_OK ) ",
          " values ",
          " (:pV_BILL,:pV_DATE,:pV_MEDIA,:pR_BILL,:pS_BILL,:pREF_ORDER, ",
          " :pV_CODE,:pV_NAME,:pV_ATTRIB,:pV_ATTRIB2,:pM_CODE,:pM_NAME,:pD_BORROW,:pRD_BORROW,:pD_LIMIT,:pRD_LIMIT,"
          ":pRENT_D,:pR_PERIOD, ",
          " :pQTY,:pP_PER_U,:pPRICE,:pM_DISPER,:pM_DISBATH,:pADD_PER, ",
          " :pM_F_VAT,:pTAX_RATE,:pFINE_C,:pFINE_R,:pFINE_BATH,:pEARN, ",
          " :pTOTAL,:pTAX,:pGRAND_TOTAL, ",
          " :pSTK_POST,:pSTK_RET,:pF_END,:pF_OK ) "};
}

// The unit price stays as typed; the fine rate comes from the product.
void TBooking::RecomputeEditedLine(const EditValues& values) {
  if (!HasEditedProduct()) return;
  const bool monthly = values.priceMode != rental::kDailyPrices;
  editPage.Edit13->SetText(data::FloatToText(EditedProductNumber(monthly ? "fine_c2" : "fine_c")));
  editPage.Label50->SetCaption(
      text::FormatFloat(rental::kAmountMask, DiscountedAmount(values.unitPrice, values.quantity, values.discount)));
}

bool TBooking::SavedUnitPrice(const EditValues& values, double& unitPrice) {
  unitPrice = values.unitPrice;
  return true;
}

double TBooking::SavedLineAmount(double unitPrice, const EditValues& values) const {
  return DiscountedAmount(unitPrice, values.quantity, values.discount);
}

// One row per booking number, whatever its lines differ in.
std::vector<std::string> TBooking::ListStatement(int sortChoice) const {
  return {" select v_bill , max(m_name) as m_name from tmp_book ", " group by v_bill ",
          sortChoice == 1 ? " order by m_name " : " order by v_bill "};
}

void TBooking::PrintBookingSlip(const std::string& number) {
  OpenDocumentList(number);
  BookingNo = number;
  rental_print::PrintBookingSlip();
}
