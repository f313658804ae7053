// Finishing and printing: a drawer that cannot be opened, typed voucher
// numbers, and printing a voucher again from the print list.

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
using ::testing::IsEmpty;

// Tests here run with a RecordingOutput in place of the preview and printer, so they can compare
// the class names of the layouts that came, in order.
class RentFinishTest : public RentWindowTest {
 protected:
  void SetUp() override {
    RentWindowTest::SetUp();
    // A skip in the base SetUp returns only from that function, so it is asked for again here.
    // Both pointers then stay null, and the reset in TearDown does nothing.
    if (IsSkipped()) return;
    output = std::make_shared<RecordingOutput>();
    installedOutput = std::make_unique<report::ScopedReportOutput>(output);
  }
  void TearDown() override {
    // The recording output is uninstalled before the fixture drops its clock and data folder.
    installedOutput.reset();
    RentWindowTest::TearDown();
  }

  void RentOneTent(TRent_New& window) {
    LoadCustomer(window);
    ChoosePeriod(window, 1, 0, 1);
    ChooseItem(window, kTent, "L1");
  }

  std::shared_ptr<RecordingOutput> output;
  std::unique_ptr<report::ScopedReportOutput> installedOutput;
};

TEST_P(RentFinishTest, FinishesTheVisitWhenTheDrawerCannotBeOpened) {
  // Port 2 in the settings pairs with VELTORENT_COM2 below. The path does not exist, so opening
  // the drawer has to fail.
  Exec("update keldasys set com_port = '2'");
  const testsupport::ScopedEnvironment drawerPort("VELTORENT_COM2", "/nonexistent/drawer");
  TRent_New& window = OpenWindow();
  driver.AnswerInput("000001");
  RentOneTent(window);
  driver.ClearDialogs();
  // The answers are queued before the click and used in the order the dialogs come: drawer
  // message, rental slip, deposit slip.
  driver.AnswerNextDialog(vcl::mrOk);  // the drawer message
  driver.AnswerNo();
  driver.AnswerNo();
  driver.Click(*window.Button12);
  EXPECT_THAT(driver.DialogTexts(),
              ElementsAre("ไม่สามารถเปิดลิ้นชักเก็บเงินได้...", "ต้องการพิมพ์ ใบเช่า... หรือไม่",
                          "ต้องการพิมพ์ ใบรับเงินประกัน... หรือไม่"));
  EXPECT_TRUE(output->previewed.empty());
  // The customer code can be typed again, so the visit counts as finished although the drawer
  // stayed shut.
  EXPECT_FALSE(window.Edit1->ReadOnly());
  EXPECT_EQ(Lines().size(), 1u);
}

TEST_P(RentFinishTest, WritesTheVoucherUnderATypedNumber) {
  // This row of another customer takes number 7 beforehand, so typing it must be refused and
  // typing 8 accepted.
  Exec("insert into v_rent (v_bill, v_code, m_code, qty, stk_post, f_end) "
       "values ('RENT1000007', 'P-CHAIR', 'C009', 1, 0, '2')");
  RentNumberingMode = RentNumbering::Typed;
  TRent_New& window = OpenWindow();
  EXPECT_TRUE(window.panel_bill->Visible());
  LoadCustomer(window);
  driver.Type(*window.Edit66, "RENT1000007");
  driver.ClearDialogs();
  driver.Click(*window.Button42);
  EXPECT_THAT(driver.DialogTexts(), ElementsAre("เลขบิลซ้ำ....ใช้ไม่ได้RENT1000007"));
  driver.Type(*window.Edit66, "RENT1000008");
  driver.Click(*window.Button42);
  EXPECT_FALSE(window.panel_bill->Visible());
  ChoosePeriod(window, 1, 0, 1);
  ChooseItem(window, kTent, "L1");
  // Lines come in key order and the row inserted above is first, so the new line is the last one.
  EXPECT_EQ(Lines().back().V_BILL, "RENT1000008");
}

TEST_P(RentFinishTest, PrintsAVoucherAgainFromThePrintList) {
  Exec("update rent_sys set line3 = '1', line4 = '0', line9 = '3'");
  TRent_New& window = OpenWindow();
  driver.AnswerInput("000001");
  RentOneTent(window);
  // Both slips are declined at finishing, so what the recorder holds later can only come from the
  // print list.
  driver.AnswerNo();
  driver.AnswerNo();
  driver.Click(*window.Button12);

  driver.Click(*window.Button13);
  ASSERT_EQ(window.PageControl1->ActivePage(), window.print_all);
  ASSERT_EQ(window.DBGrid2->RowCount(), 1);
  driver.Click(*window.btn_rent);
  driver.Click(*window.Button36);
  driver.ClearDialogs();
  driver.Click(*window.btn_retn);  // not returned yet
  EXPECT_THAT(driver.DialogTexts(), ElementsAre("ไม่มีรายการให้พิมพ์..."));
  // ElementsAre checks count and order: the two presses before gave one layout each, and the
  // refused return slip added none.
  EXPECT_THAT(output->previewed, ElementsAre("TPrnRent3", "TPrnEarn3"));
  EXPECT_EQ(PrintRentNo, "RENT1000001");
  EXPECT_EQ(RentNo, "RENT1000001");
  EXPECT_EQ(DepositSlipColumnMode, SlipColumn::LineNumber);

  driver.Click(*window.Button2);
  EXPECT_EQ(window.PageControl1->ActivePage(), window.TabSheet1);
  EXPECT_FALSE(window.Edit1->ReadOnly());
}

TEST_P(RentFinishTest, TheCloseBoxKeepsAnUnfinishedVoucherOpenUntilItIsFinished) {
  TRent_New& window = OpenWindow();
  driver.AnswerInput("000001");
  RentOneTent(window);
  // Button11 stays disabled while a voucher is unfinished, and Button12 enables it again. The
  // close box has to follow the same rule.
  ASSERT_FALSE(window.Button11->Enabled());
  driver.ClearDialogs();
  driver.Close(window);
  EXPECT_THAT(driver.DialogTexts(), ElementsAre("ยังปิดหน้าต่างนี้ไม่ได้ กรุณากด \"(+) จบการยืม\" ก่อน"));
  EXPECT_TRUE(window.Visible());
  EXPECT_EQ(window.DBGrid1->RowCount(), 1);
  ASSERT_EQ(Lines().size(), 1u);
  // The refused close leaves the stored line out with the customer, status 1.
  EXPECT_EQ(Lines()[0].F_END, "1");

  driver.AnswerNo();
  driver.AnswerNo();
  driver.Click(*window.Button12);
  ASSERT_TRUE(window.Button11->Enabled());
  driver.ClearDialogs();
  driver.Close(window);
  EXPECT_THAT(driver.DialogTexts(), IsEmpty());
  // FindForm returning null shows the form has really gone, not just been hidden.
  EXPECT_EQ(driver.App().FindForm("TRent_New"), nullptr);
  EXPECT_EQ(Lines()[0].V_BILL, "RENT1000001");
}

VELTORENT_INSTANTIATE_BUSINESS_DATABASE_TESTS(RentFinishTest);

}  // namespace
}  // namespace rental_test
