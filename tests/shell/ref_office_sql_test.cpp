// The office window: the office row and logo it shows, the save of the
// office and repair rows, and the checks on the way.

#include "shell/ref_office_sql.h"

#include <gtest/gtest.h>

#include "common/globals.h"
#include "tests/shell/settings_window_fixture.h"

namespace shelltest {
namespace {

using Strings = std::vector<std::string>;

constexpr const char* kOfficeCannotSave = "ยังไม่สามารถบันทึกข้อมูลได้ ขณะนี้...";

// A BMP of one white pixel.
std::string OnePixelBitmap() {
  const unsigned char bytes[] = {'B', 'M', 58, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0, 40, 0, 0, 0, 1, 0, 0, 0, 1, 0,
                                 0, 0, 1, 0, 24, 0, 0, 0, 0, 0, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                 0, 0, 0, 0, 0, 0, 255, 255, 255, 0};
  // The length is passed because the data contains zero bytes; a string built from the pointer
  // alone would end at the first of them.
  return std::string(reinterpret_cast<const char*>(bytes), sizeof bytes);
}

// The tests work the window as a user would, through the menu, keys and buttons, and then read the
// tables with separate queries, so that what is on screen and what is stored are checked
// independently.
class RefOfficeSqlTest : public SettingsWindowTest {
 protected:
  void SetUp() override {
    SettingsWindowTest::SetUp();
    if (IsSkipped()) return;
    // The logo must exist before a window opens, since opening without it raises an error dialog
    // and would upset the tests that expect no dialogs.
    program->WriteFile("data/logo.bmp", OnePixelBitmap());
  }
  TRef_Office_Sql& Open() { return OpenFromMenu<TRef_Office_Sql>({"ข้อมูลอ้างอิง", "สถานประกอบการ"}); }
  // Runs one query per column and returns the values in the order asked. There is no condition on
  // the row, so it still finds the office row after a test has changed its of_id.
  Strings Office(const Strings& columns) {
    Strings values;
    for (const std::string& column : columns) values.push_back(QueryValue("select " + column + " from keldasys"));
    return values;
  }
  // The order is that of kColumns, with Edit13, the office number, second. This lets one list of
  // texts be compared with both the screen and the table.
  static Strings Fields(const TRef_Office_Sql& w) {
    return {w.Edit1->Text(), w.Edit13->Text(), w.Edit2->Text(), w.Edit3->Text(), w.Edit4->Text(),
            w.Edit5->Text(), w.Edit6->Text(), w.Edit7->Text(), w.Edit8->Text(), w.Edit9->Text()};
  }
};

const Strings kColumns = {"of_name", "of_no", "of_taxid", "of_add1", "of_add2",
                          "of_add4", "of_zip", "of_tel",  "of_fax",  "of_email"};

TEST_P(RefOfficeSqlTest, ShowsTheOfficeRowAndTheLogoReadOnly) {
  // These three columns get known values; the empty strings expected further down are the columns
  // left as installed.
  Execute("update keldasys set of_taxid = '1234567890123', of_add4 = 'เชียงใหม่', of_email = 'shop@example.com'");
  TRef_Office_Sql& window = Open();
  EXPECT_EQ(window.Caption(), " ข้อมูลอ้างอิง สถานประกอบการ");
  EXPECT_EQ(window.Top(), 2);
  EXPECT_EQ(window.Left(), 70);
  EXPECT_EQ(Fields(window), (Strings{"ชื่อสถานประกอบการ", "000", "1234567890123", "", "", "เชียงใหม่", "", "", "",
                                     "shop@example.com"}));
  // A width of 1 shows that the picture came from the one-pixel file written in SetUp.
  EXPECT_EQ(window.Image1->Picture().Width(), 1);
  EXPECT_TRUE(window.Edit1->ReadOnly());
  EXPECT_TRUE(window.Edit13->ReadOnly());
  EXPECT_FALSE(window.Edit10->Visible());
  EXPECT_FALSE(window.Button1->Visible());
  EXPECT_TRUE(window.SpeedButton3->Enabled());
  EXPECT_FALSE(window.SpeedButton8->Enabled());
  EXPECT_TRUE(Driver().Dialogs().empty());
}

TEST_P(RefOfficeSqlTest, SavesTheOfficeAndItsNumberIntoTheOfficeAndRepairRows) {
  TRef_Office_Sql& window = Open();
  Driver().Click(*window.SpeedButton3);
  EXPECT_EQ(window.Mode(), EntryMode::Editing);
  // The apostrophe in the name must come back from the table as typed, which fails if the text is
  // put into the statement unescaped. The number "001" is followed further: it must also reach
  // of_branch and the repair row.
  const Strings typed = {"ร้าน O'Neil เช่าชุด", "001", "0105551234567", "12/3 ถนนนิมมาน", "ต.สุเทพ",
                         "เชียงใหม่", "50200", "053-111111", "053-222222", "rent@example.com"};
  // Entry i receives typed[i], so this list must keep the order and length of typed, which is also
  // the order of kColumns and Fields.
  vcl::TEdit* TRef_Office_Sql::*fields[] = {&TRef_Office_Sql::Edit1, &TRef_Office_Sql::Edit13, &TRef_Office_Sql::Edit2,
                                            &TRef_Office_Sql::Edit3, &TRef_Office_Sql::Edit4,  &TRef_Office_Sql::Edit5,
                                            &TRef_Office_Sql::Edit6, &TRef_Office_Sql::Edit7,  &TRef_Office_Sql::Edit8,
                                            &TRef_Office_Sql::Edit9};
  for (std::size_t i = 0; i < typed.size(); ++i) Driver().Type(*(window.*fields[i]), typed[i]);
  Driver().Click(*window.SpeedButton8);

  EXPECT_TRUE(Driver().Dialogs().empty());
  EXPECT_EQ(Office(kColumns), typed);
  EXPECT_EQ(Office({"of_branch"}), Strings{"001"});
  EXPECT_EQ(QueryValue("select of_no from servsys"), "001");
  EXPECT_EQ(window.Mode(), EntryMode::Browsing);
  EXPECT_TRUE(window.Edit1->ReadOnly());
  EXPECT_TRUE(window.SpeedButton3->Enabled());
  EXPECT_EQ(Fields(window), typed);
}

TEST_P(RefOfficeSqlTest, AnEmptyNameIsRefusedAndTheFocusGoesToTheTaxId) {
  TRef_Office_Sql& window = Open();
  Driver().Click(*window.SpeedButton3);
  // Typing replaces the old text, so one letter followed by a backspace leaves the name empty.
  Driver().Type(*window.Edit1, "x");
  Driver().PressBackspace();
  // The telephone number is valid in itself; finding of_tel still empty afterwards shows that the
  // refusal held back the whole row and not just the name.
  Driver().Type(*window.Edit7, "099");
  Driver().Click(*window.SpeedButton8);
  EXPECT_EQ(Driver().DialogTexts(), Strings{"ไม่มีข้อมูลรหัส ... "});
  EXPECT_TRUE(window.Edit2->Focused());
  EXPECT_EQ(window.Mode(), EntryMode::Editing);
  EXPECT_EQ(Office({"of_name", "of_tel"}), (Strings{"ชื่อสถานประกอบการ", ""}));
}

TEST_P(RefOfficeSqlTest, ASaveThatFindsARowMissingChangesNothingAndSaysSo) {
  // The first round leaves no office row with identifier 1. In the second the office row is there
  // and only the repair row is gone, so an unchanged name shows that the two updates stand or fall
  // together.
  for (const char* before : {"update keldasys set of_id = 2", "delete from servsys"}) {
    SCOPED_TRACE(before);
    Execute(before);
    TRef_Office_Sql& window = Open();
    Driver().Click(*window.SpeedButton3);
    Driver().Type(*window.Edit13, "005");
    Driver().Type(*window.Edit1, "ชื่อใหม่");
    Driver().Click(*window.SpeedButton8);
    EXPECT_EQ(Driver().DialogTexts(), Strings{kOfficeCannotSave});
    EXPECT_EQ(window.Mode(), EntryMode::Editing);
    EXPECT_TRUE(window.SpeedButton8->Enabled());
    EXPECT_EQ(Office({"of_name", "of_no"}), (Strings{"ชื่อสถานประกอบการ", "000"}));
    Driver().Close(window);
    Driver().ClearDialogs();
    // Puts the identifier back so that the second round can fail only for the missing repair row.
    // That row is not restored, which is why its case comes last.
    Execute("update keldasys set of_id = 1");
  }
}

TEST_P(RefOfficeSqlTest, LeavingTheOfficeNumberWithOtherThanThreeCharactersKeepsTheFocusThere) {
  struct Case {
    const char* number;
    Strings messages;
  };
  // "01" has two characters, so it brings the message and holds the focus; "002" has three and
  // lets the focus move on to Edit9.
  const Case cases[] = {{"01", {"รหัสจำนวน 3 หลัก..."}}, {"002", {}}};
  TRef_Office_Sql& window = Open();
  Driver().Click(*window.SpeedButton3);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.number);
    Driver().ClearDialogs();
    Driver().Type(*window.Edit13, c.number);
    // The length is checked on leaving the field, so the focus has to be moved away to trigger it.
    Driver().Focus(*window.Edit9);
    EXPECT_EQ(Driver().DialogTexts(), c.messages);
    EXPECT_EQ(window.Edit13->Focused(), !c.messages.empty());
  }
}

