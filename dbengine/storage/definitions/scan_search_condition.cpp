/*
 * Manages the key block of a scan condition. SetKey, Assign and the destructor all go through
 * FreeKey, where the borrowed flag decides whether the block is freed or merely forgotten.
 */
#include "dbengine/storage/definitions/scan_search_condition.h"

#include <cstring>
#include <utility>

#include "dbengine/storage/errors_memory/ldb_exception.h"
#include "dbengine/storage/errors_memory/memory_manager.h"

namespace ldb {

TLDBScanSearchCondition::~TLDBScanSearchCondition() {
  try {
    FreeKey();
  } catch (const ELDBException&) {
    // A destructor cannot report a damaged key block.
  }
}

void TLDBScanSearchCondition::FreeKey() {
  if (keyIsBorrowed_)
    key_ = nullptr;
  else
    EngineMemoryManager.FreeAndNillMem(key_);
  keySize_ = 0;
}

// A condition that owns its key must not be given that same block again, as it is freed before the
// new pointer is stored.
void TLDBScanSearchCondition::SetKey(void* key, std::int32_t keySize) {
  FreeKey();
  key_ = static_cast<std::uint8_t*>(key);
  keySize_ = keySize;
}

void TLDBScanSearchCondition::Assign(const TLDBScanSearchCondition& source) {
  if (this == &source) return;
  // Copies are made before anything changes, so a failure leaves this condition intact.
  std::vector<DetachedNode> detached = source.DetachedNodes;
  std::vector<DetachedNode> nullTests = source.NullTestNodes;
  void* key = nullptr;
  if (source.key_ != nullptr && source.keySize_ > 0) {
    key = EngineMemoryManager.GetMem(source.keySize_);
    std::memcpy(key, source.key_, static_cast<std::size_t>(source.keySize_));
  }
  try {
    FreeKey();
  } catch (...) {
    // The new block has no owner yet, so it is released here before the error passes on.
    EngineMemoryManager.FreeAndNillMem(key);
    throw;
  }
  // Cleared only after FreeKey, which needs the old flag to leave a borrowed key alone; from here
  // on the condition owns its copy.
  keyIsBorrowed_ = false;
  key_ = static_cast<std::uint8_t*>(key);
  keySize_ = key != nullptr ? source.keySize_ : 0;
  Node = source.Node;
  Kind = source.Kind;
  KeyFieldCount = source.KeyFieldCount;
  IndexID = source.IndexID;
  Covered = source.Covered;
  DetachedNodes = std::move(detached);
  NullTestNodes = std::move(nullTests);
  ExcludesNulls = source.ExcludesNulls;
}

}  // namespace ldb
