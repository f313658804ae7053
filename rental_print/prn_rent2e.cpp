/*
 * Prints an English return voucher on top of the shared return layout. EnglishCaptions supplies
 * the fixed wording to the base constructor, and this constructor adds the return time, the tax id
 * and the columns. Fill sums deposits and fines first, because the amounts, the tax and the net
 * all read those sums. Only HAVE_VAT steers the tax here; TYPE_VAT is not consulted.
 */
#include "rental_print/prn_rent2e.h"

#include "rental_print/voucher_masks.h"

namespace rental_print {

namespace {

// The zeros in the mask force digits: 0 prints as 0.00 and 1234.5 as 1,234.50.
constexpr char kRent2eAmountMask[] = "###,##0.00";

TReturnCaptions EnglishCaptions() {
  TReturnCaptions captions;
  captions.english = true;
  captions.number = "Bill NO.";
  captions.date = "Date";
  captions.customerName = "Customer Name";
  captions.customerCode = "Customer ID.";
  captions.address = "Address";
  captions.deposit = "Deposit";
  captions.fine = "Fine";
  captions.tax = "VAT";
  captions.baht = "Baht";
  captions.leftSignature = "Customer";
  captions.rightSignature = "Staff";
  return captions;
}

}  // namespace

// The captions are complete before the base constructor runs, since they are passed to it by value
// of the call.
TPrnRent2e::TPrnRent2e(vcl::TComponent* owner) : TReturnVoucherLayout(owner, EnglishCaptions()) {
  SetPaper(report::Custom, 139.7, 5.08);
  SetBandHeights(65.6, 6.3, 27.3);

  AddLabel(DetailBand1, "TimeCaption", "Time", {560, 48, 70, 20}, CaptionFont(12));
  AddField(DetailBand1, "ReturnTime", Query1, "T_RETURN", {630, 48, 138, 20}, DataFont(14));
  AddLabel(DetailBand1, "TaxIdCaption", "Tax Id./Passport", {400, 152 + kCaptionBaselineDrop, 102, 20},
           CaptionFont(12));
  AddField(DetailBand1, "CustomerTaxId", Query2, "CUST_CARD", {502, 152, 262, 20}, DataFont(14));

  // The two numbers are left edge and width. The fine column ends at 764, so there is hardly room
  // to widen one without narrowing another.
  AddColumn("Name", "Product", "V_NAME", 64, 230);
  AddColumn("Serial", "S/N", "ATTRIB", 294, 100, {}, vcl::taLeftJustify, true);
  AddColumn("Qty", "QTY", "QTY", 394, 60, {}, vcl::taCenter);
  AddColumn("DueDate", "Due Date", "D_LIMIT", 459, 88, {}, vcl::taCenter);
  AddColumn("ReturnDate", "Return Date", "D_RETURN", 553, 86, {}, vcl::taCenter);
  AddColumn("Deposit", "Deposit", "EARN", 640, 58, kLineMask, vcl::taRightJustify);
  AddColumn("Fine", "Fine", "FINE_BATH", 702, 62, kLineMask, vcl::taRightJustify);

  // The deposit caption and total always print; the Baht after the deposit
  // and the fine on blank paper only.
  visibility_ = {
      {"YY--", {DepositBaht, FineBaht}},
      {"Y---", {TaxCaption, TaxBaht}},
      {"Y-Y-", {TaxAmount}},
  };
}

void TPrnRent2e::Fill() {
  SumDepositsAndFines();
  SetMarginsFromSettings();
  const std::string haveVat = Office("HAVE_VAT");
  FillTitle(haveVat, true, "ใบคืนเงินประกัน (Deposit Refund)", "ใบคืนเงินประกับ (Deposit Refund)");
  ApplyReturnVisibility(haveVat);

  const TOfficeBlockStyle style{"  ", "Tel. ", "  Fax. ", "Tax ID. "};
  FillOfficeBlock(style);
  FillCustomerAddress(style);

  DepositTotal->SetCaption(AmountText(kRent2eAmountMask, Deposits()));
  FineTotal->SetCaption(AmountText(kTotalsMask, Fines()));
  // Only "1" taxes the fines. The same flag goes into NetOfReturn, so the printed tax and the net
  // agree: fines of 200.00 carry 14.00 tax and count as 214.00.
  const bool taxOnFines = haveVat == "1";
  if (taxOnFines) TaxAmount->SetCaption(AmountText(kRent2eAmountMask, TaxOnFines(Fines())));
  if (haveVat == "0") TaxAmount->SetCaption("");
  const TReturnNet net = NetOfReturn(Deposits(), Fines(), taxOnFines);
  // The mask depends on the outcome: a settled voucher with nothing due takes the shared totals
  // mask, a payment either way the local one.
  FillNet(net, net.side == TReturnNet::NothingDue ? kTotalsMask : kRent2eAmountMask);
}

}  // namespace rental_print
