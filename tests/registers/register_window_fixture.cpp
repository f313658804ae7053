#include "tests/registers/register_window_fixture.h"

#include "common/globals.h"
#include "common/schema/business_database.h"
#include "registers/register_forms.h"

namespace registers_test {

void RegisterWindowTest::SetUp() {
  BusinessDatabaseTest::SetUp();
  if (IsSkipped()) return;
  connection.SetLoginPrompt(false);
  connection.SetConnectionString(ConnectionString());
  schema::CreateBusinessTables(connection, DatabaseKind());
  schema::InsertInstallationRows(connection);
  BusinessConnectionString = ConnectionString();
  ::DatabaseKind = DatabaseKind();
  registers::RegisterRegisterForms(driver.App());
}

}  // namespace registers_test
