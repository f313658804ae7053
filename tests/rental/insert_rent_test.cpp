// The add-items window: the open vouchers it offers, opening one, adding a
// line under that voucher's number and customer, the checks a picked item
// must pass, and adding being off while no voucher is open.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/clock.h"
#include "common/globals.h"
#include "rental/insert_rent.h"
#include "tests/rental/rent_window_fixture.h"

namespace rental_test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr char kOpenVoucher[] = "RNTN1000001";
constexpr char kReturnedVoucher[] = "RNTN1000002";
// The trailing space matters: the dialog text is compared as a whole string.
constexpr char kRentedBeforeQuestion[] = "เคยเช่า - ยืม สินค้านี้แล้ว... ต้องการเช่าอีก ? ";

// Gives each test one open and one fully returned voucher for the same customer. The line counts
// expected below start from these two rows, and the customer counts as having rented both a tent
// and a chair.
class InsertRentTest : public RentWindowTest {
 protected:
  void SetUp() override {
    RentWindowTest::SetUp();
    // A skip in the base class only ends the base function, so without this check the inserts
    // would still be tried.
    if (IsSkipped()) return;
    // Two tents out on an open voucher, rented with a baht discount of 30;
    // a chair on a voucher returned in full.
    Exec("insert into v_rent (v_bill, v_code, v_name, attrib, m_code, m_name, qty, p_per_u, price, m_disbath, "
         "total, tax, earn, rent_d, r_period, d_borrow, d_limit, stk_post, stk_ret, f_end, f_ok) values "
         "('RNTN1000001', 'P-TENT', 'เต็นท์', 'L1', 'C001', 'สมชาย ใจดี', 2, 100, 200, 30, 170, 0, 1000, 1, '0', "
         "'10/01/2567', '11/01/2567', 1, 0, '1', '0')");
    // One unit rented and one returned, with f_end '2' where the open line has '1'. This voucher
    // must not appear among those offered.
    Exec("insert into v_rent (v_bill, v_code, v_name, attrib, m_code, m_name, qty, p_per_u, price, total, tax, "
         "earn, rent_d, r_period, stk_post, stk_ret, f_end, f_ok) values ('RNTN1000002', 'P-CHAIR', 'เก้าอี้', "
         "'C1', 'C001', 'สมชาย ใจดี', 1, 50, 50, 50, 0, 0, 1, '0', 0, 1, '2', '1')");
  }

  // Types the number instead of selecting it, so a test can also open a voucher the list does not
  // offer, such as a returned or an unknown one.
  Tinsert_rent& OpenWithVoucher(const std::string& number = kOpenVoucher) {
    Tinsert_rent& window = driver.Open<Tinsert_rent>();
    driver.Type(*window.OpenVoucherList, number);
    driver.Click(*window.Button21);
    return window;
  }

  // "เพิ่ม", the product and lot picked in the list, units and days from today.
  void PickItem(Tinsert_rent& window, const std::string& code, const std::string& lot, const std::string& units,
                int days, int priceMode = 0) {
    // The helper stops short of Button23, which adds the item. The caller can then clear earlier
    // dialogs and queue an answer before the click that may raise a question.
    driver.Click(*window.AddItemButton);
    ado::TADOQuery& list = *window.productSearch->List_Product;
    // Rows count from 1, as PickRow expects. Without a match the count ends on the last row and
    // that one is picked, so callers must name a product and lot the list holds.
    int row = 0;
    for (list.First(); !list.Eof(); list.Next()) {
      ++row;
      // The code alone is not enough, because the tent is kept in several lots, L1 and L2 among
      // them.
      if (list.FieldByName("pro_no")->AsString() == code && list.FieldByName("attrib")->AsString() == lot) break;
    }
    driver.PickRow(*window.productSearch->DBGrid8, row);
    driver.Type(*window.period.Edit8, units);
    // Only the end is picked, while the start keeps the date the window proposes. With a start of
    // 10/01/2567, 3 days end on 13/01/2567; zero or a negative number gives the periods that must
    // be refused.
    driver.PickDate(*window.period.MonthCalendar2, Today() + days);
    driver.Select(*window.period.ComboBox1, priceMode);
  }
};

