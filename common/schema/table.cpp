/*
 * Looks up a column in a table description by name, and maps column types to the field types that
 * datasets declare.
 */
#include "common/schema/table.h"

#include <algorithm>
#include <stdexcept>

#include "platform/text/ascii_case.h"

namespace schema {

// The result points into `table.columns`, so it is valid only while that table lives and its
// vector is not changed.
const Column* FindColumn(const Table& table, std::string_view name) {
  const auto found = std::find_if(table.columns.begin(), table.columns.end(),
                                  [&](const Column& c) { return text::SameText(c.name, name); });
  return found == table.columns.end() ? nullptr : &*found;
}

data::TFieldType FieldType(ColumnType type) {
  switch (type) {
    case ColumnType::Text: return data::ftString;
    case ColumnType::Memo: return data::ftMemo;
    case ColumnType::Float: return data::ftFloat;
    case ColumnType::Integer: return data::ftInteger;
    case ColumnType::SmallInt: return data::ftSmallint;
    case ColumnType::AutoKey: return data::ftAutoInc;
  }
  // Each enumerator returns above, so a new ColumnType without its own case ends here.
  throw std::logic_error("Unknown column type");
}

}  // namespace schema
