// Adding, pricing, correcting and returning lines: the tier prices by
// quantity, member discount and VAT, each window's own voucher numbers, and
// the cases where two counters work on the same lines.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/globals.h"
#include "tests/rental/rent_window_fixture.h"

namespace rental_test {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;

// Shown when a number series is still empty and its first number must be typed. Tests that compare
// dialogs exactly have to expect it.
constexpr const char* kFirstNumberPrompt = "เลขจำนวน 6 หลัก เช่น 001007 ค่าโดยปริยาย 000001";

// The fixture starts with RentEditAllowed false, so a test that edits or deletes a line calls
// GrantEditPermission first.
class RentLinesTest : public RentWindowTest {
 protected:
  // Logs in through the window's permission panel.
  void GrantEditPermission(TRent_New& window) {
    driver.Click(*window.Button10);  // without the permission: the login panel
    driver.Type(*window.login->Edit53, "admin");
    driver.Type(*window.login->Edit54, "5807");
    driver.Click(*window.login->Button28);
  }
};

TEST_P(RentLinesTest, PricesEachLineByTheTierItsQuantityReaches) {
  // Thresholds 1, 3, 5, 10, 20; a quota large enough for every case.
  Exec("update grade set other_unit = 100 where grade = 'B'");
  struct Case {
    int units;
    int days;
    int priceMode;
    double unitPrice;
  };
  const std::vector<Case> cases{
      {2, 1, 0, 100},   // below the second threshold: the first tier
      {3, 1, 0, 90},    // a quantity equal to a threshold takes its tier
      {5, 2, 0, 80},    // the tier follows the units, not the days
      {10, 1, 0, 70},
      {12, 30, 1, 1400},  // monthly prices, still multiplied by the days
  };
  // The cases take 2 + 3 + 5 + 10 + 12 = 32 units of L1, and the fixture receives only 10, so 100
  // more come in.
  Exec("insert into order1 (pro_no, pro_name, attrib, pro_qty, stk_post) values ('P-TENT', 'เต็นท์', 'L1', 100, 2)");
  TRent_New& window = OpenWindow();
  LoadCustomer(window);
  // One answer is enough for the five lines: the series is empty only before the first of them.
  driver.AnswerInput("000001");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.units);
    ChoosePeriod(window, c.units, 0, c.days, c.priceMode);
    ChooseItem(window, kTent, "L1");
    const rental::RentalLine line = Lines().back();
    EXPECT_DOUBLE_EQ(line.QTY, c.units);
    EXPECT_DOUBLE_EQ(line.RENT_D, c.days);
    EXPECT_DOUBLE_EQ(line.P_PER_U, c.unitPrice);
    // Days multiply the price in both modes: 80 x 5 units x 2 days = 800, and 1400 x 12 units x 30
    // days = 504000 at the monthly price.
    EXPECT_DOUBLE_EQ(line.PRICE, c.unitPrice * c.units * c.days);
    // The deposit goes by units alone, never by days: 500 x 2 = 1000 for the first case, 800 x 12
    // = 9600 for the monthly one.
    EXPECT_DOUBLE_EQ(line.EARN, (c.priceMode == 0 ? 500 : 800) * c.units);
    EXPECT_EQ(line.R_PERIOD, std::to_string(c.priceMode));
  }
  EXPECT_EQ(Lines().size(), cases.size());
}

TEST_P(RentLinesTest, WritesALineWhoseQuantityReachesNoTierAtPriceZero) {
  // The lowest threshold rises from 1 to 5, so the two units rented below reach no tier. The line
  // is still written, with price and total zero.
  Exec("update scale set scale1 = 5, scale2 = 6, scale3 = 7, scale4 = 8, scale5 = 9");
  TRent_New& window = OpenWindow();
  LoadCustomer(window);
  driver.AnswerInput("000001");
  ChoosePeriod(window, 2, 0, 1);
  ChooseItem(window, kTent, "L1");
  ASSERT_EQ(Lines().size(), 1u);
  EXPECT_DOUBLE_EQ(Lines()[0].P_PER_U, 0);
  EXPECT_DOUBLE_EQ(Lines()[0].TOTAL, 0);
}

