/*
 * Keeps two parallel arrays, block headers and start positions, growing them through a shared step
 * rule and searching the positions by bisection.
 */
#include "dbengine/storage/definitions/block_headers_array.h"

#include <algorithm>
#include <stdexcept>

namespace ldb {

void TLDBCompressedStreamBlockHeadersArray::SetSize(std::int64_t newCount) {
  if (newCount < 0) throw std::out_of_range("Negative count");
  // Growth doubles the step before using it: the first append finds capacity 0, raises the step
  // from 10 to 20 and allocates 20 slots.
  const std::int64_t capacity = steps_.CapacityFor(newCount, count_, Capacity());
  if (capacity != Capacity()) {
    headers_.resize(static_cast<std::size_t>(capacity));
    positions_.resize(static_cast<std::size_t>(capacity));
  }
  count_ = newCount;
}

void TLDBCompressedStreamBlockHeadersArray::AppendItem(const BLOBBlockHeader& header,
                                                       std::int64_t position) {
  SetSize(count_ + 1);
  headers_[static_cast<std::size_t>(count_ - 1)] = header;
  positions_[static_cast<std::size_t>(count_ - 1)] = position;
}

std::int64_t TLDBCompressedStreamBlockHeadersArray::FindBlock(std::int64_t position) const {
  if (count_ == 0) return 0;
  const auto begin = positions_.begin(), end = positions_.begin() + count_;
  const auto after = std::upper_bound(begin, end, position);  // first block starting later
  // With starts 0, 100, 200 and position 150, `after` is index 2, giving block 1.
  return after == begin ? 0 : (after - begin) - 1;
}

}  // namespace ldb
