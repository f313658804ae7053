// The system settings window: what it shows, the one save of the office,
// repair and rental rows with the port file, and the saves it refuses.

#include "shell/ref_sys_sql.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "common/globals.h"
#include "tests/shell/settings_window_fixture.h"

namespace shelltest {
namespace {

using Strings = std::vector<std::string>;

constexpr const char* kSystemCannotSave = "ไม่สามารถบันทึกข้อมูลได้  ต้องดำเนินการใหม่อีกครั้ง...";
constexpr const char* kHeadsIncomplete = "ข้อมูลหมวดนำหน้าไม่ครบ 4 หลัก";
constexpr const char* kHeadsChanged =
    "มีการเปลี่ยนหมวด ต้องกำหนดเลขที่ใบสำคัญใหม่ที่ เมนู / เริ่ม-เลิก/กำหนดเลขที่ใบสำคัญ / ปรับปัจจุบัน ... ";
constexpr const char* kRestart = "ต้องโปรแกรมนี้แล้วเปิดขึ้นมาใหม่ จึงจะมีผล ต้องการให้ปิดโปรแกรมนี้ทันที หรือ ไม่ ?";

// The settings are spread over the office row (keldasys), the repair row (servsys), one rental row
// per office (rent_sys) and the port file. The helpers read each place directly, so a test can
// tell which of them a save reached.
class RefSysSqlTest : public SettingsWindowTest {
 protected:
  TRef_Sys_Sql& Open() {
    return OpenFromMenu<TRef_Sys_Sql>({"ข้อมูลอ้างอิง", "ตั้งค่าระบบการทำงาน หลัก"});
  }
  Strings Office(const Strings& columns) {
    Strings values;
    for (const std::string& column : columns) values.push_back(QueryValue("select " + column + " from keldasys"));
    return values;
  }
  std::string Repair(const std::string& column) { return QueryValue("select " + column + " from servsys"); }
  // The rental table can hold rows of several offices, so the office number is needed to pick one.
  std::string Rental(const std::string& office, const std::string& column) {
    return QueryValue("select " + column + " from rent_sys where of_no = '" + office + "'");
  }
  // Edit, then save, answering the restart question with No (after the
  // notice of changed heads, when one comes first).
  void EditAndSave(TRef_Sys_Sql& window, const std::function<void()>& changes, bool headsChange = false) {
    Driver().Click(*window.SpeedButton3);
    changes();
    // Messages raised while opening or editing are dropped here, so DialogTexts afterwards lists
    // only what the save brought up.
    Driver().ClearDialogs();
    // Answers are used in the order queued, and must be waiting before Save is clicked because the
    // dialogs appear during that click. With changed heads the notice comes first and takes the
    // OK, leaving the No for the restart question.
    if (headsChange) Driver().AnswerNextDialog(vcl::mrOk);
    Driver().AnswerNo();
    Driver().Click(*window.SpeedButton8);
  }
};

TEST_P(RefSysSqlTest, OpensOnTheStoredSettingsAndThePortOfTheFile) {
  // com_port is set to 0 while the port file says 3; the window must show 3, so the file and not
  // the column decides the port on screen.
  Execute("update keldasys set have_vat = '1', pos_pass = '1', auto_pilot = '1', com_port = '0', "
          "skin_business = '3', fg_stock = '1', auto_mix = '1'");
  Execute("update servsys set catagory = '2'");
  // The blank and the line ending around the digit must be stripped before the port is matched
  // with the choices.
  program->WriteFile("data/App_Cash.txt", " 3\r\n");
  TRef_Sys_Sql& window = Open();

  // The first six heads come from the office row, the next two from the repair row and the last
  // two from the rental row of office 000.
  EXPECT_EQ((Strings{window.Edit2->Text(), window.Edit3->Text(), window.Edit9->Text(), window.Edit11->Text(),
                     window.Edit16->Text(), window.Edit17->Text(), window.Edit18->Text(), window.Edit19->Text(),
                     window.Edit8->Text(), window.Edit10->Text()}),
            (Strings{"INVN", "INVV", "ORDN", "ORDV", "PORD", "QUOT", "SRVN", "SRVV", "RENT", "RETN"}));
  EXPECT_EQ(window.ComboBox1->Text(), "3");
  EXPECT_EQ(CashDrawerPort, "3");
  EXPECT_EQ(window.RadioGroup10->ItemIndex(), 1);
  EXPECT_EQ(window.RadioGroup3->ItemIndex(), 1);
  EXPECT_EQ(window.RadioGroup2->ItemIndex(), 1);
  EXPECT_EQ(window.RadioGroup4->ItemIndex(), 2);
  EXPECT_EQ(window.RadioGroup14->ItemIndex(), 3);
  EXPECT_EQ(window.RadioGroup13->ItemIndex(), 1);
  EXPECT_EQ(window.RadioGroup15->ItemIndex(), 1);
  EXPECT_FALSE(window.RadioGroup1->Enabled());
  // Being hidden does not mean being empty: RadioGroup14 was just seen to hold the stored 3, and a
  // save has to keep such values.
  for (vcl::TRadioGroup* hidden : {window.RadioGroup6, window.RadioGroup13, window.RadioGroup7,
                                   window.RadioGroup14, window.RadioGroup15}) {
    EXPECT_FALSE(hidden->Visible()) << hidden->Name();
  }
  // The sale and order heads are locked until Edit is pressed; the purchase and rental heads
  // accept typing straight away.
  EXPECT_TRUE(window.Edit2->ReadOnly());
  EXPECT_TRUE(window.Edit11->ReadOnly());
  EXPECT_FALSE(window.Edit16->ReadOnly());
  EXPECT_FALSE(window.Edit8->ReadOnly());
  EXPECT_TRUE(window.SpeedButton3->Enabled());
  EXPECT_FALSE(window.SpeedButton8->Enabled());
  EXPECT_TRUE(Driver().Dialogs().empty());
}

TEST_P(RefSysSqlTest, SavesTheOfficeRepairAndRentalRowsThenThePortFile) {
  // These columns have no selection made for them below. After the save line5, auto_mix and
  // skin_business must be as set here, whereas type_vat goes from 1 to 0.
  Execute("update keldasys set type_vat = '1', line5 = '6', auto_mix = '1', skin_business = '2'");
  TRef_Sys_Sql& window = Open();
  EditAndSave(window, [&] {
    EXPECT_FALSE(window.Edit2->ReadOnly());
    // Both sale heads are exactly four characters long. The apostrophe tests the quoting, and the
    // Thai head takes twelve bytes in UTF-8, so the length check has to count characters and not
    // bytes.
    Driver().Type(*window.Edit2, "S'1N");
    Driver().Type(*window.Edit3, "ขายภ");
    // Two characters are enough here: the four-character rule does not cover the purchase,
    // quotation and repair heads, and one repair head is even emptied below.
    Driver().Type(*window.Edit16, "PO");
    Driver().Type(*window.Edit17, "QT7X");
    Driver().Type(*window.Edit18, "RP1");
    Driver().Type(*window.Edit19, "x");
    Driver().PressBackspace();
    Driver().Type(*window.Edit8, "RNT2");
    Driver().Type(*window.Edit10, "RTN2");
    Driver().Select(*window.RadioGroup10, 1);
    Driver().Select(*window.ComboBox1, "5");
    Driver().Select(*window.RadioGroup3, 1);
    Driver().Select(*window.RadioGroup2, 1);
    Driver().Select(*window.RadioGroup4, 3);
  }, /*headsChange=*/true);

  EXPECT_EQ(Driver().DialogTexts(), (Strings{kHeadsChanged, kRestart}));
  EXPECT_FALSE(Driver().App().Terminated());
  EXPECT_EQ(window.Mode(), EntryMode::Browsing);
  EXPECT_TRUE(window.SpeedButton3->Enabled());
  EXPECT_FALSE(window.SpeedButton8->Enabled());
  // The window has one field for prefix5 and prefix6 and one for prefix7 and prefix8, so "PO" and
  // "QT7X" each appear twice.
  EXPECT_EQ(Office({"prefix1", "prefix2", "prefix3", "prefix4", "prefix5", "prefix6", "prefix7", "prefix8"}),
            (Strings{"S'1N", "ขายภ", "ORDN", "ORDV", "PO", "PO", "QT7X", "QT7X"}));
  EXPECT_EQ(Office({"have_vat", "com_port", "pos_pass", "auto_pilot", "type_vat", "line5", "auto_mix",
                    "skin_business", "langque", "pos_chk_stk", "fg_stock"}),
            (Strings{"1", "5", "1", "1", "0", "6", "1", "2", "0", "1", "0"}));
  EXPECT_EQ((Strings{Repair("prefix1"), Repair("prefix2"), Repair("catagory"), Repair("f_per1")}),
            (Strings{"RP1", "", "3", "1"}));
  EXPECT_EQ((Strings{Rental("000", "prefix1"), Rental("000", "prefix2")}), (Strings{"RNT2", "RTN2"}));
  // The port is written with a line ending, unlike the bare "0" that the fixture puts there, so
  // the content also shows that the save rewrote the file.
  EXPECT_EQ(ReadDataFile("App_Cash.txt"), "5\r\n");
}

TEST_P(RefSysSqlTest, TellsOfChangedHeadsOnlyWhenAHeadChanged) {
  struct Case {
    const char* name;
    vcl::TEdit* TRef_Sys_Sql::*field;
    const char* head;
    Strings dialogs;
  };
  // A changed purchase head brings the notice before the restart question. A changed rental head
  // does not, nor does typing the same head again, so the comparison is between old and new text
  // and not on whether the field was touched.
  const Case cases[] = {
      {"purchase order head", &TRef_Sys_Sql::Edit16, "PO5X", {kHeadsChanged, kRestart}},
      {"rental head only", &TRef_Sys_Sql::Edit8, "RNT9", {kRestart}},
      {"nothing changed", &TRef_Sys_Sql::Edit2, "INVN", {kRestart}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TRef_Sys_Sql& window = Open();
    // Two expected dialogs mean that the notice comes first, and EditAndSave must then queue an
    // answer for it as well.
    EditAndSave(window, [&] { Driver().Type(*(window.*c.field), c.head); }, c.dialogs.size() == 2);
    EXPECT_EQ(Driver().DialogTexts(), c.dialogs);
    Driver().Close(window);
    Execute("update keldasys set prefix5 = 'PORD'");
  }
}

TEST_P(RefSysSqlTest, RefusesASaleOrPurchaseHeadThatIsNotFourCharacters) {
  TRef_Sys_Sql& window = Open();
  Driver().Click(*window.SpeedButton3);
  // Edit2 and Edit11 are the first and the last of the four heads under the length rule, prefix1
  // and prefix4.
  for (vcl::TEdit* TRef_Sys_Sql::*field : {&TRef_Sys_Sql::Edit2, &TRef_Sys_Sql::Edit11}) {
    Driver().Type(*(window.*field), "INV");
    // "Q" would be accepted by itself, so prefix7 still being QUOT shows that the refusal came
    // before anything was written.
    Driver().Type(*window.Edit17, "Q");
    Driver().ClearDialogs();
    Driver().Click(*window.SpeedButton8);
    EXPECT_EQ(Driver().DialogTexts(), Strings{kHeadsIncomplete});
    EXPECT_EQ(window.Mode(), EntryMode::Editing);
    EXPECT_TRUE(window.SpeedButton8->Enabled());
    EXPECT_EQ(Office({"prefix1", "prefix4", "prefix7"}), (Strings{"INVN", "ORDV", "QUOT"}));
    // Restores a valid head so that the next round is refused for its own field alone.
    Driver().Type(*(window.*field), (field == &TRef_Sys_Sql::Edit2) ? "INVN" : "ORDV");
  }
}

TEST_P(RefSysSqlTest, TheCloseBoxInEditAsksToDropTheChangeAndNoKeepsEditing) {
  constexpr const char* kDropChange =
      "ข้อมูลที่แก้ไขยังไม่ได้บันทึก ต้องการยกเลิกการแก้ไข และปิดหน้าต่างนี้ หรือไม่ ?";
  TRef_Sys_Sql& window = Open();
  Driver().Click(*window.SpeedButton3);
  // The exit button is disabled during an edit, so the question has to be reached through the
  // close box.
  ASSERT_FALSE(window.SpeedButton2->Enabled());
  Driver().Type(*window.Edit17, "QTN");
  Driver().ClearDialogs();
  Driver().AnswerNo();
  Driver().Close(window);
  EXPECT_EQ(Driver().DialogTexts(), Strings{kDropChange});
  EXPECT_TRUE(window.Visible());
  EXPECT_EQ(window.Mode(), EntryMode::Editing);
  EXPECT_EQ(window.Edit17->Text(), "QTN");

  Driver().ClearDialogs();
  Driver().AnswerYes();
  Driver().Close(window);
  EXPECT_EQ(Driver().DialogTexts(), Strings{kDropChange});
  // After Yes the form is gone from the application, so the window reference must not be used from
  // here on.
  EXPECT_EQ(Driver().App().FindForm("TRef_Sys_Sql"), nullptr);
  EXPECT_EQ(Office({"prefix7", "prefix8"}), (Strings{"QUOT", "QUOT"}));
}

// An office other than "000": its own rental row gets the heads.
TEST_P(RefSysSqlTest, WritesTheRentalHeadsOfTheOfficeBeingSet) {
  // The installed rental row of office 000 stays beside the new one, so a save that ignored the
  // office number would show up as a changed RETN there.
  Execute("update keldasys set of_no = '001'");
  Execute("insert into rent_sys (of_no, prefix1, prefix2) values ('001', 'BRN1', 'BRT1')");
  TRef_Sys_Sql& window = Open();
  EXPECT_EQ(window.Edit8->Text(), "BRN1");
  EditAndSave(window, [&] { Driver().Type(*window.Edit10, "BRT2"); });
  EXPECT_EQ(Rental("001", "prefix2"), "BRT2");
  EXPECT_EQ(Rental("000", "prefix2"), "RETN");
}

// A database of two offices whose settings row (identifier 1) is not the
// first row returned: the window shows the row it saves, and the rental heads
// go to that office.
TEST_P(RefSysSqlTest, ShowsAndSavesTheSettingsRowWhereverItComes) {
  // The installed row keeps its data under identifier 2, and the row inserted next takes
  // identifier 1. Its heads all begin with B2, which makes it plain which row the window has
  // loaded.
  Execute("update keldasys set of_id = 2");
  Execute("insert into keldasys (of_id, of_no, prefix1, prefix2, prefix3, prefix4, prefix5, prefix7, have_vat, "
          "type_vat, pos_chk_stk, langque, fg_stock, auto_mix, pos_pass, auto_pilot, skin_business) "
          "values (1, '002', 'B2IN', 'B2IV', 'B2ON', 'B2OV', 'B2PO', 'B2QT', '1', '0', '1', '0', '0', '0', '0', '0', '0')");
  Execute("insert into rent_sys (of_no, prefix1, prefix2) values ('002', 'R2NT', 'R2TN')");
  TRef_Sys_Sql& window = Open();
  EXPECT_EQ((Strings{window.Edit2->Text(), window.Edit8->Text()}), (Strings{"B2IN", "R2NT"}));
  EXPECT_EQ(window.RadioGroup10->ItemIndex(), 1);
  EditAndSave(window, [&] { Driver().Type(*window.Edit10, "R2X2"); });
  // The office number 002 is taken from the settings row, and it selects the rental row to write;
  // the row of office 000 must stay as it was.
  EXPECT_EQ(Rental("002", "prefix2"), "R2X2");
  EXPECT_EQ(Rental("000", "prefix2"), "RETN");
  EXPECT_EQ(QueryValue("select prefix1 from keldasys where of_id = 2"), "INVN");
}

TEST_P(RefSysSqlTest, ASaveThatFindsARowMissingChangesNothingAndSaysSo) {
  struct Case {
    const char* name;
    const char* before;
  };
  // Each case takes away one of the three rows that a save needs. In the last two the office row
  // itself could be updated, so an unchanged prefix1 shows that the whole save is undone when a
  // later row is missing.
  const Case cases[] = {
      {"office row with another identifier", "update keldasys set of_id = 2"},
      {"no repair row", "delete from servsys"},
      {"no rental row of the office", "update rent_sys set of_no = '009'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Execute(c.before);
    TRef_Sys_Sql& window = Open();
    EditAndSave(window, [&] {
      // The new head has four characters, so it passes the length check and the save gets as far
      // as the missing row. No answer for the notice of changed heads is queued, since that notice
      // must not appear when the save fails.
      Driver().Type(*window.Edit2, "NEW1");
      Driver().Select(*window.ComboBox1, "4");
    });
    EXPECT_EQ(Driver().DialogTexts(), Strings{kSystemCannotSave});
    EXPECT_EQ(window.Mode(), EntryMode::Editing);
    EXPECT_TRUE(window.SpeedButton8->Enabled());
    EXPECT_EQ(Office({"prefix1", "com_port"}), (Strings{"INVN", "0"}));
    // The file still holds the bare "0" of the fixture: it must not be written when the rows could
    // not be saved.
    EXPECT_EQ(ReadDataFile("App_Cash.txt"), "0");
    Driver().Close(window);
    // All the repairs run after each round, whichever row was broken. Deleting before inserting
    // leaves exactly one repair row, also in the rounds that never lost it.
    Execute("update keldasys set of_id = 1");
    Execute("update rent_sys set of_no = '000'");
    Execute("delete from servsys");
    Execute("insert into servsys (of_id, of_no, prefix1, prefix2, catagory, f_per1) "
            "values (1, '000', 'SRVN', 'SRVV', '0', '0')");
  }
}

TEST_P(RefSysSqlTest, APortFileThatCannotBeWrittenKeepsTheWindowInEdit) {
  // The save needs to create a file of this name before App_Cash.txt changes. A directory standing
  // in its place makes that fail while the old port file stays whole.
  std::filesystem::create_directory(DataFile("App_Cash.txt.new"));  // nothing can be written there
  TRef_Sys_Sql& window = Open();
  EditAndSave(window, [&] { Driver().Select(*window.ComboBox1, "2"); });
  EXPECT_EQ(Driver().DialogTexts(), Strings{kSystemCannotSave});
  EXPECT_EQ(window.Mode(), EntryMode::Editing);
  EXPECT_EQ(ReadDataFile("App_Cash.txt"), "0");

  std::filesystem::remove(DataFile("App_Cash.txt.new"));
  Driver().ClearDialogs();
  Driver().AnswerNo();
  // The window stayed in edit with port 2 selected, so saving again without pressing Edit or
  // choosing anew must now succeed.
  Driver().Click(*window.SpeedButton8);
  EXPECT_EQ(Driver().DialogTexts(), Strings{kRestart});
  EXPECT_EQ(ReadDataFile("App_Cash.txt"), "2\r\n");
  EXPECT_EQ(Office({"com_port"}), Strings{"2"});
}

TEST_P(RefSysSqlTest, APortOutsideTheChoicesIsShownAsNoneAndMustBeChosenBeforeSaving) {
  program->WriteFile("data/App_Cash.txt", "9");
  TRef_Sys_Sql& window = Open();
  // An index of -1 means that nothing is selected; the unknown port 9 is not replaced by a
  // default.
  EXPECT_EQ(window.ComboBox1->ItemIndex(), -1);
  // Nothing is changed in this edit, so the missing port choice alone causes the refusal.
  EditAndSave(window, [] {});
  EXPECT_EQ(Driver().DialogTexts(), Strings{kSystemCannotSave});
  EXPECT_EQ(ReadDataFile("App_Cash.txt"), "9");
  Driver().Select(*window.ComboBox1, "1");
  Driver().ClearDialogs();
  Driver().AnswerNo();
  Driver().Click(*window.SpeedButton8);
  EXPECT_EQ(ReadDataFile("App_Cash.txt"), "1\r\n");
}

TEST_P(RefSysSqlTest, YesToTheRestartQuestionEndsTheProgramWithoutTheExitQuestion) {
  TRef_Sys_Sql& window = Open();
  Driver().Click(*window.SpeedButton3);
  Driver().ClearDialogs();
  Driver().AnswerYes();
  Driver().Click(*window.SpeedButton8);
  // The restart question must be the sole dialog: ending the program this way may not bring up the
  // usual question on exit.
  EXPECT_EQ(Driver().DialogTexts(), Strings{kRestart});
  EXPECT_TRUE(Driver().App().Terminated());
}

TEST_P(RefSysSqlTest, CancelAndExitCloseTheWindowWithoutWriting) {
  for (vcl::TSpeedButton* TRef_Sys_Sql::*button : {&TRef_Sys_Sql::SpeedButton6, &TRef_Sys_Sql::SpeedButton2}) {
    TRef_Sys_Sql& window = Open();
    // Cancel is tried with a pending change. Exit is tried while browsing, because its button is
    // disabled during an edit.
    if (button == &TRef_Sys_Sql::SpeedButton6) {
      Driver().Click(*window.SpeedButton3);
      Driver().Type(*window.Edit2, "XXXX");
    }
    Driver().Click(*(window.*button));
    EXPECT_EQ(Driver().App().FindForm("TRef_Sys_Sql"), nullptr);
    EXPECT_EQ(Office({"prefix1"}), Strings{"INVN"});
  }
  EXPECT_TRUE(Driver().Dialogs().empty());
}

TEST_P(RefSysSqlTest, LoadingWarnsOfNoStockCheckAndStopsAtAMissingPortFile) {
  Execute("update keldasys set pos_chk_stk = '0'");
  TRef_Sys_Sql& first = Open();
  EXPECT_EQ(Driver().DialogTexts().size(), 1u);
  // A result of 0 from rfind with start 0 means that the message begins with this text; the rest
  // of its wording is left open.
  EXPECT_EQ(Driver().DialogTexts().at(0).rfind("เลือกไม่ตรวจนับสินค้า", 0), 0u);
  // The first window is closed before the port file is removed, so the error counted below belongs
  // to the second one.
  Driver().Close(first);

  program->RemoveFile("data/App_Cash.txt");
  Driver().ClearDialogs();
  TRef_Sys_Sql& second = Open();
  ASSERT_EQ(Driver().Dialogs().size(), 1u);
  EXPECT_EQ(Driver().Dialogs()[0].type, vcl::TMsgDlgType::mtError);
  EXPECT_EQ(second.Edit2->Text(), "INVN");  // filled before the file was read
  // Loading stops when the file cannot be read: the heads are already filled, but this group has
  // not been set and has no selection.
  EXPECT_EQ(second.RadioGroup10->ItemIndex(), -1);
}

TEST_P(RefSysSqlTest, RefreshReadsTheRowsAgainAndTheHelpPictureOpensTheVideo) {
  TRef_Sys_Sql& window = Open();
  // The window is already open and has loaded the old head, so QQQQ can reach the field only
  // through the refresh button.
  Execute("update keldasys set prefix7 = 'QQQQ'");
  Driver().Click(*window.SpeedButton11);
  EXPECT_EQ(window.Edit17->Text(), "QQQQ");
  Driver().Click(*window.Image1);
  EXPECT_EQ(program->openedFiles, Strings{"help_veltoservice/vsv_ref_sys.mp4"});
}

VELTORENT_INSTANTIATE_BUSINESS_DATABASE_TESTS(RefSysSqlTest);

}  // namespace
}  // namespace shelltest
