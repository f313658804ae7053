#pragma once
// TLDBDistinctRows: the distinct values a DISTINCT has kept so far, ordered by the engine's own
// comparison (the text collation, letter case counted, nulls equal to each other and before
// every value), so that a repeated row is found in logarithmic time however many rows came
// before it.

#include <set>
#include <vector>

#include "dbengine/storage/values/ldb_variant.h"

namespace ldb {

class TLDBDistinctRows {
public:
  // Remembers the values and answers true when no row before had values equal to them all.
  bool Add(std::vector<TLDBVariant> values);

private:
  struct EngineOrder {
    bool operator()(const std::vector<TLDBVariant>& first, const std::vector<TLDBVariant>& second) const;
  };

  std::set<std::vector<TLDBVariant>, EngineOrder> kept_;
};

}  // namespace ldb
