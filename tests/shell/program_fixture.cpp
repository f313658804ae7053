/*
 * Gives each test a program of its own to drive: a temporary working directory, settings files, a
 * control database, the started main window and a scripted login. The constructor enters that
 * directory, resets the shell's globals and takes over the desktop opener; the destructor puts the
 * opener and directory back and deletes the files. All three are shared by the whole process, so
 * two instances alive at once would disturb each other. StartedProgramTest lays down database,
 * settings and control file before it calls Start, and LogIn needs Start first because the main
 * window pointer is null until then.
 */
#include "tests/shell/program_fixture.h"

#include <unistd.h>

#include <fstream>
#include <random>

#include "common/globals.h"
#include "platform/ado/ado_connection.h"
#include "shell/control_database_files.h"
#include "shell/program.h"
#include "tests/support/business_tables_test.h"
#include "tests/support/table_rows.h"

namespace shelltest {

namespace fs = std::filesystem;

// The globals outlive a single test, so a mode, office value or edit right left by one program
// would otherwise be seen by the next one started in the same process.
void ResetSharedState() {
  for (std::string* text :
       {&AppPath, &DatabaseKind, &BusinessConnectionString, &CashDrawerPort, &Language, &OfficeNo,
        &HomeOfficeNo, &OfficeTaxId, &OfficeName, &OfficeAddress1, &OfficeAddress2, &OfficeAddress4,
        &OfficeZip, &OfficeTel, &OfficeFax, &OfficeEmail, &HaveVat, &VatType, &AutoPilot, &UserStaffName}) {
    text->clear();
  }
  StockLotMode = StockLot::OfficeLot;
  NavigationMode = DocumentNavigation::Navigator;
  RentNumberingMode = RentNumbering::Automatic;
  PaidFromCreditMode = PaidFromCredit::TakeBack;
  BuySaleReportMode = BuySaleReport::SaleLines;
  SaleByTimeMode = SaleByTime::NotRequested;
  CustomerPickMode = CustomerPick::Browse;
  ChequeTopOffset = 0;
  ChequeLeftOffset = 0;
  UserLevel = 0;
  RentEditAllowed = StockInEditAllowed = SaleEditAllowed = false;
  DocumentKind = 0;
  ProductRegisterMode = ProductRegisterUse::Balances;
  TaxReportMode = TaxReport::Purchases;
  BestSellerMode = BestSeller::MostBought;
  MobileOpen = InstockOpen = CreditNoteOpen = MoveOrderOpen = false;
}

ProgramUnderTest::ProgramUnderTest() : previous_(fs::current_path()) {
  // The process id separates test runs going on side by side, and the random number separates
  // successive instances inside one process.
  working_ = fs::temp_directory_path() /
             ("veltorent_shell_" + std::to_string(getpid()) + "_" + std::to_string(std::random_device{}()));
  fs::create_directories(working_ / "data");
  fs::current_path(working_);
  ResetSharedState();
  previousOpener_ = shell::SetDesktopOpener([this](const std::string& path) { openedFiles.push_back(path); });
}

ProgramUnderTest::~ProgramUnderTest() {
  // The installed opener captures this object, so it is replaced before the members it writes to
  // are destroyed.
  shell::SetDesktopOpener(previousOpener_);
  // The process leaves the directory before deleting it, since some platforms refuse to remove the
  // current directory. The error code overload keeps a failed removal from throwing out of the
  // destructor.
  fs::current_path(previous_);
  std::error_code ignored;
  fs::remove_all(working_, ignored);
}

void ProgramUnderTest::WriteFile(const std::string& relativePath, const std::string& text) const {
  // Binary mode keeps bytes such as "\r\n" exactly as given. The stream creates no folders, so the
  // parent folder must exist already.
  std::ofstream file(working_ / relativePath, std::ios::binary);
  file << text;
}

void ProgramUnderTest::RemoveFile(const std::string& relativePath) const { fs::remove(working_ / relativePath); }

void ProgramUnderTest::WriteSettingsFiles(const std::string& databaseKind,
                                          const std::string& cashDrawerPort) const {
  WriteFile("app_path.txt", DataFolderPrefix());
  WriteFile("data/App_Database.txt", databaseKind);
  WriteFile("data/App_Cash.txt", cashDrawerPort);
}

void ProgramUnderTest::InstallBusinessDatabase(const std::string& connectionString, const std::string& kind) {
  ado::TADOConnection connection;
  testsupport::OpenInstalledBusinessDatabase(connection, connectionString, kind);
}

void ProgramUnderTest::WriteControlDatabase(const std::string& databaseKind, const std::string& connectionString,
                                            const std::string& hostConnectionString) const {
  const fs::path file = working_ / "data" / shell::kControlDatabaseFile;
  fs::remove(file);
  shell::CreateControlDatabase(file, {{databaseKind, connectionString}}, hostConnectionString);
}

TMAIN& ProgramUnderTest::Start() {
  main_ = &shell::StartProgram(driver.App());
  driver.App().Run();
  return *main_;
}

void ProgramUnderTest::LogIn(const std::string& userName, const std::string& password,
                             const std::function<void(Tpassword_advance&)>& inside) {
  // The handler is registered before the menu click because the login is modal and holds that
  // click until it closes.
  driver.WhenModal<Tpassword_advance>([&](Tpassword_advance& login) {
    driver.Type(*login.Edit1, userName);
    driver.Type(*login.Edit2, password);
    driver.Click(*login.Button1);
    if (inside) inside(login);
    // A login still open without a result, such as a refused one, is closed here; otherwise the
    // modal loop would not end and LogIn would not return.
    if (login.Visible() && login.ModalResult() == vcl::mrNone) driver.Close(login);
  });
  driver.ClickMenu(*main_, {"เริ่ม / เลิก", "Login / Logout"});
}

void StartedProgramTest::SetUp() {
  BusinessDatabaseTest::SetUp();
  // A skip raised in the base SetUp ends only that function, so it has to be checked again before
  // the database is used.
  if (IsSkipped()) return;
  program = std::make_unique<ProgramUnderTest>();
  ProgramUnderTest::InstallBusinessDatabase(ConnectionString(), DatabaseKind());
  program->WriteSettingsFiles(DatabaseKind());
  program->WriteControlDatabase(DatabaseKind(), ConnectionString());
  program->Start();
}

std::string StartedProgramTest::QueryValue(const std::string& sql) const {
  ado::TADOConnection connection;
  connection.SetLoginPrompt(false);
  connection.SetConnectionString(ConnectionString());
  return testsupport::QueryText(connection, sql);
}

int StartedProgramTest::QueryCount(const std::string& sql) const {
  return static_cast<int>(data::TextToInteger(QueryValue(sql)));
}

}  // namespace shelltest
