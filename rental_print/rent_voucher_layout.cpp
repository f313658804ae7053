/*
 * Ties the shared layout to one rent voucher: the printed lines and the sums both read v_rent
 * under PrintRentNo, so they cover the same records.
 */
#include "rental_print/rent_voucher_layout.h"

#include "common/globals.h"

namespace rental_print {

std::string TRentVoucherLayout::LinesStatement() const {
  return " select * from v_rent where v_bill =:r_bill ";
}

std::string TRentVoucherLayout::DocumentNumber() const { return PrintRentNo; }

SlipColumn TRentVoucherLayout::ColumnMode() const { return RentSlipColumnMode; }

TVoucherSums TRentVoucherLayout::SumVoucherLines() {
  return SumTotals({" select * from v_rent ", " Where v_bill=:r_bill "});
}

}  // namespace rental_print
