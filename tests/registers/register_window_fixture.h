#pragma once
// A reference register on a fresh business database of each kind, with the
// schema and its installation rows (grades A to E, one price-level row,
// twenty empty quick-sale buttons), the register windows registered, and the
// test driver standing in for the person at the keyboard.

#include <string>
#include <vector>

#include "platform/ado/ado_connection.h"
#include "platform/vcl/driver.h"
#include "tests/support/business_database.h"
#include "tests/support/table_rows.h"

namespace registers_test {

class RegisterWindowTest : public testsupport::BusinessDatabaseTest {
 protected:
  void SetUp() override;

  // Opens a register window as its menu item does.
  template <class T>
  T& OpenWindow() {
    return driver.Open<T>();
  }

  void InsertRow(const std::string& table, const testsupport::ColumnValues& values) {
    testsupport::InsertRow(connection, table, values);
  }
  // The first column of every row of the statement, as text.
  std::vector<std::string> QueryColumn(const std::string& sql) {
    return testsupport::QueryColumn(connection, sql);
  }
  // The first column of the statement's first row, as text ("" without a row).
  std::string QueryText(const std::string& sql) { return testsupport::QueryText(connection, sql); }

  ado::TADOConnection connection;
  vcl::TestDriver driver;
};

}  // namespace registers_test