TEST_P(RefOfficeSqlTest, EnterMovesThroughTheFieldsTheFaxKeepsItAndTheEmailGoesBackToTheName) {
  TRef_Office_Sql& window = Open();
  Driver().Click(*window.SpeedButton3);
  Driver().Focus(*window.Edit1);
  const std::vector<vcl::TEdit*> order = {window.Edit13, window.Edit2, window.Edit3, window.Edit4,
                                          window.Edit5,  window.Edit6, window.Edit7, window.Edit8};
  for (vcl::TEdit* next : order) {
    Driver().PressEnter();
    EXPECT_TRUE(next->Focused()) << next->Name();
  }
  // One more Enter in the fax field must leave the focus where it is, so the email field is then
  // reached by setting the focus directly.
  Driver().PressEnter();
  EXPECT_TRUE(window.Edit8->Focused());
  Driver().Focus(*window.Edit9);
  Driver().PressEnter();
  EXPECT_TRUE(window.Edit1->Focused());
}

TEST_P(RefOfficeSqlTest, CancelKeepsWhatWasTypedOnScreenAndWritesNothing) {
  TRef_Office_Sql& window = Open();
  Driver().Click(*window.SpeedButton3);
  Driver().Type(*window.Edit5, "ลำพูน");
  Driver().Click(*window.SpeedButton6);
  EXPECT_EQ(window.Mode(), EntryMode::Browsing);
  EXPECT_TRUE(window.Edit5->ReadOnly());
  // The typed text stays although the table still holds an empty of_add4: cancelling here ends the
  // edit without reading the row again.
  EXPECT_EQ(window.Edit5->Text(), "ลำพูน");
  EXPECT_EQ(Office({"of_add4"}), Strings{""});
}

