#pragma once
// TLongRentVoucher: the long-paper rent voucher design that TPrnRent3 and
// TPrnRentUln share: the page header (title, number and date at the top
// right, the logo with the office name beside it and the office lines across
// the width, a rule, the customer's name, code and address, the headings
// between two rules), the line columns and the framed totals row of the
// footer; each layout adds its own item column. Visibility follows the
// print style and HAVE_VAT.

#include <string>
#include <vector>

#include "rental_print/rent_voucher_layout.h"

namespace rental_print {

class TLongRentVoucher : public TRentVoucherLayout {
 public:
  report::TQRLabel* Title;
  report::TQRLabel* CustomerAddress;
  report::TQRLabel* DueDateHeading;
  report::TQRLabel* DepositTotal;
  report::TQRLabel* RentTotal;
  report::TQRLabel* TaxTotal;
  report::TQRLabel* GrandTotal;
  report::TQRLabel* AmountInWords;

 protected:
  explicit TLongRentVoucher(vcl::TComponent* owner);

  // Fills the shared parts from the sums: office, customer, totals, title,
  // visibility.
  void FillVoucher(const TVoucherSums& sums);
  // Where each layout puts its item column on the detail band.
  static constexpr TBox kItemBox{64, 1, 250, 19};

  // Elements shown by print style and VAT, extended by each layout.
  std::vector<TVisibilityRow> visibility_;
  // Elements on blank paper only; the layouts add theirs before Fill runs.
  std::vector<report::TQRPrintable*> blankPaperOnly_;
};

}  // namespace rental_print
