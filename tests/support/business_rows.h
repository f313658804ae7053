#pragma once
// The rows of the business tables as text, to compare two databases table by
// table and row by row.

#include <map>
#include <string>
#include <vector>

#include "common/schema/table.h"
#include "platform/ado/ado_connection.h"

namespace testsupport {

// Every row of the table, each the texts of its schema columns joined by
// '|' ("null" for a null), sorted, so that two databases compare alike
// whatever order they return the rows in.
std::vector<std::string> SortedRows(ado::TADOConnection& connection, const schema::Table& table);

// The number of rows of every business table, by table name.
std::map<std::string, int> RowCounts(ado::TADOConnection& connection);

}  // namespace testsupport
