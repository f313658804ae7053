// The contract window at the counter: a contract per save with its own
// number, the lines it refuses, editing and deleting behind the edit
// permission, and printing the contract shown.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "common/globals.h"
#include "common/thai_date.h"
#include "rental/ct_rent.h"
#include "rental/rent_new.h"
#include "rental/rent_new_messages.h"
#include "platform/report/output.h"
#include "tests/rental/offer_window_fixture.h"
#include "tests/support/page_texts.h"

namespace rental_test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Drives the contract window through the test driver and then reads the contract table back with
// Lines("contract"), so a test compares what the clerk saw with what was stored. The helpers stop
// short of the save: a test clicks Button42 itself, after queuing the answers the save will ask
// for.
class ContractWindowTest : public OfferWindowTest {
 protected:
  // Named apart from the inherited OpenWindow, which the tests use for the rent window.
  TCt_Rent& OpenContractWindow() { return driver.Open<TCt_Rent>(); }

  // The lookup runs on Enter, sent straight after the typing while the code field still has the
  // focus. An unknown code leaves Edit1 writable, so the helper can be called again on the same
  // window.
  void LoadContractCustomer(TCt_Rent& window, const std::string& code = kCustomer) {
    driver.Type(*window.Edit1, code);
    driver.PressEnter();
  }

  // Dates are day/month/year texts in the Buddhist era. The start day is not counted as a day of
  // rent: 10/01/2567 to 12/01/2567 gives 2 days.
  void ChooseContractPeriod(TCt_Rent& window, int units, const std::string& start, const std::string& end) {
    driver.Click(*window.Button32);
    driver.Type(*window.period.Edit8, std::to_string(units));
    driver.PickDate(*window.period.MonthCalendar1, ThaiTextToDate(start));
    driver.PickDate(*window.period.MonthCalendar2, ThaiTextToDate(end));
    driver.Click(*window.period.Button39);
  }

  // Finds the grid row by walking the query behind the grid. The code and lot must be in the list:
  // without a match the count ends on the last row, and that row would be picked.
  void PickProduct(TCt_Rent& window, const std::string& code, const std::string& lot) {
    driver.Click(*window.Button22);
    ado::TADOQuery& list = *window.productSearch->List_Product;
    int row = 0;
    for (list.First(); !list.Eof(); list.Next()) {
      // Counted before the comparison, so the first record is row 1.
      ++row;
      if (list.FieldByName("pro_no")->AsString() == code && list.FieldByName("attrib")->AsString() == lot) break;
    }
    driver.PickRow(*window.productSearch->DBGrid8, row);
    driver.Click(*window.productSearch->Button23);
  }

  // Three tents of lot L1 from 10/01 to 12/01/2567, delivered to a site.
  TCt_Rent& EnterThreeTents() {
    // Leaves the contract filled in but not saved, so a test can still change a field. The three
    // texts typed last end up in M_DRIVER, M_HOTEL and M_ADD4 of the stored line.
    TCt_Rent& window = OpenContractWindow();
    LoadContractCustomer(window);
    ChooseContractPeriod(window, 3, "10/01/2567", "12/01/2567");
    PickProduct(window, kTent, "L1");
    driver.Type(*window.Edit62, "ใช้งานปกติ");
    driver.Type(*window.Edit55, "ไซต์งานบางนา");
    driver.Type(*window.Edit14, "กรุงเทพฯ");
    return window;
  }

  // A saved contract of the customer with a discount and a unit returned.
  void StoreDiscountedContract() {
    // The amounts agree with each other, so an edit can be checked by calculation: 2 units x 100 x
    // 2 days = 400, less 10 % (40) and less 5 gives the total of 355. The deposit of 1000 is 500
    // for each of the 2 units.
    Exec("insert into contract (v_bill, v_date, v_media, m_code, m_name, v_code, v_name, attrib, qty, p_per_u, "
         "rent_d, r_period, price, m_disper, m_disbath, total, tax_rate, earn, fine_c, stk_post, stk_ret, f_end, "
         "f_ok, d_borrow, d_limit) values ('CNTN1000009', '09/01/2567', '5', 'C001', 'สมชาย ใจดี', 'P-TENT', "
         "'เต็นท์', 'L1', 2, 100, 2, '0', 400, 10, 5, 355, 7, 1000, 20, 1, 1, '1', '1', '10/01/2567', "
         "'12/01/2567')");
  }
};

