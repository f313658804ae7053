// The sale print settings window: the switches and margins it shows and saves.

#include "shell/ref_print.h"

#include <gtest/gtest.h>

#include "common/globals.h"
#include "tests/shell/settings_window_fixture.h"

namespace shelltest {
namespace {

using Strings = std::vector<std::string>;

constexpr const char* kPrintCannotSave = "ไม่สามารถบันทึกข้อมูลได้  ต้องดำเนินการใหม่อีกครั้ง...";

class RefPrintTest : public SettingsWindowTest {
 protected:
  void SetUp() override {
    SettingsWindowTest::SetUp();
    if (IsSkipped()) return;
    // The stored values differ from one another where they are shown as text, so a margin loaded
    // into the wrong field would be noticed. The switches hold an index as a digit: line5 = '2'
    // must select item 2 of RadioGroup3.
    Execute("update keldasys set line5 = '2', line6 = '5', prn_top = 12.5, prn_left = 7, prn_c_top = 1, "
            "prn_c_left = 2, foot1 = 'ยืนราคา 30 วัน'");
  }
  TRef_Print& Open() { return OpenFromMenu<TRef_Print>({"ข้อมูลอ้างอิง", "ตั้งค่าการพิมพ์  ขาย"}); }
  Strings Office(const Strings& columns) {
    Strings values;
    for (const std::string& column : columns) values.push_back(QueryValue("select " + column + " from keldasys"));
    return values;
  }
};

TEST_P(RefPrintTest, ShowsTheStoredSwitchesAndMarginsAndReadsThePortFile) {
  // The program is already running with a port file that holds "0", so a CashDrawerPort of "4" can
  // only come from opening this window. The line ending must not become part of the port.
  program->WriteFile("data/App_Cash.txt", "4\r\n");
  TRef_Print& window = Open();
  EXPECT_EQ(window.Caption(), " ข้อมูลอ้างอิงตั้งค่าระบบ");
  EXPECT_EQ((Strings{window.Edit12->Text(), window.Edit13->Text(), window.Edit18->Text(), window.Edit19->Text(),
                     window.Edit2->Text()}),
            (Strings{"12.5", "7", "1", "2", "ยืนราคา 30 วัน"}));
  EXPECT_EQ(window.RadioGroup3->ItemIndex(), 2);
  EXPECT_EQ(window.RadioGroup2->ItemIndex(), 1);
  EXPECT_EQ(window.RadioGroup11->ItemIndex(), 1);
  EXPECT_EQ(window.RadioGroup8->ItemIndex(), 5);
  // The hidden group still carries the stored line6, here 5, and the save test expects that value
  // to survive.
  EXPECT_FALSE(window.RadioGroup8->Visible());
  EXPECT_EQ(CashDrawerPort, "4");
  // The page margins are locked until Edit is pressed, while the other two margins and the footer
  // text take input even when browsing.
  EXPECT_TRUE(window.Edit12->ReadOnly());
  EXPECT_TRUE(window.Edit13->ReadOnly());
  EXPECT_FALSE(window.Edit18->ReadOnly());
  EXPECT_FALSE(window.Edit2->ReadOnly());
  EXPECT_TRUE(Driver().Dialogs().empty());
}

TEST_P(RefPrintTest, SavesEachChoiceAsItsDigitAndTheMarginsAsTyped) {
  TRef_Print& window = Open();
  Driver().Click(*window.SpeedButton3);
  EXPECT_FALSE(window.Edit12->ReadOnly());
  // The stored digit is the zero-based index and not the number in the caption: the ninth choice
  // has index 8 and is saved as "8".
  Driver().Select(*window.RadioGroup3, 8);  // "9  ลูกค้าสั่งทำ"
  Driver().Select(*window.RadioGroup4, 2);  // "ไม่ใช้"
  Driver().Select(*window.RadioGroup2, 0);
  Driver().Select(*window.RadioGroup5, 1);
  Driver().Select(*window.RadioGroup9, 2);
  Driver().Select(*window.RadioGroup11, 0);
  // A margin of 60 must be stored as typed, and the later check for no dialogs shows that the save
  // neither refuses it nor warns.
  Driver().Type(*window.Edit12, "60");  // above the advised range
  Driver().Type(*window.Edit13, "3.25");
  Driver().Type(*window.Edit18, "0");
  Driver().Type(*window.Edit19, "1.5");
  Driver().Type(*window.Edit2, "ราคา 'พิเศษ'");
  Driver().Click(*window.SpeedButton8);

  EXPECT_TRUE(Driver().Dialogs().empty());
  // The first six values are the indexes selected above, in the same order. The seventh, line6,
  // was not touched and keeps the 5 from SetUp.
  EXPECT_EQ(Office({"line5", "view1", "line1", "line4", "pos_print", "hide_date", "line6", "foot1"}),
            (Strings{"8", "2", "0", "1", "2", "0", "5", "ราคา 'พิเศษ'"}));
  EXPECT_EQ(Office({"prn_top", "prn_left", "prn_c_top", "prn_c_left"}), (Strings{"60", "3.25", "0", "1.5"}));
  EXPECT_EQ(window.Mode(), EntryMode::Browsing);
  EXPECT_TRUE(window.Edit12->ReadOnly());
  EXPECT_TRUE(window.SpeedButton3->Enabled());
}

TEST_P(RefPrintTest, ASaveThatFailsChangesNothingAndStaysInEdit) {
  struct Case {
    const char* name;
    const char* before;
    const char* top;
  };
  // The case that changes of_id comes last because nothing puts the identifier back; run first, it
  // would make the margin case fail for the wrong reason.
  const Case cases[] = {
      {"margin that is not a number", "", "สิบ"},
      {"no office row with identifier 1", "update keldasys set of_id = 3", "20"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (*c.before != '\0') Execute(c.before);
    TRef_Print& window = Open();
    Driver().Click(*window.SpeedButton3);
    // Index 0 is a valid choice that differs from the stored 2, so a line5 still at 2 shows that a
    // failed save drops the good values along with the bad one.
    Driver().Select(*window.RadioGroup3, 0);
    Driver().Type(*window.Edit12, c.top);
    Driver().Click(*window.SpeedButton8);
    EXPECT_EQ(Driver().DialogTexts(), Strings{kPrintCannotSave});
    EXPECT_EQ(window.Mode(), EntryMode::Editing);
    EXPECT_TRUE(window.SpeedButton8->Enabled());
    EXPECT_EQ(Office({"line5", "prn_top"}), (Strings{"2", "12.5"}));
    Driver().Close(window);
    Driver().ClearDialogs();
  }
}

TEST_P(RefPrintTest, CancelAndRefreshBringBackTheStoredValues) {
  TRef_Print& window = Open();
  Driver().Click(*window.SpeedButton3);
  Driver().Select(*window.RadioGroup3, 6);
  Driver().Type(*window.Edit18, "9");
  Driver().Click(*window.SpeedButton6);
  // Cancelling here reads the row again: item 6 goes back to the stored 2 and the margin 9 to the
  // stored 1.
  EXPECT_EQ(window.RadioGroup3->ItemIndex(), 2);
  EXPECT_EQ(window.Edit18->Text(), "1");
  EXPECT_EQ(window.Mode(), EntryMode::Browsing);
  EXPECT_TRUE(window.Edit12->ReadOnly());
  EXPECT_TRUE(window.SpeedButton3->Enabled());
  EXPECT_FALSE(window.SpeedButton8->Enabled());

  // The row is changed behind the open window, so item 7 can appear only if the refresh button
  // queries the table again.
  Execute("update keldasys set line5 = '7'");
  Driver().Click(*window.SpeedButton11);
  EXPECT_EQ(window.RadioGroup3->ItemIndex(), 7);
}

VELTORENT_INSTANTIATE_BUSINESS_DATABASE_TESTS(RefPrintTest);

}  // namespace
}  // namespace shelltest
