// Correcting stored lines behind the edit permission - the edit page's
// recomputation, price panel and return date, restoring a returned line -
// and the voucher numbers the window hands to the printouts.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/globals.h"
#include "tests/rental/rent_window_fixture.h"

namespace rental_test {
namespace {

using ::testing::ElementsAre;

// Drives the rental window through its own controls and checks the edit page, the stored rows and
// the global voucher numbers against each other. A test either rents through the window with
// RentThreeTents or inserts finished rows with StoreLine, then loads the customer so that the
// window lists them. Editing and restoring pass through the login panel first, which sets the
// shared RentEditAllowed flag. Answers to dialogs are queued on the driver before the click that
// raises them, so the order of the driver calls matters.
class RentCorrectionsTest : public RentWindowTest {
 protected:
  // Three tents for two days (the second tier, 90 a day), the first number
  // of the series taken.
  TRent_New& RentThreeTents() {
    TRent_New& window = OpenWindow();
    LoadCustomer(window);
    ChoosePeriod(window, 3, 0, 2);
    // Queued before the item is chosen, because storing the first line asks for the voucher
    // number.
    driver.AnswerInput("000001");
    ChooseItem(window, kTent, "L1");
    return window;
  }

  // Logs in through the window's panel, which the edit button shows first,
  // then opens the edit page on the current line.
  void OpenEditPage(TRent_New& window) {
    // The same button does two things: without the permission it shows the login panel, and once
    // LogIn has succeeded a second click opens the page.
    driver.Click(*window.Button10);
    LogIn(window, "admin", "5807");
    driver.Click(*window.Button10);
    // A failed ASSERT leaves only this helper, not the test that called it, so the caller's later
    // checks would still run.
    ASSERT_EQ(window.PageControl2->ActivePage(), window.edit_product);
  }

  void LogIn(TRent_New& window, const std::string& user, const std::string& password) {
    driver.Type(*window.login->Edit53, user);
    driver.Type(*window.login->Edit54, password);
    driver.Click(*window.login->Button28);
  }

  // A line of C001 stored directly, out or returned.
  void StoreLine(const std::string& vBill, const std::string& rBill, const std::string& dReturn,
                 const std::string& fEnd, double fineR, double fineBath, const std::string& fOk) {
    // Status "1" means still out and stores stk_post 1; "2" or "3" means returned and stores 0.
    // The restore test relies on this when it expects the value to go back to 1.
    const bool out = fEnd == "1";
    // Quantity 2, fine_c 20 and the due date 12/01/2567 are fixed here, and the expected fines are
    // worked out from them: a return on 13/01 is 1 day x 20 x 2 units = 40.
    Exec("insert into v_rent (v_bill, r_bill, v_code, v_name, attrib, m_code, m_name, qty, price, earn, "
         "fine_c, fine_r, fine_bath, d_borrow, d_limit, d_return, stk_post, f_end, f_ok) values ('" +
         vBill + "', '" + rBill + "', 'P-TENT', 'เต็นท์', 'L1', 'C001', 'สมชาย ใจดี', 2, 200, 1000, 20, " +
         std::to_string(fineR) + ", " + std::to_string(fineBath) + ", '08/01/2567', '12/01/2567', '" +
         dReturn + "', " + (out ? "1" : "0") + ", '" + fEnd + "', '" + fOk + "')");
  }
};

TEST_P(RentCorrectionsTest, RecomputesTheLineFromTheProductsFirstTier) {
  struct Case {
    int priceMode;
    const char* unitPrice;
    const char* deposit;
    const char* fineRate;
    const char* rent;
    const char* deposits;
  };
  // Rent is price x 3 units x 2 days, and deposits are deposit x 3 units: 100 x 3 x 2 = 600 and
  // 500 x 3 = 1,500 in mode 0, 2000 x 3 x 2 = 12,000 and 800 x 3 = 2,400 in mode 1. The first
  // tier's 100 applies although the line was stored at the second tier's 90.
  const std::vector<Case> cases{
      {0, "100", "500", "20", "600.00", "1,500.00"},
      {1, "2000", "800", "30", "12,000.00", "2,400.00"},
  };
  TRent_New& window = RentThreeTents();
  OpenEditPage(window);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.priceMode);
    // A price that matches no tier, so the check below passes only if the recomputation replaces
    // what was typed.
    driver.Type(*window.editPage.Edit11, "55");
    driver.Select(*window.editPage.ComboBox2, c.priceMode);
    driver.Click(*window.editPage.Button37);
    EXPECT_EQ(window.editPage.Edit57->Text(), "2");
    EXPECT_EQ(window.editPage.Edit11->Text(), c.unitPrice);
    EXPECT_EQ(window.editPage.Edit10->Text(), c.deposit);
    EXPECT_EQ(window.editPage.Edit13->Text(), c.fineRate);
    EXPECT_EQ(window.editPage.Label50->Caption(), c.rent);
    EXPECT_EQ(window.editPage.Label117->Caption(), c.deposits);
  }
  // Nothing is stored until the line is saved.
  driver.Click(*window.editPage.Button3);
  EXPECT_DOUBLE_EQ(Lines()[0].P_PER_U, 90);
  // The line as first rented: 90 x 3 units x 2 days.
  EXPECT_DOUBLE_EQ(Lines()[0].PRICE, 540);
}