TEST_P(ContractWindowTest, SavesOneContractPerSaveUnderItsOwnNumberAndPrintsIt) {
  TCt_Rent& window = EnterThreeTents();
  EXPECT_EQ(window.Edit11->Text(), "90.00");  // the second tier: three units
  EXPECT_EQ(window.Edit10->Text(), "500.00");
  EXPECT_EQ(window.Edit57->Text(), "2");
  // 3 units x 90 x 2 days.
  EXPECT_EQ(window.Label50->Caption(), "540.00");
  // The first save of an empty number series asks for the number to start from. The second save
  // below takes the following number and needs no such answer.
  driver.AnswerInput("000001");
  driver.Click(*window.Button42);

  std::vector<rental::RentalLine> lines = Lines("contract");
  ASSERT_EQ(lines.size(), 1u);
  // A contract also keeps its date and where the goods are delivered.
  rental::RentalLine expected = ThreeTentsLine("CNTN1000001");
  // The key comes from the stored row because the test cannot know it beforehand; the comparison
  // of the whole line then covers the other fields.
  expected.AUTO = lines[0].AUTO;
  expected.V_DATE = "10/01/2567";
  expected.M_DRIVER = "ใช้งานปกติ";
  expected.M_HOTEL = "ไซต์งานบางนา";
  expected.M_ADD4 = "กรุงเทพฯ";
  EXPECT_EQ(lines[0], expected);
  EXPECT_EQ(window.Label17->Caption(), "เลขสัญญา CNTN1000001");
  // The totals of the contract: rent 540, deposit 3 x 500 = 1,500, both together 2,040, and 3
  // units.
  EXPECT_EQ(window.ledit3->Caption(), "540.00");
  EXPECT_EQ(window.Label21->Caption(), "1,500.00");
  EXPECT_EQ(window.ledit5->Caption(), "2,040.00");
  EXPECT_EQ(window.ledit7->Caption(), "3");
  // With the save button gone, the line just stored cannot be saved a second time from the same
  // entry.
  EXPECT_FALSE(window.Button42->Visible());

  driver.Click(*window.Button4);
  EXPECT_EQ(ContractNo, "CNTN1000001");
  // The contract goes to the preview here; the layout test further down sets view1 to '1' and
  // expects the printer instead.
  EXPECT_THAT(output->previewed, ElementsAre("TPrnContract3"));

  // The next contract of the same product is asked first; No writes nothing,
  // Yes writes it under the next number.
  driver.Click(*window.Button15);
  LoadContractCustomer(window);
  ChooseContractPeriod(window, 1, "10/01/2567", "11/01/2567");
  // Another lot of the same product: the question depends on the product, so lot L2 is asked about
  // although the first contract was for L1.
  PickProduct(window, kTent, "L2");
  driver.ClearDialogs();
  // Answers are queued before the click that raises the question, because the dialog is answered
  // while the click is still being handled.
  driver.AnswerNo();
  driver.Click(*window.Button42);
  EXPECT_THAT(driver.DialogTexts(), ElementsAre("เคยทำสัญญา สินค้านี้แล้ว... ต้องการทำสัญญา อีก ? "));
  EXPECT_EQ(Lines("contract").size(), 1u);
  driver.AnswerYes();
  driver.Click(*window.Button42);
  lines = Lines("contract");
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[1].V_BILL, "CNTN1000002");
  EXPECT_EQ(lines[1].ATTRIB, "L2");
  // One unit for one day at 100: a single unit does not reach the tier that made the first
  // contract 90 a unit.
  EXPECT_DOUBLE_EQ(lines[1].PRICE, 100);
}

