#pragma once
// A business database with every table and the installation rows, on each
// database kind, and a connection to it as a window would hold one.

#include <string>
#include <vector>

#include "platform/ado/ado_connection.h"
#include "tests/support/business_database.h"
#include "tests/support/table_rows.h"

namespace rental_units_test {

using testsupport::ColumnValues;

class RentalDatabaseTest : public testsupport::BusinessDatabaseTest {
 protected:
  void SetUp() override;

  // Inserts one row through parameters; columns not named stay NULL.
  void InsertRow(const std::string& table, const ColumnValues& values) {
    testsupport::InsertRow(connection, table, values);
  }
  // The first column of the statement's first row, as text ("" without a row).
  std::string QueryText(const std::string& sql) { return testsupport::QueryText(connection, sql); }
  // The first column of every row, as text.
  std::vector<std::string> QueryColumn(const std::string& sql) { return testsupport::QueryColumn(connection, sql); }

  ado::TADOConnection connection;
};

}  // namespace rental_units_test
