// The booking window at the counter: the overlap check across month and
// year ends, booking after the warning, the range that is checked being the
// range that is stored, edits that move the booked dates, and the slip.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/globals.h"
#include "platform/ado/ado_query.h"
#include "common/thai_date.h"
#include "rental/booking.h"
#include "tests/rental/offer_window_fixture.h"
#include "tests/support/pseudo_terminal.h"

namespace rental_test {
namespace {

using ::testing::ElementsAre;

constexpr char kBookedWarning[] = "สินค้านีถูกจองแล้ว... จำนวนคงเหลือ = 10";
constexpr char kBookAgainQuestion[] = "สินค้านีถูกจองแล้ว... ต้องการจองซ้ำอีกหรือไม่ ? ";

class BookingWindowTest : public OfferWindowTest {
 protected:
  // A booking of another customer, stored as the window stores one (in the
  // other VAT series, so that the window's series starts empty).
  void StoreBooking(const std::string& code, const std::string& lot, const std::string& start,
                    const std::string& end) {
    const auto yearFirst = [](const std::string& date) {
      return date.substr(6, 4) + "/" + date.substr(3, 2) + "/" + date.substr(0, 2);
    };
    Exec("insert into tmp_book (v_bill, v_code, attrib, m_code, qty, d_borrow, d_limit, rd_borrow, rd_limit, "
         "stk_post, f_end, f_ok) values ('BOKN2000900', '" + code + "', '" + lot + "', 'C002', 1, '" + start +
         "', '" + end + "', '" + yearFirst(start) + "', '" + yearFirst(end) + "', 1, '1', '1')");
  }

  // A new booking window whose first booking is `units` tents of lot L1
  // from 01/05/2567 to 05/05/2567, the first number of the series taken.
  TBooking& BookTents(int units = 1) {
    TBooking& window = Open<TBooking>();
    LoadCustomer(window);
    ChoosePeriod(window, units, "01/05/2567", "05/05/2567");
    driver.AnswerInput("000001");
    ChooseItem(window, kTent, "L1");
    return window;
  }

  // The year-first dates of each booking line, "rd_borrow-rd_limit", in key order.
  std::vector<std::string> YearFirstRanges() const {
    ado::TADOConnection connection;
    connection.SetLoginPrompt(false);
    connection.SetConnectionString(ConnectionString());
    ado::TADOQuery query;
    query.SetConnection(&connection);
    query.SQL().Add("select rd_borrow, rd_limit from tmp_book order by auto");
    query.Open();
    std::vector<std::string> ranges;
    for (query.First(); !query.Eof(); query.Next())
      ranges.push_back(query.FieldByName("rd_borrow")->AsString() + "-" + query.FieldByName("rd_limit")->AsString());
    return ranges;
  }
};

TEST_P(BookingWindowTest, FindsOverlapsWithEarlierBookingsAcrossMonthAndYearEnds) {
  StoreBooking(kTent, "L1", "28/12/2566", "02/01/2567");
  StoreBooking(kTent, "L1", "30/01/2567", "01/02/2567");
  struct Case {
    const char* code;
    const char* lot;
    const char* start;
    const char* end;
    bool free;
  };
  const std::vector<Case> cases{
      {kTent, "L1", "02/01/2567", "04/01/2567", false},  // shares the last day, after the year end
      {kTent, "L1", "03/01/2567", "05/01/2567", true},   // the next day
      {kTent, "L1", "25/12/2566", "27/12/2566", true},   // the day before
      {kTent, "L1", "27/12/2566", "28/12/2566", false},  // shares the first day
      {kTent, "L1", "29/12/2566", "30/12/2566", false},  // inside
      {kTent, "L1", "01/12/2566", "31/03/2567", false},  // encloses both
      {kTent, "L1", "31/01/2567", "31/01/2567", false},  // inside, over a month end
      {kTent, "L1", "01/02/2567", "03/02/2567", false},
      {kTent, "L1", "02/02/2567", "03/02/2567", true},
      {kTent, "L2", "29/12/2566", "30/12/2566", true},   // another lot
      {kChair, "L1", "29/12/2566", "30/12/2566", true},  // another product
  };
  TBooking& window = Open<TBooking>();
  LoadCustomer(window);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.code) + " " + c.lot + " " + c.start + " - " + c.end);
    ChoosePeriod(window, 1, c.start, c.end);
    EXPECT_EQ(window.IsBookingFree(c.code, c.lot), c.free);
  }
}

