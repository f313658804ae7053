#include "dbengine/sql/operators/distinct_rows.h"

#include <utility>

namespace ldb {

bool TLDBDistinctRows::EngineOrder::operator()(const std::vector<TLDBVariant>& first,
                                               const std::vector<TLDBVariant>& second) const {
  for (std::size_t i = 0; i < first.size(); ++i) {
    const CompareCode code = first[i].Compare(second[i], false, false, false);
    if (code != cmpEqual) return code == cmpLess;
  }
  return false;
}

bool TLDBDistinctRows::Add(std::vector<TLDBVariant> values) {
  return kept_.insert(std::move(values)).second;
}

}  // namespace ldb
