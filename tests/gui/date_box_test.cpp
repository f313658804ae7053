// A clerk types a date into the date box with real key presses, after
// reaching the box each way a clerk reaches it: the box shows the typed date
// of the Buddhist era and takes it when left, and a text that is not a date
// leaves the box's date as it was.

#include <QApplication>
#include <QDateEdit>
#include <QLineEdit>
#include <QTest>
#include <functional>
#include <vector>

#include "gui/date_views.h"
#include "screen_fixture.h"

namespace gui::testing {
namespace {

using sample::TEntry;

enum Section { kDay = 0, kMonth = 3, kYear = 6 };  // first character of each section

class DateBoxTest : public ScreenTest {
 public:
  DateBoxTest() : entry(driver.Open<TEntry>()) {
    box = WidgetOf<QDateEdit>(*entry.DateTimePicker1);
    field = box->findChild<QLineEdit*>();
    QApplication::setActiveWindow(box->window());
  }

  // Where a click puts the cursor into the section.
  QPoint PointIn(Section section) const {
    QFontMetrics metrics(field->font());
    const QRect contents = field->contentsRect();
    const int x = contents.left() + field->textMargins().left() + 2 +
                  metrics.horizontalAdvance(field->text().left(section)) + metrics.horizontalAdvance(QLatin1Char('0')) / 2;
    return {x, contents.center().y()};
  }

  // The focus comes into the box from the field before it.
  void Arrive() {
    entry.Edit1->SetFocus();
    Settle();
    entry.DateTimePicker1->SetFocus();
    Settle();
  }

  void ClickIn(Section section) { QTest::mouseClick(field, Qt::LeftButton, {}, PointIn(section)); }
  void DoubleClickIn(Section section) { QTest::mouseDClick(field, Qt::LeftButton, {}, PointIn(section)); }
  // Keys go where the desktop sends them: to the focused widget.
  static QWidget* Focused() { return QApplication::focusWidget(); }
  static void Type(const char* keys) { QTest::keyClicks(Focused(), QString::fromUtf8(keys)); }
  static void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) { QTest::keyClick(Focused(), key, modifiers); }

