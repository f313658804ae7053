/*
 * Prepares a fixture's database and connection, and changes settings in it. Set-up looks the
 * database up by its connection string: one that could be filled by copying is just opened, while
 * any other gets its tables and installation rows through the connection. The setters then write
 * through that same connection.
 */
#include "tests/support/business_tables_test.h"

#include "common/schema/business_database.h"
#include "platform/ado/ado_query.h"
#include "tests/support/long_texts.h"

namespace testsupport {

void OpenInstalledBusinessDatabase(ado::TADOConnection& connection, const std::string& connectionString,
                                   const std::string& kind) {
  BusinessDatabase* made = FindBusinessDatabase(connectionString);
  const bool copied = made != nullptr && made->InstallByCopy();
  connection.SetLoginPrompt(false);
  connection.SetConnectionString(connectionString);
  if (copied) {
    connection.Open();
    return;
  }
  schema::CreateBusinessTables(connection, kind);
  schema::InsertInstallationRows(connection);
}

void BusinessTablesTest::SetUp() {
  BusinessDatabaseTest::SetUp();
  // A skip in the base's set-up returns only from that function, so it is checked here before the
  // database is used.
  if (IsSkipped()) return;
  OpenInstalledBusinessDatabase(connection, ConnectionString(), DatabaseKind());
}

void BusinessTablesTest::Set(const std::string& table, const std::string& column,
                             const data::Variant& value) {
  ado::TADOQuery query;
  query.SetConnection(&connection);
  // Only the value can be a parameter; table and column names have to be part of the statement's
  // text.
  query.SQL().Add("update " + table + " set " + column + " = :value");
  query.ParamByName("value").SetValue(value);
  query.ExecSQL();
}

void BusinessTablesTest::SetOfficeToLongTexts() {
  SetOffice("of_name", kLongOfficeName);
  SetOffice("of_add1", kLongAddress1);
  SetOffice("of_add2", kLongAddress2);
  SetOffice("of_add4", kLongAddress4);
  SetOffice("of_zip", "10220");
  SetOffice("of_tel", kLongTelephone);
  SetOffice("of_fax", kLongFax);
}

}  // namespace testsupport
