/*
 * Lays out a deposit receipt and adapts its captions to the office's VAT setting and the language.
 * The constructor places captions, frames and data fields, with the line items in a band of their
 * own, and lists in blankPaperOnly_ the parts meant for blank paper. Fill then changes the title
 * and captions and leaves the shared data to FillReceipt.
 */
#include "rental_print/prn_earn1.h"

#include "common/globals.h"
#include "rental_print/voucher_masks.h"

namespace rental_print {

namespace {

constexpr char kEarnTitle[] = "ใบรับเงินประกันสินค้า";

}  // namespace

TPrnEarn1::TPrnEarn1(vcl::TComponent* owner) : TDepositReceiptLayout(owner) {
  SetPaper(report::Custom, 139.7, 7.62);
  SetBandHeights(52.0, 6.0, 24.0);
  SetOfficePlacement({75, 75, 5, 5});
  AddCommonElements({0, 0, 60, 60}, 30, 440, CaptionFont(18, true), {5, 170, 70, 20}, {5, 2, 70, 19});

  // Created before blankPaperOnly_ is set, as are the number and date captions: the list copies
  // the pointers, and Fill needs the members again to change the texts.
  Title = AddLabel(DetailBand1, "Title", "ใบรับเงินประกันทรัพย์สิน", {120, 0, 528, 30}, CaptionFont(18, true),
                   vcl::taCenter);
  // The drop lowers the smaller caption to line up with the larger value beside it.
  NumberCaption =
      AddLabel(DetailBand1, "NumberCaption", "เลขที่", {540, 40 + kCaptionBaselineDrop, 70, 20}, CaptionFont(12));
  AddField(DetailBand1, "BillNo", Query1, "V_BILL", {610, 40, 158, 20}, DataFont(14, true));
  DateCaption =
      AddLabel(DetailBand1, "DateCaption", "วันที่เช่า", {540, 62 + kCaptionBaselineDrop, 70, 20}, CaptionFont(12));
  AddField(DetailBand1, "RentDate", Query1, "D_BORROW", {610, 62, 158, 20}, DataFont(14));

  const vcl::TFont caption = CaptionFont(12);
  const vcl::TFont heading = CaptionFont(12, true);
  // Captions, frames and headings go in here, the data fields do not. Each heading listed shares
  // left edge and width with its field in QRBand2, for example quantity at 330 and 60 wide, so
  // move both together.
  blankPaperOnly_ = {
      Title,
      NumberCaption,
      DateCaption,
      AddShape(DetailBand1, "CustomerFrame", report::qrsRectangle, {0, 128, 768, 30}),
      AddLabel(DetailBand1, "CustomerNameCaption", "ชื่อลูกค้า", {5, 133 + kCaptionBaselineDrop, 60, 20}, caption),
      AddLabel(DetailBand1, "CustomerCodeCaption", "รหัสลูกค้า", {540, 133 + kCaptionBaselineDrop, 70, 20}, caption),
      AddShape(DetailBand1, "HeadingFrame", report::qrsRectangle, {0, 166, 768, 28}),
      AddLabel(DetailBand1, "NameHeading", "รายการ", {80, 170, 250, 20}, heading),
      AddLabel(DetailBand1, "QtyHeading", "จำนวน", {330, 170, 60, 20}, heading, vcl::taCenter),
      AddLabel(DetailBand1, "DueDateHeading", "วันครบกำหนด", {390, 170, 100, 20}, heading, vcl::taCenter),
      AddLabel(DetailBand1, "AmountHeading", "มูลค่า เช่า / ยืม", {490, 170, 140, 20}, heading, vcl::taRightJustify),
      AddLabel(DetailBand1, "DepositHeading", "เงินประกัน", {630, 170, 134, 20}, heading, vcl::taRightJustify),
  };
  AddField(DetailBand1, "CustomerName", Query1, "M_NAME", {65, 133, 470, 20}, DataFont(14));
  AddField(DetailBand1, "CustomerCode", Query1, "M_CODE", {610, 133, 154, 20}, DataFont(14));

  AddField(QRBand2, "LineName", Query1, "V_NAME", {80, 2, 250, 19}, DataFont(12));
  AddField(QRBand2, "LineQty", Query1, "QTY", {330, 2, 60, 19}, DataFont(12), {}, vcl::taCenter);
  AddField(QRBand2, "LineDueDate", Query1, "D_LIMIT", {390, 2, 100, 19}, DataFont(12), {}, vcl::taCenter);
  AddField(QRBand2, "LineAmount", Query1, "TOTAL", {490, 2, 140, 19}, DataFont(12), kLineMask,
           vcl::taRightJustify);
  AddField(QRBand2, "LineDeposit", Query1, "EARN", {630, 2, 134, 19}, DataFont(12), {}, vcl::taRightJustify);

  AddFooter("รวมเงินประกัน", "ผู้เช่า", "เจ้าหน้าที่");
}

void TPrnEarn1::Fill() {
  const std::string haveVat = Office("HAVE_VAT");
  // Any other value, the empty one included, keeps the title set in the constructor.
  if (haveVat == "0" || haveVat == "1") Title->SetCaption(kEarnTitle);
  if (Language == "1") {
    NumberCaption->SetCaption("Bill No.");
    DateCaption->SetCaption("Date");
  }
  FillReceipt({"  ", " Tel. ", " Fax. ", "เลขประจำตัวผู้เสียภาษี "});
  // The same setting also bears on whether the caption of the deposit total shows.
  ApplyVisibility({{"YYY-", {DepositTotalCaption}}}, haveVat);
}

}  // namespace rental_print
