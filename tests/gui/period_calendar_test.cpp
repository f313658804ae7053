// The period panel's calendars on screen, in each window that has the panel
// (rental counter, quotation, booking), driven with real key presses: typed
// digits change no date, the arrow keys move the date the window reads, and
// the calendars, the day count, the summary line and the line stored agree;
// a period that ends on or before its start is refused and stores nothing;
// after a reset the calendars show today and tomorrow again.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QToolButton>
#include <functional>
#include <string>
#include <vector>

#include "common/thai_date.h"
#include "gui/input_router.h"
#include "gui/renderer.h"
#include "gui/thai_calendar_widget.h"
#include "platform/ado/ado_query.h"
#include "platform/vcl/buttons.h"
#include "platform/vcl/label.h"
#include "program_windows_fixture.h"
#include "rental/rent_new.h"
#include "rental/rental_offer_window.h"

namespace gui::testing {
namespace {

using ::testing::ElementsAre;

class PeriodCalendarTest : public ProgramWindowsTest {
 protected:
  void SetUp() override {
    ProgramWindowsTest::SetUp();
    if (IsSkipped()) return;
    Execute("update scale set scale1 = 1, scale2 = 3, scale3 = 5, scale4 = 10, scale5 = 20");
    InsertRow("customer", {{"cust_no", "C001"}, {"cust_name", "สมชาย ใจดี"}, {"cust_group", "B"}});
    InsertRow("product", {{"pro_no", "P-TENT"}, {"pro_name", "เต็นท์"}, {"cut_stock", "1"}, {"r_day_p1", 100.0},
                          {"book", 50.0}});
    InsertRow("order1", {{"pro_no", "P-TENT"}, {"pro_name", "เต็นท์"}, {"attrib", "L1"}, {"pro_qty", 10.0},
                         {"stk_post", 2}});
  }

  ThaiCalendarWidget* CalendarOf(const vcl::TMonthCalendar& calendar) const {
    const ControlView* view = renderer.ViewOf(calendar);
    return view != nullptr ? dynamic_cast<ThaiCalendarWidget*>(view->Widget()) : nullptr;
  }

  // A new window of the class with the customer loaded and the period panel open.
  TRentalDocumentWindow& OpenPeriodPanel(const char* className) {
    auto& window = dynamic_cast<TRentalDocumentWindow&>(*driver.App().CreateForm(className));
    if (!window.Visible()) window.Show();
    driver.Activate(window);
    QApplication::setActiveWindow(CalendarOf(*window.period.MonthCalendar1)->window());
    driver.Type(*window.Edit1, "C001");
    driver.PressEnter();
    driver.Click(*window.Button32);
    return window;
  }

  // Real key presses, to whatever has the focus once the calendar is focused.
  void KeysInto(vcl::TMonthCalendar& calendar, const std::function<void(QWidget*)>& keys) {
    calendar.SetFocus();
    QCoreApplication::processEvents();
    QWidget* focused = QApplication::focusWidget();
    ASSERT_NE(focused, nullptr);
    ASSERT_TRUE(CalendarOf(calendar)->isAncestorOf(focused) || focused == CalendarOf(calendar));
    keys(focused);
    QCoreApplication::processEvents();
  }
  void Arrow(vcl::TMonthCalendar& calendar, Qt::Key key, int times) {
    KeysInto(calendar, [key, times](QWidget* focused) {
      for (int i = 0; i < times; ++i) QTest::keyClick(focused, key);
    });
  }

