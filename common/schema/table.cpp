#include "common/schema/table.h"

#include <algorithm>

#include "platform/text/ascii_case.h"

namespace schema {

const Column* FindColumn(const Table& table, std::string_view name) {
  const auto found = std::find_if(table.columns.begin(), table.columns.end(),
                                  [&](const Column& c) { return text::SameText(c.name, name); });
  return found == table.columns.end() ? nullptr : &*found;
}

}  // namespace schema
