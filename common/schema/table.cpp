#include "common/schema/table.h"

#include <algorithm>
#include <cctype>

namespace schema {

bool SameName(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}

const Column* FindColumn(const Table& table, std::string_view name) {
  const auto found = std::find_if(table.columns.begin(), table.columns.end(),
                                  [&](const Column& c) { return SameName(c.name, name); });
  return found == table.columns.end() ? nullptr : &*found;
}

}  // namespace schema