  // What the clerk reads and what is stored agree with the calendars shown:
  // `start` and `end` as Buddhist-era texts.
  void ExpectPanelShows(const rental::PeriodPanel& period, const vcl::TLabel& summary, const std::string& start,
                        const std::string& end) {
    const QDate shownStart = CalendarOf(*period.MonthCalendar1)->selectedDate();
    const QDate shownEnd = CalendarOf(*period.MonthCalendar2)->selectedDate();
    EXPECT_EQ(DateToThaiText(FromQDate(shownStart)), start);
    EXPECT_EQ(DateToThaiText(FromQDate(shownEnd)), end);
    // The page shown is the selected date's.
    EXPECT_EQ(CalendarOf(*period.MonthCalendar1)->monthShown(), shownStart.month());
    EXPECT_EQ(CalendarOf(*period.MonthCalendar1)->yearShown(), shownStart.year());
    EXPECT_EQ(DateToThaiText(period.MonthCalendar1->Date()), start);
    EXPECT_EQ(DateToThaiText(period.MonthCalendar2->Date()), end);
    EXPECT_EQ(period.Edit58->Text(), std::to_string(shownStart.daysTo(shownEnd)));
    EXPECT_EQ(summary.Caption(), "จำนวน : 1  ตั้งแต่ " + start + " - " + end);
  }

  struct Stored {
    std::string start, end;
    double days;
  };
  std::vector<Stored> StoredLines(const std::string& table) {
    std::vector<Stored> lines;
    ado::TADOQuery query;
    query.SetConnection(&connection);
    query.SQL().Add("select d_borrow, d_limit, rent_d from " + table + " order by auto");
    query.Open();
    for (query.First(); !query.Eof(); query.Next()) {
      lines.push_back({query.FieldByName("d_borrow")->AsString(), query.FieldByName("d_limit")->AsString(),
                       query.FieldByName("rent_d")->AsFloat()});
    }
    return lines;
  }

  Renderer renderer;
  InputRouter router{renderer};
};

struct Window {
  const char* className;
  const char* linesTable;
  // The tent of lot L1 picked on the product search page and taken.
  std::function<void(vcl::TestDriver&, TRentalDocumentWindow&)> chooseTent;
  // Whether the panel shows the period held for the next line after a line
  // (the quotation and the booking) or starts afresh (the counter).
  bool keepsThePeriod;
};

TEST_P(PeriodCalendarTest, TheCalendarsTheDayCountTheSummaryAndTheStoredLineAgree) {
  const auto searchAndTake = [](vcl::TestDriver& driver, TRentalDocumentWindow& window) {
    driver.Focus(*window.Edit2);
    driver.PressEnter();
    driver.Type(*window.productSearch->Edit35, "P-TENT");
    driver.PressEnter();
    driver.Type(*static_cast<TRent_New&>(window).Edit63, "L1");
    driver.PressEnter();
    driver.Click(*window.productSearch->Button23);
  };
  const auto pickAndTake = [](vcl::TestDriver& driver, TRentalDocumentWindow& window) {
    driver.Click(*static_cast<TRentalOfferWindow&>(window).Button22);
    driver.PickRow(*window.productSearch->DBGrid8, 1);
    driver.Click(*window.productSearch->Button23);
  };
  const Window windows[] = {
      {"TRent_New", "v_rent", searchAndTake, false},
      {"TTmp_Rent", "tmp_rent", pickAndTake, true},
      {"TBooking", "tmp_book", pickAndTake, true},
  };
  const std::string refusal =
      "ระยะเวลาเช่า / ยืม ตั้งแต่ 10/01/2567 ถึง 08/01/2567 ไม่ถึง 1 วัน... วันที่สิ้นสุดต้องหลังวันที่เริ่มต้น "
      "ไม่สามารถบันทึกข้อมูลได้";
  for (const Window& w : windows) {
    SCOPED_TRACE(w.className);
    TRentalDocumentWindow& window = OpenPeriodPanel(w.className);
    rental::PeriodPanel& period = window.period;
    ExpectPanelShows(period, *window.Label123, "10/01/2567", "11/01/2567");

    // Digits typed into a calendar change no date.
    KeysInto(*period.MonthCalendar1, [](QWidget* focused) { QTest::keyClicks(focused, "20122569"); });
    KeysInto(*period.MonthCalendar2, [](QWidget* focused) {
      QTest::keyClicks(focused, "01012570");
      QTest::keyClick(focused, Qt::Key_Return);
    });
    ExpectPanelShows(period, *window.Label123, "10/01/2567", "11/01/2567");

    // The arrow keys move the date: three days on, then before the start.
    Arrow(*period.MonthCalendar2, Qt::Key_Right, 3);
    ExpectPanelShows(period, *window.Label123, "10/01/2567", "14/01/2567");
    Arrow(*period.MonthCalendar2, Qt::Key_Left, 6);
    ExpectPanelShows(period, *window.Label123, "10/01/2567", "08/01/2567");
    driver.ClearDialogs();
    w.chooseTent(driver, window);
    EXPECT_THAT(driver.DialogTexts(), ElementsAre(refusal));
    EXPECT_TRUE(StoredLines(w.linesTable).empty());

    // Four days on: two days from the start, stored as shown.
    driver.Click(*window.Button32);
    Arrow(*period.MonthCalendar2, Qt::Key_Right, 1);
    ExpectPanelShows(period, *window.Label123, "10/01/2567", "12/01/2567");
    driver.AnswerInput("000001");
    w.chooseTent(driver, window);
    const std::vector<Stored> lines = StoredLines(w.linesTable);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].start, "10/01/2567");
    EXPECT_EQ(lines[0].end, "12/01/2567");
    EXPECT_DOUBLE_EQ(lines[0].days, 2);
    if (w.keepsThePeriod) {
      ExpectPanelShows(period, *window.Label123, "10/01/2567", "12/01/2567");
    } else {
      ExpectPanelShows(period, *window.Label123, "10/01/2567", "11/01/2567");
    }

