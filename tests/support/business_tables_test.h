#pragma once
// A fresh business database of each kind with every table and the
// installation rows (grades A to E, one price-level row, twenty empty
// quick-sale buttons), and a connection to it as a window would hold one.
// Fixtures that add their own rows or settings build on this one.

#include <string>
#include <vector>

#include "platform/ado/ado_connection.h"
#include "tests/support/business_database.h"
#include "tests/support/table_rows.h"

namespace testsupport {

// Opens the connection on the database and gives the database every business
// table and the installation rows. A database
// CreateBusinessDatabase made gets them as a copy; any other is installed
// through the connection.
void OpenInstalledBusinessDatabase(ado::TADOConnection& connection, const std::string& connectionString,
                                   const std::string& kind);

class BusinessTablesTest : public BusinessDatabaseTest {
 protected:
  void SetUp() override;

  // Inserts one row through parameters; columns not named stay NULL.
  void InsertRow(const std::string& table, const ColumnValues& values) {
    testsupport::InsertRow(connection, table, values);
  }
  // The first column of every row of the statement, as text.
  std::vector<std::string> QueryColumn(const std::string& sql) {
    return testsupport::QueryColumn(connection, sql);
  }
  // The first column of the statement's first row, as text ("" without a row).
  std::string QueryText(const std::string& sql) { return testsupport::QueryText(connection, sql); }
  // update <table> set <column> = :value, on every row.
  void Set(const std::string& table, const std::string& column, const data::Variant& value);
  void SetOffice(const std::string& column, const data::Variant& value) { Set("keldasys", column, value); }
  // The office's name, address, telephone and fax as long as a shop's get.
  void SetOfficeToLongTexts();

  ado::TADOConnection connection;
};

}  // namespace testsupport