TEST_P(RentLinesTest, RefusesWhatCannotBeRented) {
  struct Case {
    const char* what;
    const char* grade;
    const char* code;
    const char* lot;
    int units;
    std::vector<std::string> messages;
  };
  // Each case meets one limit while the others leave room. Lot L2 holds 5 units and 6 are asked
  // for, still within grade B's quota of 8. Grade E allows 2 and 3 are asked for, though L1 holds
  // 10.
  const std::vector<Case> cases{
      {"more than in stock", "B", kTent, "L2", 6, {"จำนวนไม่พอ ..."}},
      {"not stock-kept", "B", kService, "S1", 1, {"สินค้าไม่ตัดสต๊อค ไม่อนุญาตให้เช่า ..."}},
      // The voucher number is taken (the first of the series is asked for)
      // before the quota is checked.
      {"a grade without a row", "Z", kTent, "L1", 1, {kFirstNumberPrompt, "หมดโควต้าการญืมแล้ว"}},
      {"over the quota, quota left", "E", kTent, "L1", 3, {kFirstNumberPrompt}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Exec("update customer set cust_group = '" + std::string(c.grade) + "'");
    TRent_New& window = OpenWindow();
    LoadCustomer(window);
    // Dialogs from opening the window and loading the customer are dropped, so the comparison
    // covers only the period and item steps.
    driver.ClearDialogs();
    ChoosePeriod(window, c.units, 0, 1);
    ChooseItem(window, c.code, c.lot);
    std::vector<std::string> shown = driver.DialogTexts();
    EXPECT_EQ(shown, c.messages);
    // Nothing may be written. That also keeps the series empty, which is why the last two cases
    // both see the first-number prompt.
    EXPECT_TRUE(Lines().empty());
    driver.Close(window);
  }
}

TEST_P(RentLinesTest, TakesTheMemberDiscountOffOnceAfterAnEdit) {
  HaveVat = "1";
  Exec("update grade set disc_per = 10 where grade = 'B'");
  TRent_New& window = OpenWindow();
  LoadCustomer(window);
  driver.AnswerInput("000001");
  ChoosePeriod(window, 1, 0, 1);
  ChooseItem(window, kTent, "L1");
  // One tent for one day is 100. Ten percent off leaves 90, 7 percent VAT on that is 6.30, and
  // together they make 96.30.
  rental::RentalLine added = Lines()[0];
  EXPECT_DOUBLE_EQ(added.PRICE, 100);
  EXPECT_DOUBLE_EQ(added.M_DISPER, 10);
  EXPECT_DOUBLE_EQ(added.TOTAL, 90);
  EXPECT_DOUBLE_EQ(added.TAX, 6.3);
  EXPECT_DOUBLE_EQ(added.GRAND_TOTAL, 96.3);
  EXPECT_EQ(window.ledit3->Caption(), "90.00");
  EXPECT_EQ(window.ledit4->Caption(), "6.30");

  GrantEditPermission(window);
  // With the permission granted, the same button now opens the edit page instead of the login
  // panel.
  driver.Click(*window.Button10);
  driver.Click(*window.editPage.Button5);  // saved unchanged: PRICE is now after the discount
  EXPECT_DOUBLE_EQ(Lines()[0].PRICE, 90);
  // Taking the discount a second time would give 81 here.
  EXPECT_DOUBLE_EQ(Lines()[0].TOTAL, 90);
  EXPECT_EQ(window.ledit3->Caption(), "90.00");
  // This caption adds the deposit to the line's grand total: 96.30 + 500 = 596.30.
  EXPECT_EQ(window.ledit5->Caption(), "596.30");
}

TEST_P(RentLinesTest, KeepsEachWindowsVoucherNumberToItself) {
  Exec("insert into customer (cust_no, cust_name, cust_group) values ('C002', 'สมหญิง', 'B')");
  // Both windows are open and loaded before either adds a line, so neither has a voucher number
  // yet.
  TRent_New& first = OpenWindow();
  LoadCustomer(first);
  TRent_New& second = OpenWindow();
  LoadCustomer(second, "C002");

  driver.Activate(first);
  // Only the first window is asked for a number. The second finds the series begun and takes the
  // next one.
  driver.AnswerInput("000001");
  ChoosePeriod(first, 1, 0, 1);
  ChooseItem(first, kTent, "L1");
  driver.Activate(second);
  ChoosePeriod(second, 1, 0, 1);
  ChooseItem(second, kTent, "L2");
  // Going back to the first window after the second took its number shows whether the two share
  // one. The third line must carry 1000001 again, not 1000002 or a new 1000003.
  driver.Activate(first);
  ChoosePeriod(first, 1, 0, 1);
  driver.AnswerYes();  // rented before
  ChooseItem(first, kTent, "L1");

  std::vector<std::string> vouchers;
  for (const rental::RentalLine& line : Lines()) vouchers.push_back(line.M_CODE + " " + line.V_BILL);
  EXPECT_THAT(vouchers, ElementsAre("C001 RENT1000001", "C002 RENT1000002", "C001 RENT1000001"));
}

TEST_P(RentLinesTest, DeletingTheLastLineOfAVoucherFreesItsNumber) {
  TRent_New& window = OpenWindow();
  LoadCustomer(window);
  driver.AnswerInput("000001");
  ChoosePeriod(window, 1, 0, 1);
  ChooseItem(window, kTent, "L1");
  GrantEditPermission(window);
  // Queued ahead, because the question comes up during the click itself.
  driver.AnswerYes();  // delete this line?
  driver.Click(*window.Button17);
  EXPECT_TRUE(Lines().empty());
  driver.AnswerInput("000005");  // the series is empty again
  ChoosePeriod(window, 1, 0, 1);
  ChooseItem(window, kChair, "C1");
  ASSERT_EQ(Lines().size(), 1u);
  // A number still held by the deleted line would have led to RENT1000002. The typed 5 is used
  // only because the series counts as empty.
  EXPECT_EQ(Lines()[0].V_BILL, "RENT1000005");
}

TEST_P(RentLinesTest, ReportsALineAnotherCounterReturnedMeanwhile) {
  // The line was due on 09/01/2567 and the clock stands at 10/01/2567, so it comes back one day
  // late: 20 x 1 unit x 1 day = 20 fine.
  Exec("insert into v_rent (v_bill, v_code, v_name, attrib, m_code, m_name, qty, price, earn, fine_c, "
       "d_borrow, d_limit, stk_post, f_end, f_ok, r_bill) values ('RENT1000001', 'P-TENT', 'เต็นท์', 'L1', "
       "'C001', 'สมชาย ใจดี', 1, 100, 500, 20, '08/01/2567', '09/01/2567', 1, '1', '0', '')");
  TRent_New& first = OpenWindow();
  driver.Select(*first.RadioGroup1, 1);
  LoadCustomer(first);
  // The second window lists the line while it is still out, so its list is out of date once the
  // first window saves the return.
  TRent_New& second = OpenWindow();
  driver.Select(*second.RadioGroup1, 1);
  LoadCustomer(second);

  driver.Activate(first);
  StartReturnOfRow(first, 1);
  driver.AnswerInput("000001");
  driver.Click(*first.Button8);
  // The whole line is kept, so the comparison after the second attempt would show a change in any
  // compared field, such as a new return number or a doubled fine.
  const rental::RentalLine returnedFirst = Lines()[0];
  EXPECT_EQ(returnedFirst.R_BILL, "RETN1000001");
  EXPECT_EQ(returnedFirst.F_END, "3");
  EXPECT_DOUBLE_EQ(returnedFirst.FINE_BATH, 20);

  driver.Activate(second);
  StartReturnOfRow(second, 1);
  driver.ClearDialogs();
  driver.Click(*second.Button8);
  EXPECT_THAT(driver.DialogTexts(), Contains("รายการนี้ถูกบันทึกคืนไปแล้วจากที่อื่น... ไม่ได้บันทึกซ้ำ"));
  EXPECT_EQ(Lines()[0], returnedFirst);
  // The refused line also leaves the second window's list, so it cannot be picked again there.
  EXPECT_EQ(second.DBGrid1->RowCount(), 0);
}

VELTORENT_INSTANTIATE_BUSINESS_DATABASE_TESTS(RentLinesTest);

}  // namespace
}  // namespace rental_test
