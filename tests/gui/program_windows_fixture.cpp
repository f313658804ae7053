/*
 * Prepares the surroundings that the program's windows expect, on top of the database set up by
 * BusinessTablesTest. SetUp creates and enters a fresh folder, fills the global path and
 * connection settings, fixes the clock and then registers the forms of each module. The working
 * member also records how far SetUp got, and TearDown relies on that.
 */
#include "program_windows_fixture.h"

#include "common/globals.h"
#include "platform/data/datetime.h"
#include "registers/register_forms.h"
#include "rental/rental_forms.h"
#include "rental_print/reports/rental_report_forms.h"
#include "reports/report_forms.h"
#include "shell/data_folder.h"
#include "shell/program.h"
#include "trade/trade_forms.h"

namespace gui::testing {

void ProgramWindowsTest::SetUp() {
  BusinessTablesTest::SetUp();
  if (IsSkipped()) return;
  working = testsupport::NewTestFolder("veltorent_layout_").string();
  previousFolder = std::filesystem::current_path();
  shell::CreateDataFolder(std::filesystem::path(working) / "data", working);
  std::filesystem::current_path(working);
  AppPath = (std::filesystem::path(working) / "data").string() + "/";
  BusinessConnectionString = ConnectionString();
  ::DatabaseKind = GetParam();
  // The year 2024 is 2567 in the Buddhist calendar (2024 + 543).
  clock = std::make_unique<ScopedFixedClock>(data::EncodeDate(2024, 1, 10) + data::EncodeTime(9, 30, 0));
  shell::RegisterShellForms(driver.App());
  rental::RegisterRentalForms(driver.App());
  rental_reports::RegisterRentalReportForms(driver.App());
  registers::RegisterRegisterForms(driver.App());
  reports::RegisterReportForms(driver.App());
  trade::RegisterTradeForms(driver.App());
}

void ProgramWindowsTest::TearDown() {
  clock.reset();
  // An empty name means SetUp stopped at the skip check, before previousFolder was saved, so there
  // is no folder to return to.
  if (working.empty()) return;
  std::filesystem::current_path(previousFolder);
  std::error_code ignored;
  std::filesystem::remove_all(working, ignored);
}

}  // namespace gui::testing
