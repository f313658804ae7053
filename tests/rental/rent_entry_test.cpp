// The way to a new line: opening the window, the customer code, the period
// panel and the product page, as the person at the counter goes through them.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/globals.h"
#include "tests/rental/rent_window_fixture.h"

namespace rental_test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class RentEntryTest : public RentWindowTest {};

TEST_P(RentEntryTest, OpensAndRentsWithoutTheWindowsPicture) {
  std::filesystem::remove(AppPath + "rent.jpg");
  TRent_New& window = OpenWindow();
  // The missing picture is reported ...
  ASSERT_EQ(driver.Dialogs().size(), 1u);
  EXPECT_EQ(driver.Dialogs()[0].type, vcl::TMsgDlgType::mtError);
  // ... and the settings after it were still read: the price levels and the
  // rent series head.
  driver.ClearDialogs();
  LoadCustomer(window);
  ChoosePeriod(window, 3, 0, 1);
  driver.AnswerInput("000001");
  ChooseItem(window, kTent, "L1");
  ASSERT_EQ(Lines().size(), 1u);
  EXPECT_EQ(Lines()[0].V_BILL, "RENT1000001");
  EXPECT_DOUBLE_EQ(Lines()[0].P_PER_U, 90);
}

TEST_P(RentEntryTest, StaysReadyForAnotherCodeAfterAnUnknownCustomer) {
  PrintReturnNo = "RETN1000009";
  TRent_New& window = OpenWindow();
  LoadCustomer(window, "C999");
  EXPECT_THAT(driver.DialogTexts(), ElementsAre("ไม่พบรหัสนี้.."));
  EXPECT_EQ(PrintReturnNo, "");
  EXPECT_FALSE(window.Edit1->ReadOnly());
  EXPECT_TRUE(window.RadioGroup1->Enabled());
  EXPECT_TRUE(window.Button11->Enabled());
  EXPECT_TRUE(window.Button13->Enabled());
  EXPECT_EQ(window.Edit6->Text(), "");

  LoadCustomer(window);
  EXPECT_EQ(window.Edit6->Text(), kCustomerName);
  EXPECT_TRUE(window.Edit1->ReadOnly());
  EXPECT_FALSE(window.Button11->Enabled());
}

