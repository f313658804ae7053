#pragma once
// Every business table the system reads or writes, in the order they are
// created. The tables of each area are written down in their own file
// (table_areas.h).

#include <string_view>
#include <vector>

#include "common/schema/table.h"

namespace schema {

const std::vector<Table>& BusinessTables();

// The table of that name (compared without regard to case); raises
// std::out_of_range for a name that is not a business table.
const Table& BusinessTable(std::string_view name);

}  // namespace schema
