// The start-up: settings files, the business connection, the office settings
// read into the shared state, and each way it can fail.

#include <gtest/gtest.h>

#include <optional>

#include "common/globals.h"
#include "dbengine/components/ldb_database.h"
#include "dbengine/components/ldb_pass_dialog.h"
#include "dbengine/components/ldb_query.h"
#include "shell/control_database_files.h"
#include "shell/program.h"
#include "tests/shell/program_fixture.h"

namespace shelltest {
namespace {

using vcl::TMsgDlgType;

constexpr const char* kNotSupported = "ระบบฐานข้อมูลไม่รองรับ ...";

// A program whose settings and database are in place but which has not started.
class StartupTest : public testsupport::BusinessDatabaseTest {
 protected:
  void SetUp() override {
    BusinessDatabaseTest::SetUp();
    if (IsSkipped()) return;
    program = std::make_unique<ProgramUnderTest>();
    ProgramUnderTest::InstallBusinessDatabase(ConnectionString(), DatabaseKind());
    program->WriteSettingsFiles(DatabaseKind());
  }
  void TearDown() override { program.reset(); }

  // The items a user reaches before any login.
  static std::vector<vcl::TMenuItem*> EnabledFeatureItems(const TMAIN& main) {
    std::vector<vcl::TMenuItem*> enabled;
    for (vcl::TMenuItem* item : {main.mmcut, main.mmsearch, main.mminstock, main.mmrent, main.mmoutstock,
                                 main.mmref_product, main.mmref_sys, main.mmrep_rent_all, main.mmana_in_out,
                                 main.mmprint_cheque}) {
      if (item->Enabled()) enabled.push_back(item);
    }
    return enabled;
  }