    // A month on with Page Down, then the panel opened afresh: today and tomorrow.
    driver.Click(*window.Button32);
    Arrow(*period.MonthCalendar1, Qt::Key_PageDown, 1);
    ExpectPanelShows(period, *window.Label123, "10/02/2567", "11/01/2567");
    driver.Click(*window.Button32);
    ExpectPanelShows(period, *window.Label123, "10/01/2567", "11/01/2567");
    driver.Close(window);
  }
}

// The month arrows, clicked with the mouse, turn the page and take the
// selection along to the same day of the month shown (its last day when the
// month is shorter): the calendar shows the date the window reads, and the
// line is stored for it.
TEST_P(PeriodCalendarTest, TheMonthArrowsMoveTheDateTheWindowReads) {
  for (const char* className : {"TRent_New", "TTmp_Rent"}) {
    SCOPED_TRACE(className);
    TRentalDocumentWindow& window = OpenPeriodPanel(className);
    rental::PeriodPanel& period = window.period;
    const auto clickArrow = [this](vcl::TMonthCalendar& calendar, const char* arrow) {
      auto* button = CalendarOf(calendar)->findChild<QToolButton*>(arrow);
      ASSERT_NE(button, nullptr);
      QTest::mouseClick(button, Qt::LeftButton);
      QCoreApplication::processEvents();
    };

    clickArrow(*period.MonthCalendar2, "qt_calendar_nextmonth");
    ExpectPanelShows(period, *window.Label123, "10/01/2567", "11/02/2567");
    clickArrow(*period.MonthCalendar1, "qt_calendar_prevmonth");
    ExpectPanelShows(period, *window.Label123, "10/12/2566", "11/02/2567");

    // The last day of January turned to February of a leap year: its 29th.
    driver.PickDate(*period.MonthCalendar1, ThaiTextToDate("31/01/2567"));
    clickArrow(*period.MonthCalendar1, "qt_calendar_nextmonth");
    ExpectPanelShows(period, *window.Label123, "29/02/2567", "11/02/2567");
    clickArrow(*period.MonthCalendar1, "qt_calendar_prevmonth");
    clickArrow(*period.MonthCalendar1, "qt_calendar_prevmonth");
    ExpectPanelShows(period, *window.Label123, "29/12/2566", "11/02/2567");
    driver.Close(window);
  }
}

VELTORENT_INSTANTIATE_BUSINESS_DATABASE_TESTS(PeriodCalendarTest);

}  // namespace
}  // namespace gui::testing
