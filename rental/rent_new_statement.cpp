/*
 * Closes a query, then replaces its SQL text with the given lines, one Add for each.
 */
#include "rental/rent_new_statement.h"

#include <string>

#include "platform/ado/ado_query.h"

namespace rental {

void SetStatement(ado::TADOQuery& query, std::initializer_list<std::string_view> lines) {
  query.Close();
  query.SQL().Clear();
  for (std::string_view line : lines) query.SQL().Add(std::string(line));
}

}  // namespace rental
