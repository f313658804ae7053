/*
 * Holds a single B-tree key path and gives it back only if index, record and change counter all
 * equal the values stored with it; each Remember overwrites the previous entry.
 */
#include "dbengine/storage/definitions/index_position_cache.h"

namespace ldb {

bool TLDBIndexPositionCache::Lookup(std::int32_t indexID, const ldb::RecordID& recordID,
                                    std::int32_t changeCounter, TLDBKeyPath& keyPath) const {
  // The test for -1 keeps an empty cache from answering a caller that itself passes -1.
  if (indexID_ == -1 || indexID != indexID_ || recordID != recordID_ ||
      changeCounter != changeCounter_)
    return false;
  keyPath.Assign(keyPath_);
  return true;
}

void TLDBIndexPositionCache::Remember(std::int32_t indexID, std::int32_t changeCounter,
                                      const ldb::RecordID& recordID, const TLDBKeyPath& keyPath) {
  indexID_ = indexID;
  changeCounter_ = changeCounter;
  recordID_ = recordID;
  keyPath_.Assign(keyPath);
}

}  // namespace ldb