TEST_P(BookingWindowTest, BooksAnItemAlreadyBookedOnlyWhenTheUserSaysSo) {
  StoreBooking(kTent, "L1", "01/05/2567", "05/05/2567");
  TBooking& window = Open<TBooking>();
  LoadCustomer(window);
  ChoosePeriod(window, 3, "05/05/2567", "15/05/2567");
  driver.ClearDialogs();
  driver.AnswerNextDialog(vcl::mrOk);
  driver.AnswerNo();
  ChooseItem(window, kTent, "L1");
  EXPECT_THAT(driver.DialogTexts(), ElementsAre(kBookedWarning, kBookAgainQuestion));
  EXPECT_EQ(Lines("tmp_book").size(), 1u);

  ChoosePeriod(window, 3, "05/05/2567", "15/05/2567");  // each item starts from one unit
  driver.AnswerNextDialog(vcl::mrOk);
  driver.AnswerYes();
  driver.AnswerInput("000001");
  ChooseItem(window, kTent, "L1");
  ASSERT_EQ(Lines("tmp_book").size(), 2u);
  const rental::RentalLine line = Lines("tmp_book").back();
  EXPECT_EQ(line.V_BILL, "BOKN1000001");
  EXPECT_EQ(line.V_DATE, "10/01/2567");
  EXPECT_EQ(line.D_BORROW, "05/05/2567");
  EXPECT_EQ(line.D_LIMIT, "15/05/2567");
  EXPECT_DOUBLE_EQ(line.RENT_D, 10);
  EXPECT_DOUBLE_EQ(line.QTY, 3);
  EXPECT_DOUBLE_EQ(line.P_PER_U, 50);  // the booking price, not multiplied by the days
  EXPECT_DOUBLE_EQ(line.PRICE, 150);
  EXPECT_DOUBLE_EQ(line.EARN, 0);
  EXPECT_EQ(line.F_END, "1");
  EXPECT_EQ(line.F_OK_FLAG, "1");
  EXPECT_DOUBLE_EQ(line.STK_POST, 1);
  EXPECT_EQ(YearFirstRanges().back(), "2567/05/05-2567/05/15");

  // Monthly prices take BOOK2; a free range books without a word.
  ChoosePeriod(window, 1, "01/06/2567", "30/06/2567", 1);
  driver.ClearDialogs();
  ChooseItem(window, kTent, "L2");
  EXPECT_THAT(driver.DialogTexts(), ::testing::IsEmpty());
  EXPECT_DOUBLE_EQ(Lines("tmp_book").back().P_PER_U, 1000);
  EXPECT_DOUBLE_EQ(Lines("tmp_book").back().PRICE, 1000);
}

TEST_P(BookingWindowTest, ChecksTheRangeTheLineIsStoredWith) {
  TBooking& window = BookTents();
  EXPECT_EQ(window.Edit61->Text(), "L1");  // the lot of the row clicked
  ASSERT_EQ(Lines("tmp_book").size(), 1u);
  EXPECT_EQ(window.Label123->Caption(), "จำนวน : 1  ตั้งแต่ 01/05/2567 - 05/05/2567");
  // The panel shows today and tomorrow again, but the next line keeps the
  // period held: it is that range that is checked, against the line just booked.
  driver.ClearDialogs();
  driver.AnswerNextDialog(vcl::mrOk);
  driver.AnswerNo();
  ChooseItem(window, kTent, "L1");
  EXPECT_THAT(driver.DialogTexts(), ElementsAre(kBookedWarning, kBookAgainQuestion));
  EXPECT_EQ(Lines("tmp_book").size(), 1u);
}

