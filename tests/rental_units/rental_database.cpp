#include "tests/rental_units/rental_database.h"

#include "common/schema/business_database.h"
#include "platform/ado/ado_query.h"
#include "platform/data/field.h"

namespace rental_units_test {

void RentalDatabaseTest::SetUp() {
  BusinessDatabaseTest::SetUp();
  if (IsSkipped()) return;
  connection.SetLoginPrompt(false);
  connection.SetConnectionString(ConnectionString());
  schema::CreateBusinessTables(connection, DatabaseKind());
  schema::InsertInstallationRows(connection);
}

void RentalDatabaseTest::InsertRow(const std::string& table, const ColumnValues& values) {
  std::string columns;
  std::string markers;
  for (const auto& [column, value] : values) {
    columns += (columns.empty() ? "" : ", ") + column;
    markers += (markers.empty() ? ":" : ", :") + column;
  }
  ado::TADOQuery query;
  query.SetConnection(&connection);
  query.SQL().Add("insert into " + table + " (" + columns + ") values (" + markers + ")");
  for (const auto& [column, value] : values) query.ParamByName(column).SetValue(value);
  query.ExecSQL();
}

std::string RentalDatabaseTest::QueryText(const std::string& sql) {
  const std::vector<std::string> column = QueryColumn(sql);
  return column.empty() ? std::string() : column.front();
}

std::vector<std::string> RentalDatabaseTest::QueryColumn(const std::string& sql) {
  ado::TADOQuery query;
  query.SetConnection(&connection);
  query.SQL().Add(sql);
  query.Open();
  std::vector<std::string> values;
  for (query.First(); !query.Eof(); query.Next()) values.push_back(query.Fields()[0]->AsString());
  return values;
}

}  // namespace rental_units_test
