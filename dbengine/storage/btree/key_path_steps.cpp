#include "dbengine/storage/btree/key_path_steps.h"

#include "dbengine/storage/btree/btree_page.h"
#include "dbengine/storage/definitions/key_path.h"
#include "dbengine/storage/errors_memory/ldb_exception.h"
#include "dbengine/storage/pages/damaged_page.h"

namespace ldb {

bool StepKeyPath(TLDBPageManager& pageManager, TLDBBTreeKeyRef& keyRef, std::int32_t sessionId,
                 TLDBKeyPath& keyPath, bool forward, const KeyPathStepErrors& errors) {
  if (keyPath.Count == 0) throw ELDBException(errors.EmptyPath, "Index error: invalid position");
  // The deepest level that can move within its page moves; every deeper level passes to the
  // neighbouring page of its own.
  std::int32_t level = keyPath.Count - 1;
  for (; level >= 0; --level) {
    const KeyPathItem& item = keyPath.Items[static_cast<std::size_t>(level)];
    if (forward ? item.EntryNo < item.EntryCount - 1 : item.EntryNo >= 1) break;
  }
  if (level < 0) return false;
  keyPath.Items[static_cast<std::size_t>(level)].EntryNo += forward ? 1 : -1;
  for (std::int32_t deeper = level + 1; deeper < keyPath.Count; ++deeper) {
    KeyPathItem& item = keyPath.Items[static_cast<std::size_t>(deeper)];
    const std::int32_t neighbourNo = [&] {
      auto page = TLDBBTreePage::Get(pageManager, keyRef, sessionId, item.PageNo);
      return forward ? page->NextPageNo() : page->PriorPageNo();
    }();
    if (neighbourNo == -1)
      throw ELDBException(errors.MissingLink, "Index error: invalid page number");
    // The link between neighbours and the level above must name the same page, or a damaged
    // link would pass over pages (or enter foreign ones) unseen.
    const KeyPathItem& parent = keyPath.Items[static_cast<std::size_t>(deeper - 1)];
    if (TLDBBTreePage::Get(pageManager, keyRef, sessionId, parent.PageNo)->ChildAt(parent.EntryNo) != neighbourNo)
      ThrowDamagedPage(item.PageNo);
    auto neighbour = TLDBBTreePage::Get(pageManager, keyRef, sessionId, neighbourNo);
    const std::int32_t count = neighbour->EntryCount();
    if (count == 0) ThrowDamagedPage(neighbourNo);
    item = {neighbourNo, forward ? 0 : count - 1, count};
  }
  return true;
}

}  // namespace ldb
