#pragma once
// TLDBBTreeBlobPageIndex: the BLOB pages of a table with the bytes in use on each. Amounts
// include the owner's own overhead per BLOB piece.

#include <cstdint>
#include <optional>

#include "dbengine/storage/btree/btree_page_index.h"

namespace ldb {

class TLDBBTreeBlobPageIndex : public TLDBBTreePageIndex {
public:
  using TLDBBTreePageIndex::TLDBBTreePageIndex;

  // Room while the bytes in use stay below the page data size - 2.
  bool HasRoom(std::int32_t value, std::int32_t amount) const override;

  std::optional<std::int32_t> FindPageWithSpace(std::int32_t sessionId, std::int32_t amount) {
    return FindPageWithRoom(sessionId, amount);
  }
  void AddUsedBytes(std::int32_t sessionId, std::int32_t amount, std::int32_t pageNo) {
    AddAmount(sessionId, amount, pageNo);
  }
  void RemoveUsedBytes(std::int32_t sessionId, std::int32_t amount, std::int32_t pageNo) {
    SubtractAmount(sessionId, amount, pageNo);
  }
};

}  // namespace ldb
