/*
 * Answers walks over the record pages without keeping a position between calls: each call builds
 * its own key path from the tree. A step finds the entry of the given page number, moves the path
 * by one entry and reads the page number there. An empty result means there is no entry that way,
 * whereas a start page that is not listed raises an error.
 */
#include "dbengine/storage/btree/btree_record_page_index.h"

#include "dbengine/storage/definitions/key_path.h"
#include "dbengine/storage/errors_memory/ldb_exception.h"

namespace ldb {

// The second argument does not count here: with a maximum of 50, a page of 49 records has room and
// one of 50 has none. While the maximum is still 0, no page has any.
bool TLDBBTreeRecordPageIndex::HasRoom(std::int32_t value, std::int32_t) const {
  return value < MaxRecordsPerPage;
}

std::optional<std::int32_t> TLDBBTreeRecordPageIndex::FirstPage(std::int32_t sessionId) {
  TLDBKeyPath keyPath;
  if (!GoFirst(sessionId, keyPath)) return std::nullopt;
  return GetPageNoAt(sessionId, keyPath);
}

std::optional<std::int32_t> TLDBBTreeRecordPageIndex::LastPage(std::int32_t sessionId) {
  TLDBKeyPath keyPath;
  if (!GoLast(sessionId, keyPath)) return std::nullopt;
  return GetPageNoAt(sessionId, keyPath);
}

std::optional<std::int32_t> TLDBBTreeRecordPageIndex::NextPage(std::int32_t sessionId,
                                                               std::int32_t pageNo) {
  return StepFrom(sessionId, pageNo, true);
}

std::optional<std::int32_t> TLDBBTreeRecordPageIndex::PriorPage(std::int32_t sessionId,
                                                                std::int32_t pageNo) {
  return StepFrom(sessionId, pageNo, false);
}

std::optional<std::int32_t> TLDBBTreeRecordPageIndex::StepFrom(std::int32_t sessionId,
                                                               std::int32_t pageNo, bool forward) {
  TLDBKeyPath keyPath;
  if (!FindPage(sessionId, pageNo, keyPath))
    throw ELDBException(forward ? EngineError::NextRecordPageNotIndexed : EngineError::PriorRecordPageNotIndexed,
                        "Invalid page number");
  // Past the last or first entry there is no neighbour, which ends a caller's loop without an
  // error.
  if (!(forward ? GoNext(sessionId, keyPath) : GoPrior(sessionId, keyPath))) return std::nullopt;
  return AscendingPageNoAt(sessionId, keyPath, pageNo, forward);
}

}  // namespace ldb
