/*
 * Places the captions, rules and fields of a deposit receipt in the constructor and completes them
 * in Fill. Captions and headings for blank paper are listed in blankPaperOnly_. The values placed
 * here are fields bound to Query1, except the customer's address, which is a plain label, so Fill
 * sets it itself after FillReceipt has dealt with the shared parts.
 */
#include "rental_print/prn_earn3.h"

#include "rental_print/voucher_masks.h"

namespace rental_print {

TPrnEarn3::TPrnEarn3(vcl::TComponent* owner) : TDepositReceiptLayout(owner) {
  SetPaper(report::Letter, 279.4, 7.62);
  SetBandHeights(62.0, 6.0, 26.0);
  SetOfficePlacement({74, 4, 4, 4});
  AddCommonElements({0, 0, 60, 60}, 30, 480, CaptionFont(16, true), {4, 192, 60, 20}, {4, 2, 60, 19});

  Title = AddLabel(DetailBand1, "Title", "ใบรับเงินประกันทรัพย์สิน", {120, 0, 528, 30}, CaptionFont(18, true),
                   vcl::taCenter);
  const vcl::TFont caption = CaptionFont(12);
  const vcl::TFont heading = CaptionFont(12, true);
  // AddCommonElements has to run first, because FirstColumnHeading is copied into this list as a
  // pointer.
  blankPaperOnly_ = {
      Title,
      AddLabel(DetailBand1, "NumberCaption", "เลขที่", {560, 30 + kCaptionBaselineDrop, 60, 20}, caption),
      AddLabel(DetailBand1, "DateCaption", "วันที่เช่า", {560, 52 + kCaptionBaselineDrop, 60, 20}, caption),
      AddShape(DetailBand1, "OfficeRule", report::qrsHorLine, {0, 122, 768, 4}),
      AddLabel(DetailBand1, "CustomerNameCaption", "ชื่อลูกค้า", {4, 130 + kCaptionBaselineDrop, 60, 20}, caption),
      AddLabel(DetailBand1, "CustomerCodeCaption", "รหัสลูกค้า", {480, 130 + kCaptionBaselineDrop, 70, 20}, caption),
      AddLabel(DetailBand1, "AddressCaption", "ที่อยู่", {4, 152, 60, 20}, caption),
      FirstColumnHeading,
      AddLabel(DetailBand1, "NameHeading", "รายการ", {64, 192, 250, 20}, heading),
      AddLabel(DetailBand1, "QtyHeading", "จำนวน", {314, 192, 60, 20}, heading, vcl::taCenter),
      AddLabel(DetailBand1, "AmountHeading", "มูลค่า เช่า / ยืม", {374, 192, 130, 20}, heading, vcl::taRightJustify),
      AddLabel(DetailBand1, "DueDateHeading", "วันครบกำหนด", {504, 192, 120, 20}, heading, vcl::taCenter),
      AddLabel(DetailBand1, "DepositHeading", "เงินประกัน", {624, 192, 140, 20}, heading, vcl::taRightJustify),
  };
  AddField(DetailBand1, "BillNo", Query1, "V_BILL", {620, 30, 148, 20}, DataFont(14, true));
  AddField(DetailBand1, "RentDate", Query1, "D_BORROW", {620, 52, 148, 20}, DataFont(14));
  AddField(DetailBand1, "CustomerName", Query1, "M_NAME", {64, 130, 400, 20}, DataFont(14));
  AddField(DetailBand1, "CustomerCode", Query1, "M_CODE", {550, 130, 214, 20}, DataFont(14));
  // Starts empty, since Fill writes the address as one trimmed text.
  CustomerAddress = AddLabel(DetailBand1, "CustomerAddress", "", {64, 152, 700, 20}, caption);
  // The two rules enclose the heading row at 192 and stay out of blankPaperOnly_, unlike the rule
  // under the office block.
  AddShape(DetailBand1, "HeadingTopRule", report::qrsHorLine, {0, 184, 768, 4});
  AddShape(DetailBand1, "HeadingBottomRule", report::qrsHorLine, {0, 214, 768, 4});

  // Left edges and widths repeat those of the headings: name 64 to 314, quantity to 374, amount to
  // 504, due date to 624, deposit to 764. A change to one column has to be made in both bands.
  AddField(QRBand2, "LineName", Query1, "V_NAME", {64, 2, 250, 19}, DataFont(12));
  AddField(QRBand2, "LineQty", Query1, "QTY", {314, 2, 60, 19}, DataFont(12), {}, vcl::taCenter);
  AddField(QRBand2, "LineAmount", Query1, "TOTAL", {374, 2, 130, 19}, DataFont(12), kLineMask, vcl::taRightJustify);
  AddField(QRBand2, "LineDueDate", Query1, "D_LIMIT", {504, 2, 120, 19}, DataFont(12), {}, vcl::taCenter);
  AddField(QRBand2, "LineDeposit", Query1, "EARN", {624, 2, 140, 19}, DataFont(12), kLineMask, vcl::taRightJustify);

  AddFooter("รวมเงินประกัน", "ผู้เช่า", "เจ้าหน้าที่");
}

void TPrnEarn3::Fill() {
  // Only "0" changes the title; "1" or an empty value keeps the one from the constructor.
  if (Office("HAVE_VAT") == "0") Title->SetCaption("ใบรับเงินประกันสินค้า");
  FillReceipt({" รหัสไปรษณีย์ ", " Tel. ", " Fax. ", "เลขประจำตัวผู้เสียภาษี "});
  CustomerAddress->SetCaption(TrimmedCustomerAddress());
}

}  // namespace rental_print