TEST_P(InsertRentTest, AddsALineUnderTheOpenVouchersNumberAndCustomer) {
  Tinsert_rent& window = driver.Open<Tinsert_rent>();
  // Only vouchers with items out are offered; nothing can be added before one is open.
  EXPECT_THAT(window.OpenVoucherList->Items().Items(), ElementsAre(kOpenVoucher));
  EXPECT_FALSE(window.AddItemButton->Enabled());

  // Choosing an offered number opens the voucher at once, without the Button21 click that a typed
  // number gets in OpenWithVoucher.
  driver.Select(*window.OpenVoucherList, 0);
  EXPECT_EQ(window.Edit1->Text(), kCustomer);
  EXPECT_EQ(window.Edit6->Text(), kCustomerName);
  EXPECT_EQ(window.InsertRentNo(), kOpenVoucher);
  EXPECT_TRUE(window.AddItemButton->Enabled());
  EXPECT_EQ(window.totals.ledit3->Caption(), "170.00");  // the rent after its discount

  PickItem(window, kTent, "L2", "2", 3);
  driver.ClearDialogs();
  // The answer is queued before the click because the question comes up while the click is being
  // handled.
  driver.AnswerYes();
  driver.Click(*window.productSearch->Button23);
  // The customer's earlier tent is from lot L1 and this one is from L2, so the question depends on
  // the product and not on the lot.
  EXPECT_THAT(driver.DialogTexts(), ElementsAre(kRentedBeforeQuestion));

  const std::vector<rental::RentalLine> lines = Lines();
  // The two lines from the set-up plus the new one, which comes last.
  ASSERT_EQ(lines.size(), 3u);
  const rental::RentalLine& added = lines.back();
  EXPECT_EQ(added.V_BILL, kOpenVoucher);
  EXPECT_EQ(added.M_CODE, kCustomer);
  EXPECT_EQ(added.M_NAME, kCustomerName);
  EXPECT_EQ(added.V_CODE, kTent);
  EXPECT_EQ(added.ATTRIB, "L2");
  EXPECT_EQ(added.V_MEDIA, "5");
  EXPECT_EQ(added.D_BORROW, "10/01/2567");
  // Three days after the start of 10/01/2567, which is also the day count in RENT_D.
  EXPECT_EQ(added.D_LIMIT, "13/01/2567");
  EXPECT_DOUBLE_EQ(added.RENT_D, 3);
  EXPECT_DOUBLE_EQ(added.QTY, 2);
  EXPECT_DOUBLE_EQ(added.P_PER_U, 100);
  // 100 a day x 2 units x 3 days. No discount applies, so TOTAL is the same.
  EXPECT_DOUBLE_EQ(added.PRICE, 600);
  EXPECT_DOUBLE_EQ(added.M_DISBATH, 0);  // not the discount of the line that was current
  EXPECT_DOUBLE_EQ(added.TOTAL, 600);
  // The deposit, 500 for each of the 2 units.
  EXPECT_DOUBLE_EQ(added.EARN, 1000);
  EXPECT_DOUBLE_EQ(added.FINE_C, 20);
  EXPECT_DOUBLE_EQ(added.STK_POST, 1);
  EXPECT_EQ(added.F_END, "1");
  EXPECT_EQ(added.F_OK_FLAG, "0");

  EXPECT_EQ(window.DBGrid1->RowCount(), 2);
  // The added line becomes the current row, below the voucher's first line.
  EXPECT_EQ(window.DBGrid1->Row(), 2);
  // The totals cover both lines of the voucher: rent 170 + 600 = 770, units 2 + 2 = 4, deposits
  // 1,000 + 1,000 = 2,000.
  EXPECT_EQ(window.totals.ledit3->Caption(), "770.00");
  EXPECT_EQ(window.totals.ledit7->Caption(), "4");
  EXPECT_EQ(window.totals.Label21->Caption(), "2,000.00");
  EXPECT_EQ(window.PageControl2->ActivePage(), window.TabSheet3);
}

