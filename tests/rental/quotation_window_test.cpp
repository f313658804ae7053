// The rental quotation window at the counter: quoting items at their tier
// prices under one number, what it refuses, editing and deleting lines
// behind the edit permission, and listing and printing quotations.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/globals.h"
#include "common/thai_date.h"
#include "rental/booking.h"
#include "rental/tmp_rent.h"
#include "tests/rental/offer_window_fixture.h"

namespace rental_test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class QuotationWindowTest : public OfferWindowTest {
 protected:
  // Quotes three tents of lot L1 for two days (10/01 to 12/01/2567) to the
  // customer, the first number of the series taken.
  TTmp_Rent& QuoteThreeTents(const std::string& customer = kCustomer) {
    TTmp_Rent& window = Open<TTmp_Rent>();
    LoadCustomer(window, customer);
    ChoosePeriod(window, 3, "10/01/2567", "12/01/2567");
    driver.AnswerInput("000001");
    ChooseItem(window, kTent, "L1");
    return window;
  }
};

TEST_P(QuotationWindowTest, QuotesItemsUnderOneNumberWithoutReservingThem) {
  TTmp_Rent& window = QuoteThreeTents();
  ChooseItem(window, kChair, "C1");  // the period held; one unit again
  const std::vector<rental::RentalLine> lines = Lines("tmp_rent");
  ASSERT_EQ(lines.size(), 2u);
  rental::RentalLine expected = ThreeTentsLine("TRNN1000001");
  expected.AUTO = lines[0].AUTO;
  EXPECT_EQ(lines[0], expected);
  EXPECT_EQ(lines[1].V_BILL, "TRNN1000001");
  EXPECT_DOUBLE_EQ(lines[1].P_PER_U, 50);
  EXPECT_DOUBLE_EQ(lines[1].PRICE, 100);
  EXPECT_EQ(window.NumberLabel->Caption(), "#TRNN1000001");
  EXPECT_EQ(window.ledit3->Caption(), "640.00");
  EXPECT_EQ(window.Label21->Caption(), "1,500.00");
  EXPECT_EQ(window.ledit5->Caption(), "2,140.00");
  EXPECT_EQ(window.ledit7->Caption(), "4");

  // Quoting the tent again is asked first.
  driver.ClearDialogs();
  driver.AnswerNo();
  ChooseItem(window, kTent, "L2");
  EXPECT_THAT(driver.DialogTexts(), ElementsAre("เคยเสนอราคา สินค้านี้แล้ว... ต้องการเสนอราคาอีก ? "));
  EXPECT_EQ(Lines("tmp_rent").size(), 2u);
  // Quoted goods stay available.
  driver.Click(*window.Button22);
  EXPECT_EQ(window.productSearch->Label108->Caption(), "จำนวนคงเหลือ = 1");  // the chair, first in the list

  driver.AnswerNo();  // print the quotation?
  driver.Click(*window.Button12);
  EXPECT_TRUE(output->previewed.empty());
  EXPECT_FALSE(window.Edit1->ReadOnly());
  EXPECT_TRUE(window.RadioGroup1->Enabled());

  LoadCustomer(window, kOtherCustomer);
  ChooseItem(window, kTent, "L1");
  EXPECT_EQ(Lines("tmp_rent").back().V_BILL, "TRNN1000002");
}

TEST_P(QuotationWindowTest, NumbersAndTaxesByTheOfficesVatRegistration) {
  struct Case {
    const char* haveVat;
    const char* customer;
    const char* number;
    double tax;
  };
  for (const Case& c : std::vector<Case>{{"0", kCustomer, "TRNN1000001", 0}, {"1", kOtherCustomer, "TRNN2000001", 7}}) {
    SCOPED_TRACE(c.haveVat);
    Exec(std::string("update keldasys set have_vat = '") + c.haveVat + "'");
    HaveVat = c.haveVat;
    TTmp_Rent& window = Open<TTmp_Rent>();
    LoadCustomer(window, c.customer);
    ChoosePeriod(window, 1, "10/01/2567", "12/01/2567");
    driver.AnswerInput("000001");
    ChooseItem(window, kChair, "C1");
    const rental::RentalLine line = Lines("tmp_rent").back();
    EXPECT_EQ(line.V_BILL, c.number);
    EXPECT_DOUBLE_EQ(line.TOTAL, 100);
    EXPECT_DOUBLE_EQ(line.TAX, c.tax);
    EXPECT_DOUBLE_EQ(line.GRAND_TOTAL, 100 + c.tax);
    driver.AnswerNo();
    driver.Click(*window.Button12);
  }
}

