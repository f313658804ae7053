// The totals row of the rental windows over lines stored before amounts were
// taken to the satang: each line counts as the grid and the vouchers print
// it, so the window shows what the voucher prints (see the voucher totals
// test over the same lines).

#include <gtest/gtest.h>

#include "rental/line_totals.h"

namespace rental_units_test {
namespace {

TEST(LineTotalsTest, OldLinesAddUpAsTheyPrint) {
  struct Case {
    const char* what;
    double total, tax, grandTotal, earn;
    double rent, vat, deposits, windowGrand;
  };
  const Case cases[] = {
      // Six lines of 90.045 rent printed 90.05: 540.27 / 37.82 / 578.09 raw.
      {"90.045 less nothing", 90.045, 6.30315, 96.34815, 0, 540.30, 37.80, 0, 578.10},
      // Six lines of 90.044 whose stored wholes print 96.35.
      {"a whole that rounds apart", 90.044, 6.30308, 96.34708, 100.005, 540.24, 37.80, 600.06, 1178.10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    rental::LineTotals totals;
    rental::RentalLine line;
    line.TOTAL = c.total;
    line.PRICE = c.total;
    line.TAX = c.tax;
    line.GRAND_TOTAL = c.grandTotal;
    line.EARN = c.earn;
    line.QTY = 1;
    for (int i = 0; i < 6; ++i) totals.Add(line);
    EXPECT_NEAR(totals.rent, c.rent, 1e-9);
    EXPECT_NEAR(totals.amounts, c.rent, 1e-9);
    EXPECT_NEAR(totals.vat, c.vat, 1e-9);
    EXPECT_NEAR(totals.deposits, c.deposits, 1e-9);
    // What the windows show as the grand total: rent, VAT and deposits.
    EXPECT_NEAR(totals.rent + totals.vat + totals.deposits, c.windowGrand, 1e-9);
    EXPECT_EQ(totals.units, 6);
  }
}

}  // namespace
}  // namespace rental_units_test
