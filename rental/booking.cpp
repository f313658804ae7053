/*
 * Adapts the shared rental offer window to bookings, which are priced by the unit and carry no
 * deposit. The constructor supplies captions and grid columns and hides the deposit fields on the
 * edit page. Adding an item goes through AddChosenItem, which checks the held period, warns about
 * overlapping bookings and then inserts the line, priced by PriceNewLine. The remaining overrides
 * keep an edited line on the same pricing rule, and PrintBookingSlip hands the number to the
 * printing code.
 */
#include "rental/booking.h"

#include "common/globals.h"
#include "common/thai_date.h"
#include "platform/data/variant.h"
#include "platform/text/format_mask.h"
#include "platform/vcl/dialogs.h"
#include "platform/vcl/form_builder.h"
#include "rental/rent_new_messages.h"
#include "rental_print/slip_print.h"

namespace {

constexpr const char* kBookedMessage = "สินค้านีถูกจองแล้ว... จำนวนคงเหลือ = ";
constexpr const char* kBookAgainQuestion = "สินค้านีถูกจองแล้ว... ต้องการจองซ้ำอีกหรือไม่ ? ";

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
  // Sets the grid's click handler so that a click also fills the search field and the lot display.
  productSearch->DBGrid8->OnCellClick = [this](vcl::TColumn&) { DBGrid8CellClick(); };

  editPage.Label34->SetCaption("แก้ไขรายการจองสินค้า");
  editPage.RentCaption->SetCaption("ค่าจอง");
  editPage.DepositCaption->Hide();
  editPage.Label117->Hide();
}

void TBooking::DBGrid8CellClick() {
  // A click on an empty result list has no row to read.
  if (!productSearch->HasRow()) return;
  productSearch->Edit35->SetText(productSearch->SearchText());
  Edit61->SetText(productSearch->Lot());
}

void TBooking::AddChosenItem() {
  // The period is checked first because the overlap test reads the held start and end. An overlap
  // only asks a question, and the balance in the message is information: it does not decide
  // whether the line is added.
  if (!HeldPeriodAllowed()) return;
  if (!IsBookingFree(ChosenCode(), ChosenLot())) {
    vcl::ShowMessage(kBookedMessage + data::FloatToText(Balance(ChosenCode(), ChosenLot())));
    if (!vcl::Confirm(kBookAgainQuestion)) return;
  }
  InsertBookingLine();
}

bool TBooking::IsBookingFree(const std::string& productCode, const std::string& lot) {
  // The range the line will be stored with.
  const std::string begin = DateTextToYmdText(HeldStart());
  const std::string end = DateTextToYmdText(HeldEnd());
  return !rental::BookingOverlaps(*query_temp, productCode, lot, begin, end);
}

// The booking price per unit; no deposit is taken with a booking.
bool TBooking::PriceNewLine(LinePrice& linePrice) {
  const bool monthly = Basis() == rental::PriceBasis::Monthly;
  // The basis selects the price field, but the period length does not enter: 3 units at 50 cost
  // 150 for one day or for ten.
  linePrice.unitPrice = Table5->FieldByName(monthly ? "book2" : "book")->AsFloat();
  linePrice.price = linePrice.unitPrice * Quantity();
  linePrice.depositPerUnit = 0;
  return true;
}

// The unit price stays as typed; the fine rate comes from the product.
void TBooking::RecomputeEditedLine(const EditValues& values) {
  if (!HasEditedProduct()) return;
  const bool monthly = values.basis == rental::PriceBasis::Monthly;
  // Only the fine rate is refreshed from the product. The label shows the typed price times
  // quantity, less the discount, so 3 units at 100 enter the discount step as 300.
  editPage.Edit13->SetText(data::FloatToText(EditedProductNumber(monthly ? "fine_c2" : "fine_c")));
  editPage.Label50->SetCaption(
      text::FormatFloat(rental::kAmountMask, rental::LessDiscountPercent(SavedLineRent(values.unitPrice, values), values.discount)));
}

bool TBooking::SavedUnitPrice(const EditValues& values, double& unitPrice) {
  // The typed price is taken over without a product lookup, so it cannot fail.
  unitPrice = values.unitPrice;
  return true;
}

// A booking is charged by the unit, whatever its periods.
double TBooking::SavedLineRent(double unitPrice, const EditValues& values) const {
  return unitPrice * values.quantity;
}

void TBooking::PrintBookingSlip(const std::string& number) {
  OpenDocumentList(number);
  // The print call takes no argument, so the number has to be in the shared BookingNo before it.
  BookingNo = number;
  rental_print::PrintBookingSlip();
}
