/*
 * Keeps the number of items in use apart from the vector's size, which serves as the capacity.
 * Appending goes through SetSize, where the growth rule picks the capacity, while deleting only
 * lowers the count.
 */
#include "dbengine/storage/definitions/integer_array.h"

#include <algorithm>
#include <stdexcept>

namespace ldb {

TLDBIntegerArray::TLDBIntegerArray(std::int32_t initialCount, std::int32_t growStep,
                                   std::int32_t maxStep)
    : steps_{growStep, growStep, maxStep} {
  SetSize(initialCount);
}

void TLDBIntegerArray::SetSize(std::int32_t newCount) {
  if (newCount < 0) throw std::out_of_range("Negative count");
  const std::int32_t capacity = steps_.CapacityFor(newCount, count_, Capacity());
  if (capacity != Capacity()) {
    items_.resize(static_cast<std::size_t>(capacity));
    items_.shrink_to_fit();
  }
  // Slots regained within an unchanged capacity keep old values: {5,6,7} after Delete(0) and
  // SetSize(3) reads {6,7,7}.
  count_ = newCount;
}

void TLDBIntegerArray::Append(std::int32_t value) {
  SetSize(count_ + 1);
  items_[static_cast<std::size_t>(count_ - 1)] = value;
}

void TLDBIntegerArray::Delete(std::int32_t index) {
  if (index < 0 || index >= count_) throw std::out_of_range("Invalid item number");
  std::copy(items_.begin() + index + 1, items_.begin() + count_, items_.begin() + index);
  --count_;
}

// The search stops at count_, because slots beyond it may hold leftovers of deleted items.
bool TLDBIntegerArray::Contains(std::int32_t value) const {
  return std::find(items_.begin(), items_.begin() + count_, value) != items_.begin() + count_;
}

}  // namespace ldb