  TEntry& entry;
  QDateEdit* box = nullptr;
  QLineEdit* field = nullptr;
};

struct Way {
  const char* name;
  std::function<void(DateBoxTest&)> reach;
};

struct Typing {
  const char* name;
  std::vector<const char*> pieces;  // typed one after the other
  bool clickEachSection;            // a click into the next section before each piece
  const char* shown;                // the box's text before it is left; nullptr: as it was
  data::TDateTime taken;            // 0: the date stays
};

TEST_F(DateBoxTest, ATypedDateIsTheBoxsDateHoweverTheClerkReachedTheBox) {
  const data::TDateTime before = data::EncodeDate(2024, 3, 15);  // 15/03/2567
  const Way ways[] = {
      {"focus arrives", [](DateBoxTest& t) { t.Arrive(); }},
      {"a click in the day",
       [](DateBoxTest& t) {
         t.Arrive();
         t.ClickIn(kDay);
       }},
      {"Ctrl+A",
       [](DateBoxTest& t) {
         t.Arrive();
         t.ClickIn(kYear);
         Press(Qt::Key_A, Qt::ControlModifier);
       }},
      {"a double click",
       [](DateBoxTest& t) {
         t.Arrive();
         t.DoubleClickIn(kYear);
       }},
      {"Home then Shift+End",
       [](DateBoxTest& t) {
         t.Arrive();
         t.ClickIn(kMonth);
         Press(Qt::Key_Home);
         Press(Qt::Key_End, Qt::ShiftModifier);
       }},
  };
  const Typing typings[] = {
      {"digits only", {"20122569"}, false, "20/12/2569", data::EncodeDate(2026, 12, 20)},
      {"with slashes", {"20/12/2569"}, false, "20/12/2569", data::EncodeDate(2026, 12, 20)},
      {"one-digit day and month", {"1/2/2570"}, false, "01/02/2570", data::EncodeDate(2027, 2, 1)},
      {"the leap day of 2567", {"29022567"}, false, "29/02/2567", data::EncodeDate(2024, 2, 29)},
      {"section by section", {"20", "12", "2569"}, false, "20/12/2569", data::EncodeDate(2026, 12, 20)},
      {"letters", {"abc"}, false, nullptr, 0},
      {"no such day", {"31/02/2569"}, false, nullptr, 0},
      {"half a year", {"20/12/25"}, false, nullptr, 0},
      {"a year long past", {"01012200"}, false, "01/01/2200", data::EncodeDate(1657, 1, 1)},
  };
  for (const Way& way : ways) {
    for (const Typing& typing : typings) {
      SCOPED_TRACE(std::string(way.name) + ", " + typing.name);
      entry.DateTimePicker1->SetDate(before);
      way.reach(*this);
      ASSERT_EQ(Focused(), box);
      for (const char* piece : typing.pieces) Type(piece);
      if (typing.shown != nullptr) {
        EXPECT_EQ(box->text().toStdString(), typing.shown);
      }
      Press(Qt::Key_Tab);  // leaving the box takes its date
      const data::TDateTime expected = typing.taken != 0 ? typing.taken : before;
      EXPECT_EQ(entry.DateTimePicker1->Date(), expected);
      EXPECT_EQ(box->date(), ToQDate(expected));
      EXPECT_EQ(box->text().toStdString(), vcl::BuddhistDateText(expected));
    }
  }
}

TEST_F(DateBoxTest, EachSectionTypedAfterAClickInItReplacesThatSectionAlone) {
  const data::TDateTime before = data::EncodeDate(2024, 3, 15);  // 15/03/2567
  const struct {
    const char* name;
    std::vector<std::pair<Section, const char*>> typed;
    data::TDateTime taken;
  } cases[] = {
      {"every section", {{kDay, "20"}, {kMonth, "12"}, {kYear, "2569"}}, data::EncodeDate(2026, 12, 20)},
      {"the year only", {{kYear, "2570"}}, data::EncodeDate(2027, 3, 15)},
      {"a one-digit month", {{kMonth, "7"}}, data::EncodeDate(2024, 7, 15)},
      {"half a year", {{kYear, "25"}}, before},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    entry.DateTimePicker1->SetDate(before);
    Arrive();
    for (const auto& [section, keys] : c.typed) {
      ClickIn(section);
      Type(keys);
    }
    Press(Qt::Key_Tab);
    EXPECT_EQ(entry.DateTimePicker1->Date(), c.taken);
    EXPECT_EQ(box->text().toStdString(), vcl::BuddhistDateText(c.taken));
  }
}

// Up steps the selected day; the digits typed next are the day again, and
// no other section changes.
TEST_F(DateBoxTest, DigitsTypedAfterAStepReplaceTheSteppedSection) {
  entry.DateTimePicker1->SetDate(data::EncodeDate(2026, 12, 1));  // 01/12/2569
  Arrive();
  Press(Qt::Key_Up);
  EXPECT_EQ(box->text().toStdString(), "02/12/2569");
  Type("20");
  EXPECT_EQ(box->text().toStdString(), "20/12/2569");
  Press(Qt::Key_Tab);
  EXPECT_EQ(entry.DateTimePicker1->Date(), data::EncodeDate(2026, 12, 20));
}

// Backspace takes back the last digit typed, or empties the selected
// section to be typed again. Over the whole date it goes back into a section
// the box ended for the clerk, and takes back the digit typed there, not the
// zero the box put before it.
TEST_F(DateBoxTest, BackspaceTakesBackWhatWasTyped) {
  const struct {
    const char* name;
    bool overWholeDate;               // Ctrl+A before typing
    std::vector<const char*> pieces;  // typed in turn, Backspace between them
    const char* shown;
  } cases[] = {
      {"a digit of the day", false, {"2", "15"}, "15/03/2567"},
      {"the selected month", false, {"29", "122569"}, "29/12/2569"},
      {"a day that one digit ended", true, {"4", "15122569"}, "15/12/2569"},
      {"a day ended by a slash", true, {"1/", "15122569"}, "15/12/2569"},
      {"a month that one digit ended", true, {"20/2", "12/2569"}, "20/12/2569"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    entry.DateTimePicker1->SetDate(data::EncodeDate(2024, 3, 15));  // 15/03/2567
    Arrive();
    if (c.overWholeDate) Press(Qt::Key_A, Qt::ControlModifier);
    for (std::size_t i = 0; i < c.pieces.size(); ++i) {
      if (i > 0) Press(Qt::Key_Backspace);
      Type(c.pieces[i]);
    }
    EXPECT_EQ(box->text().toStdString(), c.shown);
    Press(Qt::Key_Tab);
    EXPECT_EQ(entry.DateTimePicker1->Text(), c.shown);
  }
}

// A click into another field leaves the box: the typed date is the picker's,
// and the focus goes where the clerk clicked.
TEST_F(DateBoxTest, AClickIntoAnotherFieldTakesTheTypedDateAndMovesTheFocusThere) {
  entry.DateTimePicker1->SetDate(data::EncodeDate(2024, 3, 15));
  Arrive();
  Type("20122569");
  auto* other = WidgetOf<QLineEdit>(*entry.Edit2);
  QTest::mouseClick(other, Qt::LeftButton);
  Settle();
  EXPECT_EQ(entry.DateTimePicker1->Date(), data::EncodeDate(2026, 12, 20));
  EXPECT_EQ(entry.ActiveControl(), entry.Edit2);
  EXPECT_EQ(Focused(), other);
}

}  // namespace
}  // namespace gui::testing