TEST_P(BookingWindowTest, AnEditMovesTheCheckedDatesAndANewLineTakesNoStaleDeposit) {
  TBooking& window = BookTents(2);

  driver.Click(*window.Button10);
  LogIn(window);
  driver.Click(*window.Button10);
  ASSERT_EQ(window.PageControl2->ActivePage(), window.edit_product);
  EXPECT_EQ(window.editPage.Label34->Caption(), "แก้ไขรายการจองสินค้า");
  driver.PickDate(*window.editPage.Edit7, ThaiTextToDate("30/06/2567"));
  driver.PickDate(*window.editPage.Edit9, ThaiTextToDate("02/07/2567"));
  driver.Type(*window.editPage.Edit11, "70");
  driver.Type(*window.editPage.Edit59, "10");
  driver.Type(*window.editPage.Edit10, "200");
  driver.Click(*window.editPage.Button37);
  EXPECT_EQ(window.editPage.Edit57->Text(), "2");
  EXPECT_EQ(window.editPage.Label50->Caption(), "126.00");  // 70 x 2 less 10 %
  driver.Click(*window.editPage.Button5);

  const rental::RentalLine edited = Lines("tmp_book").front();
  EXPECT_EQ(edited.D_BORROW, "30/06/2567");
  EXPECT_EQ(edited.D_LIMIT, "02/07/2567");
  EXPECT_DOUBLE_EQ(edited.P_PER_U, 70);
  EXPECT_DOUBLE_EQ(edited.PRICE, 126);
  EXPECT_DOUBLE_EQ(edited.EARN, 400);
  EXPECT_EQ(YearFirstRanges().front(), "2567/06/30-2567/07/02");

  ChoosePeriod(window, 1, "01/05/2567", "05/05/2567");  // the range the line left
  EXPECT_TRUE(window.IsBookingFree(kTent, "L1"));
  ChooseItem(window, kTent, "L1");
  EXPECT_DOUBLE_EQ(Lines("tmp_book").back().EARN, 0);
}

TEST_P(BookingWindowTest, PrintsTheSlipOfANewBookingAndListsEachBookingOnce) {
  TBooking& window = BookTents();
  ChoosePeriod(window, 1, "10/05/2567", "12/05/2567");
  ChooseItem(window, kChair, "C1");
  driver.AnswerYes();  // print the booking slip?
  driver.Click(*window.Button12);
  EXPECT_THAT(output->previewed, ElementsAre("TPrnTbook3"));
  EXPECT_EQ(BookingNo, "BOKN1000001");
  EXPECT_EQ(RentSlipColumnMode, SlipColumn::ProductCode);

  driver.Click(*window.Button13);
  EXPECT_EQ(window.DBGrid2->RowCount(), 1);  // two lines, two start dates, one booking
  driver.Select(*window.RadioGroup2, 1);
  EXPECT_EQ(window.DBGrid2->RowCount(), 1);
}

TEST_P(BookingWindowTest, PulsesTheDrawerWhenANewBookingIsFinishedAndAsksToPrintIt) {
  Exec("update keldasys set com_port = '3'");
  testsupport::PseudoTerminal drawer;
  const testsupport::ScopedEnvironment drawerPort("VELTORENT_COM3", drawer.SlavePath());
  TBooking& window = BookTents();
  driver.ClearDialogs();
  driver.AnswerNo();
  driver.Focus(*window.Edit2);
  driver.Type("+");
  EXPECT_THAT(driver.DialogTexts(), ElementsAre("ต้องการพิมพ์ ใบจอง... หรือไม่"));
  EXPECT_EQ(drawer.ReadArrived(), "0");

  driver.Select(*window.RadioGroup1, 1);  // "แก้ไข": the booking of every visit
  LoadCustomer(window);
  ASSERT_EQ(window.DBGrid1->RowCount(), 1);
  EXPECT_FALSE(window.Button12->Enabled());  // nothing new to finish
  EXPECT_FALSE(window.Edit2->Visible());
  driver.Click(*window.Button15);
  EXPECT_EQ(drawer.ReadArrived(), "");
  EXPECT_TRUE(window.RadioGroup1->Enabled());
  EXPECT_TRUE(output->previewed.empty());
}

VELTORENT_INSTANTIATE_BUSINESS_DATABASE_TESTS(BookingWindowTest);

}  // namespace
}  // namespace rental_test