// The cases share one window and one voucher, so each has to leave the window where AddItemButton
// can start the next pick.
TEST_P(InsertRentTest, RefusesAPickThatFailsACheckAndWritesNothing) {
  struct Case {
    const char* what;
    const char* code;  // "" picks no row
    const char* lot;
    const char* units;
    int days;
    const char* message;
  };
  // Each case breaks one rule and expects exactly one message. With the start on 10/01/2567, 0
  // days end on the start itself and -2 days end on 08/01/2567; both give the same message with
  // different dates.
  const std::vector<Case> cases{
      {"over the grade quota", kTent, "L2", "7", 1, "ยืมเกินโควต้าสูงสุด ที่กำหนดให้..."},
      {"no product picked", "", "", "1", 1, "ยังไม่ได้เลือกสินค้า"},
      {"no days", kTent, "L2", "1", 0,
       "ระยะเวลาเช่า / ยืม ตั้งแต่ 10/01/2567 ถึง 10/01/2567 ไม่ถึง 1 วัน... วันที่สิ้นสุดต้องหลังวันที่เริ่มต้น "
       "ไม่สามารถบันทึกข้อมูลได้"},
      {"an end before the start", kTent, "L2", "1", -2,
       "ระยะเวลาเช่า / ยืม ตั้งแต่ 10/01/2567 ถึง 08/01/2567 ไม่ถึง 1 วัน... วันที่สิ้นสุดต้องหลังวันที่เริ่มต้น "
       "ไม่สามารถบันทึกข้อมูลได้"},
      {"no units", kTent, "L2", "0", 1, "ยังไม่ได้กำหนดจำนวน หน่วยที่เช่า / ยืม"},
      {"units not a number", kTent, "L2", "สอง", 1, "ข้อมูลต้องเป็นตัวเลข... กรุณาแก้ไขให้ถูกต้อง"},
      {"part of a unit", kTent, "L2", "1.5", 1, "จำนวนหน่วยที่ เช่า / ยืม ต้องเป็นจำนวนเต็ม..."},
      {"more than the lot holds", kChair, "C1", "2", 1, "จำนวนไม่พอ ..."},
      {"not stock-kept", kService, "S1", "1", 1, "สินค้าไม่ตัดสต๊อค ไม่อนุญาตให้เช่า ..."},
  };
  Tinsert_rent& window = OpenWithVoucher();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Without a code no row is picked and only the units are typed, so the missing product is what
    // the click has to report.
    if (*c.code != '\0') {
      PickItem(window, c.code, c.lot, c.units, c.days);
    } else {
      driver.Click(*window.AddItemButton);
      driver.Type(*window.period.Edit8, c.units);
    }
    // Cleared after the pick, so that the comparison sees only the messages raised by Button23.
    driver.ClearDialogs();
    driver.Click(*window.productSearch->Button23);
    EXPECT_THAT(driver.DialogTexts(), ElementsAre(c.message));
    // Still the two lines from the set-up, so a refusal has stored nothing, not even in part.
    EXPECT_EQ(Lines().size(), 2u);
    // Checks before the page is left keep it open; the later ones return to the list.
    if (window.PageControl2->ActivePage() == window.find_product) driver.Click(*window.productSearch->Button31);
  }
}

TEST_P(InsertRentTest, RefusesMoreThanAMillionUnits) {
  // The quota of 5,000,000 and the new lot of 3,000,000 both leave room for 1,000,001 units, so
  // the limit of a million is the only check left to refuse them.
  Exec("update grade set other_unit = 5000000");
  Exec("insert into order1 (pro_no, pro_name, attrib, pro_qty, stk_post) values ('P-TENT', 'เต็นท์', 'L9', 3000000, 2)");
  Tinsert_rent& window = OpenWithVoucher();
  PickItem(window, kTent, "L9", "1000001", 1);
  driver.ClearDialogs();
  driver.Click(*window.productSearch->Button23);
  EXPECT_THAT(driver.DialogTexts(),
              ElementsAre("จำนวนที่เช่า / ยืม ต้องไม่เกิน 1,000,000 หน่วย... ไม่สามารถบันทึกข้อมูลได้"));
  EXPECT_EQ(Lines().size(), 2u);
}

