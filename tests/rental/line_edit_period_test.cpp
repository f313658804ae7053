// The period a stored line is saved with from the line edit page of each
// rental window that edits lines - the counter, the add-items window, the
// quotation and the booking: a period ending on or before its start is
// refused with the message of a new line and changes nothing; a date moved
// and saved without "ประมวลผล" is stored with the days between the dates
// stored, and the line is charged for them.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "common/globals.h"
#include "common/thai_date.h"
#include "rental/booking.h"
#include "rental/insert_rent.h"
#include "rental/tmp_rent.h"
#include "tests/rental/offer_window_fixture.h"

namespace rental_test {
namespace {

using ::testing::ElementsAre;

class LineEditPeriodTest : public OfferWindowTest {
 public:
  using OfferWindowTest::ChooseItem;
  using OfferWindowTest::ChoosePeriod;
  using OfferWindowTest::LoadCustomer;
  using RentWindowTest::ChooseItem;
  using RentWindowTest::ChoosePeriod;
  using RentWindowTest::Exec;
  using RentWindowTest::LoadCustomer;
  using RentWindowTest::OpenWindow;
};

// A window showing the edit page of its first line, stored from 10/01/2567
// to 12/01/2567 (the add-items window's from 10/01 to 11/01).
struct EditedWindow {
  rental::LineEditPage* page = nullptr;
  std::function<bool()> pageOpen;
};

struct PathCase {
  const char* window;
  const char* linesTable;
  std::function<EditedWindow(LineEditPeriodTest&, vcl::TestDriver&)> openEditPage;
  // PRICE of the line saved with its end moved to 15/01/2567 (5 days) and
  // nothing else changed.
  double priceOverFiveDays;
};

// Edit, log in through the window's panel, edit again.
template <class Window>
void OpenEditPageWithPermission(vcl::TestDriver& driver, Window& window) {
  driver.Click(*window.Button10);
  driver.Type(*window.login->Edit53, "admin");
  driver.Type(*window.login->Edit54, "5807");
  driver.Click(*window.login->Button28);
  driver.Click(*window.Button10);
}

template <class Window>
EditedWindow ShownEditPage(Window& window) {
  return {&window.editPage, [&window] { return window.PageControl2->ActivePage() == window.edit_product; }};
}

// Three tents of lot L1 from 10/01 to 12/01/2567 in a new quotation or booking.
template <class Window>
EditedWindow OfferThreeTents(LineEditPeriodTest& test, vcl::TestDriver& driver) {
  Window& window = driver.Open<Window>();
  test.LoadCustomer(window);
  test.ChoosePeriod(window, 3, "10/01/2567", "12/01/2567");
  driver.AnswerInput("000001");
  test.ChooseItem(window, kTent, "L1");
  OpenEditPageWithPermission(driver, window);
  return ShownEditPage(window);
}

std::vector<PathCase> Paths() {
  return {
      // Rented at the second tier, 90 a day: 90 x 3 x 5.
      {"TRent_New", "v_rent",
       [](LineEditPeriodTest& test, vcl::TestDriver& driver) {
         TRent_New& window = test.OpenWindow();
         test.LoadCustomer(window);
         test.ChoosePeriod(window, 3, 0, 2);
         driver.AnswerInput("000001");
         test.ChooseItem(window, kTent, "L1");
         OpenEditPageWithPermission(driver, window);
         return ShownEditPage(window);
       },
       1350},
      // Two tents at 100 a day on an open voucher: 100 x 2 x 5.
      {"Tinsert_rent", "v_rent",
       [](LineEditPeriodTest& test, vcl::TestDriver& driver) {
         test.Exec(
             "insert into v_rent (v_bill, v_code, v_name, attrib, m_code, m_name, qty, p_per_u, price, total, tax, "
             "earn, rent_d, r_period, d_borrow, d_limit, stk_post, stk_ret, f_end, f_ok) values ('RNTN1000001', "
             "'P-TENT', 'เต็นท์', 'L1', 'C001', 'สมชาย ใจดี', 2, 100, 200, 200, 0, 1000, 1, '0', '10/01/2567', "
             "'11/01/2567', 1, 0, '1', '0')");
         Tinsert_rent& window = driver.Open<Tinsert_rent>();
         driver.Type(*window.OpenVoucherList, "RNTN1000001");
         driver.Click(*window.Button21);
         OpenEditPageWithPermission(driver, window);
         return ShownEditPage(window);
       },
       1000},
      // Quoted at the tier price of three units, 90 a day, applied again on save.
      {"TTmp_Rent", "tmp_rent", OfferThreeTents<TTmp_Rent>, 1350},
      // Booked at 50 a unit, whatever the days.
      {"TBooking", "tmp_book", OfferThreeTents<TBooking>, 150},
  };
}

std::string Refusal(const std::string& start, const std::string& end) {
  return "ระยะเวลาเช่า / ยืม ตั้งแต่ " + start + " ถึง " + end +
         " ไม่ถึง 1 วัน... วันที่สิ้นสุดต้องหลังวันที่เริ่มต้น ไม่สามารถบันทึกข้อมูลได้";
}

TEST_P(LineEditPeriodTest, APeriodUnderADayIsRefusedAndTheDaysStoredAreThoseOfTheDatesStored) {
  for (const PathCase& path : Paths()) {
    SCOPED_TRACE(path.window);
    Exec(std::string("delete from ") + path.linesTable);
    RentEditAllowed = false;
    const EditedWindow edited = path.openEditPage(*this, driver);
    ASSERT_TRUE(edited.pageOpen());
    rental::LineEditPage& page = *edited.page;
    const std::vector<rental::RentalLine> before = Lines(path.linesTable);
    ASSERT_EQ(before.size(), 1u);
    const std::string start = before[0].D_BORROW;
    ASSERT_EQ(start, "10/01/2567");

    struct RefusedCase {
      const char* what;
      const char* end;
    };
    for (const RefusedCase& refused : {RefusedCase{"end before the start", "08/01/2567"},
                                       RefusedCase{"end on the start", "10/01/2567"}}) {
      SCOPED_TRACE(refused.what);
      driver.PickDate(*page.Edit9, ThaiTextToDate(refused.end));
      driver.ClearDialogs();
      driver.Click(*page.Button5);
      EXPECT_THAT(driver.DialogTexts(), ElementsAre(Refusal(start, refused.end)));
      EXPECT_EQ(Lines(path.linesTable), before);
      EXPECT_TRUE(edited.pageOpen());
    }

    // The end moved and saved at once: the day count shown before is not
    // the one stored.
    driver.PickDate(*page.Edit9, ThaiTextToDate("15/01/2567"));
    driver.ClearDialogs();
    driver.Click(*page.Button5);
    EXPECT_THAT(driver.DialogTexts(), ::testing::IsEmpty());
    const std::vector<rental::RentalLine> after = Lines(path.linesTable);
    ASSERT_EQ(after.size(), 1u);
    EXPECT_EQ(after[0].D_BORROW, "10/01/2567");
    EXPECT_EQ(after[0].D_LIMIT, "15/01/2567");
    EXPECT_DOUBLE_EQ(after[0].RENT_D, 5);
    EXPECT_DOUBLE_EQ(after[0].PRICE, path.priceOverFiveDays);
    EXPECT_FALSE(edited.pageOpen());
  }
}

VELTORENT_INSTANTIATE_BUSINESS_DATABASE_TESTS(LineEditPeriodTest);

}  // namespace
}  // namespace rental_test