  std::unique_ptr<ProgramUnderTest> program;
};

TEST_P(StartupTest, ReadsTheSettingsFilesAndTheFirstOfficeRowIntoTheSharedState) {
  program->WriteFile("data/App_Database.txt", " " + DatabaseKind() + " \r\n");
  program->WriteFile("data/App_Cash.txt", "3\r\n");
  Execute("update keldasys set of_taxid = '0105551234567', of_name = 'ร้านเช่าชุด', of_add1 = 'ถนนสุขุมวิท', "
          "of_zip = '10110', of_tel = '02-123', of_email = 'a@b.th', langque = '1', fg_stock = '1', "
          "prn_c_top = 2.5, prn_c_left = -1.25, have_vat = '1', type_vat = '1', os = '1', auto_pilot = '1'");
  Execute("insert into keldasys (of_id, of_no, of_name) values (2, '001', 'สาขา')");

  program->WriteControlDatabase(DatabaseKind(), ConnectionString());
  TMAIN& main = program->Start();

  EXPECT_TRUE(program->driver.Dialogs().empty()) << program->driver.DialogTexts().front();
  EXPECT_EQ(program->driver.App().Title(), "Kelda VeltoRENT 5.0");
  EXPECT_EQ(AppPath, program->DataFolderPrefix());
  EXPECT_EQ(::DatabaseKind, GetParam());
  EXPECT_EQ(CashDrawerPort, "3");
  EXPECT_EQ(BusinessConnectionString, ConnectionString());
  EXPECT_EQ(OfficeNo, "000");
  EXPECT_EQ(HomeOfficeNo, "000");
  EXPECT_EQ(OfficeTaxId, "0105551234567");
  EXPECT_EQ(OfficeName, "ร้านเช่าชุด");
  EXPECT_EQ(OfficeAddress1, "ถนนสุขุมวิท");
  EXPECT_EQ(OfficeZip, "10110");
  EXPECT_EQ(OfficeTel, "02-123");
  EXPECT_EQ(OfficeEmail, "a@b.th");
  EXPECT_EQ(Language, "1");
  // The boxes and the preview name their own buttons in English too.
  EXPECT_EQ(program->driver.App().Language(), vcl::TLanguage::English);
  EXPECT_EQ(StockLotMode, StockLot::OfficeLot);
  EXPECT_DOUBLE_EQ(ChequeTopOffset, 2.5);
  EXPECT_DOUBLE_EQ(ChequeLeftOffset, -1.25);
  EXPECT_EQ(HaveVat, "1");
  EXPECT_EQ(VatType, "1");
  EXPECT_EQ(NavigationMode, DocumentNavigation::PagedButtons);
  EXPECT_EQ(AutoPilot, "1");
  EXPECT_EQ(UserLevel, 0);
  EXPECT_FALSE(main.Panel1->Visible());
  EXPECT_FALSE(main.Database1->Connected());
  EXPECT_TRUE(main.Visible());
  EXPECT_EQ(main.WindowState(), vcl::wsMaximized);
  EXPECT_TRUE(EnabledFeatureItems(main).empty());
}

// Failures that end the start-up where they happen: the class library's error
// box, the window open with the feature items disabled, the program running.
// None of them reaches the business database.
struct BrokenSetting {
  const char* name;
  std::function<void(ProgramUnderTest&)> breakIt;
  bool controlDatabase;  // whether the data folder holds one
  std::string expectedError;  // a part of the error box's text
};

class StartupFileFailureTest : public ::testing::TestWithParam<BrokenSetting> {
 protected:
  ProgramUnderTest program;
};

TEST_P(StartupFileFailureTest, ShowsTheFileErrorAndLeavesTheWindowOpenWithTheFeaturesDisabled) {
  program.WriteSettingsFiles("3");
  if (GetParam().controlDatabase) program.WriteControlDatabase("3", "DRIVER=SQLite3;Database=never-opened.s3db;");
  GetParam().breakIt(program);

  TMAIN& main = program.Start();

  ASSERT_EQ(program.driver.Dialogs().size(), 1u);
  EXPECT_EQ(program.driver.Dialogs()[0].type, vcl::TMsgDlgType::mtError);
  EXPECT_NE(program.driver.Dialogs()[0].text.find(GetParam().expectedError), std::string::npos)
      << program.driver.Dialogs()[0].text;
  EXPECT_FALSE(program.driver.App().Terminated());
  EXPECT_TRUE(main.Visible());
  EXPECT_TRUE(OfficeNo.empty());  // the office settings were never read
  EXPECT_TRUE(main.Panel1->Visible());  // nor was the rest of the start-up run
  EXPECT_FALSE(main.mmrent->Enabled());
  EXPECT_FALSE(main.mmref_sys->Enabled());
  EXPECT_TRUE(main.mmlogin1->Enabled());
  EXPECT_TRUE(main.EXIT1->Enabled());
  EXPECT_TRUE(main.N17->Enabled());
}

INSTANTIATE_TEST_SUITE_P(
    Settings, StartupFileFailureTest,
    ::testing::ValuesIn(std::vector<BrokenSetting>{
        {"AppPathMissing", [](ProgramUnderTest& p) { p.RemoveFile("app_path.txt"); }, true,
         "Cannot open file \"app_path.txt\""},
        // The folder path is taken untrimmed: a blank after it becomes part of the next name.
        {"AppPathEndsWithBlank", [](ProgramUnderTest& p) { p.WriteFile("app_path.txt", p.DataFolderPrefix() + " "); },
         true, "/ App_Database.txt\""},
        {"DatabaseKindMissing", [](ProgramUnderTest& p) { p.RemoveFile("data/App_Database.txt"); }, true,
         "App_Database.txt\""},
        {"CashDrawerPortMissing", [](ProgramUnderTest& p) { p.RemoveFile("data/App_Cash.txt"); }, true,
         "App_Cash.txt\""},
        {"ControlDatabaseMissing", [](ProgramUnderTest&) {}, false, "data_control.ldb' does not exist"},
        // Too short to hold even the file header.
        {"ControlDatabaseUnreadable",
         [](ProgramUnderTest& p) { p.WriteFile("data/data_control.ldb", "LDB"); }, false,
         "Cannot Read from file"},
    }),
    [](const ::testing::TestParamInfo<BrokenSetting>& info) { return std::string(info.param.name); });

// A line break after the folder path, as an editor leaves it, is not part of
// the folder.
TEST_P(StartupTest, ALineBreakAfterTheDataFolderIsNoPartOfIt) {
  program->WriteControlDatabase(DatabaseKind(), ConnectionString());
  for (const char* lineBreak : {"\r\n", "\n"}) {
    SCOPED_TRACE(testing::PrintToString(lineBreak));
    ResetSharedState();
    program->WriteFile("app_path.txt", program->DataFolderPrefix() + lineBreak);
    vcl::TestDriver driver;
    shell::StartProgram(driver.App());
    driver.App().Run();
    EXPECT_TRUE(driver.Dialogs().empty()) << driver.DialogTexts().front();
    EXPECT_EQ(AppPath, program->DataFolderPrefix());
    EXPECT_EQ(OfficeNo, "000");
  }
}

TEST_P(StartupTest, TheControlDatabaseIsLookedForInTheDataFolder) {
  program->Start();
  ASSERT_EQ(program->driver.DialogTexts().size(), 1u);
  EXPECT_EQ(program->driver.DialogTexts()[0],
            "Database file '" + program->DataFolderPrefix() + "data_control.ldb' does not exist");
  EXPECT_EQ(::DatabaseKind, GetParam());
  EXPECT_TRUE(BusinessConnectionString.empty());
}

// The office settings cannot be read: the message, then the end of the
// program before its window is ever shown, without the exit question.
TEST_P(StartupTest, OfficeSettingsThatCannotBeReadEndTheProgram) {
  const std::vector<std::pair<std::string, std::function<std::string()>>> cases{
      {"no connection string", [] { return std::string(); }},
      {"unreachable database", [] { return std::string("DRIVER=NoSuchOdbcDriver;Database=x;"); }},
      {"table missing",
       [this] {
         Execute("drop table keldasys");
         return ConnectionString();
       }},
      {"column missing",
       [this] {
         Execute("create table keldasys (of_no varchar(3), of_name varchar(80))");
         Execute("insert into keldasys values ('000', 'x')");
         return ConnectionString();
       }},
  };
  for (const auto& [name, prepare] : cases) {
    SCOPED_TRACE(name);
    ResetSharedState();
    program->WriteControlDatabase(DatabaseKind(), prepare());
    vcl::TestDriver driver;
    TMAIN& main = shell::StartProgram(driver.App());
    driver.App().Run();
    EXPECT_EQ(driver.DialogTexts(), std::vector<std::string>{kNotSupported});
    EXPECT_TRUE(driver.App().Terminated());
    EXPECT_FALSE(main.Visible());
  }
}

// A kind without its row: the kind and the message, then the office settings
// cannot be read without a connection string and the program ends.
TEST_P(StartupTest, AKindWithoutItsProviderRowIsReportedAndEndsTheProgram) {
  const std::string otherKind = DatabaseKind() == "3" ? "4" : "3";
  program->WriteControlDatabase(otherKind, ConnectionString());
  program->WriteFile("data/App_Database.txt", " " + DatabaseKind() + " ");

  TMAIN& main = program->Start();

  EXPECT_EQ(program->driver.DialogTexts(),
            (std::vector<std::string>{DatabaseKind() + "   ไม่พบข้อมูล PROVIDER ...", kNotSupported}));
  EXPECT_TRUE(BusinessConnectionString.empty());
  EXPECT_TRUE(program->driver.App().Terminated());
  EXPECT_FALSE(main.Visible());
}

// The control database is closed again once the connection string is read:
// another program may open it, and it can be replaced.
TEST_P(StartupTest, TheControlDatabaseIsClosedAfterTheStartUp) {
  program->WriteControlDatabase(DatabaseKind(), ConnectionString());
  TMAIN& main = program->Start();
  EXPECT_TRUE(program->driver.Dialogs().empty()) << program->driver.DialogTexts().front();
  EXPECT_FALSE(main.LDBDatabase1->Connected());
  EXPECT_FALSE(main.LDBQuery1->Active());
  program->WriteControlDatabase(DatabaseKind(), "replaced");
}

// A control database under another password than the program's: the engine's
// password dialog asks for it, a few times at most.
class StartupPasswordTest : public StartupTest {
 protected:
  void SetUp() override {
    StartupTest::SetUp();
    if (IsSkipped()) return;
    const std::string file = program->DataFolderPrefix() + shell::kControlDatabaseFile;
    ldb::TLDBDatabase database;
    database.SetDatabaseName("control_elsewhere");
    database.SetDatabaseFileName(file);
    database.SetPassword(kOtherPassword);
    database.CreateDatabase();
    ldb::TLDBQuery query;
    query.SetDatabaseName("control_elsewhere");
    query.SQL().Add("create table provider (prov_no varchar(1), prov_name varchar(400))");
    query.ExecSQL();
    query.SQL().Clear();
    query.SQL().Add("insert into provider (prov_no, prov_name) values (:kind, :name)");
    query.ParamByName("kind").SetAsString(DatabaseKind());
    query.ParamByName("name").SetAsString(ConnectionString());
    query.ExecSQL();
    database.Close();
  }

