// A line a rental window adds, built from the product row it was chosen from:
// the product's fine rate and deposit of the price basis, the terms, and what
// every new line starts with.

#include "rental/new_rental_line.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "platform/ado/ado_query.h"
#include "tests/support/business_tables_test.h"

namespace rental_units_test {
namespace {

using rental::PriceBasis;
using rental::VatRegime;

// Holds an open query on a single product row, which the functions under test read their rates and
// deposits from.
class NewRentalLineTest : public testsupport::BusinessTablesTest {
 protected:
  void SetUp() override {
    BusinessTablesTest::SetUp();
    // A skip in the base SetUp returns from that function alone, so this one has to stop by itself
    // before it touches the tables.
    if (IsSkipped()) return;
    // The deposits carry a fifth decimal to show the rounding to four: 500.00004 becomes 500 and
    // 1500.00005 becomes 1500.0001. The columns ending in 2 belong to the monthly basis.
    InsertRow("product", {{"pro_no", "P-TENT"},
                          {"pro_name", "เต็นท์"},
                          {"earn", 500.00004},
                          {"earn2", 1500.00005},
                          {"fine_c", 20.0},
                          {"fine_c2", 400.0}});
    product.SetConnection(&connection);
    product.SQL().Add("select * from product where pro_no = 'P-TENT'");
    product.Open();
  }

  // Terms that agree with each other: 90 x 3 units x 2 periods = 540. The deposit per unit is
  // given as 500 for either basis, not taken from the product.
  static rental::NewLineTerms Terms(PriceBasis basis, double discountPercent) {
    return {.customerCode = "C001",
            .customerName = "สมชาย ใจดี",
            .lot = "L1",
            .reference = "REF-7",
            .start = "10/01/2567",
            .end = "12/01/2567",
            .periods = 2,
            .basis = basis,
            .quantity = 3,
            .unitPrice = 90,
            .rent = 540,
            .discountPercent = discountPercent,
            .depositPerUnit = 500};
  }

  ado::TADOQuery product;
};

TEST_P(NewRentalLineTest, DepositPerUnitOfTheBasisAsCurrency) {
  EXPECT_DOUBLE_EQ(rental::ProductDepositPerUnit(product, PriceBasis::Daily), 500);
  EXPECT_DOUBLE_EQ(rental::ProductDepositPerUnit(product, PriceBasis::Monthly), 1500.0001);
}

TEST_P(NewRentalLineTest, IsOutNotPaidAndPricedBeforeItsDiscount) {
  struct Case {
    PriceBasis basis;
    double discountPercent;
    VatRegime vat;
    double fineRate;
    double total;
    double tax;
  };
  // 540 x 7 % = 37.80; less 10 % the total is 486 and its VAT 34.02; a lump sum office charges no
  // VAT on the same 486.
  for (const Case& c : {Case{PriceBasis::Daily, 0, VatRegime::Registered, 20, 540, 37.8},
                        Case{PriceBasis::Monthly, 10, VatRegime::Registered, 400, 486, 34.02},
                        Case{PriceBasis::Daily, 10, VatRegime::LumpSum, 20, 486, 0}}) {
    SCOPED_TRACE(rental::StoredPeriod(c.basis) + " discount " + std::to_string(c.discountPercent));
    rental::RentalLine expected;
    expected.V_CODE = "P-TENT";
    expected.V_NAME = "เต็นท์";
    expected.V_MEDIA = "5";
    expected.M_CODE = "C001";
    expected.M_NAME = "สมชาย ใจดี";
    expected.ATTRIB = "L1";
    expected.ATTRIB2 = "REF-7";
    expected.REF_ORDER = "REF-7";
    expected.D_BORROW = "10/01/2567";
    expected.D_LIMIT = "12/01/2567";
    expected.RENT_D = 2;
    expected.R_PERIOD = rental::StoredPeriod(c.basis);
    expected.QTY = 3;
    expected.P_PER_U = 90;
    // Stays 540 in the discounted cases too: a new line keeps its price before the discount, which
    // first shows in TOTAL.
    expected.PRICE = 540;
    expected.M_DISPER = c.discountPercent;
    expected.M_F_VAT = "0";
    // The rate is stored even for the lump sum office, whose TAX is 0.
    expected.TAX_RATE = 7;
    expected.TOTAL = c.total;
    expected.TAX = c.tax;
    expected.GRAND_TOTAL = c.total + c.tax;
    expected.FINE_C = c.fineRate;
    // 3 units x 500 from the terms, so the monthly case gives 1500 as well.
    expected.EARN = 1500;
    expected.STK_POST = 1;
    expected.F_END = "1";
    expected.F_OK_FLAG = "0";
    const rental::RentalLine line = rental::NewRentalLine(product, Terms(c.basis, c.discountPercent), c.vat);
    // These two come out of floating-point arithmetic and may differ in the last bits, so they are
    // compared with a tolerance and then copied for the exact comparison.
    EXPECT_DOUBLE_EQ(line.TAX, expected.TAX);
    EXPECT_DOUBLE_EQ(line.GRAND_TOTAL, expected.GRAND_TOTAL);
    // The rest compares exactly.
    expected.TAX = line.TAX;
    expected.GRAND_TOTAL = line.GRAND_TOTAL;
    // Fields not set above are expected to hold what a default line holds.
    EXPECT_EQ(line, expected);
  }
}

VELTORENT_INSTANTIATE_BUSINESS_DATABASE_TESTS(NewRentalLineTest);

}  // namespace
}  // namespace rental_units_test
