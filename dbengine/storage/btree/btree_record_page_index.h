#pragma once
// TLDBBTreeRecordPageIndex: the record pages of a table with the number of records on each.

#include <cstdint>
#include <optional>

#include "dbengine/storage/btree/btree_page_index.h"

namespace ldb {

class TLDBBTreeRecordPageIndex : public TLDBBTreePageIndex {
public:
  using TLDBBTreePageIndex::TLDBBTreePageIndex;

  // Records that fit on one record page; set by the owning record manager.
  std::int32_t MaxRecordsPerPage = 0;
  // For records of differing lengths, whose room a count tells only roughly: the records the
  // last page found full held, below which a page is given for a new record; 0 while none is
  // known.
  std::int32_t RecordsOfAFullPage = 0;

  bool HasRoom(std::int32_t value, std::int32_t amount) const override;
  bool OffersRoom(std::int32_t value, std::int32_t amount) const override {
    return HasRoom(value, amount) && (RecordsOfAFullPage == 0 || value < RecordsOfAFullPage);
  }

  std::optional<std::int32_t> FindPageWithFreeSlot(std::int32_t sessionId, TLDBKeyPath* found = nullptr) {
    return FindPageWithRoom(sessionId, 1, found);
  }
  void AddRecord(std::int32_t sessionId, std::int32_t pageNo) { AddAmount(sessionId, 1, pageNo); }
  // The page's new record count, through a key path kept from earlier; none when the path no
  // longer leads to the page.
  std::optional<std::uint16_t> AddRecordAt(std::int32_t sessionId, const TLDBKeyPath& keyPath, std::int32_t pageNo) {
    return AddAmountAt(sessionId, keyPath, 1, pageNo);
  }
  void RemoveRecord(std::int32_t sessionId, std::int32_t pageNo) {
    SubtractAmount(sessionId, 1, pageNo);
  }
  // The page's new record count, through a key path kept from earlier; none when the path no
  // longer leads to the page or the page would be left without records.
  std::optional<std::uint16_t> RemoveRecordAt(std::int32_t sessionId, const TLDBKeyPath& keyPath, std::int32_t pageNo) {
    return SubtractAmountAt(sessionId, keyPath, 1, pageNo);
  }

  // The record pages in page-number order; none past the ends. Stepping from a page that is
  // not listed raises 20104 (next) or 20105 (prior).
  std::optional<std::int32_t> FirstPage(std::int32_t sessionId);
  std::optional<std::int32_t> LastPage(std::int32_t sessionId);
  std::optional<std::int32_t> NextPage(std::int32_t sessionId, std::int32_t pageNo);
  std::optional<std::int32_t> PriorPage(std::int32_t sessionId, std::int32_t pageNo);

private:
  std::optional<std::int32_t> StepFrom(std::int32_t sessionId, std::int32_t pageNo, bool forward);
};

}  // namespace ldb
