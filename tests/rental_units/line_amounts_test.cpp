// The amounts of a rental line: PRICE as added or as edited, TOTAL after the
// discount percent and the baht discount, the VAT of a registered office and
// the grand total, over the cases the rental windows meet.

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "rental/rental_line.h"

namespace rental_units_test {
namespace {

using rental::StoredPrice;
using rental::VatRegime;

struct AmountsCase {
  std::string name;
  double rent;
  double discountPercent;
  double discountBaht;
  StoredPrice stored;
  VatRegime vat;
  double price;
  double total;
  double tax;
  double grandTotal;

  friend void PrintTo(const AmountsCase& c, std::ostream* os) { *os << c.name; }
};

class LineAmountsTest : public testing::TestWithParam<AmountsCase> {};

TEST_P(LineAmountsTest, PriceTotalVatAndGrandTotal) {
  const AmountsCase& c = GetParam();
  rental::RentalLine line;
  line.M_DISPER = c.discountPercent;
  line.M_DISBATH = c.discountBaht;
  rental::SetLineAmounts(line, c.rent, c.stored, c.vat);
  EXPECT_DOUBLE_EQ(line.PRICE, c.price);
  EXPECT_DOUBLE_EQ(line.TOTAL, c.total);
  EXPECT_DOUBLE_EQ(line.TAX, c.tax);
  EXPECT_DOUBLE_EQ(line.GRAND_TOTAL, c.grandTotal);
  // The discounts are the line's own: the amounts leave them as they were.
  EXPECT_EQ(line.M_DISPER, c.discountPercent);
  EXPECT_EQ(line.M_DISBATH, c.discountBaht);
}

constexpr StoredPrice kAdded = StoredPrice::BeforeDiscount;
constexpr StoredPrice kEdited = StoredPrice::AfterDiscount;
constexpr VatRegime kVat = VatRegime::Registered;
constexpr VatRegime kNoVat = VatRegime::LumpSum;

INSTANTIATE_TEST_SUITE_P(
    Cases, LineAmountsTest,
    testing::Values(
        AmountsCase{"VatOnTop", 300, 0, 0, kAdded, kVat, 300, 300, 21, 321},
        AmountsCase{"LumpSumOfficeChargesNoVat", 300, 0, 0, kAdded, kNoVat, 300, 300, 0, 300},
        AmountsCase{"AddedPriceBeforePercent", 400, 10, 0, kAdded, kVat, 400, 360, 25.2, 385.2},
        AmountsCase{"EditedPriceAfterPercent", 400, 10, 0, kEdited, kVat, 360, 360, 25.2, 385.2},
        // The percent comes off first, the baht after it.
        AmountsCase{"PercentThenBaht", 400, 10, 5, kAdded, kVat, 400, 355, 24.85, 379.85},
        AmountsCase{"EditedKeepsTheBahtDiscount", 400, 10, 5, kEdited, kNoVat, 360, 355, 0, 355},
        AmountsCase{"DiscountsOfZeroOrBelowTakeNothing", 250, -5, -3, kAdded, kVat, 250, 250, 17.5, 267.5},
        AmountsCase{"WholeRentOff", 80, 100, 0, kEdited, kVat, 0, 0, 0, 0},
        // A baht discount larger than the rent is not capped.
        AmountsCase{"BahtBeyondTheRent", 10, 0, 15, kAdded, kVat, 10, -5, -0.35, -5.35},
        AmountsCase{"NoUnitsNoAmounts", 0, 10, 0, kAdded, kVat, 0, 0, 0, 0},
        // Every amount is charged to the satang, a half away from zero, and
        // the VAT is that of the total so charged.
        AmountsCase{"VatOfOneSatangIsNone", 0.01, 0, 0, kAdded, kVat, 0.01, 0.01, 0, 0.01},
        AmountsCase{"FractionalPercent", 123.45, 2.5, 0, kEdited, kVat, 120.36, 120.36, 8.43, 128.79},
        AmountsCase{"HalfASatangGoesUp", 100.05, 10, 0, kAdded, kVat, 100.05, 90.05, 6.3, 96.35},
        AmountsCase{"EditedPriceToTheSatang", 100.05, 10, 0, kEdited, kNoVat, 90.05, 90.05, 0, 90.05},
        // Each figure is taken from the one stored before it: the discount
        // comes off the PRICE stored, not off the rent before it was charged.
        AmountsCase{"TotalFromTheStoredPrice", 1.005, 50, 0, kAdded, kVat, 1.01, 0.51, 0.04, 0.55},
        AmountsCase{"BahtFromTheStoredPrice", 2.345, 0, 1.0049, kEdited, kNoVat, 2.35, 1.35, 0, 1.35}),
    [](const testing::TestParamInfo<AmountsCase>& info) { return info.param.name; });

TEST(LineAmountsVatTest, TheRateIsTheWindowsNotTheLinesStoredOne) {
  rental::RentalLine line;
  line.TAX_RATE = 0;  // a line read back for an edit may carry no rate
  rental::SetLineAmounts(line, 100, kEdited, kVat);
  EXPECT_DOUBLE_EQ(line.TAX, 100 * kVatPercent / 100);
}

TEST(LineAmountsVatTest, OnlyHaveVatOneIsRegistered) {
  EXPECT_EQ(rental::VatRegimeOf("1"), kVat);
  for (const char* other : {"0", "", "2", " 1"}) EXPECT_EQ(rental::VatRegimeOf(other), kNoVat) << other;
}

TEST(LineAmountsCurrencyTest, FourDecimalsHalvesAwayFromZero) {
  struct Case {
    double amount;
    double currency;
  };
  for (const Case& c : {Case{90, 90}, Case{1500.00004, 1500}, Case{1500.00006, 1500.0001},
                        // A half that is exact in binary goes up, not to the even neighbour.
                        Case{0.03125, 0.0313}, Case{-0.03125, -0.0313}, Case{0, 0}}) {
    EXPECT_DOUBLE_EQ(rental::ToCurrency(c.amount), c.currency) << c.amount;
  }
}

TEST(LineAmountsRentTest, UnitPriceTimesUnitsTimesPeriods) {
  rental::RentalLine line;
  line.P_PER_U = 90;
  line.QTY = 3;
  line.RENT_D = 2;
  EXPECT_DOUBLE_EQ(rental::UndiscountedRent(line), 540);
  line.QTY = 0;
  EXPECT_DOUBLE_EQ(rental::UndiscountedRent(line), 0);
}

}  // namespace
}  // namespace rental_units_test
