/*
 * Holds the bodies of the key path moves once for both index classes, which supply their tree and
 * error codes at compile time through the cast to Index.
 */
#include "dbengine/storage/btree/key_path_moves.h"

#include "dbengine/storage/btree/btree_page.h"
#include "dbengine/storage/btree/btree_page_index.h"
#include "dbengine/storage/btree/btree_record_index.h"
#include "dbengine/storage/definitions/key_path.h"

namespace ldb {

template <class Index>
bool TLDBKeyPathMoves<Index>::GoToEnd(std::int32_t sessionId, TLDBKeyPath& keyPath, bool first) {
  constexpr const KeyPathMoveErrors& errors = Index::kKeyPathMoveErrors;
  // The root is fetched before the path is cleared, so a missing root raises its error with the
  // caller's position still intact.
  auto root = static_cast<Index&>(*this).Root(sessionId, first ? errors.NoRootForFirst : errors.NoRootForLast);
  keyPath.Clear();
  return first ? root->First(sessionId, keyPath) : root->Last(sessionId, keyPath);
}

template <class Index>
bool TLDBKeyPathMoves<Index>::GoOn(std::int32_t sessionId, TLDBKeyPath& keyPath, bool forward) {
  constexpr const KeyPathMoveErrors& errors = Index::kKeyPathMoveErrors;
  Index& index = static_cast<Index&>(*this);
  return StepKeyPath(index.PageManager(), index.TreeKeyRef(), sessionId, keyPath, forward,
                     forward ? errors.Next : errors.Prior);
}

// The header declares these instantiations extern, so an index class without its own line here
// would fail to link.
template class TLDBKeyPathMoves<TLDBBTreePageIndex>;
template class TLDBKeyPathMoves<TLDBBTreeRecordIndex>;

}  // namespace ldb