TEST_P(RentEntryTest, UsesOnlyAnItemWhoseCodeAndLotWereReceived) {
  struct Case {
    const char* what;
    const char* lot;
    std::vector<std::string> messages;
    bool usable;
  };
  const std::vector<Case> cases{
      {"a received lot", "L2", {}, true},
      // The row highlighted before (lot L1) must not stand in for it.
      {"a lot never received", "L9", {"ไม่พบรายการนี้..."}, false},
      // Found in the list whatever the case, but stored lots compare exactly.
      {"a received lot in other letters", "l2", {"ไม่พบรายการนี้..."}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TRent_New& window = OpenWindow();
    LoadCustomer(window);
    driver.Focus(*window.Edit2);
    driver.PressEnter();
    driver.Type(*window.productSearch->Edit35, kTent);
    driver.PressEnter();
    EXPECT_EQ(window.productSearch->Label107->Caption(), "L1");
    EXPECT_EQ(window.productSearch->Label108->Caption(), "จำนวนคงเหลือ = 10");
    driver.ClearDialogs();
    driver.Type(*window.Edit63, c.lot);
    driver.PressEnter();
    EXPECT_EQ(driver.DialogTexts(), c.messages);
    EXPECT_EQ(window.productSearch->Button23->Enabled(), c.usable);
    if (c.usable) {
      driver.AnswerInput("000001");
      driver.Click(*window.productSearch->Button23);
      ASSERT_EQ(Lines().size(), 1u);
      EXPECT_EQ(Lines()[0].ATTRIB, c.lot);
    } else {
      driver.Click(*window.productSearch->Button31);
      EXPECT_THAT(Lines(), IsEmpty());
    }
    Exec("delete from v_rent");
    driver.Close(window);
  }
}

TEST_P(RentEntryTest, TakesTheDaysTheCalendarsShowAndTheUnitsOnlyWhenThePanelCloses) {
  TRent_New& window = OpenWindow();
  LoadCustomer(window);
  driver.Click(*window.Button32);
  driver.Type(*window.period.Edit8, "2");
  driver.PickDate(*window.period.MonthCalendar1, Today());
  driver.PickDate(*window.period.MonthCalendar2, Today() + 3);
  EXPECT_EQ(window.period.Edit58->Text(), "3");
  // Enter in the units and in the item code, without closing the panel.
  driver.Focus(*window.period.Edit8);
  driver.PressEnter();
  driver.PressEnter();
  ASSERT_EQ(window.PageControl2->ActivePage(), window.find_product);
  driver.AnswerInput("000001");
  driver.Type(*window.productSearch->Edit35, kTent);
  driver.PressEnter();
  driver.Type(*window.Edit63, "L1");
  driver.PressEnter();
  driver.Click(*window.productSearch->Button23);

  ASSERT_EQ(Lines().size(), 1u);
  const rental::RentalLine line = Lines()[0];
  EXPECT_DOUBLE_EQ(line.RENT_D, 3);
  EXPECT_DOUBLE_EQ(line.QTY, 1);
  EXPECT_DOUBLE_EQ(line.PRICE, 300);
  EXPECT_EQ(line.D_LIMIT, "13/01/2567");
}

// Back from the product page, with or without a line added, the period
// panel starts afresh, calendars and day count alike (today to tomorrow, one
// day): the next line is saved and charged for the period the panel shows.
TEST_P(RentEntryTest, TheNextLineIsChargedForThePeriodThePanelShows) {
  const struct {
    const char* name;
    int units;
    const char* code;
    const char* lot;
    bool answerNo;  // to "rented before, rent again?"
    std::size_t linesAdded;
  } attempts[] = {
      {"a line added", 1, kTent, "L1", false, 1},
      {"rented before, not again", 1, kTent, "L1", true, 0},
      {"not stock-kept", 1, kService, "S1", false, 0},
      {"over the quota", 9, kTent, "L1", false, 0},
  };
  TRent_New& window = OpenWindow();
  LoadCustomer(window);
  driver.AnswerInput("000001");
  for (const auto& attempt : attempts) {
    SCOPED_TRACE(attempt.name);
    const std::size_t before = Lines().size();
    ChoosePeriod(window, attempt.units, 0, 3);  // three days
    if (attempt.answerNo) driver.AnswerNo();
    ChooseItem(window, attempt.code, attempt.lot);
    ASSERT_EQ(Lines().size(), before + attempt.linesAdded);

    EXPECT_EQ(window.period.MonthCalendar1->Date(), Today());
    EXPECT_EQ(window.period.MonthCalendar2->Date(), Today() + 1);
    EXPECT_EQ(window.period.Edit58->Text(), "1");
    ChooseItem(window, kTent, "L2");  // the panel not opened again; "rent again?" Yes
    ASSERT_EQ(Lines().size(), before + attempt.linesAdded + 1);
    const rental::RentalLine next = Lines().back();
    EXPECT_DOUBLE_EQ(next.QTY, 1);
    EXPECT_DOUBLE_EQ(next.RENT_D, 1);
    EXPECT_EQ(next.D_BORROW, "10/01/2567");
    EXPECT_EQ(next.D_LIMIT, "11/01/2567");
    EXPECT_DOUBLE_EQ(next.PRICE, 100);  // one tent for one day
  }
}

TEST_P(RentEntryTest, WeighsTheQuotaAgainstTheUnitsTheFieldShows) {
  Exec("update customer set cust_group = 'E'");  // 2 units of a product at once
  TRent_New& window = OpenWindow();
  LoadCustomer(window);
  driver.Click(*window.Button32);
  driver.Type(*window.period.Edit8, "3");
  driver.Focus(*window.period.Edit8);
  driver.PressEnter();
  driver.PressEnter();
  driver.AnswerInput("000001");
  driver.Type(*window.productSearch->Edit35, kTent);
  driver.PressEnter();
  driver.Type(*window.Edit63, "L1");
  driver.PressEnter();
  driver.ClearDialogs();
  driver.Click(*window.productSearch->Button23);
  // The first number of the series is asked for; the refusal says nothing.
  EXPECT_THAT(driver.DialogTexts(), ElementsAre("เลขจำนวน 6 หลัก เช่น 001007 ค่าโดยปริยาย 000001"));
  EXPECT_THAT(Lines(), IsEmpty());
}

TEST_P(RentEntryTest, ShowsTheVoucherSearchOnlyForACustomerFoundInTheReturnMode) {
  Exec("insert into v_rent (v_bill, v_code, v_name, attrib, m_code, m_name, qty, d_borrow, d_limit, "
       "stk_post, f_end, f_ok, r_bill) values ('RENT1000001', 'P-TENT', 'เต็นท์', 'L1', 'C001', "
       "'สมชาย ใจดี', 1, '08/01/2567', '09/01/2567', 1, '1', '0', '')");
  TRent_New& window = OpenWindow();
  driver.Select(*window.RadioGroup1, 1);
  EXPECT_FALSE(window.Edit64->Visible());
  LoadCustomer(window);
  EXPECT_FALSE(window.Edit64->Visible());
  driver.Click(*window.Button15);

  driver.Click(*window.Button21);
  driver.Type(*window.customerSearch->Edit34, kCustomer);
  driver.PressEnter();
  driver.Click(*window.customerSearch->Button14);
  EXPECT_EQ(window.Edit6->Text(), kCustomerName);
  EXPECT_TRUE(window.Label135->Visible());
  EXPECT_TRUE(window.Edit64->Visible());
  driver.Type(*window.Edit64, "RENT1");
  driver.PressEnter();
  EXPECT_EQ(window.Table1->FieldByName("v_bill")->AsString(), "RENT1000001");

  driver.Click(*window.Button15);
  driver.Select(*window.RadioGroup1, 0);
  EXPECT_FALSE(window.Edit64->Visible());
}

VELTORENT_INSTANTIATE_BUSINESS_DATABASE_TESTS(RentEntryTest);

}  // namespace
}  // namespace rental_test
