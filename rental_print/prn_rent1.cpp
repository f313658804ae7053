/*
 * Builds the rent voucher once in the constructor and writes its computed texts later. DetailBand1
 * serves as the page header, QRBand2 as the row for one item and QRBand1 as the page footer. Bound
 * fields follow Query1 and Query2 by themselves; the label members are filled by Fill from the
 * voucher sums, the office, the customer and the settings. BeforeFooter then settles the footer
 * sentence from the current line. The visibility rows collected at the end of the constructor
 * decide which elements print for the paper and the office's VAT status.
 */
#include "rental_print/prn_rent1.h"

#include "rental_print/voucher_masks.h"

namespace rental_print {

namespace {

// Thai for "the goods listed above were received correct and in good order in every respect".
// BeforeFooter uses it when the line has no memo.
constexpr char kReceivedInGoodOrder[] = "ได้รับสินค้าตามรายการข้างบนนี้ถูกต้องเรียบร้อยดีทุกประการ";

}  // namespace

TPrnRent1::TPrnRent1(vcl::TComponent* owner) : TRentVoucherLayout(owner) {
  SetPaper(report::Default, 139.7, 7.62);
  SetBandHeights(54.2, 6.1, 28.0);
  SetOfficePlacement({75, 75, 5, 5});

  // Page header: title, barcode, office, number and date, customer box, headings.
  AddCommonElements({0, 0, 60, 60}, 30, 440, CaptionFont(18, true), {5, 180, 70, 20}, {5, 2, 70, 19});
  Title = AddLabel(DetailBand1, "Title", "ใบเช่าสินค้า", {170, 0, 424, 30}, CaptionFont(18, true),
                   vcl::taCenter);
  BillBarcode = Create<report::TQRBarcode>(DetailBand1, "BillBarcode");
  BillBarcode->SetBounds(598, 0, 170, 40);
  BillBarcode->SetSymbology(barcode::Symbology::Code39);
  // The barcode carries a Code 39 check character after the bill number. A reader must be set to
  // expect it, or it comes through as one extra character at the end.
  BillBarcode->SetCheckCharacter(true);
  // The number is not repeated under the bars because the BillNo field prints it just below.
  BillBarcode->SetShowText(false);
  BillBarcode->SetDataSet(Query1);
  BillBarcode->SetDataField("V_BILL");
  auto* billNoCaption =
      AddLabel(DetailBand1, "BillNoCaption", "เลขที่", {540, 45 + kCaptionBaselineDrop, 70, 20}, CaptionFont(12));
  AddField(DetailBand1, "BillNo", Query1, "V_BILL", {610, 45, 158, 20}, DataFont(14, true));
  auto* rentDateCaption =
      AddLabel(DetailBand1, "RentDateCaption", "วันที่เช่า", {540, 68 + kCaptionBaselineDrop, 70, 20}, CaptionFont(12));
  AddField(DetailBand1, "RentDate", Query1, "D_BORROW", {610, 68, 158, 20}, DataFont(14));

  auto* customerFrame = AddShape(DetailBand1, "CustomerFrame", report::qrsRectangle, {0, 122, 768, 48});
  auto* nameCaption =
      AddLabel(DetailBand1, "CustomerNameCaption", "ชื่อลูกค้า", {5, 125 + kCaptionBaselineDrop, 60, 20}, CaptionFont(12));
  AddField(DetailBand1, "CustomerName", Query1, "M_NAME", {65, 125, 250, 20}, DataFont(14));
  // The result is not kept, since this caption belongs to none of the visibility rows, unlike the
  // name and code captions on either side.
  AddLabel(DetailBand1, "TaxIdCaption", "Tax Id./Passport", {318, 125 + kCaptionBaselineDrop, 102, 20},
           CaptionFont(12));
  AddField(DetailBand1, "CustomerTaxId", Query2, "CUST_CARD", {420, 125, 135, 20}, DataFont(14));
  auto* codeCaption = AddLabel(DetailBand1, "CustomerCodeCaption", "รหัสลูกค้า", {560, 125 + kCaptionBaselineDrop, 60, 20},
                               CaptionFont(12));
  AddField(DetailBand1, "CustomerCode", Query1, "M_CODE", {620, 125, 140, 20}, DataFont(14));
  // A label and not a bound field, because Fill joins the address from several columns. It ends at
  // 167, inside the customer frame, which ends at 170.
  CustomerAddress = AddLabel(DetailBand1, "CustomerAddress", "", {5, 147, 758, 20}, CaptionFont(12));

  auto* headingFrame = AddShape(DetailBand1, "HeadingFrame", report::qrsRectangle, {0, 176, 768, 26});
  // Held as TQRPrintable pointers so that labels, frames and signature parts can share one
  // visibility row.
  std::vector<report::TQRPrintable*> headings = {
      AddLabel(DetailBand1, "NameHeading", "รายการ", {80, 180, 250, 20}, CaptionFont(12, true)),
      AddLabel(DetailBand1, "QtyHeading", "จำนวน", {335, 180, 60, 20}, CaptionFont(12, true), vcl::taCenter),
      AddLabel(DetailBand1, "PriceHeading", "ราคา/หน่วย", {400, 180, 80, 20}, CaptionFont(12, true), vcl::taRightJustify),
      AddLabel(DetailBand1, "DepositHeading", "ประกัน", {485, 180, 80, 20}, CaptionFont(12, true), vcl::taRightJustify),
      AddLabel(DetailBand1, "DueDateHeading", "ครบกำหนด", {570, 180, 80, 20}, CaptionFont(12, true), vcl::taCenter),
      AddLabel(DetailBand1, "AmountHeading", "จำนวนเงิน", {655, 180, 108, 20}, CaptionFont(12, true), vcl::taRightJustify),
  };

  // Detail: one item.
  AddField(QRBand2, "LineName", Query1, "V_NAME", {80, 2, 250, 19}, DataFont(12));
  // Each item field repeats the left edge and width of its heading, here 335 and 60. Move both
  // together, or the figures no longer stand under their heading.
  AddField(QRBand2, "LineQty", Query1, "QTY", {335, 2, 60, 19}, DataFont(12), {}, vcl::taCenter);
  AddField(QRBand2, "LinePrice", Query1, "P_PER_U", {400, 2, 80, 19}, DataFont(12), kLineMask, vcl::taRightJustify);
  AddField(QRBand2, "LineDeposit", Query1, "EARN", {485, 2, 80, 19}, DataFont(12), {}, vcl::taRightJustify);
  AddField(QRBand2, "LineDueDate", Query1, "D_LIMIT", {570, 2, 80, 19}, DataFont(12), {}, vcl::taCenter);
  AddField(QRBand2, "LineAmount", Query1, "TOTAL", {655, 2, 108, 19}, DataFont(12), kLineMask, vcl::taRightJustify);

  // Page footer: totals row, sentence and words, signatures.
  auto* totalsFrame = AddShape(QRBand1, "TotalsFrame", report::qrsRectangle, {0, 2, 768, 26});
  auto* depositCaption = AddLabel(QRBand1, "DepositCaption", "รวมเงินประกัน", {4, 6, 76, 20}, CaptionFont(12));
  // The totals are plain labels because they come from SumVoucherLines, not from a column of the
  // current record. They stay empty until Fill runs.
  DepositTotal = AddLabel(QRBand1, "DepositTotal", "", {80, 6, 80, 20}, DataFont(12), vcl::taRightJustify);
  auto* rentCaption = AddLabel(QRBand1, "RentTotalCaption", "รวมค่าเช่า", {165, 6, 60, 20}, CaptionFont(12));
  RentTotal = AddLabel(QRBand1, "RentTotal", "", {225, 6, 80, 20}, DataFont(12), vcl::taRightJustify);
  TaxCaption = AddLabel(QRBand1, "TaxCaption", "ภาษี  [ VAT ]", {309, 6, 79, 20}, CaptionFont(12));
  // The rate is read from the voucher data, so the percentage shown is not fixed in the layout. It
  // is kept in a variable to be hidden along with the tax amount.
  auto* taxRate = AddField(QRBand1, "TaxRate", Query1, "TAX_RATE", {388, 6, 20, 20}, DataFont(12), {}, vcl::taRightJustify);
  auto* percent = AddLabel(QRBand1, "PercentSign", "%", {413, 6, 12, 20}, CaptionFont(12));
  TaxTotal = AddLabel(QRBand1, "TaxTotal", "", {425, 6, 75, 20}, DataFont(12), vcl::taRightJustify);
  auto* grandCaption = AddLabel(QRBand1, "GrandTotalCaption", "ค่าเช่าทั้งสิ้น", {508, 6, 82, 20}, CaptionFont(12, true));
  GrandTotal = AddLabel(QRBand1, "GrandTotal", "", {590, 6, 173, 20}, DataFont(14, true), vcl::taRightJustify);
  FooterSentence = AddLabel(QRBand1, "FooterSentence", "", {4, 32, 380, 20}, CaptionFont(12));
  AmountInWords = AddAmountInWords(QRBand1, {390, 32, 378, 20}, vcl::taRightJustify);
  // AddSignature returns all the parts of one signature. They are kept so that the whole block can
  // be hidden together.
  const auto checker = AddSignature(QRBand1, "CheckerSignature", "ผู้ตรวจนับ", {20, 78, 180, 4});
  const auto lessor = AddSignature(QRBand1, "LessorSignature", "ผู้ให้เช่า", {294, 78, 180, 4});
  const auto lessee = AddSignature(QRBand1, "LesseeSignature", "ผู้เช่า", {568, 78, 180, 4});

  // What the pre-printed form already has on it. An element added to the layout prints on that
  // form too unless it is put in this list or in another visibility row.
  std::vector<report::TQRPrintable*> blankPaperOnly = {Title, billNoCaption, rentDateCaption, nameCaption,
                                                       codeCaption, customerFrame, headingFrame,
                                                       totalsFrame, FooterSentence};
  blankPaperOnly.insert(blankPaperOnly.end(), headings.begin(), headings.end());
  for (const auto& signature : {checker, lessor, lessee}) {
    blankPaperOnly.insert(blankPaperOnly.end(), signature.begin(), signature.end());
  }
  // A pattern has four places: the first two are for blank paper and the last two for the
  // pre-printed form, and within each pair the VAT-registered office comes first. So "Y-Y-" shows
  // the rent and tax figures on either paper, but only with VAT, while "Y---" shows its captions
  // on blank paper with VAT alone.
  visibility_ = {
      {"YY--", blankPaperOnly},
      {"YYY-", {depositCaption, grandCaption}},
      {"Y---", {rentCaption, percent}},
      {"Y-Y-", {RentTotal, TaxCaption, taxRate, TaxTotal}},
  };
}

void TPrnRent1::Fill() {
  const TVoucherSums sums = SumVoucherLines();
  SetMarginsFromSettings();

  // Read once and used for both the tax caption and the visibility rows, so the two follow the
  // same value. A value other than "1" or "0" leaves the tax caption as it was.
  const std::string haveVat = Office("HAVE_VAT");
  if (haveVat == "1") {
    Title->SetCaption("ใบกำกับภาษี / ใบเสร็จรับเงิน / ใบเช่าสินค้า");
    TaxCaption->SetCaption("ภาษี  [ VAT ]");
  } else if (haveVat == "0") {
    Title->SetCaption("ใบเช่าสินค้า");
    TaxCaption->SetCaption("");
  }
  ApplyVisibility(visibility_, haveVat);

  FillOfficeBlock({"  ", " Tel. ", " Fax. ", "เลขประจำตัวผู้เสียภาษี "});

  // The address caption and CUST_ADD1 are written whatever they hold; the columns after them add
  // their blank only when filled. With CUST_ADD1 "A", CUST_ADD2 empty, CUST_ADD4 "B" and CUST_TEL
  // "123", the text after the caption is "A B TEL.123".
  std::string address = "ที่อยู่ " + std::string(" ") + Customer("CUST_ADD1");
  for (const char* column : {"CUST_ADD2", "CUST_ADD4", "CUST_ZIP"}) {
    const std::string part = Customer(column);
    if (!part.empty()) address += " " + part;
  }
  const std::string tel = Customer("CUST_TEL");
  if (!tel.empty()) address += " TEL." + tel;
  // Added without a test, so an empty CUST_FAVORITE leaves just a trailing blank.
  address += " " + Customer("CUST_FAVORITE");
  CustomerAddress->SetCaption(address);

  DepositTotal->SetCaption(AmountText(kTotalsBlankZeroMask, sums.earn));
  RentTotal->SetCaption(AmountText(kTotalsBlankZeroMask, sums.total));
  TaxTotal->SetCaption(AmountText(kTotalsBlankZeroMask, sums.tax));
  GrandTotal->SetCaption(AmountText(kTotalsBlankZeroMask, sums.grandTotal));
  // The words are made from the same sum as the grand total figure above, and the two must stay on
  // one source to agree.
  AmountInWords->SetCaption(ThaiWordsText(sums.grandTotal));
  Title->SetCaption(Setting("head1"));
  FooterSentence->SetCaption(Setting("foot1"));
}

// The sentence is chosen here and not in Fill because it depends on the line that is current when
// the footer is about to print.
void TPrnRent1::BeforeFooter() {
  const std::string memo = Line("RENT_MEMO");
  FooterSentence->SetCaption(memo.empty() ? kReceivedInGoodOrder : memo);
}

}  // namespace rental_print
