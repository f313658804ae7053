/*
 * Points the program's global connection settings at the base fixture's database, unless the test
 * was skipped, then registers the windows.
 */
#include "tests/registers/register_window_fixture.h"

#include "common/globals.h"
#include "registers/register_forms.h"

namespace registers_test {

void RegisterWindowTest::SetUp() {
  BusinessTablesTest::SetUp();
  if (IsSkipped()) return;
  BusinessConnectionString = ConnectionString();
  ::DatabaseKind = DatabaseKind();
  registers::RegisterRegisterForms(driver.App());
}

}  // namespace registers_test
