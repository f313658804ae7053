// The start-up: settings files, the business connection, the office settings
// read into the shared state, and each way it can fail.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "common/globals.h"
#include "dbengine/components/ldb_database.h"
#include "dbengine/components/ldb_query.h"
#include "shell/control_database_files.h"
#include "shell/program.h"
#include "tests/shell/program_fixture.h"

namespace shelltest {
namespace {

using vcl::TMsgDlgType;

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

// Failures that end the start-up where they happen: an error box naming the
// file with the engine's text under it, the window open with the feature
// items disabled, the program running.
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
  const std::string& text = program.driver.Dialogs()[0].text;
  EXPECT_NE(text.find(GetParam().expectedError), std::string::npos) << text;
  // A Thai sentence names the file first; the engine's own text follows.
  EXPECT_TRUE(text.starts_with("อ่านไฟล์ตั้งค่า \"") || text.starts_with("เปิดไฟล์ฐานข้อมูล \"")) << text;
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
         "อ่านไฟล์ตั้งค่า \"app_path.txt\" ไม่ได้ : กรุณาตรวจสอบว่ามีไฟล์นี้อยู่ในโฟลเดอร์ และโปรแกรมมีสิทธิ์อ่านไฟล์นี้\n\n"
         "Cannot open file \"app_path.txt\""},
        // The folder path is taken untrimmed: a blank after it becomes part of the next name.
        {"AppPathEndsWithBlank", [](ProgramUnderTest& p) { p.WriteFile("app_path.txt", p.DataFolderPrefix() + " "); },
         true, "/ App_Database.txt\""},
        {"DatabaseKindMissing", [](ProgramUnderTest& p) { p.RemoveFile("data/App_Database.txt"); }, true,
         "App_Database.txt\""},
        {"CashDrawerPortMissing", [](ProgramUnderTest& p) { p.RemoveFile("data/App_Cash.txt"); }, true,
         "App_Cash.txt\""},
        {"ControlDatabaseMissing", [](ProgramUnderTest&) {}, false, "data_control.ldb' does not exist"},
        {"ControlDatabaseEmpty", [](ProgramUnderTest& p) { p.WriteFile("data/data_control.ldb", ""); }, false,
         "data_control.ldb\" ไม่ได้ : กรุณาตรวจสอบว่ามีไฟล์นี้อยู่ ไฟล์ไม่ว่างเปล่าหรือเสียหาย"},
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
            "เปิดไฟล์ฐานข้อมูล \"" + program->DataFolderPrefix() +
                "data_control.ldb\" ไม่ได้ : กรุณาตรวจสอบว่ามีไฟล์นี้อยู่ ไฟล์ไม่ว่างเปล่าหรือเสียหาย "
                "หากเสียหายให้นำไฟล์ที่สำรองไว้กลับมาใช้\n\n"
                "Database file '" + program->DataFolderPrefix() + "data_control.ldb' does not exist");
  EXPECT_EQ(::DatabaseKind, GetParam());
  EXPECT_TRUE(BusinessConnectionString.empty());
}

