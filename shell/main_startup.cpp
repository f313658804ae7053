// The start-up configuration and the exit of the main window.
//
// The start-up reads the data folder, the database kind and the cash-drawer
// port from their settings files, the business connection string from the
// control database, and the office settings from the business database into
// the shared state. A settings file or control database that cannot be read
// is named with the engine's error under it (startup_failures.h) and ends
// the start-up there: the window stays open with the feature items disabled.
// A business database that cannot be reached, or whose office settings
// cannot be read, is named the same way and ends the program. From then on
// the program holds the data folder's station lock, and each save checks
// that the data folder still names the database kind it started on
// (station_lock.h, kind_check.h). A use of the business database whose
// server cannot be reached shows one box naming the server, after waiting
// for it no longer than the site's server answer wait (server_wait.h,
// common/server_unreachable.h), and a save that waits that long on data
// another station's unfinished save holds shows one box saying so; while it
// waits, the cursor is the hourglass. The wait is read here only.

#include <stdexcept>

#include "common/failure_message.h"
#include "common/globals.h"
#include "common/server_unreachable.h"
#include "common/server_wait_cursor.h"
#include "platform/ado/ado_connection.h"
#include "platform/vcl/application.h"
#include "platform/vcl/dialogs.h"
#include "shell/control_database_files.h"
#include "shell/kind_check.h"
#include "shell/main.h"
#include "shell/office_modes.h"
#include "shell/server_wait.h"
#include "shell/settings_file.h"
#include "shell/shell_constants.h"
#include "shell/startup_failures.h"
#include "shell/text_trim.h"

namespace {

constexpr const char* kExitQuestion = "ต้องการเลิกการทำงาน ?";
constexpr const char* kBackupReminder =
    "ต้องสำรองข้อมูลไว้ เพื่อความไม่ประมาท หากมีปัญหาจะได้นำกลับมาใช้ได้ทันที  "
    "ศึกษาวิธีการ Backup หรือ Restore ได้จากคู่มือของ ฐานข้อมูลที่เลือกใช้  ....   "
    "< นี่เป็นข้อความเตือน ไม่ใช่เป็นการสำรองข้อมูล > ";

}  // namespace

void TMAIN::FormCreate() {
  NavigationMode = DocumentNavigation::Navigator;
  DisableMainMenu();
  // The folder is a plain prefix and is not trimmed, but a line break after it
  // (as an editor or "echo" leaves) would make every data file unreachable.
  AppPath = shell::WithoutTrailingLineBreaks(LoadSettingsFile(shell::kAppPathFile));
  DatabaseKind = shell::Trim(LoadSettingsFile(AppPath + shell::kDatabaseKindFile));
  // Before the business database is named: a program refused here reaches none.
  TakeStationLock();
  ReadBusinessConnectionString();
  ado::SetServerAnswerWait(shell::ServerAnswerWaitOf(AppPath + shell::kServerWaitFile));
  ShowServerUnreachableBoxes();
  ShowHourGlassWhileServerAnswers();
  writeGuard_.emplace(BusinessConnectionString,
                      shell::UnchangedDatabaseKindCheck(AppPath + shell::kDatabaseKindFile, DatabaseKind));
  CashDrawerPort = shell::Trim(LoadSettingsFile(AppPath + shell::kCashDrawerFile));
  Database1->SetConnectionString(BusinessConnectionString);
  if (!ReadOfficeSettings()) return;
  Query_Of->Close();
  Panel1->Hide();
  Database1->Close();
  startedUp_ = true;
}

// The file's whole text, line breaks as CR LF; EFOpenError when it cannot be read.
std::string TMAIN::LoadSettingsFile(const std::string& path) {
  try {
    Memo1->LoadFromFile(path);
  } catch (const std::exception& error) {
    throw std::runtime_error(shell::SettingsFileFailure(path, error.what()));
  }
  return Memo1->Text();
}

void TMAIN::ReadBusinessConnectionString() {
  const std::string controlFile = AppPath + shell::kControlDatabaseFile;
  LDBDatabase1->SetDatabaseFileName(controlFile);
  LDBQuery1->Close();
  LDBQuery1->SQL().Clear();
  LDBQuery1->SQL().Add(" select * from provider ");
  LDBQuery1->SQL().Add(" order by prov_no ");
  try {
    LDBQuery1->Open();
  } catch (const std::exception& error) {
    throw std::runtime_error(DatabaseFileFailureMessage(controlFile, error.what()));
  }
  if (LDBQuery1->Locate("prov_no", DatabaseKind, {data::loCaseInsensitive})) {
    BusinessConnectionString = LDBQuery1->FieldByName("prov_name")->AsString();
  } else {
    vcl::ShowMessage(shell::ProviderMissing(DatabaseKind, AppPath + shell::kDatabaseKindFile, controlFile));
  }
  LDBDatabase1->Close();
}

void TMAIN::TakeStationLock() {
  try {
    stationLock_.emplace(AppPath, shell::StationLock::Mode::Shared);
  } catch (const shell::StationLockBusy&) {
    throw std::runtime_error(shell::DataBeingMoved(AppPath));
  }
}

bool TMAIN::ReadOfficeSettings() {
  try {
    Database1->Open();
  } catch (const std::exception& error) {
    vcl::ShowMessage(shell::BusinessConnectionFailure(BusinessConnectionString,
                                                      AppPath + shell::kControlDatabaseFile, error.what()));
    vcl::Application->Terminate();
    return false;
  }
  try {
    Query_Of->Close();
    Query_Of->SQL().Clear();
    Query_Of->SQL().Add(" select * from keldasys ");
    Query_Of->Open();
    auto text = [this](const char* column) { return Query_Of->FieldByName(column)->AsString(); };
    OfficeTaxId = text("OF_TAXID");
    OfficeName = text("OF_NAME");
    OfficeAddress1 = text("OF_ADD1");
    OfficeAddress2 = text("OF_ADD2");
    OfficeAddress4 = text("OF_ADD4");
    OfficeZip = text("OF_ZIP");
    OfficeTel = text("OF_TEL");
    OfficeFax = text("OF_FAX");
    OfficeEmail = text("OF_EMAIL");
    Language = text("LANGQUE");
    vcl::Application->SetLanguage(Language == "1" ? vcl::TLanguage::English : vcl::TLanguage::Thai);
    StockLotMode = shell::StockLotOf(text("FG_STOCK"));
    ChequeTopOffset = Query_Of->FieldByName("PRN_C_TOP")->AsFloat();
    ChequeLeftOffset = Query_Of->FieldByName("PRN_C_LEFT")->AsFloat();
    HaveVat = text("HAVE_VAT");
    VatType = text("TYPE_VAT");
    NavigationMode = shell::NavigationOf(text("OS"));
    AutoPilot = text("AUTO_PILOT");
  } catch (const std::exception& error) {
    vcl::ShowMessage(shell::OfficeSettingsFailure(BusinessConnectionString, error.what()));
    vcl::Application->Terminate();
    return false;
  }
  OfficeNo = Query_Of->FieldByName("OF_NO")->AsString();
  HomeOfficeNo = OfficeNo;
  return true;
}

// The program ends only once every window has closed as its own close box
// closes it, so that no document is left half-written: a window with work
// to finish keeps the program open and stays in front.
void TMAIN::FormClose(vcl::TCloseAction& action) {
  if (!vcl::Confirm(kExitQuestion) || !vcl::Application->CloseWindows()) {
    action = vcl::caNone;
    return;
  }
  vcl::ShowMessage(kBackupReminder);
  vcl::Application->Terminate();
}
