/*
 * Turns what a database holds into plain values a test can compare. One function reads a table
 * through a query built from its schema description and gives sorted texts, the other asks each
 * business table for its count.
 */
#include "tests/support/business_rows.h"

#include <algorithm>

#include "common/schema/business_schema.h"
#include "platform/ado/ado_query.h"
#include "tests/support/table_rows.h"

namespace testsupport {

std::vector<std::string> SortedRows(ado::TADOConnection& connection, const schema::Table& table) {
  std::string columns;
  // Naming the columns keeps them in the schema's order, even where the database stores them in
  // another.
  for (const schema::Column& column : table.columns)
    columns += (columns.empty() ? "" : ", ") + std::string(column.name);
  ado::TADOQuery query;
  query.SetConnection(&connection);
  query.SQL().Add("select " + columns + " from " + std::string(table.name));
  query.Open();
  std::vector<std::string> rows;
  for (; !query.Eof(); query.Next()) {
    std::string row;
    for (const schema::Column& column : table.columns) {
      const data::TField* field = query.FieldByName(std::string(column.name));
      // A row of 7 and a null becomes 7|null| with a bar after the last column too.
      row += (field->IsNull() ? std::string("null") : field->AsString()) + "|";
    }
    rows.push_back(row);
  }
  std::sort(rows.begin(), rows.end());
  return rows;
}

std::map<std::string, int> RowCounts(ado::TADOConnection& connection) {
  std::map<std::string, int> counts;
  for (const schema::Table& table : schema::BusinessTables())
    counts[std::string(table.name)] =
        std::stoi(QueryText(connection, "select count(*) from " + std::string(table.name)));
  return counts;
}

}  // namespace testsupport