// The business database cannot be reached, or its office settings cannot be
// read: a Thai sentence naming the server and database, or the file, and what
// to check, with the driver's text under it (never the password); then the
// end of the program before its window is ever shown, without the exit question.
TEST_P(StartupTest, ABusinessDatabaseThatFailsIsNamedWithItsCauseAndEndsTheProgram) {
  struct Case {
    const char* name;
    std::function<std::string()> connectionString;
    std::string sentence;    // how the message starts
    const char* driverText;  // a part of the driver's text under it; "" to leave unchecked
  };
  const std::string business = ConnectionString();
  const std::string elsewhere = program->DataFolderPrefix();
  const auto with = [&business](const std::string& key, const std::string& value) {
    return std::regex_replace(business, std::regex(key + "=[^;]*", std::regex::icase), key + "=" + value);
  };
  const std::string tableCheck = " ไม่ได้ : กรุณาตรวจสอบว่าเป็นฐานข้อมูลของโปรแกรมนี้ มีตารางครบ และไม่เสียหาย";
  std::vector<Case> cases{
      {"no connection string", [] { return std::string(); },
       "ข้อมูลการเชื่อมต่อฐานข้อมูลของร้านในฐานข้อมูลควบคุม \"" + elsewhere + "data_control.ldb\" ไม่ระบุ", ""},
      {"a connection string of nothing", [] { return std::string("garbage;;=x"); },
       "ข้อมูลการเชื่อมต่อฐานข้อมูลของร้านในฐานข้อมูลควบคุม", ""},
      {"a driver not installed", [] { return std::string("DRIVER=NoSuchOdbcDriver;Database=x;"); },
       "เชื่อมต่อไฟล์ฐานข้อมูล \"x\" ไม่ได้ : กรุณาตรวจสอบว่ามีฐานข้อมูลนี้อยู่ และไม่เสียหาย", "NoSuchOdbcDriver"},
  };
  if (IsPostgreSQL()) {
    const std::string server = "เซิร์ฟเวอร์ฐานข้อมูล 127.0.0.1:";
    const std::string serverCheck = " ไม่ได้ : กรุณาตรวจสอบว่าเซิร์ฟเวอร์เปิดทำงานอยู่และเครือข่ายใช้ได้ "
                                    "ชื่อผู้ใช้ รหัสผ่าน และชื่อฐานข้อมูลถูกต้อง";
    cases.push_back({"the server down", [with] { return with("Port", "1"); },
                     "เชื่อมต่อ" + server + "1 ฐานข้อมูล \"veltorent_test\"" + serverCheck, "connect"});
    cases.push_back({"a wrong password", [with] { return with("Pwd", "wrong-secret"); }, "เชื่อมต่อ" + server,
                     "password authentication failed"});
    cases.push_back({"a missing database", [with] { return with("Database", "no_such_database"); },
                     "เชื่อมต่อ" + server, "\"no_such_database\" does not exist"});
  } else {
    const std::string damaged = elsewhere + "damaged.s3db";
    cases.push_back({"a damaged file",
                     [this, damaged] {
                       program->WriteFile("data/damaged.s3db", std::string(4096, '\x5a'));
                       return "DRIVER=SQLite3;Database=" + damaged + ";";
                     },
                     "อ่านข้อมูลร้าน (ตาราง keldasys) จากไฟล์ฐานข้อมูล \"" + damaged + "\"" + tableCheck,
                     "not a database"});
    cases.push_back({"a file in a folder that is not there",
                     [elsewhere] { return "DRIVER=SQLite3;Database=" + elsewhere + "gone/business.s3db;"; },
                     "เชื่อมต่อไฟล์ฐานข้อมูล \"" + elsewhere + "gone/business.s3db\" ไม่ได้", ""});
  }
  const std::string place = IsPostgreSQL() ? "เซิร์ฟเวอร์ฐานข้อมูล 127.0.0.1:" : "ไฟล์ฐานข้อมูล \"";
  cases.push_back({"a table missing",
                   [this] {
                     Execute("drop table keldasys");
                     return ConnectionString();
                   },
                   "อ่านข้อมูลร้าน (ตาราง keldasys) จาก" + place, "keldasys"});
  cases.push_back({"a column missing",
                   [this] {
                     Execute("create table keldasys (of_no varchar(3), of_name varchar(80))");
                     Execute("insert into keldasys values ('000', 'x')");
                     return ConnectionString();
                   },
                   "อ่านข้อมูลร้าน (ตาราง keldasys) จาก" + place, ""});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResetSharedState();
    program->WriteControlDatabase(DatabaseKind(), c.connectionString());
    vcl::TestDriver driver;
    TMAIN& main = shell::StartProgram(driver.App());
    driver.App().Run();
    ASSERT_EQ(driver.DialogTexts().size(), 1u);
    const std::string text = driver.DialogTexts()[0];
    EXPECT_TRUE(text.starts_with(c.sentence)) << text;
    EXPECT_NE(text.find("\n\n"), std::string::npos) << text;  // the driver's own text under the sentence
    EXPECT_NE(text.find(c.driverText), std::string::npos) << text;
    EXPECT_EQ(text.find("wrong-secret"), std::string::npos) << text;
    EXPECT_TRUE(driver.App().Terminated());
    EXPECT_FALSE(main.Visible());
  }
}