TEST_P(QuotationWindowTest, RefusesALineWithoutPriceLevelsOrStockKeeping) {
  TTmp_Rent& window = Open<TTmp_Rent>();
  LoadCustomer(window);
  ChoosePeriod(window, 1, "10/01/2567", "11/01/2567");
  driver.ClearDialogs();
  ChooseItem(window, kService, "S1");
  EXPECT_THAT(driver.DialogTexts(), ElementsAre("สินค้าไม่ตัดสต๊อค ไม่อนุญาตให้เช่า ..."));
  EXPECT_THAT(Lines("tmp_rent"), IsEmpty());

  Exec("delete from scale");
  TTmp_Rent& withoutLevels = Open<TTmp_Rent>();
  LoadCustomer(withoutLevels);
  ChoosePeriod(withoutLevels, 1, "10/01/2567", "11/01/2567");
  driver.AnswerInput("000001");
  driver.ClearDialogs();
  ChooseItem(withoutLevels, kTent, "L1");
  EXPECT_EQ(driver.DialogTexts().back(), "ยังไม่ได้กำหนดระดับราคา (scale) ... ไม่สามารถบันทึกข้อมูลได้");
  EXPECT_THAT(Lines("tmp_rent"), IsEmpty());
}

// The period in force is the one the panel's calendars show, from the
// moment the panel opens: the label, the day count and the line stored agree
// with them, and a period that ends before it starts is refused.
TEST_P(QuotationWindowTest, ThePeriodLabelShowsThePeriodTheCalendarsShow) {
  TTmp_Rent& window = Open<TTmp_Rent>();
  LoadCustomer(window);
  ASSERT_TRUE(window.Label123->Visible());
  EXPECT_EQ(window.Label123->Caption(), "จำนวน : 1  ตั้งแต่ 10/01/2567 - 11/01/2567");
  driver.Click(*window.Button32);  // the calendars show today and tomorrow
  EXPECT_EQ(window.Label123->Caption(), "จำนวน : 1  ตั้งแต่ 10/01/2567 - 11/01/2567");
  EXPECT_EQ(window.period.Edit58->Text(), "1");

  ChoosePeriod(window, 2, "12/01/2567", "15/01/2567");
  EXPECT_EQ(window.Label123->Caption(), "จำนวน : 2  ตั้งแต่ 12/01/2567 - 15/01/2567");
  driver.Click(*window.Button32);  // choosing again starts from one unit, today and tomorrow
  driver.PickDate(*window.period.MonthCalendar1, ThaiTextToDate("20/01/2567"));
  EXPECT_EQ(window.Label123->Caption(), "จำนวน : 1  ตั้งแต่ 20/01/2567 - 11/01/2567");
  EXPECT_EQ(window.period.Edit58->Text(), "-9");
  driver.AnswerInput("000001");
  driver.ClearDialogs();
  ChooseItem(window, kTent, "L1");
  EXPECT_THAT(driver.DialogTexts(), ElementsAre("ระยะเวลาเช่า / ยืม ตั้งแต่ 20/01/2567 ถึง 11/01/2567 ไม่ถึง 1 วัน... "
                                                "วันที่สิ้นสุดต้องหลังวันที่เริ่มต้น ไม่สามารถบันทึกข้อมูลได้"));
  EXPECT_THAT(Lines("tmp_rent"), IsEmpty());
  // The refused period is not left in the summary: the next line takes today to tomorrow.
  EXPECT_EQ(window.Label123->Caption(), "จำนวน : 1  ตั้งแต่ 10/01/2567 - 11/01/2567");
  EXPECT_EQ(window.period.MonthCalendar1->Date(), ThaiTextToDate("10/01/2567"));
  EXPECT_EQ(window.period.MonthCalendar2->Date(), ThaiTextToDate("11/01/2567"));
  EXPECT_EQ(window.period.Edit58->Text(), "1");

  driver.Click(*window.Button32);
  driver.PickDate(*window.period.MonthCalendar1, ThaiTextToDate("20/01/2567"));
  driver.PickDate(*window.period.MonthCalendar2, ThaiTextToDate("22/01/2567"));
  driver.AnswerInput("000001");
  ChooseItem(window, kTent, "L1");
  ASSERT_EQ(Lines("tmp_rent").size(), 1u);
  EXPECT_EQ(Lines("tmp_rent")[0].D_BORROW, "20/01/2567");
  EXPECT_EQ(Lines("tmp_rent")[0].D_LIMIT, "22/01/2567");
  EXPECT_DOUBLE_EQ(Lines("tmp_rent")[0].RENT_D, 2);
  // The next line keeps the period, which the panel still shows, with one unit.
  EXPECT_EQ(window.Label123->Caption(), "จำนวน : 1  ตั้งแต่ 20/01/2567 - 22/01/2567");
  EXPECT_EQ(window.period.MonthCalendar1->Date(), ThaiTextToDate("20/01/2567"));
  EXPECT_EQ(window.period.MonthCalendar2->Date(), ThaiTextToDate("22/01/2567"));
  EXPECT_EQ(window.period.Edit58->Text(), "2");
}

