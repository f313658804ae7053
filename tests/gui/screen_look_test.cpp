// What the clerk sees of a control: Thai text whole in its font's full height,
// disabled and read-only controls unlike working ones, the focus visible, and
// month calendars in Thai with the Buddhist year and every week in sight.

#include <QCalendarWidget>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>

#include "screen_fixture.h"

namespace gui::testing {
namespace {

// A counter window laid out as the system's windows are: labels 13 pixels
// high (the height designed for a Latin face), buttons, fields and a
// calendar in the room the window gives them.
class TCounter : public vcl::TForm {
 public:
  explicit TCounter(vcl::TComponent* owner) : vcl::TForm(owner) {
    SetCaption("เช่า / ยืม / คืน");
    SetBounds(0, 0, 600, 400);
    Label1 = Create<vcl::TLabel>(this, "Label1");
    Label1->SetCaption("รหัสลูกค้า");
    Label1->SetBounds(8, 8, 80, 13);
    Edit1 = Create<vcl::TEdit>(this, "Edit1");
    Edit1->SetBounds(96, 4, 121, 21);
    Edit6 = Create<vcl::TEdit>(this, "Edit6");
    Edit6->SetBounds(224, 4, 200, 21);
    Edit6->SetReadOnly(true);
    Button11 = Create<vcl::TButton>(this, "Button11");
    Button11->SetCaption("ปิดหน้านี้");
    Button11->SetBounds(8, 40, 90, 25);
    Button12 = Create<vcl::TButton>(this, "Button12");
    Button12->SetCaption("ปิดหน้านี้");
    Button12->SetBounds(108, 40, 90, 25);
    Button12->SetEnabled(false);
    MonthCalendar1 = Create<vcl::TMonthCalendar>(this, "MonthCalendar1");
    MonthCalendar1->SetBounds(8, 80, 240, 150);
    MonthCalendar1->SetDate(data::EncodeDate(2026, 12, 12));
  }

  vcl::TLabel* Label1;
  vcl::TEdit* Edit1;
  vcl::TEdit* Edit6;
  vcl::TButton* Button11;
  vcl::TButton* Button12;
  vcl::TMonthCalendar* MonthCalendar1;
};

class ScreenLookTest : public ScreenTest {
 protected:
  ScreenLookTest() : counter(OpenCounter()) {}

  TCounter& OpenCounter() {
    driver.App().RegisterForm<TCounter>("TCounter");
    return driver.Open<TCounter>();
  }

  static QImage Picture(QWidget* widget) { return widget->grab().toImage(); }