TEST_P(InsertRentTest, NoAnswerToTheRentedBeforeQuestionKeepsTheVoucherAsItWas) {
  Exec("delete from v_rent where v_bill = 'RNTN1000002'");  // the customer has had no chair then
  Tinsert_rent& window = OpenWithVoucher();
  PickItem(window, kTent, "L1", "1", 1);
  driver.AnswerNo();
  driver.Click(*window.productSearch->Button23);
  // One line and not two, because the returned voucher was deleted above.
  EXPECT_EQ(Lines().size(), 1u);

  // A product the customer never had is added without the question, monthly priced.
  PickItem(window, kChair, "C1", "1", 30, 1);
  driver.ClearDialogs();
  driver.Click(*window.productSearch->Button23);
  EXPECT_THAT(driver.DialogTexts(), IsEmpty());
  ASSERT_EQ(Lines().size(), 2u);
  // The price mode is stored as the index chosen in the combo box, here 1; the open voucher's
  // first line has '0'.
  EXPECT_EQ(Lines().back().R_PERIOD, "1");
  EXPECT_EQ(Lines().back().V_BILL, kOpenVoucher);
}

TEST_P(InsertRentTest, AddingIsOffWhileNoVoucherWithLinesIsOpen) {
  // A number without lines empties the list and leaves adding off.
  Tinsert_rent& window = OpenWithVoucher("RNTN9999999");
  EXPECT_EQ(window.DBGrid1->RowCount(), 0);
  EXPECT_FALSE(window.AddItemButton->Enabled());
  EXPECT_EQ(window.InsertRentNo(), "");

  // A voucher returned in full can still be typed, and its new lines are out again.
  driver.Type(*window.OpenVoucherList, kReturnedVoucher);
  driver.Click(*window.Button21);
  ASSERT_TRUE(window.AddItemButton->Enabled());
  PickItem(window, kTent, "L2", "1", 1);
  // The customer has had a tent on the other voucher, so the question comes up here too.
  driver.AnswerYes();
  driver.Click(*window.productSearch->Button23);
  EXPECT_EQ(Lines().back().V_BILL, kReturnedVoucher);
  // The new line has its own status: it is '1' although the line already on this voucher is '2'.
  EXPECT_EQ(Lines().back().F_END, "1");

  // "กลับ" puts the voucher away: adding is off again.
  driver.Click(*window.Button15);
  EXPECT_FALSE(window.AddItemButton->Enabled());
  EXPECT_EQ(window.Edit1->Text(), "");
  EXPECT_EQ(window.InsertRentNo(), "");
}

class InsertRentEditTest : public InsertRentTest {
 protected:
  // Opens the voucher, asks to edit its first line and logs in for the permission.
  Tinsert_rent& EditFirstLine() { return EditFirstLineOf(OpenWithVoucher()); }
  // Takes a window that is already open, so a test can add lines first. Edit permission must not
  // have been granted yet, since the first click is expected to bring up the login panel. No row
  // is picked here, so the line edited depends on where the window stands.
  Tinsert_rent& EditFirstLineOf(Tinsert_rent& window) {
    driver.Click(*window.Button10);
    // An EXPECT and not an ASSERT, because the fatal form can only be used in functions that
    // return void.
    EXPECT_TRUE(window.login->Panel17->Visible());
    driver.Type(*window.login->Edit53, "admin");
    driver.Type(*window.login->Edit54, "5807");
    driver.Click(*window.login->Button28);
    // The first click was met by the login panel, so the request to edit is made again now that
    // the permission is there.
    driver.Click(*window.Button10);
    EXPECT_EQ(window.PageControl2->ActivePage(), window.edit_product);
    return window;
  }
};

