// The database kind and branch windows, which change what the next start
// reads and then end the program.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "common/globals.h"
#include "shell/choose_database.h"
#include "shell/control_database_files.h"
#include "shell/ref_branch.h"
#include "shell/text_trim.h"
#include "tests/shell/program_fixture.h"

namespace shelltest {
namespace {

using Strings = std::vector<std::string>;

// Belongs to kind "1", item 2 of the radio group: it is the one dialog when the window opens on
// that kind, and the first of two when that item is picked and saved.
constexpr const char* kReserved = "สงวนไว้ในอนาคต";
// The last dialog of each save that succeeds. Item 3 gets this one alone, while items 0 and 1 get
// a line naming the chosen database before it.
constexpr const char* kRestarting = "โปรแกรมจะปิดตัวเอง เพื่อ RESET ระบบใหม่...";

// The program started on an SQLite database, logged in as the administrator.
class RestartSettingsTest : public ::testing::Test {
 protected:
  // The settings files and the control database must be in place before Start, and the business
  // database must exist before its connection string can be written into them. The dialogs are
  // cleared last, so that a test counts only those it causes itself.
  void SetUp() override {
    std::string reason;
    database_ = testsupport::CreateBusinessDatabase(testsupport::kSQLiteKind, reason);
    program = std::make_unique<ProgramUnderTest>();
    ProgramUnderTest::InstallBusinessDatabase(database_->ConnectionString(), "3");
    program->WriteSettingsFiles("3");
    program->WriteControlDatabase("3", database_->ConnectionString());
    program->Start();
    program->LogIn("admin", "5807");
    Driver().ClearDialogs();
  }
  // Ends the program while its database still exists. Members are destroyed in reverse order of
  // declaration, so without this reset database_ would go first.
  void TearDown() override { program.reset(); }

