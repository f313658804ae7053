/*
 * Keeps a B-tree that maps a page number, stored as a 4-byte key, to a 2-byte counter held where a
 * leaf entry otherwise keeps its pointer. A search or a step through the tree fills a key path,
 * and the path's last item, naming a leaf and an entry in it, is what the reading and writing
 * methods work on. Adding to a page not yet listed inserts its entry, and a subtraction that
 * brings a counter to 0 deletes it. Summed in page order, the counters turn a record number into a
 * page and a place on it, and back. The tree is reached from rootPageNo_, where -1 stands for no
 * tree.
 */
#include "dbengine/storage/btree/btree_page_index.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>

#include "dbengine/storage/btree/btree_page.h"
#include "dbengine/storage/definitions/key_path.h"
#include "dbengine/storage/errors_memory/invariant.h"
#include "dbengine/storage/errors_memory/ldb_exception.h"
#include "dbengine/storage/pages/damaged_page.h"
#include "dbengine/storage/pages/page_manager.h"

namespace ldb {
namespace {

// Copies the number in the machine's own byte order, the same way GetPageNoAt and ChangeAmountAt
// read a key back.
std::array<std::uint8_t, 4> KeyOf(std::int32_t pageNo) {
  std::array<std::uint8_t, 4> key{};
  std::memcpy(key.data(), &pageNo, 4);
  return key;
}

std::array<std::uint8_t, 2> CounterOf(std::uint16_t value) {
  std::array<std::uint8_t, 2> counter{};
  std::memcpy(counter.data(), &value, 2);
  return counter;
}

}  // namespace

// The caller passes the error code, so a missing root is reported as a failure of the operation
// that needed it.
void TLDBBTreePageIndex::RequireRoot(EngineError error) const {
  if (rootPageNo_ == -1) throw ELDBException(error, "Index error: invalid page number");
}

std::unique_ptr<TLDBBTreePage> TLDBBTreePageIndex::Root(std::int32_t sessionId, EngineError missingRootError) {
  RequireRoot(missingRootError);
  return TLDBBTreePage::Get(pageManager_, keyRef_, sessionId, rootPageNo_);
}

// The leaf is the last item of a key path. Only an empty path is refused here; whether the entry
// number still fits the leaf is left to the caller, as ChangeAmountAt checks for itself.
std::unique_ptr<TLDBBTreePage> TLDBBTreePageIndex::LeafOf(std::int32_t sessionId, const TLDBKeyPath& keyPath,
                                                          EngineError error) {
  if (keyPath.Count == 0) throw ELDBException(error, "Index error: invalid position");
  const KeyPathItem& leaf = keyPath.Items[static_cast<std::size_t>(keyPath.Count - 1)];
  return TLDBBTreePage::Get(pageManager_, keyRef_, sessionId, leaf.PageNo);
}

void TLDBBTreePageIndex::CreateIndex(std::int32_t sessionId) {
  auto root = TLDBBTreePage::Add(pageManager_, keyRef_, sessionId);
  rootPageNo_ = root->GetPageNo();
  root->InitEmptyRoot();
  root->SetDirty(true);
}

void TLDBBTreePageIndex::DropIndex(std::int32_t sessionId) {
  TLDBBTreePage::Get(pageManager_, keyRef_, sessionId, rootPageNo_)->FreePages(sessionId, false);
  rootPageNo_ = -1;
}

// The root page survives with its number, so rootPageNo_ stays valid. It is set up anew only after
// the pages below it are gone, since freeing them starts from the root's entries.
void TLDBBTreePageIndex::EmptyIndex(std::int32_t sessionId) {
  auto root = TLDBBTreePage::Get(pageManager_, keyRef_, sessionId, rootPageNo_);
  root->FreePages(sessionId, true);
  root->InitEmptyRoot();
  root->SetDirty(true);
}

[[gnu::hot]] bool TLDBBTreePageIndex::FindPage(std::int32_t sessionId, std::int32_t pageNo,
                                  TLDBKeyPath& keyPath) {
  auto root = Root(sessionId, EngineError::PageIndexWithoutRootForFind);
  keyPath.Clear();
  // The temporary key array lives until the end of this full expression, so the pointer into it
  // holds for the whole search.
  return root->Position(sessionId, true, keyPath, ScanConditionKind::Equal, KeyOf(pageNo).data());
}

std::uint16_t TLDBBTreePageIndex::GetValue(std::int32_t sessionId, const TLDBKeyPath& keyPath) {
  auto leaf = LeafOf(sessionId, keyPath, EngineError::PageIndexPathWithoutLeafForGet);
  std::uint16_t value;
  std::memcpy(&value, leaf->PointerAt(keyPath.Items[static_cast<std::size_t>(keyPath.Count - 1)].EntryNo), 2);
  return value;
}

// Only the counter is overwritten. The key stays as it is, so no entry moves and no separator
// above the leaf needs a change.
void TLDBBTreePageIndex::SetValue(std::int32_t sessionId, const TLDBKeyPath& keyPath,
                                  std::uint16_t value) {
  auto leaf = LeafOf(sessionId, keyPath, EngineError::PageIndexPathWithoutLeafForSet);
  leaf->SetPointerAt(keyPath.Items[static_cast<std::size_t>(keyPath.Count - 1)].EntryNo,
                     CounterOf(value).data());
  leaf->SetDirty(true);
}

std::int32_t TLDBBTreePageIndex::GetPageNoAt(std::int32_t sessionId, const TLDBKeyPath& keyPath) {
  auto leaf = LeafOf(sessionId, keyPath, EngineError::PageIndexPathWithoutLeafForPageNo);
  std::int32_t pageNo;
  std::memcpy(&pageNo, leaf->KeyAt(keyPath.Items[static_cast<std::size_t>(keyPath.Count - 1)].EntryNo), 4);
  return pageNo;
}

// Reads the entry a walk has reached and insists that page numbers strictly rise (forward) or fall
// (backward). After 7, a forward walk accepts 9 but raises on 7 or 5. This also ends a walk over
// leaves whose links form a loop, which would otherwise repeat counters without end.
std::int32_t TLDBBTreePageIndex::AscendingPageNoAt(std::int32_t sessionId, const TLDBKeyPath& keyPath,
                                                   std::int32_t neighbour, bool forward) {
  const std::int32_t pageNo = GetPageNoAt(sessionId, keyPath);
  const bool inOrder = forward ? pageNo > neighbour : pageNo < neighbour;
  // The page reported is the leaf that holds the bad entry, not the page number read from it.
  if (pageNo < 0 || !inOrder) ThrowDamagedPage(keyPath.Items[static_cast<std::size_t>(keyPath.Count - 1)].PageNo);
  return pageNo;
}

// Looks only at the last and the first leaf, so an empty result does not prove that no listed page
// has room. When `found` is given, it receives a path to the entry chosen, ready for the methods
// that take one.
std::optional<std::int32_t> TLDBBTreePageIndex::FindPageWithRoom(std::int32_t sessionId,
                                                                 std::int32_t amount, TLDBKeyPath* found) {
  TLDBKeyPath keyPath;
  // The last leaf backwards, then the first leaf forwards, each for at most c - 1 of its c
  // entries (at least one): the entries looked at lie in the one leaf, read once.
  for (const bool fromEnd : {true, false}) {
    if (!(fromEnd ? GoLast(sessionId, keyPath) : GoFirst(sessionId, keyPath))) return std::nullopt;
    const KeyPathItem& start = keyPath.Items[static_cast<std::size_t>(keyPath.Count - 1)];
    const auto leaf = LeafOf(sessionId, keyPath, EngineError::PageIndexPathWithoutLeafForGet);
    // With 10 entries the backward pass examines 9 down to 1 and the forward pass 0 up to 8, so a
    // tree of a single leaf is still covered completely. The minimum of 1 lets a leaf with one
    // entry be examined at all.
    const std::int32_t limit = std::max(1, start.EntryCount - 1);
    // Entries are read in place: every page added to a table looks through a full leaf.
    const std::int32_t entryCount = leaf->EntryCount();
    const std::int32_t entrySize = leaf->EntrySize();
    // Keys and counters each repeat at a distance of one entry size, so both are reached from
    // entry 0 by the same stride. The two pointers lead into the page and are used only while
    // `leaf` is held.
    const std::uint8_t* const firstKey = leaf->KeyAt(0);
    const std::uint8_t* const firstPointer = leaf->PointerAt(0);
    for (std::int32_t examined = 0; examined < limit; ++examined) {
      const std::int32_t entry = fromEnd ? start.EntryNo - examined : start.EntryNo + examined;
      if (entry < 0 || entry >= entryCount) break;
      std::uint16_t value;
      std::memcpy(&value, firstPointer + static_cast<std::ptrdiff_t>(entry) * entrySize, 2);
      if (!OffersRoom(value, amount)) continue;
      std::int32_t pageNo;
      std::memcpy(&pageNo, firstKey + static_cast<std::ptrdiff_t>(entry) * entrySize, 4);
      if (found != nullptr) {
        // The path still stands on the entry the pass started from; only its entry number has to
        // move, because every entry examined lies in that same leaf.
        found->Assign(keyPath);
        found->Items[static_cast<std::size_t>(found->Count - 1)].EntryNo = entry;
      }
      return pageNo;
    }
  }
  return std::nullopt;
}

// Changes a counter through a path obtained earlier, without a search. The tree may have changed
// since, so the path counts only if it still leads to a leaf whose entry carries `pageNo`. An
// empty result means nothing was changed, either because the path no longer fits or because
// `change` declined.
std::optional<std::uint16_t> TLDBBTreePageIndex::ChangeAmountAt(
    std::int32_t sessionId, const TLDBKeyPath& keyPath, std::int32_t pageNo,
    const std::function<std::optional<std::uint16_t>(std::uint16_t)>& change) {
  if (keyPath.Count == 0) return std::nullopt;
  const std::int32_t entry = keyPath.Items[static_cast<std::size_t>(keyPath.Count - 1)].EntryNo;
  auto leaf = LeafOf(sessionId, keyPath, EngineError::PageIndexPathWithoutLeafForSet);
  if (!leaf->IsLeaf() || entry < 0 || entry >= leaf->EntryCount()) return std::nullopt;
  std::int32_t listed;
  std::memcpy(&listed, leaf->KeyAt(entry), 4);
  if (listed != pageNo) return std::nullopt;
  std::uint16_t value;
  std::memcpy(&value, leaf->PointerAt(entry), 2);
  // Runs before anything is written, so an exception from `change` leaves the counter as it was.
  const std::optional<std::uint16_t> changed = change(value);
  if (!changed) return std::nullopt;
  leaf->ChangePointerAt(entry, CounterOf(*changed).data());
  return changed;
}

// A page without room raises, while a path that no longer fits gives an empty result, so the
// caller can tell the two apart.
std::optional<std::uint16_t> TLDBBTreePageIndex::AddAmountAt(std::int32_t sessionId, const TLDBKeyPath& keyPath,
                                                             std::int32_t amount, std::int32_t pageNo) {
  return ChangeAmountAt(sessionId, keyPath, pageNo, [&](std::uint16_t value) -> std::optional<std::uint16_t> {
    if (!HasRoom(value, amount))
      throw ELDBException(EngineError::PageFull, "Cannot add data item to page. Page is full");
    return static_cast<std::uint16_t>(value + amount);
  });
}

// Handles only a subtraction that leaves something: 5 less 3 stores 2, while 5 less 5 gives an
// empty result and leaves the counter at 5 for SubtractAmount to deal with.
std::optional<std::uint16_t> TLDBBTreePageIndex::SubtractAmountAt(std::int32_t sessionId, const TLDBKeyPath& keyPath,
                                                                  std::int32_t amount, std::int32_t pageNo) {
  return ChangeAmountAt(sessionId, keyPath, pageNo, [&](std::uint16_t value) -> std::optional<std::uint16_t> {
    if (value == 0) throw ELDBException(EngineError::PageIndexPageEmptyOnSubtract, "Index error: page is empty");
    // A page whose count reaches 0 leaves the index, which changes the tree: that takes the search.
    if (value <= amount) return std::nullopt;
    return static_cast<std::uint16_t>(value - amount);
  });
}

void TLDBBTreePageIndex::AddAmount(std::int32_t sessionId, std::int32_t amount, std::int32_t pageNo) {
  RequireRoot(EngineError::PageIndexWithoutRootForAdd);
  TLDBKeyPath keyPath;
  if (!FindPage(sessionId, pageNo, keyPath)) {
    TLDBKeyPath insertPath;
    // A page not listed yet starts with `amount` as its counter. The insertion gets a fresh path
    // rather than the one the failed search used.
    Root(sessionId, EngineError::PageIndexWithoutRootForAdd)
        ->Insert(sessionId, KeyOf(pageNo).data(), insertPath, CounterOf(static_cast<std::uint16_t>(amount)).data());
    return;
  }
  const std::uint16_t value = GetValue(sessionId, keyPath);
  if (!HasRoom(value, amount)) throw ELDBException(EngineError::PageFull, "Cannot add data item to page. Page is full");
  SetValue(sessionId, keyPath, static_cast<std::uint16_t>(value + amount));
}

void TLDBBTreePageIndex::SubtractAmount(std::int32_t sessionId, std::int32_t amount,
                                        std::int32_t pageNo) {
  if (rootPageNo_ == -1) throw ELDBException(EngineError::PageIndexWithoutRoot, "Invalid page number");
  TLDBKeyPath keyPath;
  if (!FindPage(sessionId, pageNo, keyPath))
    throw ELDBException(EngineError::PageToSubtractNotIndexed, "Invalid page number");
  const std::uint16_t value = GetValue(sessionId, keyPath);
  if (value == 0) throw ELDBException(EngineError::PageIndexPageEmptyOnSubtract, "Index error: page is empty");
  // The narrowing below depends on this: 3 less 5 would wrap to 65534 in 16 bits.
  LDB_INVARIANT(amount > 0 && amount <= value, "a page-number index takes off no more than it counts");
  const auto rest = static_cast<std::uint16_t>(value - amount);
  if (rest != 0) {
    SetValue(sessionId, keyPath, rest);
    return;
  }
  // An entry is deleted by key and pointer together, so the old counter `value` is passed. For
  // that reason the rest of 0 is not written first: the entry would then no longer match.
  TLDBKeyPath deletePath;
  Root(sessionId, EngineError::PageIndexWithoutRoot)
      ->Delete(sessionId, KeyOf(pageNo).data(), deletePath, CounterOf(value).data());
}

// Walks the entries from the first, adding up counters until the record falls within a page;
// record numbers and places count from 0. With pages 5, 8 and 9 counting 3, 4 and 2, record 5
// gives page 8, place 2, and record 9 raises. The cost grows with the number of pages listed
// before the record.
std::pair<std::int32_t, std::int32_t> TLDBBTreePageIndex::RecordNoToPage(std::int32_t sessionId,
                                                                         std::int64_t recordNo) {
  TLDBKeyPath keyPath;
  std::int64_t before = 0;
  // Lies below every valid page number, so the first entry passes the order check even when it is
  // page 0.
  std::int32_t previous = -1;
  for (bool more = GoFirst(sessionId, keyPath); more; more = GoNext(sessionId, keyPath)) {
    const std::int32_t pageNo = AscendingPageNoAt(sessionId, keyPath, previous, true);
    previous = pageNo;
    const std::uint16_t count = GetValue(sessionId, keyPath);
    if (before + count > recordNo) return {pageNo, static_cast<std::int32_t>(recordNo - before)};
    before += count;
  }
  throw ELDBException(EngineError::RecNoBeyondRecordCountForPage, "Cannot set RecNo greater than RecordCount");
}

// The reverse of RecordNoToPage: it adds the counters of the entries before the page, then the
// place on it. With the same counts, page 8 and place 2 give 3 + 2 = 5. `ordinal` is not compared
// with the page's own counter.
std::int64_t TLDBBTreePageIndex::PageToRecordNo(std::int32_t sessionId, std::int32_t pageNo,
                                                std::int32_t ordinal) {
  TLDBKeyPath keyPath;
  if (!FindPage(sessionId, pageNo, keyPath))
    throw ELDBException(EngineError::InvalidPageNumberForRecNo, "Invalid page number");
  std::int64_t before = 0;
  std::int32_t previous = pageNo;
  while (GoPrior(sessionId, keyPath)) {
    previous = AscendingPageNoAt(sessionId, keyPath, previous, false);
    before += GetValue(sessionId, keyPath);
  }
  return before + ordinal;
}

void TLDBBTreePageIndex::CheckIntegrity(std::int32_t sessionId) {
  auto root = Root(sessionId, EngineError::PageIndexWithoutRootForFind);
  // Checked here, before the descent, because the page rootPageNo_ names must itself carry the
  // root mark.
  if (!root->IsRoot())
    throw ELDBException(EngineError::IndexIntegrityBroken, "Index error: root page not marked as root");
  root->CheckIntegrity(sessionId);
}

}  // namespace ldb
