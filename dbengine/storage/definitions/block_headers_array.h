#pragma once
// TLDBCompressedStreamBlockHeadersArray: the index of the blocks of one compressed BLOB
// stream: each block's header and the position in the uncompressed data at which it begins
// (ascending), found again by binary search on every seek.

#include <cstdint>
#include <vector>

#include "dbengine/storage/definitions/growth_rule.h"
#include "dbengine/storage/streams/blob_block_header.h"

namespace ldb {

class TLDBCompressedStreamBlockHeadersArray {
public:
  std::int64_t Count() const { return count_; }
  std::int64_t Capacity() const { return static_cast<std::int64_t>(headers_.size()); }
  const BLOBBlockHeader& Header(std::int64_t index) const {
    return headers_[static_cast<std::size_t>(index)];
  }
  std::int64_t Position(std::int64_t index) const {
    return positions_[static_cast<std::size_t>(index)];
  }

  void SetSize(std::int64_t newCount);
  void AppendItem(const BLOBBlockHeader& header, std::int64_t position);
  // The block that holds uncompressed position `position`: the last block starting at or
  // before it, 0 before the first block and for an empty array.
  std::int64_t FindBlock(std::int64_t position) const;

private:
  std::vector<BLOBBlockHeader> headers_;  // both sizes are the capacity
  std::vector<std::int64_t> positions_;
  std::int64_t count_ = 0;
  GrowthSteps<std::int64_t> steps_{10, 10, 10000};
};

}  // namespace ldb
