#pragma once
// The moves of a key path over an index's B-tree: to its first or last entry, or one entry on.
// The record index and the page-number indexes take them from here. `Index` gives its tree
// (Root, PageManager, TreeKeyRef) and names its errors in kKeyPathMoveErrors.

#include <cstdint>

#include "dbengine/storage/btree/key_path_steps.h"

namespace ldb {

class TLDBKeyPath;

struct KeyPathMoveErrors {
  EngineError NoRootForFirst;
  EngineError NoRootForLast;
  KeyPathStepErrors Next;
  KeyPathStepErrors Prior;
};

template <class Index>
class TLDBKeyPathMoves {
public:
  // The first or last entry; false on an empty tree.
  bool GoFirst(std::int32_t sessionId, TLDBKeyPath& keyPath) { return GoToEnd(sessionId, keyPath, true); }
  bool GoLast(std::int32_t sessionId, TLDBKeyPath& keyPath) { return GoToEnd(sessionId, keyPath, false); }
  // One entry on; false, with the path unchanged, at the end.
  bool GoNext(std::int32_t sessionId, TLDBKeyPath& keyPath) { return GoOn(sessionId, keyPath, true); }
  bool GoPrior(std::int32_t sessionId, TLDBKeyPath& keyPath) { return GoOn(sessionId, keyPath, false); }

protected:
  TLDBKeyPathMoves() = default;
  ~TLDBKeyPathMoves() = default;

private:
  bool GoToEnd(std::int32_t sessionId, TLDBKeyPath& keyPath, bool first);
  bool GoOn(std::int32_t sessionId, TLDBKeyPath& keyPath, bool forward);
};

class TLDBBTreePageIndex;
class TLDBBTreeRecordIndex;
extern template class TLDBKeyPathMoves<TLDBBTreePageIndex>;
extern template class TLDBKeyPathMoves<TLDBBTreeRecordIndex>;

}  // namespace ldb
