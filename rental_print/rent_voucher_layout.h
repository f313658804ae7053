#pragma once
// TRentVoucherLayout: what the four rent voucher layouts share. They print
// the lines of the rent voucher PrintRentNo, first column by
// RentSlipColumnMode, and add up EARN, TOTAL, TAX and GRAND_TOTAL of
// all its lines for the footer.

#include <string>

#include "rental_print/rental_layout.h"

namespace rental_print {

class TRentVoucherLayout : public TRentalLayout {
 public:
  using TRentalLayout::TRentalLayout;

 protected:
  std::string LinesStatement() const override;
  std::string DocumentNumber() const override;
  SlipColumn ColumnMode() const override;
  TVoucherSums SumVoucherLines();
};

}  // namespace rental_print
