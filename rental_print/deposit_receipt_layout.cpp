/*
 * Supplies what deposit receipts have in common: the query for their lines and a footer giving the
 * total deposit in figures and in Thai words. A derived layout calls AddFooter while building its
 * page, and FillReceipt then writes into the labels made there, whose pointers are null until that
 * call. The listing and the sum both keep lines with earn of zero or more, so the total agrees
 * with the lines printed.
 */
#include "rental_print/deposit_receipt_layout.h"

#include "common/globals.h"

namespace rental_print {

std::string TDepositReceiptLayout::LinesStatement() const {
  return " select * from v_rent where v_bill =:r_bill and earn >= 0 ";
}

std::string TDepositReceiptLayout::DocumentNumber() const { return RentNo; }

SlipColumn TDepositReceiptLayout::ColumnMode() const { return DepositSlipColumnMode; }

void TDepositReceiptLayout::AddFooter(const std::string& totalCaption, const std::string& renterCaption,
                                      const std::string& staffCaption) {
  blankPaperOnly_.push_back(AddShape(QRBand1, "TotalsFrame", report::qrsRectangle, {0, 2, 768, 26}));
  AmountInWords = AddAmountInWords(QRBand1, {4, 6, 440, 20});
  DepositTotalCaption = AddLabel(QRBand1, "DepositTotalCaption", totalCaption, {480, 6, 100, 20}, CaptionFont(12, true));
  DepositTotal = AddLabel(QRBand1, "DepositTotal", "", {580, 6, 184, 20}, DataFont(14, true), vcl::taRightJustify);
  AddSignature(QRBand1, "RenterSignature", renterCaption, {100, 60, 180, 4});
  const auto staff = AddSignature(QRBand1, "StaffSignature", staffCaption, {480, 60, 180, 4});
  // The staff signature joins the blank-paper list, while the renter's signature stays out of it.
  blankPaperOnly_.insert(blankPaperOnly_.end(), staff.begin(), staff.end());
}

void TDepositReceiptLayout::FillReceipt(const TOfficeBlockStyle& style) {
  const double deposits =
      SumTotals({" select * from v_rent where earn >= 0 ", " and v_bill=:r_bill "}).earn;
  SetMarginsFromSettings();
  FillOfficeBlock(style);
  DepositTotal->SetCaption(AmountText("###,##0.00;;", deposits));
  AmountInWords->SetCaption(ThaiWordsText(deposits));
  ApplyVisibility({{"YY--", blankPaperOnly_}}, "1");
}

}  // namespace rental_print