TEST_P(RentCorrectionsTest, RaisesTheUnitPriceByTheWithholdingTaxInThePricePanel) {
  struct Case {
    const char* price;
    const char* discount;
    const char* withholding;
    bool secondButton;
    const char* result;
  };
  // The discount is a percentage taken off first; the rest is then divided by (1 - withholding /
  // 100). So 100 at 5 gives 100 / 0.95 = 105.26, and 200 less 10% is 180, which divided by 0.9 is
  // 200 again. The first two rows differ only in the button, as both must give the same result.
  const std::vector<Case> cases{
      {"100", "0", "5", false, "105.26"},
      {"100", "0", "5", true, "105.26"},
      {"100", "10", "0", false, "90.00"},
      {"200", "10", "10", true, "200.00"},
  };
  TRent_New& window = RentThreeTents();
  OpenEditPage(window);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.price) + " " + c.discount + " " + c.withholding);
    driver.Type(*window.editPage.Edit11, c.price);
    driver.Type(*window.editPage.Edit59, c.discount);
    driver.Click(*window.editPage.Button35);
    ASSERT_TRUE(window.editPage.Panel11->Visible());
    driver.Type(*window.editPage.Edit60, c.withholding);
    driver.Click(c.secondButton ? *window.editPage.Button43 : *window.editPage.Button40);
    EXPECT_EQ(window.editPage.Edit11->Text(), c.result);
    EXPECT_EQ(window.editPage.Label50->Caption(), c.result);
    EXPECT_FALSE(window.editPage.Panel11->Visible());
  }
  driver.Click(*window.editPage.Button3);
  EXPECT_DOUBLE_EQ(Lines()[0].P_PER_U, 90);
}

TEST_P(RentCorrectionsTest, CountsLateDaysOnTheEditPageFromTheStoredDueDate) {
  StoreLine("RENT1000001", "", "", "1", 0, 0, "0");
  struct Case {
    const char* returnDate;
    const char* fineRate;
    const char* lateDays;
    const char* fine;
    const char* status;
  };
  // The status turns to "3" only when there is a fine to pay; being late is not enough, as the
  // last row shows with 2 late days at rate 0 and status "2".
  const std::vector<Case> cases{
      {"12/01/2567", "20", "0", "0", "2"},   // on the due date
      {"14/01/2567", "20", "2", "80", "3"},  // 2 days x 20 x 2 units
      {"10/01/2567", "20", "0", "0", "2"},   // early: never negative
      {"14/01/2567", "0", "2", "0", "2"},    // late without a fine rate
  };
  TRent_New& window = OpenWindow();
  driver.Select(*window.RadioGroup1, 1);
  LoadCustomer(window);
  OpenEditPage(window);
  ASSERT_TRUE(window.editPage.Edit12->Visible());
  // A due date changed on the page does not move the stored one.
  driver.PickDate(*window.editPage.Edit9, Today() + 10);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.returnDate) + " at " + c.fineRate);
    // The rate goes in before the date, so that it is already in place when the late days and the
    // fine are worked out.
    driver.Type(*window.editPage.Edit13, c.fineRate);
    driver.Type(*window.editPage.Edit12, c.returnDate);
    // Leaving the date box is what makes the page recount; without the move the boxes would still
    // show the case before.
    driver.Focus(*window.editPage.Edit4);
    EXPECT_EQ(window.editPage.Edit62->Text(), c.lateDays);
    EXPECT_EQ(window.editPage.Edit14->Text(), c.fine);
    EXPECT_EQ(window.editPage.Edit15->Text(), c.status);
  }
  driver.ClearDialogs();
  // Day 32 does not exist, and the message comes when the box loses the focus.
  driver.Type(*window.editPage.Edit12, "32/01/2567");
  driver.Focus(*window.editPage.Edit4);
  EXPECT_THAT(driver.DialogTexts(), ElementsAre("ข้อมูลวันที่ผิด..."));
}