// A kind without its row: the kind (at most a short printable excerpt of
// what the settings file holds) and the files to check, then the office
// settings cannot be read without a connection string and the program ends.
TEST_P(StartupTest, AKindWithoutItsProviderRowIsReportedAndEndsTheProgram) {
  const std::string otherKind = DatabaseKind() == "3" ? "4" : "3";
  const struct {
    const char* name;
    std::string fileText;
    std::string shownKind;
  } cases[] = {
      {"another kind", " " + DatabaseKind() + " ", DatabaseKind()},
      {"a megabyte of digits", std::string(1 << 20, '7'), std::string(20, '7') + "..."},
      {"other scripts", "\xe4\xb8\xad\xd0\x96 ก", "?? ก"},
      {"a picture", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\xff\xd8", 18), "?PNG" + std::string(10, '?') + "IHDR??"},  // line breaks are read as CR LF
  };
  program->WriteControlDatabase(otherKind, ConnectionString());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ResetSharedState();
    program->WriteFile("data/App_Database.txt", c.fileText);
    vcl::TestDriver driver;
    TMAIN& main = shell::StartProgram(driver.App());
    driver.App().Run();

    ASSERT_EQ(driver.DialogTexts().size(), 2u);
    EXPECT_EQ(driver.DialogTexts()[0],
              c.shownKind + "   ไม่พบข้อมูล PROVIDER ...\nไฟล์ \"" + program->DataFolderPrefix() +
                  "App_Database.txt\" ระบุระบบฐานข้อมูล \"" + c.shownKind +
                  "\" ซึ่งไม่มีข้อมูลการเชื่อมต่อในฐานข้อมูลควบคุม \"" + program->DataFolderPrefix() +
                  "data_control.ldb\" กรุณาตรวจสอบไฟล์ทั้งสอง");
    EXPECT_TRUE(driver.DialogTexts()[1].starts_with("ข้อมูลการเชื่อมต่อฐานข้อมูลของร้านในฐานข้อมูลควบคุม"))
        << driver.DialogTexts()[1];
    EXPECT_TRUE(BusinessConnectionString.empty());
    EXPECT_TRUE(driver.App().Terminated());
    EXPECT_FALSE(main.Visible());
  }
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

// The control database is the program's own, under its own password. One
// that refuses that password, because its header is damaged or it is under
// another password, is named at once in Thai: no clerk is asked for a
// password nobody gave them. The start-up stops there, the window stays open
// with its features disabled, and the program ends with a non-zero exit code.
class StartupControlRefusalTest : public StartupTest {
 protected:
  // The program's own control database, or one under another password.
  void WriteControlDatabase(bool ownPassword) {
    if (ownPassword) {
      program->WriteControlDatabase(DatabaseKind(), ConnectionString());
      return;
    }
    ldb::TLDBDatabase database;
    database.SetDatabaseName("control_elsewhere");
    database.SetDatabaseFileName(ControlFile());
    database.SetPassword("ร้านเช่า");
    database.CreateDatabase();
    ldb::TLDBQuery query;
    query.SetDatabaseName("control_elsewhere");
    query.SQL().Add("create table provider (prov_no varchar(1), prov_name varchar(400))");
    query.ExecSQL();
    database.Close();
  }
  std::string ControlFile() const { return program->DataFolderPrefix() + shell::kControlDatabaseFile; }
  // Four bytes of the file from `offset` turned about.
  void Damage(std::size_t offset) const {
    std::fstream file(ControlFile(), std::ios::in | std::ios::out | std::ios::binary);
    std::string bytes(4, '\0');
    file.seekg(static_cast<std::streamoff>(offset));
    file.read(bytes.data(), 4);
    for (char& byte : bytes) byte = static_cast<char>(~byte);
    file.seekp(static_cast<std::streamoff>(offset));
    file.write(bytes.data(), 4);
  }
};

TEST_P(StartupControlRefusalTest, AControlDatabaseThatRefusesTheProgramsPasswordIsNamedAtOnce) {
  const struct {
    const char* what;
    bool ownPassword;
    std::optional<std::size_t> damagedAt;
  } cases[] = {
      {"under another password", false, std::nullopt},
      {"its encryption mark and the bytes before it", true, 40},
      {"its password check", true, 80},
      {"the end of its password check", true, 330},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ResetSharedState();
    std::filesystem::remove(ControlFile());
    WriteControlDatabase(c.ownPassword);
    if (c.damagedAt) Damage(*c.damagedAt);
    vcl::TestDriver driver;  // scripts no password dialog: one opening fails the start-up differently
    const int exitCode = shell::RunProgram(driver.App());
    EXPECT_NE(exitCode, 0);
    ASSERT_EQ(driver.DialogTexts().size(), 1u);
    const std::string text = driver.DialogTexts()[0];
    EXPECT_TRUE(text.starts_with("เปิดไฟล์ฐานข้อมูล \"" + ControlFile() +
                                 "\" ไม่ได้ : กรุณาตรวจสอบว่ามีไฟล์นี้อยู่ ไฟล์ไม่ว่างเปล่าหรือเสียหาย"))
        << text;
    EXPECT_EQ(text.find("modal window"), std::string::npos) << text;
    EXPECT_TRUE(BusinessConnectionString.empty());
    EXPECT_FALSE(driver.App().Terminated());
    EXPECT_TRUE(MainWindow()->Visible());
    EXPECT_FALSE(MainWindow()->mmrent->Enabled());
  }
}

// Whatever stops the start-up, the exit code says so; a start-up that runs
// to its end gives 0.
TEST_P(StartupTest, AStartUpThatFailsEndsWithANonZeroExitCode) {
  const std::string kind = DatabaseKind();
  const std::string business = ConnectionString();
  const struct {
    const char* what;
    std::function<void(ProgramUnderTest&)> setUp;
    int exitCode;
  } cases[] = {
      {"all in place", [&](ProgramUnderTest& p) { p.WriteControlDatabase(kind, business); }, 0},
      {"no app_path.txt",
       [&](ProgramUnderTest& p) {
         p.WriteControlDatabase(kind, business);
         p.RemoveFile("app_path.txt");
       },
       1},
      {"no control database", [](ProgramUnderTest&) {}, 1},
      {"no provider row", [&](ProgramUnderTest& p) { p.WriteControlDatabase("9", business); }, 1},
      {"the business database unreachable",
       [&](ProgramUnderTest& p) { p.WriteControlDatabase(kind, "DRIVER=NoSuchOdbcDriver;"); }, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ResetSharedState();
    std::filesystem::remove(program->DataFolderPrefix() + shell::kControlDatabaseFile);
    program->WriteSettingsFiles(kind);
    c.setUp(*program);
    vcl::TestDriver driver;
    EXPECT_EQ(shell::RunProgram(driver.App()), c.exitCode);
  }
}

// A settings file of garbage used as the folder: the message shows at most
// a short printable excerpt of it, in the sentence and in the engine's text.
TEST_P(StartupTest, AGarbageDataFolderIsCutInTheMessage) {
  std::string garbage(5000, '\x01');
  garbage += "\xff\xfe/";
  program->WriteFile("app_path.txt", garbage);
  vcl::TestDriver driver;
  EXPECT_NE(shell::RunProgram(driver.App()), 0);
  ASSERT_EQ(driver.DialogTexts().size(), 1u);
  const std::string text = driver.DialogTexts()[0];
  EXPECT_TRUE(text.starts_with("อ่านไฟล์ตั้งค่า \"" + std::string(200, '?') + "...\" ไม่ได้")) << text;
  EXPECT_LT(text.size(), 1200u) << text;
  EXPECT_EQ(text.find('\x01'), std::string::npos);
}

// A long folder that is a real path (printable, far below the longest path
// the system opens) is named whole: the clerk can see which folder it is.
TEST_P(StartupTest, ALongPrintableDataFolderIsNamedWhole) {
  std::string folder = "/ร้านเช่า";
  while (folder.size() < 430) folder += "/folder-of-the-shop";
  folder += "/";
  program->WriteFile("app_path.txt", folder);
  vcl::TestDriver driver;
  EXPECT_NE(shell::RunProgram(driver.App()), 0);
  ASSERT_EQ(driver.DialogTexts().size(), 1u);
  const std::string text = driver.DialogTexts()[0];
  EXPECT_NE(text.find(folder), std::string::npos) << text;
  EXPECT_EQ(text.find("..."), std::string::npos) << text;
}

VELTORENT_INSTANTIATE_BUSINESS_DATABASE_TESTS(StartupTest);
VELTORENT_INSTANTIATE_BUSINESS_DATABASE_TESTS(StartupControlRefusalTest);

}  // namespace
}  // namespace shelltest