TEST_P(InsertRentEditTest, AnEditKeepsTheStoredDiscountAndStockFigure) {
  Tinsert_rent& window = EditFirstLine();
  EXPECT_EQ(window.editPage.Edit5->Text(), "2");
  EXPECT_EQ(window.editPage.Edit10->Text(), "500");  // deposit per unit
  driver.Type(*window.editPage.Edit5, "3");
  driver.Type(*window.editPage.Edit11, "90");
  driver.Click(*window.editPage.Button5);

  // The open voucher's line was stored first, so it is at the front.
  const rental::RentalLine line = Lines().front();
  EXPECT_DOUBLE_EQ(line.QTY, 3);
  EXPECT_DOUBLE_EQ(line.P_PER_U, 90);
  // 90 x 3 units x 1 day = 270. The stored discount of 30 then leaves 240, and the deposit follows
  // the units: 3 x 500 = 1,500.
  EXPECT_DOUBLE_EQ(line.PRICE, 270);
  EXPECT_DOUBLE_EQ(line.M_DISBATH, 30);
  EXPECT_DOUBLE_EQ(line.TOTAL, 240);
  EXPECT_DOUBLE_EQ(line.GRAND_TOTAL, 240);
  EXPECT_DOUBLE_EQ(line.EARN, 1500);
  EXPECT_DOUBLE_EQ(line.STK_RET, 0);
  EXPECT_EQ(line.F_END, "1");
  EXPECT_EQ(window.PageControl2->ActivePage(), window.TabSheet3);
  EXPECT_EQ(window.totals.ledit3->Caption(), "240.00");
  EXPECT_TRUE(window.Button11->Enabled());
}

TEST_P(InsertRentEditTest, RefusedEditsStayOpenAndWriteNothing) {
  struct Case {
    const char* what;
    const char* quantity;
    const char* message;
    const char* quantityAfter;
  };
  // The two refusals treat the field differently: a quantity over the quota is put back to the
  // stored 2, while text that is not a number stays as typed.
  const std::vector<Case> cases{
      {"over the quota", "9", "ยืมเกินโควต้าสูงสุด ที่กำหนดให้...", "2"},
      {"not a number", "สาม", "ข้อมูลต้องเป็นตัวเลข... กรุณาแก้ไขให้ถูกต้อง", "สาม"},
  };
  Tinsert_rent& window = EditFirstLine();
  const rental::RentalLine before = Lines().front();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    driver.Type(*window.editPage.Edit5, c.quantity);
    driver.ClearDialogs();
    driver.Click(*window.editPage.Button5);
    EXPECT_THAT(driver.DialogTexts(), ElementsAre(c.message));
    EXPECT_EQ(window.editPage.Edit5->Text(), c.quantityAfter);
    EXPECT_EQ(window.PageControl2->ActivePage(), window.edit_product);
    EXPECT_EQ(Lines().front(), before);
  }
  // More than the lot holds, with the quota raised: the line's own units count back.
  Exec("update grade set other_unit = 100");
  driver.Type(*window.editPage.Edit5, "11");
  driver.ClearDialogs();
  driver.Click(*window.editPage.Button5);
  EXPECT_THAT(driver.DialogTexts(), ElementsAre("จำนวนไม่พอ..."));
  driver.Type(*window.editPage.Edit5, "10");
  driver.Click(*window.editPage.Button5);
  EXPECT_DOUBLE_EQ(Lines().front().QTY, 10);
}

// A line added to an old voucher is finished as it is stored: the program
// ended by the system keeps it, and drops an edit not yet saved as the edit
// page's cancel does.
TEST_P(InsertRentEditTest, AnUnattendedEndKeepsTheAddedLineAndDropsTheEditInProgress) {
  Tinsert_rent& window = OpenWithVoucher();
  PickItem(window, kTent, "L2", "1", 1);
  driver.AnswerYes();  // rented before: rent again
  driver.Click(*window.productSearch->Button23);
  // Taken after the add and before the edit, so comparing with it later shows both that the new
  // line survived and that the typed quantity was never stored.
  const std::vector<rental::RentalLine> stored = Lines();
  ASSERT_EQ(stored.size(), 3u);
  EditFirstLineOf(window);
  driver.Type(*window.editPage.Edit5, "1");
  // Cleared so that the empty list checked below proves that ending the program asked and reported
  // nothing.
  driver.ClearDialogs();

  driver.App().EndUnattended();

  EXPECT_EQ(Lines(), stored);
  EXPECT_EQ(window.PageControl2->ActivePage(), window.TabSheet3);
  EXPECT_THAT(driver.DialogTexts(), IsEmpty());
  EXPECT_TRUE(driver.App().Terminated());
}