// Each quotation and booking starts with a period of its own, today to
// tomorrow: the period of the customer before, finished or left, does not
// carry into the next customer's document.
TEST_P(QuotationWindowTest, ANewDocumentStartsWithAFreshPeriod) {
  const auto startsFresh = [this](TRentalOfferWindow& window, const std::string& linesTable) {
    LoadCustomer(window);
    ChoosePeriod(window, 2, "12/01/2567", "15/01/2567");
    driver.AnswerInput("000001");
    ChooseItem(window, kTent, "L1");
    ASSERT_EQ(Lines(linesTable).size(), 1u);
    driver.AnswerNo();  // no print
    driver.Click(*window.Button12);

    LoadCustomer(window, kOtherCustomer);
    EXPECT_EQ(window.Label123->Caption(), "จำนวน : 1  ตั้งแต่ 10/01/2567 - 11/01/2567");
    EXPECT_EQ(window.period.MonthCalendar1->Date(), ThaiTextToDate("10/01/2567"));
    EXPECT_EQ(window.period.MonthCalendar2->Date(), ThaiTextToDate("11/01/2567"));
    ChooseItem(window, kChair, "C1");
    const rental::RentalLine line = Lines(linesTable).back();
    EXPECT_EQ(line.M_CODE, kOtherCustomer);
    EXPECT_EQ(line.D_BORROW, "10/01/2567");
    EXPECT_EQ(line.D_LIMIT, "11/01/2567");
    EXPECT_DOUBLE_EQ(line.RENT_D, 1);
    EXPECT_DOUBLE_EQ(line.QTY, 1);

    // Left without a line: the period chosen goes with the customer.
    driver.AnswerNo();
    driver.Click(*window.Button12);
    LoadCustomer(window);
    ChoosePeriod(window, 3, "20/01/2567", "25/01/2567");
    driver.Click(*window.Button15);
    LoadCustomer(window, kOtherCustomer);
    EXPECT_EQ(window.Label123->Caption(), "จำนวน : 1  ตั้งแต่ 10/01/2567 - 11/01/2567");
  };
  {
    SCOPED_TRACE("quotation");
    startsFresh(Open<TTmp_Rent>(), "tmp_rent");
  }
  {
    SCOPED_TRACE("booking");
    startsFresh(Open<TBooking>(), "tmp_book");
  }
}