  // The answers given in turn: a password typed and OK, or Cancel (nullopt).
  void AnswerPasswordDialog(vcl::TestDriver& driver, const std::vector<std::optional<std::string>>& answers) {
    for (const std::optional<std::string>& answer : answers) {
      driver.WhenModal("TLDBPassDialog", [this, &driver, answer](vcl::TForm& form) {
        auto& dialog = static_cast<ldb::TLDBPassDialog&>(form);
        ++asked;
        if (answer) driver.Type(*dialog.Pass, *answer);
        driver.Click(answer ? *dialog.cbOk : *dialog.cbCancel);
      });
    }
  }

  static constexpr const char* kOtherPassword = "ร้านเช่า";
  int asked = 0;
};

TEST_P(StartupPasswordTest, ThePasswordTypedInTheDialogOpensTheControlDatabase) {
  AnswerPasswordDialog(program->driver, {"guess", kOtherPassword});
  TMAIN& main = program->Start();
  EXPECT_EQ(asked, 2);
  EXPECT_TRUE(program->driver.Dialogs().empty()) << program->driver.DialogTexts().front();
  EXPECT_EQ(BusinessConnectionString, ConnectionString());
  EXPECT_EQ(OfficeNo, "000");
  EXPECT_FALSE(main.LDBDatabase1->Connected());
}

// Cancel, or wrong passwords until the retries are used up: the error box,
// the rest of the start-up skipped, the window open with its features disabled.
TEST_P(StartupPasswordTest, WithoutThePasswordTheStartUpStopsWithTheEnginesError) {
  const std::vector<std::vector<std::optional<std::string>>> cases{
      {std::nullopt},
      {"guess", "mowt7283", "again"},
  };
  for (const auto& answers : cases) {
    SCOPED_TRACE(answers.size());
    ResetSharedState();
    asked = 0;
    vcl::TestDriver driver;
    AnswerPasswordDialog(driver, answers);
    TMAIN& main = shell::StartProgram(driver.App());
    driver.App().Run();
    EXPECT_EQ(asked, static_cast<int>(answers.size()));
    ASSERT_EQ(driver.Dialogs().size(), 1u);
    EXPECT_EQ(driver.Dialogs()[0].type, vcl::TMsgDlgType::mtError);
    EXPECT_NE(driver.Dialogs()[0].text.find("incorrect password"), std::string::npos) << driver.Dialogs()[0].text;
    EXPECT_TRUE(BusinessConnectionString.empty());
    EXPECT_FALSE(driver.App().Terminated());
    EXPECT_TRUE(main.Visible());
    EXPECT_FALSE(main.mmrent->Enabled());
    EXPECT_FALSE(main.LDBDatabase1->Connected());
  }
}

VELTORENT_INSTANTIATE_BUSINESS_DATABASE_TESTS(StartupTest);
VELTORENT_INSTANTIATE_BUSINESS_DATABASE_TESTS(StartupPasswordTest);

}  // namespace
}  // namespace shelltest