TEST_P(InsertRentEditTest, CancelAndDeleteAnsweredNoLeaveTheLine) {
  Tinsert_rent& window = EditFirstLine();
  const rental::RentalLine before = Lines().front();
  driver.Type(*window.editPage.Edit5, "1");
  // Leaves the edit page without saving the typed 1.
  driver.Click(*window.editPage.Button3);
  EXPECT_EQ(window.PageControl2->ActivePage(), window.TabSheet3);
  driver.AnswerNo();
  driver.Click(*window.Button17);
  // One comparison covers both the cancelled edit and the declined delete. The wildcard stands for
  // the returned voucher's line, and the matcher also requires that there are exactly two lines.
  EXPECT_THAT(Lines(), ElementsAre(before, ::testing::_));

  // Deleting the voucher's only line leaves nothing to add to.
  driver.ClearDialogs();
  driver.AnswerYes();
  driver.Click(*window.Button17);
  EXPECT_THAT(driver.DialogTexts(), ElementsAre("ต้องการลบข้อมูลนี้ ?"));
  ASSERT_EQ(Lines().size(), 1u);
  EXPECT_EQ(Lines().front().V_BILL, kReturnedVoucher);
  EXPECT_EQ(window.DBGrid1->RowCount(), 0);
  EXPECT_FALSE(window.AddItemButton->Enabled());
  // With no line to add up the caption is a bare 0, without the two decimals that a sum is shown
  // with.
  EXPECT_EQ(window.totals.ledit3->Caption(), "0");
}

TEST_P(InsertRentTest, ReprintsAVoucherInTheLayoutTheSettingsChoose) {
  // The test keeps its own shared pointer to read what was recorded, while the scoped object
  // routes reports to the recorder until the test ends.
  const auto output = std::make_shared<RecordingOutput>();
  const report::ScopedReportOutput installed(output);
  struct Case {
    const char* line3;
    const char* view1;
    TCustomerLayoutSet layoutSet;
    std::vector<std::string> previewed;
    std::vector<std::string> printed;
    std::vector<std::string> messages;
  };
  // view1 decides between preview ('0') and printer ('1'), and line3 picks the layout. For '4' the
  // layout comes from CustomerLayoutSet: Uln has one, while Qz has none here and gets a message
  // with nothing previewed or printed.
  const std::vector<Case> cases{
      {"0", "0", TCustomerLayoutSet::None, {"TPrnRent1"}, {}, {}},
      {"3", "1", TCustomerLayoutSet::None, {}, {"TPrnRent3"}, {}},
      {"4", "1", TCustomerLayoutSet::Uln, {}, {"TPrnRentUln"}, {}},
      {"4", "1", TCustomerLayoutSet::Qz, {}, {}, {"ยังไม่ได้กำหนดรูปแบบการพิมพ์ใบเช่า... ไม่สามารถพิมพ์ได้"}},
  };
  Tinsert_rent& window = driver.Open<Tinsert_rent>();
  driver.Click(*window.Button13);
  ASSERT_EQ(window.PageControl1->ActivePage(), window.print_all);
  // One row per voucher, whatever the order.
  driver.Select(*window.RadioGroup2, 2);
  EXPECT_EQ(window.DBGrid2->RowCount(), 2);
  // No row is picked before the cases, so this order has to leave the open voucher as the one to
  // reprint.
  driver.Select(*window.RadioGroup2, 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.line3) + " " + c.view1);
    // The settings change while the window stays open, so each click has to use their current
    // values and not those from when it was opened.
    Exec(std::string("update rent_sys set line3 = '") + c.line3 + "', view1 = '" + c.view1 + "'");
    CustomerLayoutSet = c.layoutSet;
    // The recorder adds up over the cases, so it is emptied before each click.
    output->previewed.clear();
    output->printed.clear();
    driver.ClearDialogs();
    driver.Click(*window.btn_rent);
    EXPECT_EQ(output->previewed, c.previewed);
    EXPECT_EQ(output->printed, c.printed);
    EXPECT_EQ(driver.DialogTexts(), c.messages);
    EXPECT_EQ(PrintRentNo, kOpenVoucher);
    EXPECT_EQ(window.InsertRentNo(), kOpenVoucher);
  }
  // This is a global that outlives the test, so it is put back for the tests that follow.
  CustomerLayoutSet = TCustomerLayoutSet::None;
  EXPECT_EQ(window.totals.ledit7->Caption(), "2");
  EXPECT_EQ(window.totals.Label21->Caption(), "1,000.00");

  // Back on the main page a voucher has to be opened again.
  driver.Click(*window.Button2);
  EXPECT_EQ(window.PageControl1->ActivePage(), window.TabSheet1);
  EXPECT_FALSE(window.AddItemButton->Enabled());
}

