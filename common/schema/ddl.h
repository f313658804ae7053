#pragma once
// CREATE TABLE statements for the business tables, in the dialect of a
// database kind: "3" SQLite (the embedded default), "4" PostgreSQL and "2"
// SQL Server. Column types are chosen so that the windows' SQL runs on each
// kind: text compared with '...' literals is character text, everything
// summed is double precision, AUTO keys are auto-increment integers. SQLite,
// which stores any value in any column, gets checks that refuse what the
// column types of the other kinds refuse: over-long text, and text that is no
// number in a numeric column.

#include <string>
#include <string_view>
#include <vector>

#include "common/schema/table.h"

namespace schema {

// Raises std::invalid_argument for a kind that has no dialect here.
std::string CreateTableSql(const Table& table, std::string_view databaseKind);

// The CREATE INDEX statements of the table's indexed columns.
std::vector<std::string> CreateIndexSql(const Table& table, std::string_view databaseKind);

// The statements that create the business tables, in creation order, each
// table followed by its indexes.
std::vector<std::string> CreateSchemaSql(std::string_view databaseKind);

}  // namespace schema
