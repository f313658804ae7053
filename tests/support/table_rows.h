#pragma once
// Rows written and read straight through a connection: how a test puts its
// starting rows into a business database and reads back what a window left.

#include <string>
#include <utility>
#include <vector>

#include "platform/ado/ado_connection.h"
#include "platform/data/variant.h"

namespace testsupport {

using ColumnValues = std::vector<std::pair<std::string, data::Variant>>;

// Inserts one row, every value bound as a parameter; columns not named stay NULL.
void InsertRow(ado::TADOConnection& connection, const std::string& table, const ColumnValues& values);
// Sets the named columns of every row of the table, every value bound as a parameter.
void UpdateRows(ado::TADOConnection& connection, const std::string& table, const ColumnValues& values);
// The first column of every row of the statement, as text.
std::vector<std::string> QueryColumn(ado::TADOConnection& connection, const std::string& sql);
// The first column of the statement's first row, as text ("" without a row).
std::string QueryText(ado::TADOConnection& connection, const std::string& sql);

}  // namespace testsupport
