#pragma once
// TDepositReceiptLayout: what the three deposit receipts share. They list
// the lines of the rent voucher RentNo whose deposit is zero or more, first
// column by DepositSlipColumnMode, and state the total deposit in figures and
// in Thai words. Each builds its own page; the footer's total, words and
// signatures are common.

#include <string>
#include <vector>

#include "rental_print/rental_layout.h"

namespace rental_print {

class TDepositReceiptLayout : public TRentalLayout {
 public:
  report::TQRLabel* Title = nullptr;
  report::TQRLabel* DepositTotalCaption = nullptr;
  report::TQRLabel* DepositTotal = nullptr;
  report::TQRLabel* AmountInWords = nullptr;

 protected:
  using TRentalLayout::TRentalLayout;

  std::string LinesStatement() const override;
  std::string DocumentNumber() const override;
  SlipColumn ColumnMode() const override;

  // The footer: a frame round the total line, the words at the left, the
  // total deposit at the right, the renter's and the staff's signatures.
  void AddFooter(const std::string& totalCaption, const std::string& renterCaption,
                 const std::string& staffCaption);
  // Margins, office block, totals and visibility: what every receipt does.
  void FillReceipt(const TOfficeBlockStyle& style);

  std::vector<report::TQRPrintable*> blankPaperOnly_;
};

}  // namespace rental_print