// The item code's keys are taken, never typed: "*" opens the period panel,
// "-" and "/" fill the edit page with the highlighted line, Enter adds
// nothing (lines come from the search page only) and "+" finishes.
TEST_P(QuotationWindowTest, TheItemCodeKeysAreTakenForThePeriodTheLineAndTheFinish) {
  TTmp_Rent& window = QuoteThreeTents();
  driver.Type(*window.Edit2, "*");
  EXPECT_TRUE(window.period.Panel19->Visible());
  EXPECT_EQ(window.Edit2->Text(), "");
  driver.Click(*window.period.Button39);
  for (const char* key : {"-", "/"}) {
    SCOPED_TRACE(key);
    window.editPage.Edit3->Clear();
    driver.Type(*window.Edit2, key);
    EXPECT_EQ(window.editPage.Edit3->Text(), kTent);
    EXPECT_EQ(window.Edit2->Text(), "");
  }
  driver.Focus(*window.Edit2);
  driver.PressEnter();
  EXPECT_EQ(Lines("tmp_rent").size(), 1u);
  driver.AnswerNo();  // print the quotation?
  driver.Type(*window.Edit2, "+");
  EXPECT_FALSE(window.Edit1->ReadOnly());  // finished: the next customer can be typed
  EXPECT_EQ(window.Edit2->Text(), "");
  EXPECT_EQ(Lines("tmp_rent").size(), 1u);
}

// The program ended by the system takes only a quotation still being
// written (the signal test shows that); a finished quotation and the lines
// open in "แก้ไข", a change typed on the edit page included, stay as stored.
TEST_P(QuotationWindowTest, AnUnattendedEndKeepsFinishedQuotationsAndTheLineBeingEdited) {
  TTmp_Rent& finished = QuoteThreeTents();
  driver.AnswerNo();  // print the quotation?
  driver.Click(*finished.Button12);
  TTmp_Rent& editing = Open<TTmp_Rent>();
  driver.Select(*editing.RadioGroup1, 1);  // "แก้ไข"
  LoadCustomer(editing);
  driver.Click(*editing.Button10);  // the permission first
  LogIn(editing);
  driver.Click(*editing.Button10);
  ASSERT_EQ(editing.PageControl2->ActivePage(), editing.edit_product);
  driver.Type(*editing.editPage.Edit5, "5");
  const std::vector<rental::RentalLine> stored = Lines("tmp_rent");
  ASSERT_EQ(stored.size(), 1u);
  driver.ClearDialogs();

  driver.App().EndUnattended();

  EXPECT_EQ(Lines("tmp_rent"), stored);
  EXPECT_THAT(driver.DialogTexts(), IsEmpty());
  EXPECT_TRUE(driver.App().Terminated());
}

TEST_P(QuotationWindowTest, EditsALineAtItsTierPriceAndLeavesItsStatusAlone) {
  TTmp_Rent& window = QuoteThreeTents();
  driver.AnswerNo();
  driver.Click(*window.Button12);

  driver.Select(*window.RadioGroup1, 1);  // "แก้ไข"
  LoadCustomer(window);
  ASSERT_EQ(window.DBGrid1->RowCount(), 1);
  driver.Click(*window.Button10);
  ASSERT_TRUE(window.login->Panel17->Visible());  // the permission first
  LogIn(window);
  driver.Click(*window.Button10);
  ASSERT_EQ(window.PageControl2->ActivePage(), window.edit_product);
  EXPECT_FALSE(RentEditAllowed);  // it served this opening
  EXPECT_EQ(window.editPage.Edit12->Text(), "");

  driver.Type(*window.editPage.Edit5, "5");
  driver.Select(*window.editPage.ComboBox2, 1);
  driver.Click(*window.editPage.Button37);
  EXPECT_EQ(window.editPage.Edit11->Text(), "1600");  // the third tier, monthly
  EXPECT_EQ(window.editPage.Edit10->Text(), "800");
  EXPECT_EQ(window.editPage.Label50->Caption(), "16,000.00");
  driver.Type(*window.editPage.Edit11, "1");  // a typed price gives way to the tier price
  driver.Click(*window.editPage.Button5);

  const rental::RentalLine line = Lines("tmp_rent").front();
  EXPECT_DOUBLE_EQ(line.QTY, 5);
  EXPECT_EQ(line.R_PERIOD, "1");
  EXPECT_DOUBLE_EQ(line.P_PER_U, 1600);
  EXPECT_DOUBLE_EQ(line.PRICE, 16000);
  EXPECT_DOUBLE_EQ(line.EARN, 4000);
  EXPECT_EQ(line.F_END, "1");
  EXPECT_EQ(line.F_OK_FLAG, "1");
  EXPECT_DOUBLE_EQ(line.STK_POST, 1);
  EXPECT_EQ(line.R_BILL, "");
  EXPECT_EQ(window.PageControl2->ActivePage(), window.TabSheet3);
}

