/*
 * Lays out the return voucher and fills in its texts: the returned lines, the deposits, the fines
 * and the net amount due to either side. The constructor places the fixed elements, and AddColumn
 * then adds the line columns and notes which headings belong to blank paper. Once Query1 is open
 * on the voucher's lines, FillByVatType sums them, sets the title and visibility and writes the
 * totals. The visibility lists are shared state: the constructor and AddColumn fill them and
 * ApplyReturnVisibility reads them, so columns must be added before filling.
 */
#include "rental_print/return_voucher_layout.h"

#include "common/globals.h"
#include "common/money.h"
#include "rental_print/voucher_masks.h"

namespace rental_print {

namespace {

// A left-aligned column's text stops this many design pixels short of the
// next column, so that a long name never runs into the column beside it.
constexpr double kReturnColumnSpace = 4;

}  // namespace

TReturnCaptions ThaiReturnCaptions() {
  TReturnCaptions captions;
  captions.number = "เลขที่";
  captions.date = "วันที่";
  captions.customerName = "ชื่อลูกค้า";
  captions.customerCode = "รหัสลูกค้า";
  captions.address = "ที่อยู่";
  captions.deposit = "คืนประกัน";
  captions.fine = "ค่าปรับ";
  captions.tax = "ภาษี";
  captions.baht = "บาท";
  captions.leftSignature = "ผู้คืน";
  captions.rightSignature = "เจ้าหน้าที่";
  return captions;
}

// ToSatang is applied to the finished tax and not to the rate. With a rate of 7, fines of 150 give
// 10.50.
double TaxOnFines(double fines) { return ToSatang(fines * kVatPercent / 100); }

// Counts from the customer's side: fines raise what is due and deposits lower it. Deposits of 500
// against fines of 100 give -400, returned as a Refund of 400; deposits of 300 against fines of
// 500 give a Payment of 200. The amount is never negative, because the side carries the direction.
TReturnNet NetOfReturn(double deposits, double fines, bool taxOnFines) {
  if (deposits == fines) return {TReturnNet::NothingDue, 0};
  const double due = ToSatang(fines + (taxOnFines ? TaxOnFines(fines) : 0) - deposits);
  if (due > 0) return {TReturnNet::Payment, due};
  if (due < 0) return {TReturnNet::Refund, -due};
  // Reached when the two sums differ but ToSatang leaves nothing of the difference.
  return {TReturnNet::NothingDue, 0};
}

TReturnVoucherLayout::TReturnVoucherLayout(vcl::TComponent* owner, const TReturnCaptions& captions)
    : TRentalLayout(owner), english_(captions.english) {
  SetOfficePlacement({100, 31, 31, 31});
  AddCommonElements({0, 0, 60, 60}, 32, 456, CaptionFont(18, true), {4, 204, 60, 20}, {4, 2, 60, 19});
  FirstColumnHeading->SetFont(CaptionFont(12, true));

  // Left empty here, because FillTitle chooses the text from the slip kind and the VAT switch.
  Title = AddLabel(DetailBand1, "Title", "", {160, 0, 400, 30}, CaptionFont(18, true), vcl::taCenter);
  const vcl::TFont caption = CaptionFont(12);
  // The 12-point caption is lowered by kCaptionBaselineDrop to line up with the 14-point number
  // beside it.
  auto* numberCaption =
      AddLabel(DetailBand1, "NumberCaption", captions.number, {560, 4 + kCaptionBaselineDrop, 70, 20}, caption);
  AddField(DetailBand1, "ReturnNo", Query1, "R_BILL", {630, 4, 138, 20}, DataFont(14, true));
  auto* dateCaption = AddLabel(DetailBand1, "DateCaption", captions.date, {560, 26, 70, 20}, caption);
  AddField(DetailBand1, "ReturnDate", Query1, "D_RETURN", {630, 26, 138, 20}, DataFont(14));

  auto* customerFrame = AddShape(DetailBand1, "CustomerFrame", report::qrsRectangle, {0, 126, 768, 72});
  auto* nameCaption = AddLabel(DetailBand1, "CustomerNameCaption", captions.customerName,
                               {4, 130 + kCaptionBaselineDrop, 90, 20}, caption);
  AddField(DetailBand1, "CustomerName", Query1, "M_NAME", {94, 130, 300, 20}, DataFont(14));
  auto* codeCaption = AddLabel(DetailBand1, "CustomerCodeCaption", captions.customerCode,
                               {400, 130 + kCaptionBaselineDrop, 80, 20}, caption);
  AddField(DetailBand1, "CustomerCode", Query1, "M_CODE", {480, 130, 150, 20}, DataFont(14));
  auto* addressCaption = AddLabel(DetailBand1, "AddressCaption", captions.address, {4, 174, 90, 20}, caption);
  CustomerAddress = Create<report::TQRMemo>(DetailBand1, "CustomerAddress");
  CustomerAddress->SetBounds(94, 174, 670, 20);
  CustomerAddress->SetFont(caption);
  AddShape(DetailBand1, "HeadingRule", report::qrsHorLine, {0, 224, 768, 4});

  // The totals share one row, each as caption, right-aligned amount and unit. The deposit caption
  // runs from 4 to 64 and its amount from 64 to 141, with the unit at 146; widening one part means
  // moving everything to its right.
  auto* totalsFrame = AddShape(QRBand1, "TotalsFrame", report::qrsRectangle, {0, 2, 768, 26});
  DepositCaption = AddLabel(QRBand1, "DepositCaption", captions.deposit, {4, 6, 60, 20}, caption);
  DepositTotal = AddLabel(QRBand1, "DepositTotal", "", {64, 6, 77, 20}, DataFont(12), vcl::taRightJustify);
  DepositBaht = AddLabel(QRBand1, "DepositBaht", captions.baht, {146, 6, 28, 20}, caption);
  auto* fineCaption = AddLabel(QRBand1, "FineCaption", captions.fine, {176, 6, 50, 20}, caption);
  FineTotal = AddLabel(QRBand1, "FineTotal", "", {226, 6, 77, 20}, DataFont(12), vcl::taRightJustify);
  FineBaht = AddLabel(QRBand1, "FineBaht", captions.baht, {308, 6, 28, 20}, caption);
  TaxCaption = AddLabel(QRBand1, "TaxCaption", captions.tax, {338, 6, 35, 20}, caption);
  TaxAmount = AddLabel(QRBand1, "TaxAmount", "0.00", {373, 6, 77, 20}, DataFont(12), vcl::taRightJustify);
  TaxBaht = AddLabel(QRBand1, "TaxBaht", captions.baht, {455, 6, 28, 20}, caption);
  // TReturnNet's side values index this list, so its order must stay that of the enumeration:
  // refund, nothing due, payment.
  netCaptions_ = english_ ? std::vector<std::string>{"Refund", "No Pay", "Pay"}
                          : std::vector<std::string>{"รับเงินคืน", "ไม่มียอดชำระ", "ต้องจ่ายเพิ่ม"};
  NetCaption = AddLabel(QRBand1, "NetCaption", netCaptions_[TReturnNet::Payment], {486, 6, 90, 20},
                        CaptionFont(12, true));
  NetAmount = AddLabel(QRBand1, "NetAmount", "0.00", {576, 6, 153, 20}, DataFont(14, true), vcl::taRightJustify);
  AddLabel(QRBand1, "NetBaht", captions.baht, {734, 6 + kCaptionBaselineDrop, 30, 20}, caption);
  FooterText = AddLabel(QRBand1, "FooterText", "หมายเหตุคืน", {4, 32, 380, 20}, caption);
  const auto left = AddSignature(QRBand1, "LeftSignature", captions.leftSignature, {100, 70, 180, 4});
  const auto right = AddSignature(QRBand1, "RightSignature", captions.rightSignature, {480, 70, 180, 4});
  // The cast is unchecked: the second element that AddSignature returns must be the signature's
  // label.
  LeftSignature = static_cast<report::TQRLabel*>(left[1]);
  RightSignature = static_cast<report::TQRLabel*>(right[1]);

  // Gathers what is hidden or shown together as the parts of a blank sheet. AddColumn appends its
  // headings later, and ApplyReturnVisibility applies one pattern to the whole list.
  blankPaperOnly_ = {Title, numberCaption, dateCaption, nameCaption, codeCaption, addressCaption,
                     customerFrame, totalsFrame, fineCaption, FineBaht, NetCaption, FooterText,
                     FirstColumnHeading};
  blankPaperOnly_.insert(blankPaperOnly_.end(), left.begin(), left.end());
  blankPaperOnly_.insert(blankPaperOnly_.end(), right.begin(), right.end());
  // Each row pairs a pattern for ApplyVisibility with its elements. Captions and amounts sit in
  // separate rows because their patterns differ.
  visibility_ = {
      {"-Y--", {DepositCaption, DepositBaht}},
      {"-Y-Y", {DepositTotal}},
      {"Y---", {TaxCaption, TaxBaht}},
      {"Y-Y-", {TaxAmount}},
  };
}

// The :r_bill parameter has to be bound before the query is opened.
std::string TReturnVoucherLayout::LinesStatement() const {
  return "select * from v_rent where r_bill =:r_bill ";
}

std::string TReturnVoucherLayout::DocumentNumber() const { return PrintReturnNo; }

SlipColumn TReturnVoucherLayout::ColumnMode() const { return RentSlipColumnMode; }

// Adds a heading to the detail band and a bound text to the line band at the same left edge, and
// returns the text so that the caller can adjust it further.
report::TQRDBText* TReturnVoucherLayout::AddColumn(std::string_view name, std::string heading,
                                                   std::string field, double left, double width,
                                                   std::string mask, vcl::TAlignment alignment,
                                                   bool headingAlways) {
  auto* label = AddLabel(DetailBand1, std::string(name) + "Heading", std::move(heading), {left, 204, width, 20},
                         CaptionFont(12, true), alignment);
  // Only left-aligned text is shortened: a width of 200 leaves 196. Other columns keep the full
  // width, so a right-aligned number ends where its heading ends.
  const double textWidth = alignment == vcl::taLeftJustify ? width - kReturnColumnSpace : width;
  auto* text = AddField(QRBand2, "Line" + std::string(name), Query1, std::move(field), {left, 2, textWidth, 19},
                        DataFont(12), std::move(mask), alignment);
  // The deposit column is remembered by its field name, compared exactly, because its heading and
  // its values are switched together. Its heading therefore stays out of the blank-paper list,
  // whatever headingAlways says.
  if (text->DataField() == "EARN") {
    DepositHeading = label;
    DepositColumn = text;
  } else if (!headingAlways) {
    blankPaperOnly_.push_back(label);
  }
  return text;
}

// Works on a copy of visibility_, so repeated calls do not pile up rows. The deposit row is added
// only if a column for EARN exists.
void TReturnVoucherLayout::ApplyReturnVisibility(const std::string& vatSwitch) {
  std::vector<TVisibilityRow> rows = visibility_;
  rows.push_back({"YY--", blankPaperOnly_});
  if (DepositHeading != nullptr) rows.push_back({"-Y-Y", {DepositHeading, DepositColumn}});
  ApplyVisibility(rows, vatSwitch);
}

// Starts from zero, so a second call does not double the sums. Each line goes through ToSatang
// before it is added, so the totals match lines treated the same way. The walk moves Query1's
// cursor, which is put back on the first line at the end.
void TReturnVoucherLayout::SumDepositsAndFines() {
  deposits_ = 0;
  fines_ = 0;
  for (Query1->First(); !Query1->Eof(); Query1->Next()) {
    deposits_ += ToSatang(LineNumberValue("EARN"));
    fines_ += ToSatang(LineNumberValue("FINE_BATH"));
  }
  Query1->First();
}

// Joins the address into one line and skips empty parts together with their separators. With "A",
// "B", an empty CUST_ADD4 and zip "Z" the result is "A B  Z", with two spaces before the zip.
void TReturnVoucherLayout::FillCustomerAddress(const TOfficeBlockStyle& style) {
  std::string address = Customer("CUST_ADD1");
  for (const char* column : {"CUST_ADD2", "CUST_ADD4"}) {
    const std::string part = Customer(column);
    if (!part.empty()) address += " " + part;
  }
  const std::string zip = Customer("CUST_ZIP");
  if (!zip.empty()) address += "  " + zip;
  const std::string tel = Customer("CUST_TEL");
  if (!tel.empty()) address += style.telPrefix + tel;
  const std::string fax = Customer("CUST_FAX");
  if (!fax.empty()) address += style.faxPrefix + fax;
  CustomerAddress->SetLines({address});
}

void TReturnVoucherLayout::FillTitle(const std::string& vatSwitch, bool followsSlipKind,
                                     const std::string& titleWithVat, const std::string& titleWithoutVat) {
  // A return voucher that follows the slip kind takes its title from the settings, ahead of any
  // VAT title.
  if (followsSlipKind && ReturnSlipKind == ReturnSlip::ReturnVoucher) {
    Title->SetCaption(Setting("head2"));
  } else if (vatSwitch == "1") {
    Title->SetCaption(titleWithVat);
  } else if (vatSwitch == "0") {
    Title->SetCaption(titleWithoutVat);
  } else {
    Title->SetCaption("");
  }
  // Tested apart from the title, so the right signature caption is also cleared when the title
  // came from the settings.
  if (vatSwitch != "0" && vatSwitch != "1") RightSignature->SetCaption("");
  if (followsSlipKind) FooterText->SetCaption(Setting("foot2"));
}

// The sums come first, because the totals and the net below read them through Deposits() and
// Fines(). The net is printed and also returned, so the caller need not work it out again.
TReturnNet TReturnVoucherLayout::FillByVatType(bool followsSlipKind, const std::string& title) {
  SumDepositsAndFines();
  SetMarginsFromSettings();
  const std::string typeVat = Office("TYPE_VAT");
  // The same title is passed for both VAT cases, so here the switch only decides whether it
  // appears.
  FillTitle(typeVat, followsSlipKind, title, title);
  ApplyReturnVisibility(typeVat);

  const TOfficeBlockStyle style{"  ", " Tel. ", " Fax. ", "เลขประจำตัวผู้เสียภาษี "};
  FillOfficeBlock(style);
  FillCustomerAddress(style);

  DepositTotal->SetCaption(AmountText(kTotalsMask, Deposits()));
  FineTotal->SetCaption(AmountText(kTotalsMask, Fines()));
  // TYPE_VAT "1" writes the tax and "0" blanks it; with another value the caption stays as it was.
  if (typeVat == "1") TaxAmount->SetCaption(AmountText("###,##0.00", TaxOnFines(Fines())));
  if (typeVat == "0") TaxAmount->SetCaption("");
  const TReturnNet net = NetOfReturn(Deposits(), Fines(), false);
  FillNet(net, kTotalsMask);
  return net;
}

// The caption says who pays, so the amount is printed without a sign.
void TReturnVoucherLayout::FillNet(const TReturnNet& net, const std::string& mask) {
  NetCaption->SetCaption(netCaptions_[net.side]);
  NetAmount->SetCaption(AmountText(mask, net.amount));
}

}  // namespace rental_print
