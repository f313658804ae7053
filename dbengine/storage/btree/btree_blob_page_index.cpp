/*
 * Tells whether a BLOB page can take `amount` more bytes; exactly reaching the limit fails.
 */
#include "dbengine/storage/btree/btree_blob_page_index.h"

#include "dbengine/storage/pages/page_manager.h"

namespace ldb {

bool TLDBBTreeBlobPageIndex::HasRoom(std::int32_t value, std::int32_t amount) const {
  return value + amount < PageManager().PageDataSize() - 2;
}

}  // namespace ldb
