#include "tests/support/business_tables_test.h"

#include "common/schema/business_database.h"

namespace testsupport {

void OpenInstalledBusinessDatabase(ado::TADOConnection& connection, const std::string& connectionString,
                                   const std::string& kind) {
  connection.SetLoginPrompt(false);
  connection.SetConnectionString(connectionString);
  schema::CreateBusinessTables(connection, kind);
  schema::InsertInstallationRows(connection);
}

void BusinessTablesTest::SetUp() {
  BusinessDatabaseTest::SetUp();
  if (IsSkipped()) return;
  OpenInstalledBusinessDatabase(connection, ConnectionString(), DatabaseKind());
}

}  // namespace testsupport
