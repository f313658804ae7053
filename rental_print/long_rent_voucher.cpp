/*
 * Builds the long-paper voucher in the constructor and fills in its texts later, in FillVoucher.
 * DetailBand1 carries the page header, QRBand2 the columns of one line and QRBand1 the totals.
 * Line columns are bound to Query1, while totals, address and words are labels that stay empty
 * until FillVoucher receives the sums. A derived layout adds its item column and may extend
 * visibility_ and blankPaperOnly_, which has to happen before FillVoucher applies them.
 */
#include "rental_print/long_rent_voucher.h"

#include "rental_print/voucher_masks.h"

namespace rental_print {

TLongRentVoucher::TLongRentVoucher(vcl::TComponent* owner) : TRentVoucherLayout(owner) {
  SetOfficePlacement({74, 4, 4, 4});
  AddCommonElements({0, 0, 60, 60}, 30, 480, CaptionFont(16, true), {4, 184, 60, 20}, {4, 1, 60, 19});
  // The address starts at the left edge under the logo, not beside it as the office name does.
  OfficeAddress->SetLeft(4);

  Title = AddLabel(DetailBand1, "Title", "ใบเช่าสินค้า", {120, 0, 528, 30}, CaptionFont(18, true),
                   vcl::taCenter);
  // A 12 point caption beside a 14 point value is lowered by kCaptionBaselineDrop so that both
  // appear on one text line. AddressCaption gets no drop because its value is 12 point too.
  auto* billNoCaption =
      AddLabel(DetailBand1, "BillNoCaption", "เลขที่", {560, 30 + kCaptionBaselineDrop, 60, 20}, CaptionFont(12));
  AddField(DetailBand1, "BillNo", Query1, "V_BILL", {620, 30, 148, 20}, DataFont(14, true));
  auto* dateCaption =
      AddLabel(DetailBand1, "RentDateCaption", "วันที่เช่า", {560, 52 + kCaptionBaselineDrop, 60, 20}, CaptionFont(12));
  AddField(DetailBand1, "RentDate", Query1, "D_BORROW", {620, 52, 148, 20}, DataFont(14));
  auto* officeRule = AddShape(DetailBand1, "OfficeRule", report::qrsHorLine, {0, 122, 768, 4});

  auto* nameCaption =
      AddLabel(DetailBand1, "CustomerNameCaption", "ชื่อลูกค้า", {4, 130 + kCaptionBaselineDrop, 60, 20}, CaptionFont(12));
  AddField(DetailBand1, "CustomerName", Query1, "M_NAME", {64, 130, 400, 20}, DataFont(14));
  auto* codeCaption = AddLabel(DetailBand1, "CustomerCodeCaption", "รหัสลูกค้า", {480, 130 + kCaptionBaselineDrop, 70, 20},
                               CaptionFont(12));
  AddField(DetailBand1, "CustomerCode", Query1, "M_CODE", {550, 130, 210, 20}, DataFont(14));
  auto* addressCaption = AddLabel(DetailBand1, "AddressCaption", "ที่อยู่", {4, 152, 60, 20}, CaptionFont(12));
  CustomerAddress = AddLabel(DetailBand1, "CustomerAddress", "", {64, 152, 700, 20}, CaptionFont(12));

  AddShape(DetailBand1, "HeadingTopRule", report::qrsHorLine, {0, 176, 768, 4});
  AddShape(DetailBand1, "HeadingBottomRule", report::qrsHorLine, {0, 206, 768, 4});
  const vcl::TFont heading = CaptionFont(12, true);
  DueDateHeading = AddLabel(DetailBand1, "DueDateHeading", "ครบกำหนด", {559, 184, 80, 20}, heading, vcl::taCenter);
  // The pointers are copied here, so each element listed, FirstColumnHeading included, must exist
  // by now. The two heading rules are left out and so do not depend on the paper.
  blankPaperOnly_ = {
      Title, billNoCaption, dateCaption, nameCaption, codeCaption, addressCaption, officeRule,
      FirstColumnHeading,
      AddLabel(DetailBand1, "NameHeading", "รายการ", {64, 184, 250, 20}, heading),
      AddLabel(DetailBand1, "QtyHeading", "จำนวน", {314, 184, 50, 20}, heading, vcl::taCenter),
      AddLabel(DetailBand1, "PriceHeading", "ราคา/หน่วย", {364, 184, 75, 20}, heading, vcl::taRightJustify),
      AddLabel(DetailBand1, "DepositHeading", "ประกัน", {479, 184, 80, 20}, heading, vcl::taRightJustify),
      DueDateHeading,
  };
  // These two headings stay out of blankPaperOnly_, so they are not hidden with the other headings
  // on the pre-printed form.
  AddLabel(DetailBand1, "DiscountHeading", "ลด%", {439, 184, 40, 20}, heading, vcl::taRightJustify);
  AddLabel(DetailBand1, "AmountHeading", "จำนวนเงิน", {639, 184, 125, 20}, heading, vcl::taRightJustify);

  // Each line column repeats the left and width of its heading, so the two must be changed
  // together. The columns adjoin without gaps: quantity 314 + 50 = 364, price to 439, discount to
  // 479, deposit to 559, due date to 639, amount to 764. The item column, kItemBox, ends at 64 +
  // 250 = 314.
  AddField(QRBand2, "LineQty", Query1, "QTY", {314, 1, 50, 19}, DataFont(12), {}, vcl::taCenter);
  AddField(QRBand2, "LinePrice", Query1, "P_PER_U", {364, 1, 75, 19}, DataFont(12), kLineMask, vcl::taRightJustify);
  AddField(QRBand2, "LineDiscount", Query1, "M_DISPER", {439, 1, 40, 19}, DataFont(12), {}, vcl::taRightJustify);
  AddField(QRBand2, "LineDeposit", Query1, "EARN", {479, 1, 80, 19}, DataFont(12), kLineMask, vcl::taRightJustify);
  AddField(QRBand2, "LineDueDate", Query1, "D_LIMIT", {559, 1, 80, 19}, DataFont(12), {}, vcl::taCenter);
  AddField(QRBand2, "LineAmount", Query1, "TOTAL", {639, 1, 125, 19}, DataFont(12), kLineMask, vcl::taRightJustify);

  auto* totalsFrame = AddShape(QRBand1, "TotalsFrame", report::qrsRectangle, {0, 2, 768, 26});
  auto* depositCaption = AddLabel(QRBand1, "DepositCaption", "เงินประกัน", {4, 6, 60, 20}, CaptionFont(12));
  DepositTotal = AddLabel(QRBand1, "DepositTotal", "", {64, 6, 80, 20}, DataFont(12), vcl::taRightJustify);
  auto* rentCaption = AddLabel(QRBand1, "RentTotalCaption", "รวมมูลค่าสินค้า", {148, 6, 90, 20}, CaptionFont(12));
  RentTotal = AddLabel(QRBand1, "RentTotal", "", {238, 6, 80, 20}, DataFont(12), vcl::taRightJustify);
  auto* netCaption = AddLabel(QRBand1, "NetCaption", "ราคาสุทธิ", {322, 6, 60, 20}, CaptionFont(12));
  auto* taxCaption = AddLabel(QRBand1, "TaxCaption", "ภาษี", {385, 6, 35, 20}, CaptionFont(12));
  auto* taxRate = AddField(QRBand1, "TaxRate", Query1, "TAX_RATE", {418, 6, 23, 20}, DataFont(12), {}, vcl::taRightJustify);
  auto* percent = AddLabel(QRBand1, "PercentSign", "%", {446, 6, 12, 20}, CaptionFont(12));
  TaxTotal = AddLabel(QRBand1, "TaxTotal", "", {460, 6, 80, 20}, DataFont(12), vcl::taRightJustify);
  AddLabel(QRBand1, "GrandTotalCaption", "ค่าเช่าทั้งสิ้น", {545, 6, 85, 20}, CaptionFont(12, true));
  GrandTotal = AddLabel(QRBand1, "GrandTotal", "", {630, 6, 134, 20}, DataFont(14, true), vcl::taRightJustify);
  AmountInWords = AddAmountInWords(QRBand1, {390, 32, 378, 20}, vcl::taRightJustify);
  blankPaperOnly_.push_back(totalsFrame);

  // A caption and its value need separate rows where their patterns differ. The deposit caption
  // has YY-- and its total YY-Y, so the fourth case marks the amount without the caption; the
  // percent sign likewise has one case more than the tax rate. The grand total and its words are
  // in no row here.
  visibility_ = {
      {"YY--", {depositCaption}},
      {"YY-Y", {DepositTotal}},
      {"Y-Y-", {rentCaption, RentTotal, taxCaption, taxRate, TaxTotal}},
      {"Y-YY", {percent}},
      {"--Y-", {netCaption}},
  };
}

void TLongRentVoucher::FillVoucher(const TVoucherSums& sums) {
  // The blank-paper row is added only now, so that it includes what derived layouts put into the
  // list after this constructor. It is taken out again after use, so a second call would not pile
  // up a further row.
  visibility_.push_back({"YY--", blankPaperOnly_});
  ApplyVisibility(visibility_, Office("HAVE_VAT"));
  visibility_.pop_back();

  FillOfficeBlock({" รหัสไปรษณีย์ ", " Tel. ", " Fax. ", "เลขประจำตัวผู้เสียภาษี "});
  CustomerAddress->SetCaption(TrimmedCustomerAddress());

  DepositTotal->SetCaption(AmountText(kTotalsBlankZeroMask, sums.earn));
  RentTotal->SetCaption(AmountText(kTotalsBlankZeroMask, sums.total));
  TaxTotal->SetCaption(AmountText(kTotalsBlankZeroMask, sums.tax));
  GrandTotal->SetCaption(AmountText(kTotalsBlankZeroMask, sums.grandTotal));
  // Words and figures come from the same grandTotal and must stay on the same sum.
  AmountInWords->SetCaption(ThaiWordsText(sums.grandTotal));
  // Replaces the title set in the constructor with the head1 setting.
  Title->SetCaption(Setting("head1"));
}

}  // namespace rental_print
