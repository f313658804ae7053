/*
 * Connects through a connection string without a login prompt, then creates the business tables
 * before inserting installation rows, unless set-up was skipped.
 */
#include "tests/rental_units/rental_database.h"

#include "common/schema/business_database.h"

namespace rental_units_test {

void RentalDatabaseTest::SetUp() {
  BusinessDatabaseTest::SetUp();
  if (IsSkipped()) return;
  connection.SetLoginPrompt(false);
  connection.SetConnectionString(ConnectionString());
  schema::CreateBusinessTables(connection, DatabaseKind());
  schema::InsertInstallationRows(connection);
}

}  // namespace rental_units_test