TEST_P(RentCorrectionsTest, RestoresALateReturnAndListsTheOnTimeReturnsAfterIt) {
  StoreLine("RENT1000001", "RETN1000001", "11/01/2567", "2", 0, 0, "0");
  StoreLine("RENT1000001", "RETN1000002", "13/01/2567", "3", 1, 40, "1");
  StoreLine("RENT1000002", "RETN1000003", "12/01/2567", "3", 2, 80, "0");
  // Taken before the window touches the rows, so the end of the test can compare each whole line,
  // not just the fields that change.
  const std::vector<rental::RentalLine> before = Lines();
  TRent_New& window = OpenWindow();
  // Mode 2 lists the customer's returned lines in DBGrid6; it is chosen before the customer is
  // loaded.
  driver.Select(*window.RadioGroup1, 2);
  LoadCustomer(window);
  ASSERT_EQ(window.DBGrid6->RowCount(), 3);
  driver.Click(*window.Button30);
  ASSERT_TRUE(window.login->Panel17->Visible());  // the permission first
  LogIn(window, "admin", "5807");

  // Latest return first: the line returned on 13/01 is the first row.
  driver.PickRow(*window.DBGrid6, 1);
  driver.ClearDialogs();
  driver.AnswerYes();  // change this return number?
  driver.Click(*window.Button30);
  // After the first Yes the panel shows 0, 0 and 1, the same figures the row must have in FINE_R,
  // FINE_BATH and F_END once the second Yes confirms.
  EXPECT_EQ(window.RentNumberLabel->Caption(), "เลขใบรับ RENT1000001");
  EXPECT_EQ(window.Edit50->Text(), "0");
  EXPECT_EQ(window.Edit51->Text(), "0");
  EXPECT_EQ(window.Edit52->Text(), "1");
  driver.AnswerYes();  // confirm
  driver.Click(*window.Button25);
  EXPECT_THAT(driver.DialogTexts(),
              ElementsAre("ต้องการเปลี่ยนเลขใบคืน นี้ ? ให้สถานะกลับไปอยู่ระหว่าเช่า-ยืม ใช่หรือไม่ ?...",
                          "ยืนยัน เปลี่ยนสถานะรายการที่คืนแล้ว ให้กลับไปอยู่ในสถานะกำลังเช่าอยู่ ?"));

  // The list goes on with the returns on time only.
  ASSERT_EQ(window.DBGrid6->RowCount(), 1);
  EXPECT_EQ(window.Table1->FieldByName("r_bill")->AsString(), "RETN1000001");
  EXPECT_FALSE(window.Panel15->Visible());
  EXPECT_FALSE(window.Button12->Visible());
  EXPECT_FALSE(window.SpeedButton10->Visible());
  EXPECT_EQ(window.Button15->Caption(), "กลับ");

  const std::vector<rental::RentalLine> after = Lines();
  EXPECT_EQ(after[0], before[0]);
  EXPECT_EQ(after[2], before[2]);
  // Starts from the old row and changes only the fields a restore may touch, so a change to
  // another compared field fails the test.
  rental::RentalLine expected = before[1];
  expected.R_BILL = "";
  expected.D_RETURN = "";
  expected.FINE_R = 0;
  expected.FINE_BATH = 0;
  expected.F_END = "1";
  expected.STK_POST = 1;  // counted out again; the paid flag is left as it was
  EXPECT_EQ(after[1], expected);

  // The next customer loaded can undo a return again.
  driver.Click(*window.Button15);
  LoadCustomer(window);
  EXPECT_TRUE(window.SpeedButton10->Visible());
  EXPECT_TRUE(window.SpeedButton10->Enabled());
}

TEST_P(RentCorrectionsTest, HandsTheHighlightedLinesVouchersToThePrintouts) {
  StoreLine("RENT1000001", "RETN1000001", "11/01/2567", "2", 0, 0, "0");
  StoreLine("RENT1000002", "RETN1000002", "13/01/2567", "3", 1, 40, "0");
  TRent_New& window = OpenWindow();
  driver.Select(*window.RadioGroup1, 2);
  LoadCustomer(window);
  struct Case {
    int row;
    const char* rentNo;
    const char* returnNo;
  };
  // Rows follow the return date, latest first, so row 1 is the voucher returned on 13/01 although
  // it was stored second. Highlighting a row is enough to set both globals; no print button is
  // pressed.
  for (const Case& c : std::vector<Case>{{1, "RENT1000002", "RETN1000002"}, {2, "RENT1000001", "RETN1000001"}}) {
    SCOPED_TRACE(c.row);
    driver.PickRow(*window.DBGrid6, c.row);
    EXPECT_EQ(RentNo, c.rentNo);
    EXPECT_EQ(PrintReturnNo, c.returnNo);
  }
}

