#include "dbengine/sql/operators/distinct_rows.h"

namespace ldb {

int TLDBDistinctRows::TEngineOrder::Compare(std::size_t row, const std::vector<TLDBVariant>& values) const {
  TLDBVariant kept;
  for (std::size_t i = 0; i < values.size(); ++i) {
    Rows->GetValue(row, i, kept);
    const CompareCode code = kept.Compare(values[i], false, false, false);
    if (code != cmpEqual) return code == cmpLess ? -1 : 1;
  }
  return 0;
}

bool TLDBDistinctRows::TEngineOrder::operator()(std::size_t first, std::size_t second) const {
  TLDBVariant firstValue, secondValue;
  for (std::size_t i = 0; i < Rows->ColumnCount(); ++i) {
    Rows->GetValue(first, i, firstValue);
    Rows->GetValue(second, i, secondValue);
    const CompareCode code = firstValue.Compare(secondValue, false, false, false);
    if (code != cmpEqual) return code == cmpLess;
  }
  return false;
}

bool TLDBDistinctRows::TEngineOrder::operator()(const std::vector<TLDBVariant>& values, std::size_t row) const {
  return Compare(row, values) > 0;
}

bool TLDBDistinctRows::TEngineOrder::operator()(std::size_t row, const std::vector<TLDBVariant>& values) const {
  return Compare(row, values) < 0;
}

bool TLDBDistinctRows::Add(const std::vector<TLDBVariant>& values) {
  const auto place = kept_.lower_bound(values);
  if (place != kept_.end() && kept_.key_comp().Compare(*place, values) == 0) return false;
  const std::size_t row = rows_.RowCount();
  rows_.Append(values.data());
  kept_.insert(place, row);
  return true;
}

}  // namespace ldb