TEST_P(RefOfficeSqlTest, AMissingLogoIsReportedAndTriedAgainAtTheNextActivation) {
  program->RemoveFile("data/logo.bmp");
  TRef_Office_Sql& window = Open();
  ASSERT_EQ(Driver().Dialogs().size(), 1u);
  EXPECT_EQ(Driver().Dialogs()[0].type, vcl::TMsgDlgType::mtError);
  EXPECT_TRUE(window.Image1->Picture().Empty());
  program->WriteFile("data/logo.bmp", OnePixelBitmap());
  // Opening once more finds the restored file at once. The window opened earlier had already
  // failed to load it, and has to show the picture after being activated again.
  TRef_Office_Sql& second = Open();
  EXPECT_EQ(second.Image1->Picture().Width(), 1);
  Driver().Activate(window);
  EXPECT_EQ(window.Image1->Picture().Width(), 1);
  // Clicking the picture asks for the help video; the fixture's opener records the path instead of
  // starting a player.
  Driver().Click(*window.Image1);
  EXPECT_EQ(program->openedFiles, Strings{"help_veltoservice/vsv_ref_office.mp4"});
}

// A TEST_P body runs only for instantiated parameters, so without this line none of the tests
// above would run.
VELTORENT_INSTANTIATE_BUSINESS_DATABASE_TESTS(RefOfficeSqlTest);

}  // namespace
}  // namespace shelltest