  TCounter& counter;
};

// The lowest row of the picture with a dark pixel in it.
int LowestInkRow(const QImage& image) {
  for (int y = image.height() - 1; y >= 0; --y) {
    for (int x = 0; x < image.width(); ++x) {
      if (qGray(image.pixel(x, y)) < 128) return y;
    }
  }
  return -1;
}

TEST_F(ScreenLookTest, ALabelShowsItsVowelsBelowTheLine) {
  auto* label = WidgetOf<QLabel>(*counter.Label1);
  ASSERT_NE(label, nullptr);
  const QFontMetrics metrics(label->font());
  EXPECT_GE(label->height(), metrics.ascent() + metrics.descent());
  // The vowel under ล reaches well below the baseline, and it is drawn.
  EXPECT_GT(LowestInkRow(Picture(label)), metrics.ascent() + 1);

  counter.Label1->SetFont({"Tahoma", 14});
  Settle();
  const QFontMetrics larger(label->font());
  EXPECT_GE(label->height(), larger.ascent() + larger.descent());
}

TEST_F(ScreenLookTest, DisabledButtonsAndReadOnlyFieldsLookSo) {
  auto* working = WidgetOf<QPushButton>(*counter.Button11);
  auto* disabled = WidgetOf<QPushButton>(*counter.Button12);
  ASSERT_NE(working, nullptr);
  ASSERT_NE(disabled, nullptr);
  EXPECT_NE(disabled->palette().color(QPalette::Disabled, QPalette::ButtonText),
            working->palette().color(QPalette::Active, QPalette::ButtonText));
  EXPECT_NE(Picture(disabled), Picture(working));

  auto* editable = WidgetOf<QLineEdit>(*counter.Edit1);
  auto* readOnly = WidgetOf<QLineEdit>(*counter.Edit6);
  EXPECT_NE(readOnly->palette().color(QPalette::Base), editable->palette().color(QPalette::Base));
  // A colour the window gives a field shows whether it takes typing or not.
  counter.Edit6->SetColor(vcl::clYellow);
  Settle();
  EXPECT_EQ(readOnly->palette().color(QPalette::Base), QColor(Qt::yellow));
  counter.Edit6->SetColor(vcl::clWindow);
  counter.Edit6->SetReadOnly(false);
  Settle();
  EXPECT_EQ(readOnly->palette().color(QPalette::Base), editable->palette().color(QPalette::Base));
}

TEST_F(ScreenLookTest, TheFocusedButtonShowsTheFocus) {
  auto* button = WidgetOf<QPushButton>(*counter.Button11);
  counter.Edit1->SetFocus();
  Settle();
  const QImage unfocused = Picture(button);
  counter.Button11->SetFocus();
  Settle();
  ASSERT_TRUE(button->hasFocus());

  EXPECT_NE(Picture(button), unfocused);
}

TEST_F(ScreenLookTest, AMonthCalendarSpeaksThaiWithTheBuddhistYearAndShowsEveryWeek) {
  auto* calendar = WidgetOf<QCalendarWidget>(*counter.MonthCalendar1);
  ASSERT_NE(calendar, nullptr);
  EXPECT_EQ(calendar->size(), QSize(240, 150)) << "the calendar keeps the room the window gives it";

  auto* month = calendar->findChild<QToolButton*>(QStringLiteral("qt_calendar_monthbutton"));
  auto* year = calendar->findChild<QToolButton*>(QStringLiteral("qt_calendar_yearbutton"));
  ASSERT_NE(month, nullptr);
  ASSERT_NE(year, nullptr);
  EXPECT_EQ(month->text(), QStringLiteral("ธันวาคม"));
  EXPECT_EQ(year->text(), QStringLiteral("2569"));
  calendar->showNextMonth();
  EXPECT_EQ(year->text(), QStringLiteral("2570"));
  EXPECT_EQ(month->text(), QStringLiteral("มกราคม"));

  auto* weeks = calendar->findChild<QTableView*>();
  ASSERT_NE(weeks, nullptr);
  const auto* model = weeks->model();
  EXPECT_EQ(model->data(model->index(0, 0)).toString(), QStringLiteral("อา."));
  for (int row = 0; row < model->rowCount(); ++row) {
    EXPECT_LE(weeks->rowViewportPosition(row) + weeks->rowHeight(row), weeks->viewport()->height())
        << "week row " << row << " is cut";
  }
}

TEST_F(ScreenLookTest, TheCalendarKeepsTheBuddhistYearWhenTheWindowMovesItsDateOrFont) {
  auto* calendar = WidgetOf<QCalendarWidget>(*counter.MonthCalendar1);
  ASSERT_NE(calendar, nullptr);
  auto* year = calendar->findChild<QToolButton*>(QStringLiteral("qt_calendar_yearbutton"));
  ASSERT_NE(year, nullptr);
  counter.MonthCalendar1->SetDate(data::EncodeDate(2024, 1, 10));
  Settle();
  EXPECT_EQ(year->text(), QStringLiteral("2567"));
  vcl::TFont font = counter.MonthCalendar1->Font();
  font.size = 11;
  counter.MonthCalendar1->SetFont(font);
  Settle();
  EXPECT_EQ(year->text(), QStringLiteral("2567"));
}

}  // namespace
}  // namespace gui::testing
