/*
 * Builds small SQL statements from column and value pairs and runs them on the caller's
 * connection, and reads query results back as text. Both writers name each parameter after its
 * column, so the values are bound by name once the statement text is set. Table and column names
 * go into the text as they are.
 */
#include "tests/support/table_rows.h"

#include "platform/ado/ado_query.h"

namespace testsupport {

void InsertRow(ado::TADOConnection& connection, const std::string& table, const ColumnValues& values) {
  std::string columns;
  std::string markers;
  // Columns a and b give "a, b" and ":a, :b"; the separator is left out while the string is still
  // empty.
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

// Columns a and b give "update t set a = :a, b = :b"; at least one column is needed to form a
// statement.
void UpdateRows(ado::TADOConnection& connection, const std::string& table, const ColumnValues& values) {
  std::string assignments;
  for (const auto& [column, value] : values) assignments += (assignments.empty() ? "" : ", ") + column + " = :" + column;
  ado::TADOQuery query;
  query.SetConnection(&connection);
  query.SQL().Add("update " + table + " set " + assignments);
  for (const auto& [column, value] : values) query.ParamByName(column).SetValue(value);
  query.ExecSQL();
}

std::vector<std::string> QueryColumn(ado::TADOConnection& connection, const std::string& sql) {
  ado::TADOQuery query;
  query.SetConnection(&connection);
  query.SQL().Add(sql);
  query.Open();
  std::vector<std::string> values;
  for (query.First(); !query.Eof(); query.Next()) values.push_back(query.Fields()[0]->AsString());
  return values;
}

// Reads the whole result and keeps its first value, so a statement matching several rows needs an
// "order by" for a definite answer. No row and an empty value look the same.
std::string QueryText(ado::TADOConnection& connection, const std::string& sql) {
  const std::vector<std::string> column = QueryColumn(connection, sql);
  return column.empty() ? std::string() : column.front();
}

}  // namespace testsupport
