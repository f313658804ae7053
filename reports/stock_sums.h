#pragma once
// StockSums: the quantities of a statement of two columns (product code and
// summed quantity), read once and then looked up per product without going
// back to the database. A code matches whatever its letter case; a code the
// statement did not return counts 0.

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/ado/ado_query.h"

namespace reports {

class StockSums {
 public:
  // Runs the statement (one piece per line) on `query` and keeps its sums.
  void Load(ado::TADOQuery& query, const std::vector<std::string>& statement);
  double Of(std::string_view code) const;

 private:
  std::unordered_map<std::string, double> sums_;
};

}  // namespace reports
