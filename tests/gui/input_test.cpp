// The user's input on the widgets reaches the controls through their own key
// and click paths: handlers fire and may refuse, and the screen shows what
// the controls then hold.

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "gui/date_views.h"
#include "gui/qt_clipboard.h"
#include "gui/thai_calendar_widget.h"
#include "platform/vcl/clipboard.h"
#include "screen_fixture.h"

namespace gui::testing {
namespace {

using sample::TEntry;

class InputTest : public ScreenTest {
 protected:
  InputTest() : entry(driver.Open<TEntry>()) {}
  TEntry& entry;
};

struct TypingCase {
  const char* what;
  const char* typed;
  const char* text;  // what Edit1 then holds and shows
};

TEST_F(InputTest, TypingGoesThroughTheKeyHandlers) {
  const TypingCase cases[] = {
      {"plain", "P001", "P001"},
      {"Thai letters", "ชุดไทย", "ชุดไทย"},
      {"a handler swallows +", "P+1", "P1"},
      {"no more than MaxLength", "ABCDEFGH", "ABCDEF"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    entry.Edit1->Clear();
    TypeKeys(WidgetOf<QLineEdit>(*entry.Edit1), QString::fromUtf8(c.typed));
    EXPECT_EQ(entry.Edit1->Text(), c.text);
    EXPECT_EQ(WidgetOf<QLineEdit>(*entry.Edit1)->text(), QString::fromUtf8(c.text));
  }
}

TEST_F(InputTest, EachTypedKeyFiresOnChangeAndBackspaceDeletes) {
  auto* edit = WidgetOf<QLineEdit>(*entry.Edit1);
  QTest::keyClicks(edit, "AB+");
  QTest::keyClick(edit, Qt::Key_Backspace);
  EXPECT_EQ(entry.log, (std::vector<std::string>{"Edit1Change A", "Edit1Change AB", "swallowed +", "Edit1Change A"}));
  EXPECT_EQ(edit->text(), QStringLiteral("A"));
}

TEST_F(InputTest, AHandlerThatHidesAPanelHidesItOnScreen) {
  auto* panel = WidgetOf<QWidget>(*entry.Panel2);
  ASSERT_FALSE(panel->isHidden());
  QTest::keyClick(WidgetOf<QLineEdit>(*entry.Edit1), Qt::Key_Return);
  EXPECT_FALSE(entry.Panel2->Visible());
  EXPECT_TRUE(panel->isHidden());
  QTest::mouseClick(WidgetOf<QPushButton>(*entry.Button1), Qt::LeftButton);
  EXPECT_EQ(entry.log.back(), "Button1Click");
  EXPECT_FALSE(panel->isHidden());
}

TEST_F(InputTest, CopiedTextReachesTheDesktopClipboardAndPastesThroughTheKeyHandlers) {
  const auto previous = vcl::SetClipboardHandler(std::make_shared<QtClipboard>());
  entry.Edit1->SetText("P+12");
  entry.Edit1->SelectAll();
  entry.Edit1->CopyToClipboard();
  EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("P+12"));

  QApplication::clipboard()->setText(QStringLiteral("ชุด+9"));
  entry.Edit1->Clear();
  QTest::keySequence(WidgetOf<QLineEdit>(*entry.Edit1), QKeySequence::Paste);
  EXPECT_EQ(entry.Edit1->Text(), "ชุด9");  // the handler still swallows "+"
  vcl::SetClipboardHandler(previous);
}

TEST_F(InputTest, TabMovesTheFocusAlongTheFormsTabOrder) {
  entry.Edit1->SetFocus();
  QTest::keyClick(WidgetOf<QLineEdit>(*entry.Edit1), Qt::Key_Tab);
  EXPECT_EQ(entry.ActiveControl(), entry.Edit2);
  QTest::keyClick(WidgetOf<QLineEdit>(*entry.Edit2), Qt::Key_Backtab);
  EXPECT_EQ(entry.ActiveControl(), entry.Edit1);
}

TEST_F(InputTest, AClickOnADisabledControlDoesNothing) {
  entry.Button1->SetEnabled(false);
  QTest::mouseClick(WidgetOf<QPushButton>(*entry.Button1), Qt::LeftButton);
  EXPECT_TRUE(entry.log.empty());
}

TEST_F(InputTest, ClicksAndPicksReachTheControls) {
  QTest::mouseClick(WidgetOf<QCheckBox>(*entry.CheckBox1), Qt::LeftButton);
  EXPECT_TRUE(entry.CheckBox1->Checked());
  EXPECT_TRUE(WidgetOf<QCheckBox>(*entry.CheckBox1)->isChecked());

  emit WidgetOf<QComboBox>(*entry.ComboBox1)->activated(1);
  EXPECT_EQ(entry.ComboBox1->ItemIndex(), 1);
  EXPECT_EQ(entry.ComboBox1->Text(), "3 ว.");

  const auto buttons = WidgetOf<QGroupBox>(*entry.RadioGroup1)->findChildren<QRadioButton*>();
  ASSERT_EQ(buttons.size(), 3);
  QTest::mouseClick(buttons[2], Qt::LeftButton);
  EXPECT_EQ(entry.RadioGroup1->ItemIndex(), 2);
  EXPECT_TRUE(buttons[2]->isChecked());
}

TEST_F(InputTest, ADateBoxShowsAndTakesTheBuddhistEraYear) {
  auto* box = WidgetOf<QDateEdit>(*entry.DateTimePicker1);
  EXPECT_EQ(box->text(), QStringLiteral("15/03/2567"));
  entry.DateTimePicker1->SetDate(data::EncodeDate(2026, 12, 1));
  EXPECT_EQ(box->text(), QStringLiteral("01/12/2569"));

  auto* field = box->findChild<QLineEdit*>();
  ASSERT_NE(field, nullptr);
  entry.DateTimePicker1->SetFocus();
  field->setSelection(6, 4);
  QTest::keyClicks(field, "2570");
  EXPECT_EQ(box->text(), QStringLiteral("01/12/2570"));
  QTest::keyClick(field, Qt::Key_Tab);  // leaving the field takes the date
  EXPECT_EQ(entry.DateTimePicker1->Date(), data::EncodeDate(2027, 12, 1));
  EXPECT_EQ(entry.DateTimePicker1->Text(), "01/12/2570");

  auto* calendar = static_cast<ThaiCalendarWidget*>(box->calendarWidget());
  calendar->setCurrentPage(2027, 12);
  EXPECT_EQ(calendar->ShownBuddhistYear(), 2570);
}

// A whole date typed over the selected text, with or without slashes, is
// the box's date once the field is left; a text that is not a date leaves
// the date as it was.
TEST_F(InputTest, ADateTypedWholeOverTheSelectionReplacesTheBoxsDate) {
  struct Case {
    const char* typed;
    data::TDateTime taken;  // 0: the date stays
  };
  const Case cases[] = {
      {"01/12/2569", data::EncodeDate(2026, 12, 1)}, {"1/12/2569", data::EncodeDate(2026, 12, 1)},
      {"01122569", data::EncodeDate(2026, 12, 1)},   {"31/01/2570", data::EncodeDate(2027, 1, 31)},
      {"5/3/2568", data::EncodeDate(2025, 3, 5)},    {"31/02/2569", 0},
      {"1/2569", 0},                                  {"abc", 0},
  };
  auto* box = WidgetOf<QDateEdit>(*entry.DateTimePicker1);
  auto* field = box->findChild<QLineEdit*>();
  ASSERT_NE(field, nullptr);
  const data::TDateTime before = data::EncodeDate(2024, 3, 15);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    entry.DateTimePicker1->SetDate(before);
    entry.DateTimePicker1->SetFocus();
    field->selectAll();
    QTest::keyClicks(box, QString::fromUtf8(c.typed));  // the keys reach the box, as the desktop sends them
    QTest::keyClick(box, Qt::Key_Tab);
    const data::TDateTime expected = c.taken != 0 ? c.taken : before;
    EXPECT_EQ(entry.DateTimePicker1->Date(), expected);
    EXPECT_EQ(box->date(), ToQDate(expected));
  }
}

// A check box that the user cannot reach (its window is hidden) keeps
// showing the control's mark after a click on its widget.
TEST_F(InputTest, ARefusedClickLeavesTheMarkAsTheControlHasIt) {
  entry.Hide();
  auto* box = WidgetOf<QCheckBox>(*entry.CheckBox1);
  box->show();
  QTest::mouseClick(box, Qt::LeftButton);
  EXPECT_FALSE(entry.CheckBox1->Checked());
  EXPECT_FALSE(box->isChecked());
}

}  // namespace
}  // namespace gui::testing