  vcl::TestDriver& Driver() { return program->driver; }
  // Reads in binary mode, so that the "\r\n" a save adds can be told from a file left as SetUp
  // wrote it. A missing file reads as empty.
  std::string KindFile() const {
    std::ifstream file(program->DataFolderPrefix() + "App_Database.txt", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
  }

  std::unique_ptr<ProgramUnderTest> program;

 private:
  std::unique_ptr<testsupport::BusinessDatabase> database_;
};

TEST_F(RestartSettingsTest, TheKindWindowShowsTheKindOfTheFile) {
  struct Case {
    const char* file;
    int item;
    Strings dialogs;
  };
  // The text is trimmed before it is matched, so " 2 \r\n" selects item 1. An unknown "7" falls
  // back to item 3, yet DatabaseKind keeps "7" and no dialog says so.
  const Case cases[] = {
      {"4", 0, {}}, {" 2 \r\n", 1, {}}, {"1", 2, {kReserved}}, {"3", 3, {}}, {"7", 3, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    program->WriteFile("data/App_Database.txt", c.file);
    Driver().ClearDialogs();
    auto& window = Driver().Open<TChoose_Database>();
    EXPECT_EQ(window.Caption(), "Kelda_Database");
    EXPECT_EQ(window.RadioGroup1->ItemIndex(), c.item);
    EXPECT_EQ(DatabaseKind, shell::Trim(c.file));
    EXPECT_EQ(Driver().DialogTexts(), c.dialogs);
    window.Release();
  }
}

TEST_F(RestartSettingsTest, SavingAKindWritesItsCodeAndEndsTheProgram) {
  struct Case {
    int item;
    const char* code;
    Strings dialogs;
  };
  // Item 2 is left out because its save is refused, which has a test of its own.
  const Case cases[] = {
      {0, "4", {"คุณเลือกใช้ฐานข้อมูล PostgreSQL ", kRestarting}},
      {1, "2", {"คุณเลือกใช้ฐานข้อมูล MsSQL ", kRestarting}},
      {3, "3", {kRestarting}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    // None of the cases writes "7", so the check of the file passes only if this pass's save has
    // written it. That matters most for item 3, which the window already shows for "7".
    program->WriteFile("data/App_Database.txt", "7");
    auto& window = Driver().Open<TChoose_Database>();
    Driver().Select(*window.RadioGroup1, c.item);
    Driver().ClearDialogs();
    Driver().Click(*window.Button2);
    EXPECT_EQ(Driver().DialogTexts(), c.dialogs);
    EXPECT_EQ(KindFile(), std::string(c.code) + "\r\n");
    EXPECT_TRUE(Driver().App().Terminated());
    EXPECT_EQ(Driver().App().FindForm("TChoose_Database"), nullptr);
  }
}

TEST_F(RestartSettingsTest, TheReservedKindIsRefusedAndTheFileKept) {
  auto& window = Driver().Open<TChoose_Database>();
  Driver().Select(*window.RadioGroup1, 2);
  Driver().Click(*window.Button2);
  EXPECT_EQ(Driver().DialogTexts(), (Strings{kReserved, "กรุณาเลือกฐานข้อมูลใหม่..."}));
  // The bare "3" is what SetUp left. A save of that same kind would have made it "3\r\n", so this
  // also rules out a rewrite.
  EXPECT_EQ(KindFile(), "3");
  EXPECT_FALSE(Driver().App().Terminated());
  EXPECT_TRUE(window.Visible());
}

TEST_F(RestartSettingsTest, ExitFromTheKindWindowEndsTheProgramToo) {
  auto& window = Driver().Open<TChoose_Database>();
  Driver().Click(*window.Button1);
  EXPECT_TRUE(Driver().App().Terminated());
  EXPECT_TRUE(Driver().Dialogs().empty());
  EXPECT_EQ(KindFile(), "3");
}

TEST_F(RestartSettingsTest, AKindFileThatCannotBeReadOrWrittenIsReportedAndTheProgramRuns) {
  program->RemoveFile("data/App_Database.txt");
  // The global is set by hand because the read below fails: the window must then leave it as it is
  // and still show an item.
  DatabaseKind = "3";
  auto& unread = Driver().Open<TChoose_Database>();
  ASSERT_EQ(Driver().Dialogs().size(), 1u);
  EXPECT_EQ(Driver().Dialogs()[0].type, vcl::TMsgDlgType::mtError);
  EXPECT_EQ(unread.RadioGroup1->ItemIndex(), 3);
  EXPECT_EQ(DatabaseKind, "3");
  unread.Release();

  program->WriteFile("data/App_Database.txt", "3");
  // A directory cannot be opened as a file for writing, so one standing under this name makes the
  // save fail while App_Database.txt itself stays readable.
  std::filesystem::create_directory(program->DataFolderPrefix() + "App_Database.txt.new");
  auto& unwritten = Driver().Open<TChoose_Database>();
  Driver().Select(*unwritten.RadioGroup1, 0);
  Driver().ClearDialogs();
  Driver().Click(*unwritten.Button2);
  // The same count as a successful save of item 0, but the error stands in the second place, where
  // kRestarting would be.
  ASSERT_EQ(Driver().Dialogs().size(), 2u);
  EXPECT_EQ(Driver().Dialogs()[1].type, vcl::TMsgDlgType::mtError);
  EXPECT_EQ(KindFile(), "3");
  EXPECT_FALSE(Driver().App().Terminated());
}

// Without "data_velto.ldb" in the working directory the window says what it
// cannot read, and a save says it failed and leaves the program running.
TEST_F(RestartSettingsTest, TheBranchWindowReportsTheLocalDatabaseItCannotUseAndKeepsRunning) {
  auto& window = Driver().Open<TRef_Branch>();
  ASSERT_EQ(Driver().Dialogs().size(), 1u);
  EXPECT_EQ(Driver().Dialogs()[0].type, vcl::TMsgDlgType::mtError);
  EXPECT_NE(Driver().Dialogs()[0].text.find("data_velto.ldb"), std::string::npos);
  EXPECT_EQ(window.Caption(), " กำหนดสำนักงาน");
  // Button2 starts the editing, Button1 saves and Button3 leaves it. When the window opens only
  // Button2 is enabled, and clicking it reverses all three.
  EXPECT_TRUE(window.Button2->Enabled());
  EXPECT_FALSE(window.Button1->Enabled());
  EXPECT_FALSE(window.Button3->Enabled());

  Driver().Click(*window.Button2);
  EXPECT_TRUE(window.Button1->Enabled());
  EXPECT_TRUE(window.Button3->Enabled());
  EXPECT_FALSE(window.Button2->Enabled());
  Driver().Type(*window.ComBoBox1, "27");
  EXPECT_EQ(window.ComBoBox1->Text(), "2");  // one character
  Driver().ClearDialogs();
  Driver().Click(*window.Button1);
  EXPECT_EQ(Driver().DialogTexts(), Strings{"ไม่สามารถบันทึกข้อมูลได้..."});
  EXPECT_FALSE(Driver().App().Terminated());
  EXPECT_TRUE(window.Button1->Enabled());  // as they were

  Driver().Click(*window.Button3);
  EXPECT_TRUE(window.Button2->Enabled());
  EXPECT_FALSE(window.Button1->Enabled());
  // Leaving the editing turns the buttons back but not the text: the typed "2" stays.
  EXPECT_EQ(window.ComBoBox1->Text(), "2");
}

// The branch lives in the working directory's "data_velto.ldb", as an
// installation comes with it.
TEST_F(RestartSettingsTest, TheBranchWindowShowsTheInstallationsBranchAndSavesTheOneTyped) {
  // Must come before the window is opened, since the window reads the branch as it opens.
  shell::CreateOrderDatabase(program->WorkingDirectory() / shell::kOrderDatabaseFile);
  auto& window = Driver().Open<TRef_Branch>();
  EXPECT_TRUE(Driver().Dialogs().empty()) << Driver().DialogTexts().front();
  // The value a newly made file holds. It is longer than the one character that can be typed, so
  // the limit applies to typing and not to what is loaded.
  EXPECT_EQ(window.ComBoBox1->Text(), "000");

  Driver().Click(*window.Button2);
  Driver().Type(*window.ComBoBox1, "2");
  Driver().Click(*window.Button1);
  ASSERT_EQ(Driver().DialogTexts().size(), 1u);
  // A result of 0 from rfind with position 0 means the text starts with these words. What follows
  // them is not checked.
  EXPECT_EQ(Driver().DialogTexts()[0].rfind("คุณได้เลือกรหัสสาขา ", 0), 0u);
  EXPECT_TRUE(Driver().App().Terminated());
  EXPECT_EQ(window.ComBoBox1->Text(), "2") << "read back from the file";
  // A save that succeeds ends the editing, whereas the failed one in the test above leaves Button1
  // enabled.
  EXPECT_TRUE(window.Button2->Enabled());
  EXPECT_FALSE(window.Button1->Enabled());
}

}  // namespace
}  // namespace shelltest
