/*
 * Lays out and fills a deposit receipt. The constructor creates the elements once: DetailBand1
 * takes the title, bill and customer details, QRBand2 one item row, and AddFooter the closing
 * part. Fields bound to Query1 and Query2 draw their text from the data, while Fill writes what
 * must be put together first, such as the customer's address. Fill relies on the elements the
 * constructor made.
 */
#include "rental_print/prn_earn4s.h"

#include "common/globals.h"
#include "rental_print/voucher_masks.h"

namespace rental_print {

TPrnEarn4s::TPrnEarn4s(vcl::TComponent* owner) : TDepositReceiptLayout(owner) {
  SetPaper(report::Custom, 139.7, 7.62);
  SetBandHeights(58.0, 6.0, 24.0);
  SetOfficePlacement({75, 75, 5, 5});
  // The last two boxes belong to the first column: top 192 matches the heading row and top 2 the
  // item row below. They end at 75, so the product column can start at 80.
  AddCommonElements({0, 0, 60, 60}, 30, 440, CaptionFont(18, true), {5, 192, 70, 20}, {5, 2, 70, 19});
  FirstColumnHeading->SetCaption("No.");

  Title = AddLabel(DetailBand1, "Title", "ใบรับเงินประกันสินค้า (Deposit Note)", {0, 0, 768, 30},
                   CaptionFont(18, true), vcl::taCenter);
  const vcl::TFont caption = CaptionFont(12);
  const vcl::TFont heading = CaptionFont(12, true);
  // Captions and frames that a pre-printed form already carries. The bound data fields stay out of
  // the list because they are needed on either paper.
  blankPaperOnly_ = {
      Title,
      AddLabel(DetailBand1, "NumberCaption", "Bill No.", {540, 40 + kCaptionBaselineDrop, 70, 20}, caption),
      AddLabel(DetailBand1, "DateCaption", "Date", {540, 62 + kCaptionBaselineDrop, 70, 20}, caption),
      AddShape(DetailBand1, "CustomerFrame", report::qrsRectangle, {0, 126, 768, 58}),
      AddLabel(DetailBand1, "CustomerNameCaption", "Customer ", {5, 128 + kCaptionBaselineDrop, 75, 19}, caption),
      AddLabel(DetailBand1, "CustomerCodeCaption", "Customer ID.", {540, 128 + kCaptionBaselineDrop, 80, 19}, caption),
      AddShape(DetailBand1, "HeadingFrame", report::qrsRectangle, {0, 188, 768, 28}),
      AddLabel(DetailBand1, "NameHeading", "Product", {80, 192, 250, 20}, heading),
      AddLabel(DetailBand1, "QtyHeading", "QTY", {330, 192, 60, 20}, heading, vcl::taRightJustify),
      AddLabel(DetailBand1, "DueDateHeading", "Due date", {390, 192, 100, 20}, heading, vcl::taCenter),
      AddLabel(DetailBand1, "AmountHeading", "Rent Amount", {490, 192, 140, 20}, heading, vcl::taRightJustify),
      AddLabel(DetailBand1, "DepositHeading", "Deposit", {630, 192, 134, 20}, heading, vcl::taRightJustify),
  };
  AddField(DetailBand1, "BillNo", Query1, "V_BILL", {610, 40, 158, 20}, DataFont(14, true));
  AddField(DetailBand1, "RentDate", Query1, "D_BORROW", {610, 62, 158, 20}, DataFont(14));
  AddField(DetailBand1, "CustomerName", Query1, "M_NAME", {80, 128, 455, 19}, DataFont(14));
  AddField(DetailBand1, "CustomerCode", Query1, "M_CODE", {620, 128, 144, 19}, DataFont(14));
  // This caption and the Address one are left out of blankPaperOnly_, unlike the other customer
  // captions.
  AddLabel(DetailBand1, "TaxIdCaption", "Tax Id./Passport", {5, 147 + kCaptionBaselineDrop, 102, 19}, caption);
  AddField(DetailBand1, "CustomerTaxId", Query2, "CUST_CARD", {107, 147, 300, 19}, DataFont(14));
  // No kCaptionBaselineDrop here: caption and address share one font, so equal tops already line
  // up. The drop is for captions standing beside the larger data font.
  AddLabel(DetailBand1, "AddressCaption", "Address", {5, 166, 75, 18}, caption);
  CustomerAddress = AddLabel(DetailBand1, "CustomerAddress", "", {80, 166, 684, 18}, caption);

  AddField(QRBand2, "LineName", Query1, "V_NAME", {80, 2, 250, 19}, DataFont(12));
  AddField(QRBand2, "LineQty", Query1, "QTY", {330, 2, 60, 19}, DataFont(12), {}, vcl::taRightJustify);
  AddField(QRBand2, "LineDueDate", Query1, "D_LIMIT", {390, 2, 100, 19}, DataFont(12), {}, vcl::taCenter);
  AddField(QRBand2, "LineAmount", Query1, "TOTAL", {490, 2, 140, 19}, DataFont(12), kLineMask,
           vcl::taRightJustify);
  AddField(QRBand2, "LineDeposit", Query1, "EARN", {630, 2, 134, 19}, DataFont(12), {}, vcl::taRightJustify);

  AddFooter("Total Deposit", "Customer", "Staff");
}

// Language "0" gives the Thai heading and "1" the English one, each by mode; any other value gives
// "No." in both modes.
std::string TPrnEarn4s::FirstColumnCaption() const {
  const bool byCode = ColumnMode() == SlipColumn::ProductCode;
  if (Language == "0") return byCode ? "รหัส" : "ลำดับ";
  if (Language == "1") return byCode ? "Code" : "No.";
  return "No.";
}

void TPrnEarn4s::Fill() {
  FillReceipt({"  ", "Tel. ", " Fax. ", "Tax ID. "});
  std::string address;
  // Without a customer the address stays empty, and the caption is still set below, so no earlier
  // text remains.
  if (HasCustomer()) {
    address = Customer("CUST_ADD1");
    const std::pair<const char*, const char*> parts[] = {
        {"  ", "CUST_ADD2"}, {"  ", "CUST_ADD4"}, {"  ", "CUST_ZIP"}, {" Tel. ", "CUST_TEL"}, {" Fax. ", "CUST_FAX"}};
    // An empty part is dropped together with its separator. With CUST_ADD1 "A", CUST_ADD2 empty,
    // CUST_ADD4 "B", no zip and CUST_TEL "123", the result is "A  B Tel. 123".
    for (const auto& [separator, column] : parts) {
      const std::string part = Customer(column);
      if (!part.empty()) address += separator + part;
    }
  }
  CustomerAddress->SetCaption(address);
  // Applied after FillReceipt, so this row has the last word on whether the deposit total's
  // caption shows.
  ApplyVisibility({{"YYY-", {DepositTotalCaption}}}, Office("HAVE_VAT"));
}

}  // namespace rental_print
