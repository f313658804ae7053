/*
 * Extends the long rent voucher with a contract row in the header and a footer of delivery
 * choices, acknowledgements and two signature blocks. The constructor places these on top of what
 * the base constructor made, and moves one of the base's labels. At print time Fill sums the
 * voucher lines and hands the sums to FillVoucher.
 */
#include "rental_print/prn_rent_uln.h"

namespace rental_print {

TPrnRentUln::TPrnRentUln(vcl::TComponent* owner) : TLongRentVoucher(owner) {
  SetPaper(report::Letter, 279.4, 5.08);
  SetBandHeights(79.9, 5.6, 89.2);
  DueDateHeading->SetCaption("วันครบกำหนด");
  AddField(QRBand2, "LineName", Query1, "V_NAME", kItemBox, DataFont(12));

  AddLabel(DetailBand1, "ContractCaption", "รายการอุปกรณ์ที่ผู้เช่าตกลงเช่าแนบท้ายหนังสือสัญญาเลขที่",
           {4, 216, 330, 20}, CaptionFont(12));
  // Bound to Query1, so the header shows the number of the line the query stands on when the band
  // prints.
  AddField(DetailBand1, "ContractNo", Query1, "ATTRIB2", {334, 216, 200, 20}, DataFont(12, true));

  const vcl::TFont text = CaptionFont(12);
  // The 12 pixel box is centred on its 20 pixel text row: 32 + (20 - 12) / 2 = 36. The second
  // choice follows the same rule with 54 and 58.
  AddShape(QRBand1, "OwnTransportBox", report::qrsRectangle, {4, 36, 12, 12});
  AddLabel(QRBand1, "OwnTransport", "ขนส่ง ขึ้น - ลง  ทรัพย์สินเอง ด้วยรถยนต์หมายเลข ทะเบียน", {20, 32, 300, 20}, text);
  AddShape(QRBand1, "OwnTransportLine", report::qrsHorLine, {320, 44, 160, 4}, report::psDot);
  AddShape(QRBand1, "DeliveryBox", report::qrsRectangle, {4, 58, 12, 12});
  AddLabel(QRBand1, "Delivery", "หจก. จัดส่งให้ คิดค่าบริการตามระยะทาง", {20, 54, 360, 20}, text);
  // The writing line for the car takes the words' place; they go a row down.
  AmountInWords->SetBounds(390, 54, 378, 20);
  AddLabel(QRBand1, "CheckedCondition", "ได้ตรวจสอบทรัพย์สินที่เช่าอยู่ในสภาพใช้งานได้ดี", {4, 80, 370, 20}, text);
  AddLabel(QRBand1, "CheckedQuantity", "ถูกต้องครบถ้วนตามจำนวนเรียบร้อยแล้ว", {4, 100, 370, 20}, text);
  AddLabel(QRBand1, "PaymentReceived", "ได้รับชำระเงิน จำนวน ......................... บาท  ไว้เรียบร้อยแล้ว",
           {390, 80, 378, 20}, text);

  AddLabel(QRBand1, "ReceiverSignCaption", "ลงชื่อ", {4, 140, 40, 20}, text);
  AddShape(QRBand1, "ReceiverSignLine", report::qrsHorLine, {44, 150, 200, 4}, report::psDot);
  AddLabel(QRBand1, "ReceiverCaption", "ผู้รับของ", {248, 140, 100, 20}, text);
  AddLabel(QRBand1, "ReceiverName", "( ________________________ )", {44, 162, 200, 20}, text, vcl::taCenter);
  AddLabel(QRBand1, "ReceiverDate", " ____/____/_____ ", {44, 184, 200, 20}, text, vcl::taCenter);
  // The deliverer's block repeats the receiver's, 386 pixels further right (4 to 390, 44 to 430,
  // 248 to 634), so a change to one should be made to both. The caption and line are kept in
  // variables to be put in blankPaperOnly_ below.
  auto* delivererSign = AddLabel(QRBand1, "DelivererSignCaption", "ลงชื่อ", {390, 140, 40, 20}, text);
  auto* delivererLine = AddShape(QRBand1, "DelivererSignLine", report::qrsHorLine, {430, 150, 200, 4}, report::psDot);
  AddLabel(QRBand1, "DelivererCaption", "ผู้รับเงิน/ผู้ส่งของ", {634, 140, 130, 20}, text);
  AddLabel(QRBand1, "DelivererName", "( ________________________ )", {430, 162, 200, 20}, text, vcl::taCenter);
  AddLabel(QRBand1, "DelivererDate", " ____/____/_____ ", {430, 184, 200, 20}, text, vcl::taCenter);
  AddLabel(QRBand1, "ReturnPromise", "จะนำทรัพย์สินที่เช่าส่งคืนในสภาพเดิมทุกประการ", {4, 216, 760, 20}, text);
  AddLabel(QRBand1, "ChangeNotice", "หากเปลี่ยนแปลง วัน เวลาส่ง กรุณาโทรแจ้งให้ทราบล่วงหน้า  ขอบคุณค่ะ",
           {4, 238, 760, 20}, text);
  blankPaperOnly_.push_back(delivererSign);
  blankPaperOnly_.push_back(delivererLine);
}

void TPrnRentUln::Fill() { FillVoucher(SumVoucherLines()); }

}  // namespace rental_print