TEST_P(RentCorrectionsTest, NamesTheReturnVoucherOfAFinishedVisitEvenWhenItIsNotPrinted) {
  StoreLine("RENT1000001", "", "", "1", 0, 0, "0");
  // A number left from an earlier printout. If finishing the visit did not replace it, the next
  // print would name the wrong voucher.
  PrintReturnNo = "RETN1000077";
  TRent_New& window = OpenWindow();
  driver.Select(*window.RadioGroup1, 1);
  LoadCustomer(window);
  StartReturnOfRow(window, 1);
  driver.AnswerInput("000001");
  driver.Click(*window.Button8);
  driver.ClearDialogs();
  driver.AnswerNo();  // no return voucher
  driver.Click(*window.Button12);
  EXPECT_THAT(driver.DialogTexts(), ElementsAre("ต้องการพิมพ์ ใบคืน... หรือไม่"));
  EXPECT_EQ(PrintReturnNo, "RETN1000001");
  EXPECT_EQ(Lines()[0].R_BILL, "RETN1000001");
}

TEST_P(RentCorrectionsTest, GrantsTheEditPermissionOnlyToAUserAllowedToEdit) {
  Exec("insert into market (per_no, usrname, passwd, ac11) values ('002', 'clerk', '1111', 0)");
  struct Case {
    const char* user;
    const char* password;
    std::vector<std::string> messages;
    bool allowed;
  };
  // A wrong password and a user whose ac11 is 0 get the same message. Spaces around the user name
  // are ignored. The accepted login comes last, because with the permission given Button10 would
  // open the edit page and not the login panel the loop expects.
  const std::vector<Case> cases{
      {"admin", "0000", {"ข้อมูลไม่ถูกต้อง..."}, false},
      {"clerk", "1111", {"ข้อมูลไม่ถูกต้อง..."}, false},
      {" admin ", "5807", {}, true},
  };
  TRent_New& window = RentThreeTents();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.user);
    driver.ClearDialogs();
    driver.Click(*window.Button10);
    ASSERT_TRUE(window.login->Panel17->Visible());
    LogIn(window, c.user, c.password);
    EXPECT_EQ(driver.DialogTexts(), c.messages);
    EXPECT_EQ(RentEditAllowed, c.allowed);
    EXPECT_EQ(window.login->Button29->Visible(), c.allowed);
    // A refused login empties the user name box; an accepted one leaves the name in it.
    EXPECT_EQ(window.login->Edit53->Text().empty(), !c.allowed);
  }
  driver.Click(*window.Button10);
  EXPECT_EQ(window.PageControl2->ActivePage(), window.edit_product);
  driver.Click(*window.editPage.Button3);

  // Closing the window ends the permission for the next one too; its
  // voucher is finished first, as the close box asks.
  driver.ClearDialogs();
  driver.Close(window);
  EXPECT_THAT(driver.DialogTexts(), ElementsAre("ยังปิดหน้าต่างนี้ไม่ได้ กรุณากด \"(+) จบการยืม\" ก่อน"));
  driver.ClearDialogs();
  // Both answers are queued before Button12 finishes the voucher; only then can the window close.
  driver.AnswerNo();
  driver.AnswerNo();
  driver.Click(*window.Button12);
  driver.Close(window);
  EXPECT_FALSE(RentEditAllowed);
  TRent_New& next = OpenWindow();
  // The tents rented above are still out, so this mode gives the new window a line to edit, and
  // the login panel appears only because the permission has ended.
  driver.Select(*next.RadioGroup1, 1);
  LoadCustomer(next);
  driver.Click(*next.Button10);
  EXPECT_TRUE(next.login->Panel17->Visible());
  EXPECT_NE(next.PageControl2->ActivePage(), next.edit_product);
}

// TEST_P bodies run only for the parameters of an instantiation, so without this line none of the
// tests above would run.
VELTORENT_INSTANTIATE_BUSINESS_DATABASE_TESTS(RentCorrectionsTest);

}  // namespace
}  // namespace rental_test
