/*
 * Joins the tables of the four areas into one list, built on first use, and finds tables in it by
 * name. The list is static and constant, so the references returned stay valid while the program
 * runs.
 */
#include "common/schema/business_schema.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "common/schema/table_areas.h"
#include "platform/text/ascii_case.h"

namespace schema {

const std::vector<Table>& BusinessTables() {
  static const std::vector<Table> tables = [] {
    std::vector<Table> all;
    // Settings come first and trade last, which fixes the creation order.
    for (auto area : {SettingsTables, PartyAndProductTables, RentalTables, TradeTables}) {
      std::vector<Table> tablesOfArea = area();
      all.insert(all.end(), tablesOfArea.begin(), tablesOfArea.end());
    }
    return all;
  }();
  return tables;
}

const Table& BusinessTable(std::string_view name) {
  const std::vector<Table>& tables = BusinessTables();
  const auto found = std::find_if(tables.begin(), tables.end(),
                                  [&](const Table& t) { return text::SameText(t.name, name); });
  if (found == tables.end()) throw std::out_of_range("No business table " + std::string(name));
  return *found;
}

}  // namespace schema
