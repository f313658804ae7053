// A whole visit at the counter and the return visits after it, driven as the
// person at the counter works, checking the screen and every row of v_rent.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/globals.h"
#include "platform/report/output.h"
#include "platform/report/quick_rep.h"
#include "tests/rental/rent_window_fixture.h"
#include "tests/support/pseudo_terminal.h"

namespace rental_test {
namespace {

using ::testing::ElementsAre;

class RentCounterTest : public RentWindowTest {
 protected:
  void SetUp() override {
    RentWindowTest::SetUp();
    if (IsSkipped()) return;
    Exec("update keldasys set com_port = '1'");
    output = std::make_shared<RecordingOutput>();
    installedOutput = std::make_unique<report::ScopedReportOutput>(output);
  }
  void TearDown() override {
    installedOutput.reset();
    RentWindowTest::TearDown();
  }

  void SetClockToDay(int day) {
    clock.reset();
    clock = std::make_unique<ScopedFixedClock>(data::EncodeDate(2024, 1, day) + data::EncodeTime(10, 0, 0));
  }

  // The cash drawer's port (COM1): the test reads what the drawer received.
  testsupport::PseudoTerminal drawer;
  testsupport::ScopedEnvironment drawerPort{"VELTORENT_COM1", drawer.SlavePath()};
  std::shared_ptr<RecordingOutput> output;
  std::unique_ptr<report::ScopedReportOutput> installedOutput;
};

TEST_P(RentCounterTest, RentsReturnsUndoesRestoresAndCorrectsAVisit) {
  TRent_New& window = OpenWindow();

  // --- the rental visit ---
  LoadCustomer(window);
  EXPECT_EQ(window.Edit6->Text(), kCustomerName);
  EXPECT_EQ(window.Memo1->Text().find("ที่อยู่ : 12 ถนนสุขุมวิท"), 0u);
  EXPECT_NE(window.Memo1->Text().find("Tel. 021234567"), std::string::npos);
  EXPECT_FALSE(window.RadioGroup1->Enabled());

  // Three tents for two days: the second tier (3 units reach the threshold 3).
  ChoosePeriod(window, 3, 0, 2);
  driver.AnswerInput("000001");  // the first number of the new series
  ChooseItem(window, kTent, "L1");
  // One chair for a day: no deposit.
  ChoosePeriod(window, 1, 0, 1);
  ChooseItem(window, kChair, "C1");
  EXPECT_EQ(window.DBGrid1->RowCount(), 2);
  EXPECT_EQ(window.ledit3->Caption(), "590.00");
  EXPECT_EQ(window.Label21->Caption(), "1,500.00");
  EXPECT_EQ(window.ledit5->Caption(), "2,090.00");

  // The only chair is out now: refused before anything is asked.
  driver.ClearDialogs();
  ChoosePeriod(window, 1, 0, 1);
  ChooseItem(window, kChair, "C1");
  EXPECT_THAT(driver.DialogTexts(), ElementsAre("จำนวนไม่พอ ..."));
  // Six more tents: rented before (asked), then over the grade's quota of 8
  // with 3 held - no line and nothing more said.
  driver.ClearDialogs();
  ChoosePeriod(window, 6, 0, 1);
  driver.AnswerYes();
  ChooseItem(window, kTent, "L1");
  EXPECT_THAT(driver.DialogTexts(), ElementsAre("เคยเช่า - ยืม สินค้านี้แล้ว... ต้องการเช่าอีก ? "));
  ASSERT_EQ(Lines().size(), 2u);

  // Finishing with the chair (no deposit) highlighted: the voucher's deposits
  // still offer the deposit receipt.
  driver.PickRow(*window.DBGrid1, 2);
  driver.ClearDialogs();
  driver.AnswerYes();  // print the rent voucher
  driver.AnswerNo();   // no deposit receipt
  driver.Click(*window.Button12);
  EXPECT_THAT(driver.DialogTexts(),
              ElementsAre("ต้องการพิมพ์ ใบเช่า... หรือไม่", "ต้องการพิมพ์ ใบรับเงินประกัน... หรือไม่"));
  EXPECT_EQ(drawer.ReadArrived(), "0");
  EXPECT_THAT(output->previewed, ElementsAre("TPrnRent1"));
  EXPECT_EQ(PrintRentNo, "RENT1000001");
  EXPECT_TRUE(window.Edit1->Text().empty());
  EXPECT_FALSE(window.Edit1->ReadOnly());
  EXPECT_TRUE(window.RadioGroup1->Enabled());

  const std::vector<rental::RentalLine> rented = Lines();
  ASSERT_EQ(rented.size(), 2u);
  const rental::RentalLine& tent = rented[0];
  EXPECT_EQ(tent.V_BILL, "RENT1000001");
  EXPECT_EQ(tent.V_DATE, "10/01/2567");
  EXPECT_EQ(tent.V_TIME, "9:30:00");
  EXPECT_EQ(tent.T_BORROW, "9:30:00");
  EXPECT_EQ(tent.V_MEDIA, "5");
  EXPECT_EQ(tent.V_CODE, kTent);
  EXPECT_EQ(tent.V_NAME, "เต็นท์");
  EXPECT_EQ(tent.ATTRIB, "L1");
  EXPECT_EQ(tent.M_CODE, kCustomer);
  EXPECT_EQ(tent.M_NAME, kCustomerName);
  EXPECT_EQ(tent.D_BORROW, "10/01/2567");
  EXPECT_EQ(tent.D_LIMIT, "12/01/2567");
  EXPECT_EQ(tent.D_RETURN, "");
  EXPECT_EQ(tent.R_BILL, "");
  EXPECT_EQ(tent.S_BILL, "");
  EXPECT_EQ(tent.R_PERIOD, "0");
  EXPECT_DOUBLE_EQ(tent.RENT_D, 2);
  EXPECT_DOUBLE_EQ(tent.QTY, 3);
  EXPECT_DOUBLE_EQ(tent.P_PER_U, 90);
  EXPECT_DOUBLE_EQ(tent.PRICE, 540);
  EXPECT_DOUBLE_EQ(tent.M_DISPER, 0);
  EXPECT_DOUBLE_EQ(tent.TOTAL, 540);
  EXPECT_DOUBLE_EQ(tent.TAX, 0);
  EXPECT_DOUBLE_EQ(tent.TAX_RATE, 7);
  EXPECT_EQ(tent.M_F_VAT, "0");
  EXPECT_DOUBLE_EQ(tent.GRAND_TOTAL, 540);
  EXPECT_DOUBLE_EQ(tent.EARN, 1500);
  EXPECT_DOUBLE_EQ(tent.FINE_C, 20);
  EXPECT_DOUBLE_EQ(tent.FINE_R, 0);
  EXPECT_DOUBLE_EQ(tent.FINE_BATH, 0);
  EXPECT_DOUBLE_EQ(tent.STK_POST, 1);
  EXPECT_DOUBLE_EQ(tent.STK_RET, 0);
  EXPECT_EQ(tent.F_END, "1");
  EXPECT_EQ(tent.F_OK_FLAG, "0");
  const rental::RentalLine& chair = rented[1];
  EXPECT_EQ(chair.V_BILL, "RENT1000001");
  EXPECT_EQ(chair.D_LIMIT, "11/01/2567");
  EXPECT_DOUBLE_EQ(chair.P_PER_U, 50);
  EXPECT_DOUBLE_EQ(chair.PRICE, 50);
  EXPECT_DOUBLE_EQ(chair.EARN, 0);
  EXPECT_DOUBLE_EQ(chair.FINE_C, 5);

  // --- the return visit: the tent on its due date, the chair three days late ---
  SetClockToDay(12);
  driver.Select(*window.RadioGroup1, 1);
  LoadCustomer(window);
  ASSERT_EQ(window.DBGrid1->RowCount(), 2);
  StartReturnOfRow(window, 1);
  EXPECT_EQ(window.Edit24->Text(), "12/01/2567");
  EXPECT_EQ(window.Edit25->Text(), "0");
  EXPECT_EQ(window.Edit27->Text(), "2");
  driver.AnswerInput("000001");  // the first return number
  driver.Click(*window.Button8);
  ASSERT_EQ(window.DBGrid1->RowCount(), 1);
  SetClockToDay(14);
  StartReturnOfRow(window, 1);
  EXPECT_EQ(window.Edit25->Text(), "3");
  EXPECT_EQ(window.Edit26->Text(), "15");
  EXPECT_EQ(window.Edit27->Text(), "3");
  driver.Click(*window.Button8);
  EXPECT_EQ(window.DBGrid1->RowCount(), 0);
  EXPECT_EQ(window.Label23->Caption(), "คืน  1,485.00");

  driver.ClearDialogs();
  driver.AnswerYes();  // print the return voucher
  driver.Click(*window.Button12);
  EXPECT_THAT(driver.DialogTexts(), ElementsAre("ต้องการพิมพ์ ใบคืน... หรือไม่"));
  EXPECT_EQ(drawer.ReadArrived(), "0");  // once for the whole return visit
  EXPECT_THAT(output->previewed, ElementsAre("TPrnRent1", "TPrnRent2"));
  EXPECT_EQ(PrintReturnNo, "RETN1000001");

  const std::vector<rental::RentalLine> returned = Lines();
  EXPECT_EQ(returned[0].R_BILL, "RETN1000001");
  EXPECT_EQ(returned[0].D_RETURN, "12/01/2567");
  EXPECT_EQ(returned[0].T_RETURN, "10:00:00");
  EXPECT_EQ(returned[0].F_END, "2");
  EXPECT_DOUBLE_EQ(returned[0].FINE_R, 0);
  EXPECT_DOUBLE_EQ(returned[0].FINE_BATH, 0);
  EXPECT_DOUBLE_EQ(returned[0].STK_POST, 0);
  EXPECT_EQ(returned[1].R_BILL, "RETN1000001");
  EXPECT_EQ(returned[1].D_RETURN, "14/01/2567");
  EXPECT_EQ(returned[1].F_END, "3");
  EXPECT_DOUBLE_EQ(returned[1].FINE_R, 3);
  EXPECT_DOUBLE_EQ(returned[1].FINE_C, 5);
  EXPECT_DOUBLE_EQ(returned[1].FINE_BATH, 15);
  EXPECT_DOUBLE_EQ(returned[1].STK_POST, 0);

  // --- returned items: undo the tent's return, restore the chair ---
  driver.Select(*window.RadioGroup1, 2);
  LoadCustomer(window);
  ASSERT_EQ(window.DBGrid6->RowCount(), 2);
  driver.Click(*window.SpeedButton10);
  EXPECT_TRUE(window.login->Panel17->Visible());  // the permission is asked for first
  driver.Type(*window.login->Edit53, "admin");
  driver.PressEnter();
  driver.Type(*window.login->Edit54, "5807");
  driver.PressEnter();
  driver.Click(*window.login->Button28);
  EXPECT_TRUE(RentEditAllowed);
  // The list is ordered by the return date, latest first: the tent is row 2.
  driver.PickRow(*window.DBGrid6, 2);
  driver.Click(*window.SpeedButton10);
  EXPECT_EQ(window.ReturnNumberLabel->Caption(), "เลขใบคืน  RETN1000001");
  // The page lists the line under the captions the other lists of returned lines have.
  std::vector<std::string> titles;
  for (const vcl::TColumn& column : window.DBGrid5->AllColumns()) titles.push_back(column.TitleCaption());
  EXPECT_EQ(titles, (std::vector<std::string>{"รหัสรายการ", "ชื่อรายการ", "Lot No. / SN", "จำนวน", "ใบเช่า", "ใบคืน",
                                              "วันที่ยืม", "วันที่คืน", "ปรับ/หน่วย", "ปรับ หน่วยละ", "รวมค่าปรับ", "#",
                                              "P"}));
  EXPECT_EQ(window.DBGrid5->RowCount(), 1);
  driver.Click(*window.Button19);
  EXPECT_EQ(window.DBGrid6->RowCount(), 1);
  driver.PickRow(*window.DBGrid6, 1);
  driver.AnswerYes();  // change this return number?
  driver.Click(*window.Button30);
  EXPECT_EQ(window.RentNumberLabel->Caption(), "เลขใบรับ RENT1000001");
  driver.AnswerYes();  // confirm
  driver.Click(*window.Button25);

  const std::vector<rental::RentalLine> restored = Lines();
  for (const rental::RentalLine& line : restored) {
    SCOPED_TRACE(line.V_CODE);
    EXPECT_EQ(line.R_BILL, "");
    EXPECT_EQ(line.D_RETURN, "");
    EXPECT_EQ(line.F_END, "1");
    EXPECT_DOUBLE_EQ(line.STK_POST, 1);
    EXPECT_DOUBLE_EQ(line.FINE_R, 0);
    EXPECT_DOUBLE_EQ(line.FINE_BATH, 0);
  }
  EXPECT_EQ(restored[0].F_OK_FLAG, "0");
  EXPECT_EQ(restored[0].T_RETURN, "10:00:00");  // the undo keeps the return time
  EXPECT_DOUBLE_EQ(restored[1].FINE_C, 5);

  // --- correcting the items out: edit the tent, delete the chair ---
  driver.Click(*window.Button15);
  driver.Select(*window.RadioGroup1, 1);
  LoadCustomer(window);
  ASSERT_EQ(window.DBGrid1->RowCount(), 2);
  driver.PickRow(*window.DBGrid1, 1);
  driver.Click(*window.Button10);
  ASSERT_EQ(window.PageControl2->ActivePage(), window.edit_product);
  driver.Type(*window.editPage.Edit5, "2");
  driver.Type(*window.editPage.Edit59, "10");
  driver.Type(*window.editPage.edit_remark, "ลูกค้าขอลดจำนวน");
  driver.Click(*window.editPage.Button5);
  driver.PickRow(*window.DBGrid1, 2);
  driver.AnswerYes();  // delete this line?
  driver.Click(*window.Button17);

  const std::vector<rental::RentalLine> corrected = Lines();
  ASSERT_EQ(corrected.size(), 1u);
  EXPECT_EQ(corrected[0].V_CODE, kTent);
  EXPECT_DOUBLE_EQ(corrected[0].QTY, 2);
  EXPECT_DOUBLE_EQ(corrected[0].PRICE, 324);  // 90 x 2 x 2 days less 10 %
  EXPECT_DOUBLE_EQ(corrected[0].TOTAL, 324);
  EXPECT_DOUBLE_EQ(corrected[0].GRAND_TOTAL, 324);
  EXPECT_DOUBLE_EQ(corrected[0].EARN, 1000);
  EXPECT_DOUBLE_EQ(corrected[0].M_DISPER, 10);
  EXPECT_EQ(corrected[0].RENT_MEMO, "ลูกค้าขอลดจำนวน");
  EXPECT_EQ(corrected[0].F_END, "1");
  EXPECT_DOUBLE_EQ(corrected[0].STK_POST, 1);
}

VELTORENT_INSTANTIATE_BUSINESS_DATABASE_TESTS(RentCounterTest);

}  // namespace
}  // namespace rental_test