TEST_P(InsertRentEditTest, TheWithholdingGrossUpAppliesOnceToThePriceBeforeDiscount) {
  Tinsert_rent& window = EditFirstLine();
  // Opens the withholding entry, types the rate and applies it, leaving the result in the price
  // field Edit11.
  const auto grossUp = [&](const std::string& percent) {
    driver.Click(*window.editPage.Button35);
    driver.Type(*window.editPage.Edit60, percent);
    driver.Click(*window.editPage.Button40);
  };
  grossUp("5");
  // 100 / (1 - 0.05) = 105.26. Applying the rate to that result again would give 110.80, which the
  // second call rules out.
  EXPECT_EQ(window.editPage.Edit11->Text(), "105.26");
  grossUp("5");  // again: still from 100
  EXPECT_EQ(window.editPage.Edit11->Text(), "105.26");
  driver.ClearDialogs();
  // At 100 % the divisor 1 - 1 would be zero, so the rate is refused and the price stays as it
  // was.
  grossUp("100");
  EXPECT_THAT(driver.DialogTexts(), ElementsAre("อัตราหักภาษี ต้องน้อยกว่า 100 %..."));
  EXPECT_EQ(window.editPage.Edit11->Text(), "105.26");

  // A price typed afterwards is the new base; the discount is taken off once, on save.
  driver.Type(*window.editPage.Edit11, "100");
  driver.Type(*window.editPage.Edit59, "10");
  grossUp("0");
  // A rate of 0 leaves the base as typed. It is still 100.00 with a 10 % discount entered, so that
  // discount has not been taken off the unit price.
  EXPECT_EQ(window.editPage.Edit11->Text(), "100.00");
  driver.Click(*window.editPage.Button5);
  EXPECT_DOUBLE_EQ(Lines().front().PRICE, 180);  // 100 x 2 units x 1 day, less 10 %
  EXPECT_DOUBLE_EQ(Lines().front().TOTAL, 150);  // less the stored 30 baht
}

TEST_P(InsertRentEditTest, RecomputingPricesTheLineAtItsFirstTierWithinTheQuota) {
  Tinsert_rent& window = EditFirstLine();
  driver.Type(*window.editPage.Edit11, "55");
  driver.Type(*window.editPage.Edit5, "3");
  driver.PickDate(*window.editPage.Edit9, Today() + 4);
  // Recomputing only refreshes the page; nothing is stored, because Button5 is not clicked in this
  // test.
  driver.Click(*window.editPage.Button37);
  // The typed 55 is replaced by the price of the first tier.
  EXPECT_EQ(window.editPage.Edit11->Text(), "100");
  EXPECT_EQ(window.editPage.Edit57->Text(), "4");
  EXPECT_EQ(window.editPage.Label50->Caption(), "1,170.00");  // 100 x 3 x 4, less 30
  // The deposit for 3 units at 500 each.
  EXPECT_EQ(window.editPage.Label117->Caption(), "1,500.00");

  driver.Type(*window.editPage.Edit5, "9");
  driver.ClearDialogs();
  driver.Click(*window.editPage.Button37);
  EXPECT_THAT(driver.DialogTexts(), ElementsAre("ยืมเกินโควต้าสูงสุด ที่กำหนดให้..."));
  // Back to the stored 2 and not to the 3 computed before, which was never saved.
  EXPECT_EQ(window.editPage.Edit5->Text(), "2");
}

// Parameterized tests are instantiated per suite and are not inherited, so the derived fixture and
// its base each need a line of their own.
VELTORENT_INSTANTIATE_BUSINESS_DATABASE_TESTS(InsertRentEditTest);
VELTORENT_INSTANTIATE_BUSINESS_DATABASE_TESTS(InsertRentTest);

}  // namespace
}  // namespace rental_test
