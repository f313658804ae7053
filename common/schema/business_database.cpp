/*
 * Creates the business tables on a connection and then fills in the installation rows. Both steps
 * rest on the same table descriptions: the column list decides the insert statement, the
 * parameters and the values for columns a row leaves out. The tables must exist before the rows go
 * in.
 */
#include "common/schema/business_database.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "common/schema/business_schema.h"
#include "common/schema/ddl.h"
#include "common/schema/installation_rows.h"
#include "platform/ado/ado_connection.h"
#include "platform/ado/ado_query.h"
#include "platform/text/ascii_case.h"

namespace schema {

namespace {

// Every column but an auto-increment key, each bound to a parameter of its
// own name.
std::string InsertSql(const Table& table) {
  std::string columns;
  std::string markers;
  for (const Column& column : table.columns) {
    if (column.type == ColumnType::AutoKey) continue;
    // Taken before either list grows, so both get the same separator. For `scale` the result
    // begins "insert into scale (scale1, scale2", without its key `auto`.
    const std::string separator = columns.empty() ? "" : ", ";
    columns += separator + std::string(column.name);
    markers += separator + ":" + std::string(column.name);
  }
  return "insert into " + std::string(table.name) + " (" + columns + ") values (" + markers + ")";
}

data::Variant EmptyValue(const Column& column) {
  switch (column.type) {
    case ColumnType::Text:
    case ColumnType::Memo:
      return std::string();
    case ColumnType::Float:
      return 0.0;
    case ColumnType::Integer:
    case ColumnType::SmallInt:
    case ColumnType::AutoKey:
      // InsertRow skips auto-increment keys, so this label only completes the switch for them.
      return 0;
  }
  throw std::logic_error("Unknown column type");
}

const data::Variant* ChosenValue(const InstallationRow& row, std::string_view column) {
  const auto found = std::find_if(row.values.begin(), row.values.end(),
                                  [&](const ColumnValue& v) { return text::SameText(v.column, column); });
  return found == row.values.end() ? nullptr : &found->value;
}

void InsertRow(ado::TADOQuery& query, const InstallationRow& row) {
  const Table& table = BusinessTable(row.table);
  // ChosenValue is asked only for columns the table has, so a misspelt name in a row would
  // otherwise be dropped silently and its column stored as empty or zero.
  for (const ColumnValue& value : row.values) {
    if (FindColumn(table, value.column) == nullptr)
      throw std::logic_error("Installation row of " + std::string(row.table) +
                             " names no column " + std::string(value.column));
  }
  query.SQL().Clear();
  query.SQL().Add(InsertSql(table));
  for (const Column& column : table.columns) {
    // The same columns are skipped as in InsertSql, so each marker in the statement gets a value.
    if (column.type == ColumnType::AutoKey) continue;
    const data::Variant* chosen = ChosenValue(row, column.name);
    query.ParamByName(std::string(column.name)).SetValue(chosen ? *chosen : EmptyValue(column));
  }
  query.ExecSQL();
}

}  // namespace

void CreateBusinessTables(ado::TADOConnection& connection, std::string_view databaseKind) {
  for (const std::string& statement : CreateSchemaSql(databaseKind)) connection.Execute(statement);
}

void InsertInstallationRows(ado::TADOConnection& connection) {
  ado::TADOQuery query;
  query.SetConnection(&connection);
  for (const InstallationRow& row : InstallationRows()) InsertRow(query, row);
}

}  // namespace schema
