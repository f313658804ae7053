// The layout-choice tables the rental windows print by.

#include <gtest/gtest.h>

#include <string>

#include "rental_print/voucher_dispatch.h"

namespace rental_print {
namespace {

using enum TVoucherLayout;
using Set = TCustomerLayoutSet;
// Checks the three functions that turn a stored setting, the printing window and, for rent and
// return vouchers, a customer layout set into a layout and a first-column mode. Each table row
// becomes one parameterized test that calls the function and compares the whole choice. In all
// three tables "0" and "1" choose between two layouts with product codes, and "2" and "3" choose
// the same two with line numbers. For "4" the window matters too. Settings outside that range
// expect an empty choice.
constexpr SlipColumn kCode = SlipColumn::ProductCode;
constexpr SlipColumn kNumber = SlipColumn::LineNumber;

// One row of the rent table: the three arguments in call order, then the choice expected from
// them.
struct RentCase {
  std::string line3;
  TRentVoucherWindow window;
  Set layoutSet;
  // Writing {} in a row expects a value-initialized choice, which is how the tables express that
  // no layout was found.
  TLayoutChoice expected;
};

// Each row runs as its own test, so one wrong row does not stop the others from being checked.
class RentVoucherChoiceTest : public ::testing::TestWithParam<RentCase> {};

TEST_P(RentVoucherChoiceTest, NamesTheLayoutAndMode) {
  const RentCase& c = GetParam();
  // The comparison covers layout and mode together, so the right layout with the wrong column mode
  // also fails.
  EXPECT_EQ(ChooseRentVoucherLayout(c.line3, c.window, c.layoutSet), c.expected);
}

constexpr auto kRental = TRentVoucherWindow::RentalWindow;
constexpr auto kAddItems = TRentVoucherWindow::AddItemsWindow;

// Window and set matter only for "4". The rental window gives Ferol PrnRent3 and the other sets
// PrnRent1e. The add-items window gives Ferol PrnRent3 and Uln PrnRentUln, but has no layout for
// None or Qz. The setting is matched exactly: " 1" with its leading blank finds nothing, although
// "1" would give PrnRent3.
INSTANTIATE_TEST_SUITE_P(
    Table, RentVoucherChoiceTest,
    ::testing::Values(RentCase{"0", kRental, Set::None, {PrnRent1, kCode}},
                      RentCase{"1", kRental, Set::None, {PrnRent3, kCode}},
                      RentCase{"2", kRental, Set::None, {PrnRent1, kNumber}},
                      RentCase{"3", kRental, Set::None, {PrnRent3, kNumber}},
                      RentCase{"3", kAddItems, Set::Uln, {PrnRent3, kNumber}},
                      RentCase{"4", kRental, Set::Ferol, {PrnRent3, kNumber}},
                      RentCase{"4", kRental, Set::Uln, {PrnRent1e, kNumber}},
                      RentCase{"4", kRental, Set::None, {PrnRent1e, kNumber}},
                      RentCase{"4", kRental, Set::Qz, {PrnRent1e, kNumber}},
                      RentCase{"4", kAddItems, Set::Ferol, {PrnRent3, kNumber}},
                      RentCase{"4", kAddItems, Set::Uln, {PrnRentUln, kNumber}},
                      RentCase{"4", kAddItems, Set::None, {}},
                      RentCase{"4", kAddItems, Set::Qz, {}},
                      RentCase{"5", kRental, Set::None, {}},
                      RentCase{"", kRental, Set::Ferol, {}},
                      RentCase{" 1", kAddItems, Set::None, {}}));

// Has the same shape as the rent row, but with the return windows, whose second member is the
// quotation window.
struct ReturnCase {
  std::string line4;
  TReturnVoucherWindow window;
  Set layoutSet;
  TLayoutChoice expected;
};

class ReturnVoucherChoiceTest : public ::testing::TestWithParam<ReturnCase> {};

TEST_P(ReturnVoucherChoiceTest, NamesTheLayoutAndMode) {
  const ReturnCase& c = GetParam();
  EXPECT_EQ(ChooseReturnVoucherLayout(c.line4, c.window, c.layoutSet), c.expected);
}

constexpr auto kRentalReturn = TReturnVoucherWindow::RentalWindow;
constexpr auto kQuotationReturn = TReturnVoucherWindow::QuotationWindow;

// For "4" the rental window prints PrnRent5 for Ferol and PrnRent2e for the other sets. The
// quotation window gives PrnRent5 for each set listed, so there the set makes no difference.
INSTANTIATE_TEST_SUITE_P(
    Table, ReturnVoucherChoiceTest,
    ::testing::Values(ReturnCase{"0", kRentalReturn, Set::None, {PrnRent2, kCode}},
                      ReturnCase{"1", kRentalReturn, Set::None, {PrnRent4, kCode}},
                      ReturnCase{"2", kQuotationReturn, Set::None, {PrnRent2, kNumber}},
                      ReturnCase{"3", kRentalReturn, Set::Ferol, {PrnRent4, kNumber}},
                      ReturnCase{"4", kRentalReturn, Set::Ferol, {PrnRent5, kNumber}},
                      ReturnCase{"4", kRentalReturn, Set::Uln, {PrnRent2e, kNumber}},
                      ReturnCase{"4", kRentalReturn, Set::None, {PrnRent2e, kNumber}},
                      ReturnCase{"4", kRentalReturn, Set::Qz, {PrnRent2e, kNumber}},
                      ReturnCase{"4", kQuotationReturn, Set::Ferol, {PrnRent5, kNumber}},
                      ReturnCase{"4", kQuotationReturn, Set::Uln, {PrnRent5, kNumber}},
                      ReturnCase{"4", kQuotationReturn, Set::None, {PrnRent5, kNumber}},
                      ReturnCase{"9", kRentalReturn, Set::None, {}}));

// Deposit rows carry no layout set, because ChooseDepositReceiptLayout takes only the setting and
// the window.
struct DepositCase {
  std::string line9;
  TDepositReceiptWindow window;
  TLayoutChoice expected;
};

class DepositReceiptChoiceTest : public ::testing::TestWithParam<DepositCase> {};

TEST_P(DepositReceiptChoiceTest, NamesTheLayoutAndMode) {
  const DepositCase& c = GetParam();
  EXPECT_EQ(ChooseDepositReceiptLayout(c.line9, c.window), c.expected);
}

constexpr auto kRentalDeposit = TDepositReceiptWindow::RentalWindow;
constexpr auto kQuotationDeposit = TDepositReceiptWindow::QuotationWindow;

// PrnEarn4s is reached only with "4" from the rental window. From the quotation window "4" gives
// the same result as "3": PrnEarn3 with line numbers.
INSTANTIATE_TEST_SUITE_P(
    Table, DepositReceiptChoiceTest,
    ::testing::Values(DepositCase{"0", kRentalDeposit, {PrnEarn1, kCode}},
                      DepositCase{"1", kRentalDeposit, {PrnEarn3, kCode}},
                      DepositCase{"2", kRentalDeposit, {PrnEarn1, kNumber}},
                      DepositCase{"3", kQuotationDeposit, {PrnEarn3, kNumber}},
                      DepositCase{"4", kRentalDeposit, {PrnEarn4s, kNumber}},
                      DepositCase{"4", kQuotationDeposit, {PrnEarn3, kNumber}},
                      DepositCase{"x", kRentalDeposit, {}}));

}  // namespace
}  // namespace rental_print
