/*
 * Builds an English rent voucher in the constructor and fills its computed labels in Fill.
 * DetailBand1 serves as the page header, QRBand2 as the row for one item and QRBand1 as the footer
 * with totals and signatures. Item rows need no code of their own, since their fields are bound to
 * Query1. Fill sums the lines first, then sets captions and visibility by the office's HAVE_VAT,
 * and lastly writes customer, amounts and the texts from the settings. The deposits count towards
 * the grand total here.
 */
#include "rental_print/prn_rent1e.h"

#include "platform/text/utf8.h"
#include "rental_print/voucher_masks.h"

namespace rental_print {

TPrnRent1e::TPrnRent1e(vcl::TComponent* owner) : TRentVoucherLayout(owner) {
  SetPaper(report::Default, 139.7, 7.62);
  SetBandHeights(57.1, 6.1, 28.0);
  SetOfficePlacement({75, 75, 5, 5});

  // The last two boxes are the first column's heading and value. Both run from 4 to 60, where the
  // product column begins.
  AddCommonElements({0, 0, 60, 60}, 30, 440, CaptionFont(18, true), {4, 190, 56, 20}, {4, 2, 56, 19});
  Title = AddLabel(DetailBand1, "Title", "", {170, 0, 424, 30}, CaptionFont(18, true), vcl::taCenter);
  auto* barcode = Create<report::TQRBarcode>(DetailBand1, "BillBarcode");
  barcode->SetBounds(598, 0, 170, 40);
  barcode->SetSymbology(barcode::Symbology::Code39);
  // Code 39 with a check character: the reader must be set to expect it, or the scanned bill
  // number is one character too long.
  barcode->SetCheckCharacter(true);
  barcode->SetShowText(false);
  barcode->SetDataSet(Query1);
  barcode->SetDataField("V_BILL");
  // Made once and shared by the captions of the page header and the footer, so a change here
  // reaches them all.
  const vcl::TFont caption = CaptionFont(12);
  auto* billNoCaption =
      AddLabel(DetailBand1, "BillNoCaption", "Bill No.", {540, 45 + kCaptionBaselineDrop, 70, 20}, caption);
  AddField(DetailBand1, "BillNo", Query1, "V_BILL", {610, 45, 158, 20}, DataFont(14, true));
  auto* dateCaption = AddLabel(DetailBand1, "DateCaption", "Date", {540, 66 + kCaptionBaselineDrop, 70, 20}, caption);
  AddField(DetailBand1, "VoucherDate", Query1, "V_DATE", {610, 66, 158, 20}, DataFont(14));
  AddLabel(DetailBand1, "TimeCaption", "Time", {540, 87 + kCaptionBaselineDrop, 70, 20}, caption);
  AddField(DetailBand1, "VoucherTime", Query1, "V_TIME", {610, 87, 158, 20}, DataFont(14));

  auto* customerFrame = AddShape(DetailBand1, "CustomerFrame", report::qrsRectangle, {0, 122, 768, 62});
  auto* nameCaption =
      AddLabel(DetailBand1, "CustomerNameCaption", "Customername", {4, 125 + kCaptionBaselineDrop, 85, 20}, caption);
  // A label, not a bound field, because Fill trims the name before it is shown.
  CustomerName = AddLabel(DetailBand1, "CustomerName", "", {89, 125, 230, 20}, DataFont(14));
  AddLabel(DetailBand1, "TaxIdCaption", "Tax Id./Passport", {322, 125 + kCaptionBaselineDrop, 102, 20}, caption);
  AddField(DetailBand1, "CustomerTaxId", Query2, "CUST_CARD", {424, 125, 130, 20}, DataFont(14));
  auto* codeCaption =
      AddLabel(DetailBand1, "CustomerCodeCaption", "CustomerId.", {556, 125 + kCaptionBaselineDrop, 76, 20}, caption);
  AddField(DetailBand1, "CustomerCode", Query1, "M_CODE", {632, 125, 132, 20}, DataFont(14));
  // Caption and address use the same font, so both stand at 150 without the baseline drop that the
  // captions beside larger data need.
  AddLabel(DetailBand1, "AddressCaption", "Address", {4, 150, 85, 20}, caption);
  CustomerAddress = AddLabel(DetailBand1, "CustomerAddress", "", {89, 150, 675, 20}, caption);

  auto* headingFrame = AddShape(DetailBand1, "HeadingFrame", report::qrsRectangle, {0, 186, 768, 26});
  const vcl::TFont heading = CaptionFont(12, true);
  // Only these six headings go into blankPaperOnly. They are listed apart from the three below,
  // though all nine stand in one row at top 190.
  std::vector<report::TQRPrintable*> headings = {
      AddLabel(DetailBand1, "NameHeading", "Product", {60, 190, 150, 20}, heading),
      AddLabel(DetailBand1, "QtyHeading", "Qty", {292, 190, 36, 20}, heading, vcl::taCenter),
      AddLabel(DetailBand1, "PriceHeading", "Unit Price", {328, 190, 72, 20}, heading, vcl::taRightJustify),
      AddLabel(DetailBand1, "StartDateHeading", "Start Date", {522, 190, 72, 20}, heading, vcl::taCenter),
      AddLabel(DetailBand1, "DueDateHeading", "DueDate", {594, 190, 72, 20}, heading, vcl::taCenter),
      AddLabel(DetailBand1, "AmountHeading", "Total", {666, 190, 98, 20}, heading, vcl::taRightJustify),
  };
  // Serial number, discount and deposit headings are in no visibility row, so neither the paper
  // nor HAVE_VAT switches them off through visibility_. They fill the gaps left above: 210 to 292
  // and 400 to 522.
  AddLabel(DetailBand1, "SerialHeading", "S/N", {210, 190, 82, 20}, heading);
  AddLabel(DetailBand1, "DiscountHeading", "Disc%", {400, 190, 44, 20}, heading, vcl::taRightJustify);
  AddLabel(DetailBand1, "DepositHeading", "Deposit", {444, 190, 78, 20}, heading, vcl::taRightJustify);

  const vcl::TFont data = DataFont(12);
  // The fields take their left edges from the headings, and the row is packed tight: from the
  // serial number on, each column starts where the one before ends, up to 764. Widening one means
  // moving every column to its right.
  AddField(QRBand2, "LineName", Query1, "V_NAME", {60, 2, 146, 19}, data);
  AddField(QRBand2, "LineSerial", Query1, "ATTRIB", {210, 2, 82, 19}, data);
  AddField(QRBand2, "LineQty", Query1, "QTY", {292, 2, 36, 19}, data, {}, vcl::taCenter);
  AddField(QRBand2, "LinePrice", Query1, "P_PER_U", {328, 2, 72, 19}, data, kLineMask, vcl::taRightJustify);
  AddField(QRBand2, "LineDiscount", Query1, "M_DISPER", {400, 2, 44, 19}, data, {}, vcl::taRightJustify);
  AddField(QRBand2, "LineDeposit", Query1, "EARN", {444, 2, 78, 19}, data, kLineMask, vcl::taRightJustify);
  // The start date is the item's D_BORROW, while the date in the page header is V_DATE, so the two
  // may differ.
  AddField(QRBand2, "LineStartDate", Query1, "D_BORROW", {522, 2, 72, 19}, data, {}, vcl::taCenter);
  AddField(QRBand2, "LineDueDate", Query1, "D_LIMIT", {594, 2, 72, 19}, data, {}, vcl::taCenter);
  AddField(QRBand2, "LineAmount", Query1, "TOTAL", {666, 2, 98, 19}, data, kLineMask, vcl::taRightJustify);

  auto* totalsFrame = AddShape(QRBand1, "TotalsFrame", report::qrsRectangle, {0, 2, 768, 26});
  auto* depositCaption = AddLabel(QRBand1, "DepositCaption", "Deposit", {4, 6, 56, 20}, caption);
  DepositTotal = AddLabel(QRBand1, "DepositTotal", "", {60, 6, 90, 20}, DataFont(12), vcl::taRightJustify);
  auto* rentCaption = AddLabel(QRBand1, "RentTotalCaption", "Total Rents", {156, 6, 74, 20}, caption);
  RentTotal = AddLabel(QRBand1, "RentTotal", "", {230, 6, 90, 20}, DataFont(12), vcl::taRightJustify);
  TaxCaption = AddLabel(QRBand1, "TaxCaption", "VAT", {326, 6, 40, 20}, caption);
  // Bound to TAX_RATE, so the percentage follows the voucher data. The pointer is kept because the
  // rate must appear and vanish with the tax amount.
  auto* taxRate = AddField(QRBand1, "TaxRate", Query1, "TAX_RATE", {364, 6, 23, 20}, DataFont(12), {}, vcl::taRightJustify);
  auto* percent = AddLabel(QRBand1, "PercentSign", "%", {392, 6, 12, 20}, caption);
  TaxTotal = AddLabel(QRBand1, "TaxTotal", "", {406, 6, 90, 20}, DataFont(12), vcl::taRightJustify);
  auto* grandCaption = AddLabel(QRBand1, "GrandTotalCaption", "Grandtotal", {510, 6, 80, 20}, CaptionFont(12, true));
  GrandTotal = AddLabel(QRBand1, "GrandTotal", "", {590, 6, 174, 20}, DataFont(14, true), vcl::taRightJustify);
  FooterSentence = AddLabel(QRBand1, "FooterSentence", "", {4, 32, 300, 20}, caption);
  AmountInWords = AddAmountInWords(QRBand1, {308, 32, 460, 20}, vcl::taRightJustify);
  // The returned parts are kept so that line, caption and all can be hidden as one on the
  // pre-printed form.
  const auto customer = AddSignature(QRBand1, "CustomerSignature", "Customer", {120, 78, 180, 4});
  const auto staff = AddSignature(QRBand1, "StaffSignature", "Staff", {470, 78, 180, 4});

  std::vector<report::TQRPrintable*> blankPaperOnly = {Title, billNoCaption, dateCaption, nameCaption, codeCaption,
                                                       customerFrame, headingFrame, totalsFrame, FooterSentence};
  blankPaperOnly.insert(blankPaperOnly.end(), headings.begin(), headings.end());
  blankPaperOnly.insert(blankPaperOnly.end(), customer.begin(), customer.end());
  blankPaperOnly.insert(blankPaperOnly.end(), staff.begin(), staff.end());
  // Blank paper takes the first two places of a pattern and the pre-printed form the last two,
  // with the VAT-registered office first in each pair. On blank paper without VAT the second place
  // counts: the frames, headings and the deposit and grand total captions show, while the rent
  // total and everything about tax are hidden.
  visibility_ = {
      {"YY--", blankPaperOnly},
      {"YYY-", {depositCaption, grandCaption}},
      {"Y---", {rentCaption, percent}},
      {"Y-Y-", {RentTotal, TaxCaption, taxRate, TaxTotal}},
  };
}

void TPrnRent1e::Fill() {
  const TVoucherSums sums = SumVoucherLines();
  const double rentTotal = sums.total;
  // The deposits are added on top of the summed grand total. With sums.grandTotal at 1,070.00 and
  // deposits of 500.00 the voucher asks for 1,570.00. The rent total stays without deposits, so it
  // should not be expected to equal this figure less the tax.
  const double grandTotal = sums.grandTotal + sums.earn;
  SetMarginsFromSettings();

  const std::string haveVat = Office("HAVE_VAT");
  // Two separate tests, so a HAVE_VAT that is neither "1" nor "0" leaves the caption as it stands.
  if (haveVat == "1") TaxCaption->SetCaption("VAT");
  if (haveVat == "0") TaxCaption->SetCaption("");
  // Uses the rows gathered in the constructor; an element missing from them keeps whatever
  // visibility it already has.
  ApplyVisibility(visibility_, haveVat);

  FillOfficeBlock({"  ", " Tel. ", " Fax. ", "Tax ID. "});
  // Taken from the customer record's CUST_NAME and trimmed, so stray blanks at the ends do not
  // shift the text.
  CustomerName->SetCaption(text::Trim(Customer("CUST_NAME")));
  CustomerAddress->SetCaption(TrimmedCustomerAddress());

  DepositTotal->SetCaption(AmountText(kTotalsBlankZeroMask, sums.earn));
  RentTotal->SetCaption(AmountText(kTotalsBlankZeroMask, rentTotal));
  TaxTotal->SetCaption(AmountText(kTotalsBlankZeroMask, sums.tax));
  GrandTotal->SetCaption(AmountText(kTotalsBlankZeroMask, grandTotal));
  // Must take the local grandTotal, as the figure above does. With sums.grandTotal the words would
  // leave out the deposits.
  AmountInWords->SetCaption(EnglishWordsText(grandTotal));
  // Title and footer sentence have no text of their own in the layout; both come from the settings
  // on each fill.
  Title->SetCaption(Setting("head1"));
  FooterSentence->SetCaption(Setting("foot1"));
}

}  // namespace rental_print
