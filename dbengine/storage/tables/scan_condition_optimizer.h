#pragma once
// TLDBScanConditionOptimizer: simplifies the conditions of one search before an access path
// is chosen. Key conditions on one index are intersected pairwise (x > 5 and x >= 7 become
// x >= 7; x <= 7 and x >= 7 become x = 7); a contradiction (x >= 5 and x = 3) means no record
// can match; duplicates are dropped; expression conditions follow, in their former order.

#include <cstdint>
#include <functional>

#include "dbengine/storage/definitions/scan_search_condition.h"
#include "dbengine/storage/definitions/scan_search_condition_array.h"

namespace ldb {

// What intersecting two key conditions of one index gives.
enum class ConditionMerge {
  KeepFirst,
  KeepSecond,
  KeepMoreFields,   // the one with more key fields (the first when the counts are equal)
  KeepFewerFields,  // the one with fewer key fields (the first when the counts are equal)
  KeepBoth,         // no merge
  Equality,         // the one with more key fields, made an "=" condition
  Contradiction,
};

class TLDBScanConditionOptimizer {
public:
  // Compares the keys of two conditions of an index over `columnCount` leading columns.
  using KeyComparer = std::function<std::int32_t(std::int32_t indexID, const std::uint8_t* first,
                                                 const std::uint8_t* second,
                                                 std::int32_t columnCount)>;

  explicit TLDBScanConditionOptimizer(KeyComparer compareKeys)
      : compareKeys_(std::move(compareKeys)) {}

  // The merge of two conditions of kinds 1 to 5 whose keys compare as `c` over the smaller
  // of their key field counts.
  static ConditionMerge Intersect(ScanConditionKind first, std::int32_t firstFields,
                                  ScanConditionKind second, std::int32_t secondFields,
                                  std::int32_t c);
  // Same index, same kind other than none, same key field count, keys equal over it.
  bool ConditionsEqual(const TLDBScanSearchCondition& first,
                       const TLDBScanSearchCondition& second) const;
  // Rebuilds the array simplified; false (the array unchanged) when the conditions
  // contradict each other.
  bool Optimize(TLDBScanSearchConditionArray& conditions) const;

private:
  KeyComparer compareKeys_;
};

}  // namespace ldb
