#pragma once
// TLDBIntegerArray: a growable array of 32-bit integers.

#include <cstdint>
#include <vector>

#include "dbengine/storage/definitions/growth_rule.h"

namespace ldb {

class TLDBIntegerArray {
public:
  // Both steps start at `growStep`; the storage then holds `initialCount` zeros.
  explicit TLDBIntegerArray(std::int32_t initialCount = 0, std::int32_t growStep = 10,
                            std::int32_t maxStep = 100);

  std::int32_t Count() const { return count_; }
  std::int32_t Capacity() const { return static_cast<std::int32_t>(items_.size()); }
  std::int32_t& operator[](std::int32_t index) { return items_[static_cast<std::size_t>(index)]; }
  std::int32_t operator[](std::int32_t index) const {
    return items_[static_cast<std::size_t>(index)];
  }

  void SetSize(std::int32_t newCount);
  void Append(std::int32_t value);
  // Closes the gap; the capacity stays (only SetSize shrinks the storage).
  void Delete(std::int32_t index);
  bool Contains(std::int32_t value) const;

private:
  std::vector<std::int32_t> items_;  // its size is the capacity
  std::int32_t count_ = 0;
  GrowthSteps<std::int32_t> steps_;
};

}  // namespace ldb