// The line shows its rent less the discount percent above 0, and a new line
// is stored with the discount the clerk typed and saw: what the contract
// charges is what its window showed.
TEST_P(ContractWindowTest, ANewLineIsStoredWithTheDiscountItsWindowShows) {
  struct Case {
    const char* discount;
    const char* shown;
  };
  TCt_Rent& window = EnterThreeTents();
  // The order matters, as the discount typed last is the one saved below. A discount of 0 or less
  // leaves 540; 12.5 % takes off 67.50 and 10 % takes off 54.
  for (const Case& c : {Case{"0", "540.00"}, Case{"-5", "540.00"}, Case{"12.5", "472.50"}, Case{"10", "486.00"}}) {
    SCOPED_TRACE(c.discount);
    driver.Type(*window.Edit59, c.discount);
    driver.Click(*window.Button37);
    EXPECT_EQ(window.Label50->Caption(), c.shown);
  }
  driver.AnswerInput("000001");
  driver.Click(*window.Button42);
  const std::vector<rental::RentalLine> lines = Lines("contract");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_DOUBLE_EQ(lines[0].M_DISPER, 10);
  // PRICE keeps the rent before the discount, while TOTAL and GRAND_TOTAL hold it after the
  // discount: 540 less 54 is 486.
  EXPECT_DOUBLE_EQ(lines[0].PRICE, 540);
  EXPECT_DOUBLE_EQ(lines[0].TOTAL, 486);
  EXPECT_DOUBLE_EQ(lines[0].GRAND_TOTAL, 486);
  EXPECT_EQ(window.ledit3->Caption(), "486.00");
}