TEST_P(QuotationWindowTest, DeletingTheOnlyLineFreesTheQuotationsNumber) {
  TTmp_Rent& window = QuoteThreeTents();
  driver.Click(*window.Button17);
  LogIn(window);
  driver.AnswerYes();
  driver.Click(*window.Button17);
  EXPECT_THAT(Lines("tmp_rent"), IsEmpty());
  EXPECT_EQ(window.NumberLabel->Caption(), "");
  driver.AnswerInput("000001");
  ChooseItem(window, kChair, "C1");
  EXPECT_EQ(Lines("tmp_rent").back().V_BILL, "TRNN1000001");
}

TEST_P(QuotationWindowTest, GrantsTheEditPermissionOnlyToAUserWithTheRightAndEndsItWithTheWindow) {
  Exec("insert into market (per_no, usrname, passwd, ac11) values ('002', 'clerk', '1111', 0)");
  struct Case {
    const char* user;
    const char* password;
    std::vector<std::string> messages;
    bool allowed;
  };
  const std::vector<Case> cases{
      {"clerk", "1111", {"ไม่มีอำนาจการแก้ขข้อมูล..."}, false},
      {"admin", "0000", {"ข้อมูลไม่ถูกต้อง..."}, false},
      {"admin", "5807", {}, true},
  };
  TTmp_Rent& window = Open<TTmp_Rent>();
  window.login->Show();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.user + std::string("/") + c.password);
    driver.ClearDialogs();
    LogIn(window, c.user, c.password);
    EXPECT_EQ(driver.DialogTexts(), c.messages);
    EXPECT_EQ(RentEditAllowed, c.allowed);
    EXPECT_EQ(window.login->Button29->Visible(), c.allowed);
  }
  driver.Close(window);
  EXPECT_FALSE(RentEditAllowed);
}

TEST_P(QuotationWindowTest, ListsQuotationsAndPrintsTheOneChosen) {
  TTmp_Rent& window = QuoteThreeTents();
  driver.AnswerYes();  // print the quotation?
  driver.Click(*window.Button12);
  EXPECT_THAT(output->previewed, ElementsAre("TPrnTrent3"));
  EXPECT_EQ(QuotationNo, "TRNN1000001");
  EXPECT_EQ(RentSlipColumnMode, SlipColumn::ProductCode);

  LoadCustomer(window, kOtherCustomer);
  ChoosePeriod(window, 1, "15/01/2567", "16/01/2567");
  ChooseItem(window, kChair, "C1");
  driver.AnswerNo();
  driver.Click(*window.Button12);

  Exec("update rent_sys set view1 = '1'");
  driver.Click(*window.Button13);
  ASSERT_EQ(window.PageControl1->ActivePage(), window.print_all);
  ASSERT_EQ(window.DBGrid2->RowCount(), 2);
  driver.Select(*window.RadioGroup2, 1);  // by customer name: สมชาย before สมหญิง
  driver.PickRow(*window.DBGrid2, 2);
  driver.Click(*window.btn_rent);
  EXPECT_THAT(output->printed, ElementsAre("TPrnTrent3"));
  EXPECT_EQ(QuotationNo, "TRNN1000002");

  driver.Click(*window.Button2);
  EXPECT_EQ(window.PageControl1->ActivePage(), window.TabSheet1);
  EXPECT_FALSE(window.Button10->Enabled());
}

VELTORENT_INSTANTIATE_BUSINESS_DATABASE_TESTS(QuotationWindowTest);

}  // namespace
}  // namespace rental_test
