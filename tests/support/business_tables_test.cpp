#include "tests/support/business_tables_test.h"

#include "common/schema/business_database.h"

namespace testsupport {

void BusinessTablesTest::SetUp() {
  BusinessDatabaseTest::SetUp();
  if (IsSkipped()) return;
  connection.SetLoginPrompt(false);
  connection.SetConnectionString(ConnectionString());
  schema::CreateBusinessTables(connection, DatabaseKind());
  schema::InsertInstallationRows(connection);
}

}  // namespace testsupport
