#pragma once
// The growth and shrink rule of the engine's growable arrays: capacity grows by a step that
// doubles up to a maximum, and storage shrinks only when the unused room exceeds a step that
// doubles the same way, so that growing and shrinking around one size does not reallocate
// each time.

#include <algorithm>

namespace ldb {

template <class Count>
struct GrowthSteps {
  Count Grow;
  Count Shrink;
  Count Max;

  // The capacity for `newCount` values, given the current count and capacity.
  Count CapacityFor(Count newCount, Count count, Count capacity) {
    if (newCount == 0) return 0;
    if (newCount > capacity) {
      Grow = std::min<Count>(Grow * 2, Max);
      return std::max<Count>(capacity + Grow, newCount);
    }
    if (newCount < count && capacity - newCount > Shrink) {
      Shrink = std::min<Count>(Shrink * 2, Max);
      return newCount;
    }
    return capacity;
  }
};

}  // namespace ldb
