/*
 * Handles the bottom level of the B-tree, where a descent through the inner nodes ends. The key
 * path arrives holding the steps of the nodes above; a lookup or scan that succeeds adds the
 * leaf's own step, and one that fails leaves the path as it came, which the nodes rely on when
 * they try the next child. Insert and Delete locate an entry by key and pointer together, so equal
 * keys with different pointers stay distinct entries. An insert that overfills the page goes on to
 * MakeRoom, and is taken back as a whole if that throws.
 */
#include "dbengine/storage/btree/btree_leaf_controller.h"

#include <cstring>

#include "dbengine/storage/btree/btree_change_undo.h"
#include "dbengine/storage/btree/btree_key_ref.h"
#include "dbengine/storage/btree/btree_page.h"
#include "dbengine/storage/definitions/key_path.h"
#include "dbengine/storage/errors_memory/ldb_exception.h"

namespace ldb {

// Compares the pointers only and ignores the key, so the order it gives is the one among entries
// whose keys tie.
int TLDBBTreeLeafController::CompareEntry(bool, std::int32_t, std::int32_t entryIndex,
                                          const std::uint8_t* pointer, const std::uint8_t*) {
  return CompareEntryPointers(pointer, page_.PointerAt(entryIndex), page_.PointerSize());
}

void TLDBBTreeLeafController::Insert(std::int32_t sessionId, const std::uint8_t* key,
                                     TLDBKeyPath& keyPath, const std::uint8_t* pointer) {
  const EntrySearch search = SearchInsertPlace(true, sessionId, 0, pointer, key);
  // The entry goes in before the page is tested for room, so the page can be overfull for a
  // moment. MakeRoom then works on a page that already contains the new entry at search.Index.
  const bool rising = InsertEntryAt(key, pointer, search.Index);
  if (IsOverfull()) {
    TLDBBTreeChangeUndo undo(page_.PageManager(), sessionId);
    try {
      // The leaf is noted after the entry went in, so what PutBack restores still contains it.
      // That is why the handler deletes the entry as a separate step, and only after PutBack, when
      // search.Index is its place again.
      TLDBBTreeChangeUndo::NoteChanging(page_);
      MakeRoom(sessionId, keyPath, search.Index, rising);
    } catch (...) {
      // The splits or the shift, up to the root, are undone with every page they changed: the
      // leaf, overfull with its new entry again, gives the entry up.
      undo.PutBack();
      DeleteEntryAt(search.Index);
      throw;
    }
    // This branch pushes no step of its own: MakeRoom was given the key path and the entry's
    // index.
    return;
  }
  CheckSettledAround(sessionId, search.Index);
  keyPath.Push(page_.GetPageNo(), search.Index, page_.EntryCount());
}

bool TLDBBTreeLeafController::Delete(std::int32_t sessionId, const std::uint8_t* key,
                                     TLDBKeyPath& keyPath, const std::uint8_t* pointer) {
  // The search comes before any change, so a missing entry returns false with page and key path
  // untouched.
  const std::int32_t index = FindEntry(sessionId, key, pointer);
  if (index < 0) return false;
  RemoveLeafEntries(sessionId, std::span(&index, 1), keyPath);
  return true;
}

void TLDBBTreeLeafController::FreePages(std::int32_t sessionId, bool keepRoot) {
  // Removes the page itself unless it is a root the caller wants to keep; its entries are not
  // cleared here.
  if (!(page_.IsRoot() && keepRoot)) page_.RemoveIndexPage(sessionId, page_.GetPageNo());
}

void TLDBBTreeLeafController::CheckIntegrity(std::int32_t sessionId) {
  // Starts at 1 because each entry is compared with the one before it; a leaf with no entry or a
  // single one passes.
  for (std::int32_t i = 1; i < page_.EntryCount(); ++i) {
    if (!LeafEntryFollowsPrior(sessionId, i))
      throw ELDBException::CreateFmt(EngineError::IndexIntegrityBroken,
                                     "Index error: entries %d and %d of page %d out of order", i - 1, i,
                                     page_.GetPageNo());
  }
}

bool TLDBBTreeLeafController::FindRecord(std::int32_t sessionId, const std::uint8_t* key,
                                         TLDBKeyPath& keyPath, const std::uint8_t* pointer) {
  const std::int32_t index = FindEntry(sessionId, key, pointer);
  if (index < 0) return false;
  keyPath.Push(page_.GetPageNo(), index, page_.EntryCount());
  return true;
}

std::int32_t TLDBBTreeLeafController::FindEntry(std::int32_t sessionId, const std::uint8_t* key,
                                                const std::uint8_t* pointer) {
  // The search breaks key ties by the pointer, so a found entry is the entry itself.
  const EntrySearch search = SearchEntry(true, sessionId, EntrySearchMode::Any, 0, pointer, key);
  if (!search.Found()) return -1;
  // A match on the key is not enough: an entry with the same key but another pointer yields -1.
  if (CompareEntryPointers(pointer, page_.PointerAt(search.Index), page_.PointerSize()) != 0)
    return -1;
  return search.Index;
}

bool TLDBBTreeLeafController::First(std::int32_t, TLDBKeyPath& keyPath) {
  const std::int32_t n = page_.EntryCount();
  if (n == 0) return false;
  keyPath.Push(page_.GetPageNo(), 0, n);
  return true;
}

bool TLDBBTreeLeafController::Last(std::int32_t, TLDBKeyPath& keyPath) {
  const std::int32_t n = page_.EntryCount();
  if (n == 0) return false;
  keyPath.Push(page_.GetPageNo(), n - 1, n);
  return true;
}

[[gnu::hot]] bool TLDBBTreeLeafController::Position(std::int32_t sessionId, bool forward, TLDBKeyPath& keyPath,
                                       ScanConditionKind kind, const std::uint8_t* key, const SearchedKey& searched,
                                       std::unique_ptr<TLDBBTreePage>*) {
  // A negative index means no entry of this leaf meets the condition; nothing is pushed then, so
  // the node above has just its own step to pop.
  const std::int32_t index = ChooseStart(sessionId, forward, kind, key, searched);
  if (index < 0) return false;
  keyPath.Push(page_.GetPageNo(), index, page_.EntryCount());
  return true;
}

// Turns the condition into a start index by finding the edge of the run of equal keys. With keys
// 10, 20, 20, 30 and key 20, Leftmost gives 1 and Rightmost 2: Equal starts at 1 forward or 2
// backward, Less ends at 0, Greater begins at 3, LessOrEqual ends at 2 and GreaterOrEqual begins
// at 1. For key 25, not found, Index is the insertion point 3, so Greater begins at 3 and
// LessOrEqual ends at 2.
[[gnu::hot]] std::int32_t TLDBBTreeLeafController::ChooseStart(std::int32_t sessionId, bool forward,
                                                  ScanConditionKind kind,
                                                  const std::uint8_t* key, const SearchedKey& searched) {
  const std::int32_t n = page_.EntryCount();
  if (kind == ScanConditionKind::None || key == nullptr) return forward ? 0 : n - 1;
  const auto search = [&](EntrySearchMode mode) {
    return SearchEntry(searched, true, sessionId, mode, 0, nullptr, key);
  };
  switch (kind) {
    case ScanConditionKind::Equal: {
      const EntrySearch found = search(forward ? EntrySearchMode::Leftmost : EntrySearchMode::Rightmost);
      return found.Found() ? found.Index : -1;
    }
    case ScanConditionKind::Less: {
      // Entries before the leftmost equal key (or the insertion point) are below the key.
      const std::int32_t below = search(EntrySearchMode::Leftmost).Index - 1;
      if (below < 0) return -1;
      // A forward scan starts at the leaf's first entry, since the condition bounds only the far
      // end; a backward scan starts at that bound.
      return forward ? 0 : below;
    }
    case ScanConditionKind::Greater: {
      const EntrySearch right = search(EntrySearchMode::Rightmost);
      const std::int32_t above = right.Found() ? right.Index + 1 : right.Index;
      if (above >= n) return -1;
      return forward ? above : n - 1;
    }
    case ScanConditionKind::LessOrEqual: {
      const EntrySearch right = search(EntrySearchMode::Rightmost);
      const std::int32_t last = right.Found() ? right.Index : right.Index - 1;
      if (last < 0) return -1;
      return forward ? 0 : last;
    }
    case ScanConditionKind::GreaterOrEqual: {
      const std::int32_t first = search(EntrySearchMode::Leftmost).Index;
      if (first >= n) return -1;
      return forward ? first : n - 1;
    }
    case ScanConditionKind::None: break;
  }
  return forward ? 0 : n - 1;
}

void TLDBBTreeLeafController::GetFirstKey(std::int32_t, std::uint8_t* key) { page_.CopyKeyAt(0, key); }

// The leaf must have an entry, or the index would be -1. The key buffer has to take the tree's
// full key size, because CopyKeyAt pads a narrower stored key with zeros.
void TLDBBTreeLeafController::GetLastKey(std::int32_t, std::uint8_t* key) {
  page_.CopyKeyAt(page_.EntryCount() - 1, key);
}

void TLDBBTreeLeafController::GetFirstEntry(std::int32_t, std::uint8_t* key, std::uint8_t* pointer) {
  page_.CopyKeyAt(0, key);
  std::memcpy(pointer, page_.PointerAt(0), static_cast<std::size_t>(page_.PointerSize()));
}

void TLDBBTreeLeafController::GetLastEntry(std::int32_t, std::uint8_t* key, std::uint8_t* pointer) {
  const std::int32_t last = page_.EntryCount() - 1;
  page_.CopyKeyAt(last, key);
  std::memcpy(pointer, page_.PointerAt(last), static_cast<std::size_t>(page_.PointerSize()));
}

}  // namespace ldb
