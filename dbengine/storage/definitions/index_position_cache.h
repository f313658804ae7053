#pragma once
// TLDBIndexPositionCache: the key path of the record a cursor last reached through an index,
// so that its next step in index order resumes there instead of searching the B-tree again.
// The path stays usable only while the table is unchanged, which the record manager's change
// counter tells.

#include <cstdint>

#include "dbengine/storage/definitions/key_path.h"
#include "dbengine/storage/definitions/record_buffer.h"

namespace ldb {

class TLDBIndexPositionCache {
public:
  const TLDBKeyPath& KeyPath() const { return keyPath_; }
  std::int32_t IndexID() const { return indexID_; }  // -1 while empty
  const ldb::RecordID& RecordID() const { return recordID_; }
  std::int32_t ChangeCounter() const { return changeCounter_; }  // -1 while empty

  // Copies the cached path into `keyPath` when it was taken in this index for this record
  // while the table's change counter stood at `changeCounter`.
  bool Lookup(std::int32_t indexID, const ldb::RecordID& recordID, std::int32_t changeCounter,
              TLDBKeyPath& keyPath) const;
  // Remembers the path of a successful positioning.
  void Remember(std::int32_t indexID, std::int32_t changeCounter, const ldb::RecordID& recordID,
                const TLDBKeyPath& keyPath);

private:
  TLDBKeyPath keyPath_;
  std::int32_t indexID_ = -1;
  ldb::RecordID recordID_;
  std::int32_t changeCounter_ = -1;
};

}  // namespace ldb
