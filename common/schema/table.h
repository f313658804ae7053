#pragma once
// A business table described as data. Each table is written down once, in the
// area files beside this header; the DDL of every database kind is produced
// from these descriptions, and the tests walk them to check every table.
//
// Names are lower case: PostgreSQL folds unquoted names to lower case, so a
// table created with lower-case names answers to "AUTO", "M_CODE" and "m_code"
// alike, as the windows' SQL expects.

#include <string_view>
#include <vector>

#include "platform/data/field_type.h"

namespace schema {

enum class ColumnType {
  Text,      // text of at most `size` characters (not bytes: Thai text is UTF-8)
  Memo,      // long text
  Float,     // double precision: amounts, quantities, rates, stock flags
  Integer,
  SmallInt,
  AutoKey,   // auto-increment integer that is the table's primary key
};

struct Column {
  std::string_view name;
  ColumnType type;
  int size = 0;  // characters; Text only
};

struct Table {
  std::string_view name;
  std::vector<Column> columns;
  // The primary key column; empty when the table declares none. A table with
  // an AutoKey column names that column here.
  std::string_view key;
  // Columns that get an index of their own, for the look-ups every window
  // and report makes by them (a document's lines by its number).
  std::vector<std::string_view> indexed = {};
};

// The column of `table` with that name, or nullptr. Names compare without
// regard to case, as the databases compare unquoted names.
const Column* FindColumn(const Table& table, std::string_view name);

// The field type a dataset declares for a column of this type.
data::TFieldType FieldType(ColumnType type);

}  // namespace schema