TEST_P(ContractWindowTest, RefusesLinesItCannotSaveAndWritesNothing) {
  struct Case {
    const char* name;
    // Makes one change to an otherwise valid contract, so the message can be put down to that
    // change alone.
    std::function<void(TCt_Rent&, vcl::TestDriver&)> change;
    const char* message;
  };
  const std::vector<Case> cases = {
      {"no units", [](TCt_Rent& w, vcl::TestDriver& d) { d.Type(*w.Edit5, "0"); },
       "จำนวนที่เช่า / ยืม ต้องมากกว่า 0 และไม่เกิน 1,000,000 หน่วย... ไม่สามารถบันทึกข้อมูลได้"},
      {"units not a number", [](TCt_Rent& w, vcl::TestDriver& d) { d.Type(*w.Edit5, "สาม"); },
       "ข้อมูลต้องเป็นตัวเลข... กรุณาแก้ไขให้ถูกต้อง"},
      {"due on the start day",
       [](TCt_Rent& w, vcl::TestDriver& d) { d.PickDate(*w.Edit9, ThaiTextToDate("10/01/2567")); },
       "ระยะเวลาเช่า / ยืม ตั้งแต่ 10/01/2567 ถึง 10/01/2567 ไม่ถึง 1 วัน... วันที่สิ้นสุดต้องหลังวันที่เริ่มต้น "
       "ไม่สามารถบันทึกข้อมูลได้"},
      {"price not a number", [](TCt_Rent& w, vcl::TestDriver& d) { d.Type(*w.Edit11, "x"); },
       "ข้อมูลต้องเป็นตัวเลข... กรุณาแก้ไขให้ถูกต้อง"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets a new window, so that the wrong value of one case cannot cause the refusal of
    // the next.
    TCt_Rent& window = EnterThreeTents();
    c.change(window, driver);
    // Cleared after the change, so the list checked below holds just what the save itself said.
    driver.ClearDialogs();
    driver.Click(*window.Button42);
    EXPECT_THAT(driver.DialogTexts(), ElementsAre(c.message));
    EXPECT_THAT(Lines("contract"), IsEmpty());
    // The save button stays, unlike after a successful save, so the clerk can correct the line and
    // try again.
    EXPECT_TRUE(window.Button42->Visible());
    driver.Close(window);
  }
}

TEST_P(ContractWindowTest, RefusesWhatCannotBeRentedBeforeTheSave) {
  TCt_Rent& window = OpenContractWindow();
  driver.ClearDialogs();
  LoadContractCustomer(window, "C999");
  EXPECT_THAT(driver.DialogTexts(), ElementsAre("ไม่พบรหัสนี้.."));
  // The field still takes input after the refusal, which the next step needs to load a real
  // customer in the same window.
  EXPECT_FALSE(window.Edit1->ReadOnly());

  LoadContractCustomer(window);
  driver.ClearDialogs();
  PickProduct(window, kService, "S1");
  EXPECT_THAT(driver.DialogTexts(), ElementsAre("สินค้าไม่ตัดสต๊อค ไม่อนุญาติให้เช่า ..."));
  // The refused product is not carried into the contract.
  EXPECT_EQ(window.Edit3->Text(), "");

  // Ten tents of L1 are there; eleven are refused and the amounts stay.
  ChooseContractPeriod(window, 3, "10/01/2567", "12/01/2567");
  PickProduct(window, kTent, "L1");
  // Changes the units after the period panel has set them to 3; Button37 then recalculates the
  // line and checks the stock.
  driver.Type(*window.Edit5, "11");
  driver.ClearDialogs();
  driver.Click(*window.Button37);
  EXPECT_THAT(driver.DialogTexts(), ElementsAre("จำนวนไม่พอ..."));
  // Still the amount for three units, 3 x 90 x 2, not one worked out for eleven.
  EXPECT_EQ(window.Label50->Caption(), "540.00");
}

TEST_P(ContractWindowTest, TheLotCheckLooksUpTheHighlightedProductInEitherSearchOrder) {
  TCt_Rent& window = OpenContractWindow();
  LoadContractCustomer(window);
  // Both orders run in one window, so the second pass also starts from a search that has been used
  // before.
  for (int order : {0, 1}) {
    SCOPED_TRACE(order);
    driver.Click(*window.Button22);
    driver.Select(*window.productSearch->RadioGroup5, order);
    ado::TADOQuery& list = *window.productSearch->List_Product;
    int row = 0;
    for (list.First(); !list.Eof(); list.Next()) {
      ++row;
      // Any lot of the tent will do, since the lot is typed by hand afterwards. The row is counted
      // anew in each pass because the order chosen may place the product elsewhere.
      if (list.FieldByName("pro_no")->AsString() == kTent) break;
    }
    driver.PickRow(*window.productSearch->DBGrid8, row);
    driver.Type(*window.Edit63, "L9");
    driver.ClearDialogs();
    driver.PressEnter();
    EXPECT_THAT(driver.DialogTexts(), ElementsAre("ไม่พบรายการนี้..."));
    // An unknown lot locks the button that takes the product; a known one typed next must unlock
    // it again.
    EXPECT_FALSE(window.productSearch->Button23->Enabled());
    driver.Type(*window.Edit63, "L2");
    driver.PressEnter();
    ASSERT_TRUE(window.productSearch->Button23->Enabled());
    driver.Click(*window.productSearch->Button23);
    EXPECT_EQ(window.Edit3->Text(), kTent);
    // The lot typed is taken, whichever lot the highlighted row carried.
    EXPECT_EQ(window.Edit56->Text(), "L2");
  }
}

// A contract is finished by its save, and its cancel keeps it: the program
// ended by the system leaves the contract just saved and the one being
// edited as stored, the change typed but not saved dropped.
TEST_P(ContractWindowTest, AnUnattendedEndKeepsSavedContractsAndDropsAnUnsavedEdit) {
  // Two windows are open when the program ends: one whose contract is already saved, and one in
  // the middle of an edit.
  TCt_Rent& saving = EnterThreeTents();
  driver.AnswerInput("000001");
  driver.Click(*saving.Button42);
  StoreDiscountedContract();
  TCt_Rent& editing = OpenContractWindow();
  driver.Select(*editing.RadioGroup1, 1);
  LoadContractCustomer(editing);
  driver.Click(*editing.Button10);
  driver.Type(*editing.login->Edit53, "admin");
  driver.Type(*editing.login->Edit54, "5807");
  driver.Click(*editing.login->Button28);
  // The first click on Button10 opened the sign-in panel; after signing in it takes a second click
  // to start the edit.
  driver.Click(*editing.Button10);
  driver.Type(*editing.Edit5, "1");
  const std::vector<rental::RentalLine> stored = Lines("contract");
  // Makes sure the comparison after the end is not between two empty lists.
  ASSERT_EQ(stored.size(), 2u);
  driver.ClearDialogs();

  // No answer is queued, as nobody is there to give one; the end must get by without raising a
  // dialog.
  driver.App().EndUnattended();

  EXPECT_EQ(Lines("contract"), stored);
  EXPECT_THAT(driver.DialogTexts(), IsEmpty());
  EXPECT_TRUE(driver.App().Terminated());
}

TEST_P(ContractWindowTest, EditsASavedContractKeepingItsDiscountsAndReturnThenDeletesIt) {
  StoreDiscountedContract();
  TCt_Rent& window = OpenContractWindow();
  driver.Select(*window.RadioGroup1, 1);
  LoadContractCustomer(window);
  ASSERT_TRUE(window.Button10->Enabled());
  // The stored deposit of 1000 divided by its 2 units.
  EXPECT_EQ(window.Edit10->Text(), "500");  // the deposit per unit

  driver.Click(*window.Button10);
  EXPECT_TRUE(window.login->Panel17->Visible());
  driver.Type(*window.login->Edit53, "admin");
  driver.Type(*window.login->Edit54, "5807");
  driver.Click(*window.login->Button28);
  driver.Click(*window.Button10);
  driver.Type(*window.Edit5, "3");
  driver.Click(*window.Button42);

  const std::vector<rental::RentalLine> lines = Lines("contract");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_DOUBLE_EQ(lines[0].QTY, 3);
  // 3 x 100 x 2 days: the edit keeps the contract's own price of 100, though a new contract for
  // three units takes 90.
  EXPECT_DOUBLE_EQ(lines[0].PRICE, 600);
  EXPECT_DOUBLE_EQ(lines[0].M_DISPER, 10);
  EXPECT_DOUBLE_EQ(lines[0].M_DISBATH, 5);
  EXPECT_DOUBLE_EQ(lines[0].TOTAL, 535);  // 600 less 10 % less 5
  EXPECT_DOUBLE_EQ(lines[0].GRAND_TOTAL, 535);
  EXPECT_DOUBLE_EQ(lines[0].STK_RET, 1);
  // The deposit follows the units, 3 x 500, while the unit already returned stays as it was.
  EXPECT_DOUBLE_EQ(lines[0].EARN, 1500);
  EXPECT_EQ(lines[0].V_BILL, "CNTN1000009");
  EXPECT_FALSE(window.Button42->Visible());

  driver.AnswerYes();
  driver.Click(*window.Button17);
  EXPECT_THAT(Lines("contract"), IsEmpty());
  // The customer's last contract is gone, so there is nothing left to edit.
  EXPECT_FALSE(window.Button10->Enabled());
}

// "เลิก" closes the sign-in panel and keeps the permission it granted, so the
// delete the clerk pressed first goes through when pressed again.
TEST_P(ContractWindowTest, QuittingTheSignInPanelKeepsThePermissionForTheDelete) {
  StoreDiscountedContract();
  TCt_Rent& window = OpenContractWindow();
  driver.Select(*window.RadioGroup1, 1);
  LoadContractCustomer(window);
  driver.Click(*window.Button17);
  ASSERT_TRUE(window.login->Panel17->Visible());
  // Button29 is hidden until the sign-in succeeds, which sets this state apart from the one
  // checked after Button28.
  EXPECT_FALSE(window.login->Button29->Visible());
  driver.Type(*window.login->Edit53, "admin");
  driver.Type(*window.login->Edit54, "5807");
  driver.Click(*window.login->Button28);
  EXPECT_TRUE(window.login->Button29->Visible());

  driver.Click(*window.login->Button27);
  EXPECT_FALSE(window.login->Panel17->Visible());
  // The permission is a global rather than a part of the panel, so closing the panel does not take
  // it back.
  EXPECT_TRUE(RentEditAllowed);
  driver.ClearDialogs();
  driver.AnswerYes();
  driver.Click(*window.Button17);
  EXPECT_THAT(driver.DialogTexts(), ElementsAre(rental::kDeleteQuestion));
  EXPECT_THAT(Lines("contract"), IsEmpty());
}

TEST_P(ContractWindowTest, AfterADeleteInEditModeTheListKeepsTheLinesStillOut) {
  StoreDiscountedContract();
  for (const char* bill : {"CNTN1000010", "CNTN1000011"}) {
    // Apart from the number, the two rows differ just in f_end, so that field alone decides which
    // of them the list shows after the delete.
    Exec(std::string("insert into contract (v_bill, m_code, m_name, v_code, v_name, attrib, qty, f_end, d_borrow, "
                     "d_limit) values ('") + bill + "', 'C001', 'สมชาย ใจดี', 'P-CHAIR', 'เก้าอี้', 'C1', 1, '" +
         (bill == std::string("CNTN1000010") ? "2" : "1") + "', '10/01/2567', '12/01/2567')");
  }
  TCt_Rent& window = OpenContractWindow();
  driver.Select(*window.RadioGroup1, 1);
  LoadContractCustomer(window);
  ASSERT_EQ(window.DBGrid1->RowCount(), 3);  // every contract of the customer
  driver.Click(*window.Button10);
  driver.Type(*window.login->Edit53, "admin");
  driver.Type(*window.login->Edit54, "5807");
  driver.Click(*window.login->Button28);

  driver.AnswerYes();
  driver.Click(*window.Button17);  // the first line, CNTN1000009
  std::vector<std::string> billsLeft;
  for (const rental::RentalLine& line : Lines("contract")) billsLeft.push_back(line.V_BILL);
  // Both rows are still stored; it is the list that leaves one out, as the next check shows.
  EXPECT_THAT(billsLeft, ElementsAre("CNTN1000010", "CNTN1000011"));
  ASSERT_EQ(window.DBGrid1->RowCount(), 1);  // only the line still out
  EXPECT_EQ(window.Table1->FieldByName("v_bill")->AsString(), "CNTN1000011");
  EXPECT_TRUE(window.Button17->Enabled());
}

TEST_P(ContractWindowTest, TheThirdModeHasNoFunctionAndTheSearchButtonOnlyTakesTheProduct) {
  TCt_Rent& window = OpenContractWindow();
  EXPECT_EQ(window.productSearch->Button23->Caption(), "กลับ  ใช้ข้อมูลนี้");
  driver.ClearDialogs();
  // No customer is loaded at this point, so the message comes from choosing the mode itself.
  driver.Select(*window.RadioGroup1, 2);
  EXPECT_THAT(driver.DialogTexts(), ElementsAre("ไม่มี Function นี้..."));
  EXPECT_TRUE(window.Edit1->Focused());
  driver.ClearDialogs();
  driver.Select(*window.RadioGroup1, 1);
  EXPECT_THAT(driver.DialogTexts(), IsEmpty());
  EXPECT_THAT(Lines("contract"), IsEmpty());
}

// The rent and the contract window say alike that a customer has no lines
// in the list asked for: none out, or none returned.
TEST_P(ContractWindowTest, BothCountersSayWhenTheCustomerHasNoLinesOutOrReturned) {
  struct Case {
    int mode;
    const char* message;
  };
  const Case cases[] = {{1, "ไม่มีรายการยืม..."}, {2, "ไม่มีรายการคืนแล้ว ..."}};
  TRent_New& rent = OpenWindow();
  for (const Case& c : cases) {
    SCOPED_TRACE("rent window, mode " + std::to_string(c.mode));
    driver.Select(*rent.RadioGroup1, c.mode);
    // Cleared between choosing the mode and loading the customer, so that just the message of the
    // load is compared. In the contract window this matters for mode 2, whose choice raises a
    // message of its own.
    driver.ClearDialogs();
    RentWindowTest::LoadCustomer(rent);
    EXPECT_THAT(driver.DialogTexts(), ElementsAre(c.message));
    // Resets the window so the next mode can be chosen and the customer loaded again.
    driver.Click(*rent.Button15);
  }
  driver.Close(rent);
  TCt_Rent& contract = OpenContractWindow();
  for (const Case& c : cases) {
    SCOPED_TRACE("contract window, mode " + std::to_string(c.mode));
    driver.Select(*contract.RadioGroup1, c.mode);
    driver.ClearDialogs();
    LoadContractCustomer(contract);
    EXPECT_THAT(driver.DialogTexts(), ElementsAre(c.message));
    driver.Click(*contract.Button15);
  }
  EXPECT_THAT(Lines("contract"), IsEmpty());
  // Without a table name, Lines reads the table of the rent window, so neither counter has written
  // anything.
  EXPECT_THAT(Lines(), IsEmpty());
}

TEST_P(ContractWindowTest, PrintsTheContractShownOnTheInstallationsLayout) {
  StoreDiscountedContract();
  // Sends the contract to the printer without a preview, which is why the checks below look at
  // printed and expect previewed to be empty.
  Exec("update rent_sys set view1 = '1'");
  struct Case {
    TCustomerLayoutSet layoutSet;
    const char* layout;
  };
  for (const Case c :
       {Case{TCustomerLayoutSet::None, "TPrnContract3"}, Case{TCustomerLayoutSet::Ferol, "TPrnContractFerol"},
        Case{TCustomerLayoutSet::Uln, "TPrnContractUln"}, Case{TCustomerLayoutSet::Qz, "TPrnContractQz"}}) {
    SCOPED_TRACE(c.layout);
    // Emptied for each layout, as the output is shared by the whole loop.
    output->printed.clear();
    CustomerLayoutSet = c.layoutSet;
    TCt_Rent& window = OpenContractWindow();
    driver.Select(*window.RadioGroup1, 1);
    LoadContractCustomer(window);
    driver.Click(*window.Button4);
    // The layout set is a global; putting it back keeps the choice from reaching later tests.
    CustomerLayoutSet = TCustomerLayoutSet::None;
    EXPECT_EQ(ContractNo, "CNTN1000009");
    EXPECT_THAT(output->printed, ElementsAre(c.layout));
    EXPECT_THAT(output->previewed, IsEmpty());
    window.Close();
  }
}

// Keeps the pages of the last report shown.
class PageKeepingOutput : public report::ReportOutput {
 public:
  // Both ways out are overridden, so the pages are caught whether the installation previews or
  // prints. They are kept in a vector of its own, which the test can read after the printing call
  // has returned.
  void ShowPreview(report::TQuickRep& report) override { pages = report.Pages(); }
  void SendToPrinter(report::TQuickRep& report) override { pages = report.Pages(); }
  std::vector<report::Page> pages;
};

TEST_P(ContractWindowTest, TheQzContractPrintsTheSiteAndPeriodOnScreen) {
  auto pages = std::make_shared<PageKeepingOutput>();
  // Takes the place of the fixture's output until the end of the test; the shared pointer lets the
  // test read the pages meanwhile.
  report::ScopedReportOutput keepPages(pages);
  CustomerLayoutSet = TCustomerLayoutSet::Qz;
  TCt_Rent& window = EnterThreeTents();
  driver.AnswerInput("000001");
  driver.Click(*window.Button42);
  // What the window shows when the print starts, not what was stored.
  driver.Type(*window.Edit55, "ไซต์งานลาดพร้าว");
  driver.Type(*window.Edit61, "02-555-0000");
  driver.PickDate(*window.Edit9, ThaiTextToDate("20/01/2567"));
  driver.Click(*window.Button4);
  CustomerLayoutSet = TCustomerLayoutSet::None;
  // Stops the test if there is no page, since front() needs one.
  ASSERT_EQ(pages->pages.size(), 1u);
  const report::Page& page = pages->pages.front();
  EXPECT_EQ(testsupport::TextOf(page, "Number"), "CNTN1000001");
  // The site, province and telephone fields joined by spaces; the first and last were typed after
  // the save.
  EXPECT_EQ(testsupport::TextOf(page, "SiteLine"), "ไซต์งานลาดพร้าว กรุงเทพฯ 02-555-0000");
  EXPECT_EQ(testsupport::TextOf(page, "Clause2"),
            "ข้อ 2.ระยะเวลาการเช่า มีกำหนด 10 วัน นับตั้งแต่ วันที่ 10/01/2567ถึงวันที่ 20/01/2567");
  // Printing does not write the changed screen back: the stored contract keeps the site it was
  // saved with.
  EXPECT_EQ(Lines("contract").front().M_HOTEL, "ไซต์งานบางนา");
}

// The tests above take a parameter and get their runs from this line, which covers the whole
// class, including tests added later.
VELTORENT_INSTANTIATE_BUSINESS_DATABASE_TESTS(ContractWindowTest);

}  // namespace
}  // namespace rental_test
