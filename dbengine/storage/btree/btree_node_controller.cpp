/*
 * Routes each tree operation from an inner page to the right child and leaves the work on entries
 * to the leaf at the end. A search among the separators picks the child, the step is pushed on the
 * key path, and the same operation is called on the child's page, so the path lists the pages from
 * the top down. Scans may have several candidate children and back out of those that hold no
 * match. The integrity check walks the whole subtree and compares children with their separators
 * and with each other.
 */
#include "dbengine/storage/btree/btree_node_controller.h"

#include <algorithm>
#include <vector>

#include "dbengine/storage/btree/btree_key_ref.h"
#include "dbengine/storage/btree/btree_page.h"
#include "dbengine/storage/definitions/key_path.h"
#include "dbengine/storage/errors_memory/ldb_exception.h"

namespace ldb {
namespace {

// Never returns, so the checks that call it can go on as if their condition held.
[[noreturn]] void ReportDamage(const char* what, std::int32_t pageNo, std::int32_t entry) {
  throw ELDBException::CreateFmt(EngineError::IndexIntegrityBroken, "Index error: %s at entry %d of page %d", what,
                                 entry, pageNo);
}

}  // namespace

// Does not use the separator stored at entryIndex but the real first entry of that child's
// subtree, fetched by going down its left edge to the leaf. This costs a page fetch for each level
// below. Without a pointer a key tie stays a tie; with one, the pointers decide.
int TLDBBTreeNodeController::CompareEntry(bool, std::int32_t sessionId, std::int32_t entryIndex,
                                          const std::uint8_t* pointer, const std::uint8_t* key) {
  TLDBBTreeKeyRef& keyRef = page_.KeyRef();
  const TLDBBTreeKeyRef::EntryRoom first = keyRef.ChildFirstEntryRoom();
  page_.GetIndexPage(sessionId, page_.ChildAt(entryIndex))->GetFirstEntry(sessionId, first.Key, first.Pointer);
  const int order = keyRef.CompareKeys(key, first.Key, nullptr, sessionId, first.Pointer, ComparedKey::LeafEntry);
  if (order != 0 || pointer == nullptr) return order;
  return CompareEntryPointers(pointer, first.Pointer, keyRef.PointerSize);
}

std::int32_t TLDBBTreeNodeController::DescendTo(std::int32_t sessionId, const std::uint8_t* key,
                                                TLDBKeyPath& keyPath,
                                                const std::uint8_t* pointer) {
  return ChildFor(SearchEntry(false, sessionId, EntrySearchMode::Any, 1, pointer, key), keyPath);
}

// A separator equal to the searched entry leads to its own child, otherwise the child before the
// insertion point is taken. With separators 20 and 40 at entries 1 and 2, key 30 has insertion
// point 2 and goes to child 1, key 20 is found at 1 and goes to child 1, and key 5 has insertion
// point 1 and goes to child 0.
std::int32_t TLDBBTreeNodeController::ChildFor(const EntrySearch& search, TLDBKeyPath& keyPath) {
  const std::int32_t child = search.Found() ? search.Index : search.Index - 1;
  keyPath.Push(page_.GetPageNo(), child, page_.EntryCount());
  return page_.ChildAt(child);
}

void TLDBBTreeNodeController::Insert(std::int32_t sessionId, const std::uint8_t* key,
                                     TLDBKeyPath& keyPath, const std::uint8_t* pointer) {
  const EntrySearch search = SearchInsertPlace(false, sessionId, 1, pointer, key);
  // The step is pushed before the child is called, so a leaf that has to split finds its ancestors
  // in the key path.
  const std::int32_t child = ChildFor(search, keyPath);
  page_.GetIndexPage(sessionId, child)->Insert(sessionId, key, keyPath, pointer);
}

bool TLDBBTreeNodeController::Delete(std::int32_t sessionId, const std::uint8_t* key,
                                     TLDBKeyPath& keyPath, const std::uint8_t* pointer) {
  const std::int32_t child = DescendTo(sessionId, key, keyPath, pointer);
  return page_.GetIndexPage(sessionId, child)->Delete(sessionId, key, keyPath, pointer);
}

bool TLDBBTreeNodeController::FindRecord(std::int32_t sessionId, const std::uint8_t* key,
                                         TLDBKeyPath& keyPath, const std::uint8_t* pointer) {
  const std::int32_t child = DescendTo(sessionId, key, keyPath, pointer);
  return page_.GetIndexPage(sessionId, child)->FindRecord(sessionId, key, keyPath, pointer);
}

void TLDBBTreeNodeController::FreePages(std::int32_t sessionId, bool keepRoot) {
  // Children go first, because their page numbers are read from this page, which is removed last.
  for (std::int32_t i = 0; i < page_.EntryCount(); ++i)
    page_.GetIndexPage(sessionId, page_.ChildAt(i))->FreePages(sessionId, keepRoot);
  if (!(page_.IsRoot() && keepRoot)) page_.RemoveIndexPage(sessionId, page_.GetPageNo());
}

bool TLDBBTreeNodeController::First(std::int32_t sessionId, TLDBKeyPath& keyPath) {
  keyPath.Push(page_.GetPageNo(), 0, page_.EntryCount());
  return page_.GetIndexPage(sessionId, page_.ChildAt(0))->First(sessionId, keyPath);
}

bool TLDBBTreeNodeController::Last(std::int32_t sessionId, TLDBKeyPath& keyPath) {
  const std::int32_t n = page_.EntryCount();
  keyPath.Push(page_.GetPageNo(), n - 1, n);
  return page_.GetIndexPage(sessionId, page_.ChildAt(n - 1))->Last(sessionId, keyPath);
}

// Narrows a scan to a range of children, both ends included. With separators 20, 20, 40 at entries
// 1 to 3, key 20 gives leftmost 0 and rightmost 2, so Less covers children 0 to 0, Greater 2 to 3
// and GreaterOrEqual 0 to 3. Key 30 has insertion point 3, which makes both edges child 2.
[[gnu::hot]] std::pair<std::int32_t, std::int32_t> TLDBBTreeNodeController::CandidateChildren(
    std::int32_t sessionId, ScanConditionKind kind, const std::uint8_t* key, const SearchedKey& searched) {
  const std::int32_t n = page_.EntryCount();
  if (kind == ScanConditionKind::None || key == nullptr) return {0, n - 1};
  const auto search = [&](EntrySearchMode mode) {
    return SearchEntry(searched, false, sessionId, mode, 1, nullptr, key);
  };
  // Equal keys may continue to the left of the separator that equals them, so the child
  // before the leftmost equal separator is a candidate too.
  const auto leftmost = [&] { return search(EntrySearchMode::Leftmost).Index - 1; };
  const auto rightmost = [&] {
    const EntrySearch right = search(EntrySearchMode::Rightmost);
    return right.Found() ? right.Index : right.Index - 1;
  };
  switch (kind) {
    case ScanConditionKind::Equal: {
      const EntrySearch left = search(EntrySearchMode::Leftmost);
      // With no separator equal to the key, all its entries lie between two separators, so one
      // child is enough.
      if (!left.Found()) return {left.Index - 1, left.Index - 1};
      // The separators equal to the key follow the leftmost one: a key held once has one.
      return {std::max(left.Index - 1, 0), LastTieFrom(searched, false, sessionId, left.Index, key)};
    }
    case ScanConditionKind::Less: return {0, leftmost()};
    case ScanConditionKind::Greater: return {rightmost(), n - 1};
    case ScanConditionKind::LessOrEqual: return {0, rightmost()};
    case ScanConditionKind::GreaterOrEqual: return {leftmost(), n - 1};
    case ScanConditionKind::None: break;
  }
  return {0, n - 1};
}

// Tries the candidates from the end where the scan starts. A candidate may hold no match, as when
// the key equals a separator but the child before it ends below the key; its step is then popped
// and the neighbour tried. A false result leaves the key path as it was on entry.
[[gnu::hot]] bool TLDBBTreeNodeController::Position(std::int32_t sessionId, bool forward, TLDBKeyPath& keyPath,
                                       ScanConditionKind kind, const std::uint8_t* key,
                                       const SearchedKey& searched, std::unique_ptr<TLDBBTreePage>* reachedLeaf) {
  const auto [first, last] = CandidateChildren(sessionId, kind, key, searched);
  const std::int32_t n = page_.EntryCount();
  const std::int32_t step = forward ? 1 : -1;
  for (std::int32_t child = forward ? first : last; first <= child && child <= last; child += step) {
    keyPath.Push(page_.GetPageNo(), child, n);
    auto page = page_.GetIndexPage(sessionId, page_.ChildAt(child));
    if (page->Position(sessionId, forward, keyPath, kind, key, searched, reachedLeaf)) {
      // Only the node right above the leaf hands the page over; higher nodes merely pass
      // reachedLeaf down. Moving the page out keeps it held for the caller instead of releasing it
      // on return.
      if (reachedLeaf != nullptr && page->IsLeaf()) *reachedLeaf = std::move(page);
      return true;
    }
    keyPath.Pop();
  }
  return false;
}

void TLDBBTreeNodeController::GetFirstKey(std::int32_t sessionId, std::uint8_t* key) {
  page_.GetIndexPage(sessionId, page_.ChildAt(0))->GetFirstKey(sessionId, key);
}

// Follows the last child at each level, so the key comes from the rightmost leaf of this subtree.
void TLDBBTreeNodeController::GetLastKey(std::int32_t sessionId, std::uint8_t* key) {
  page_.GetIndexPage(sessionId, page_.ChildAt(page_.EntryCount() - 1))->GetLastKey(sessionId, key);
}

void TLDBBTreeNodeController::GetFirstEntry(std::int32_t sessionId, std::uint8_t* key,
                                            std::uint8_t* pointer) {
  page_.GetIndexPage(sessionId, page_.ChildAt(0))->GetFirstEntry(sessionId, key, pointer);
}

void TLDBBTreeNodeController::GetLastEntry(std::int32_t sessionId, std::uint8_t* key,
                                           std::uint8_t* pointer) {
  page_.GetIndexPage(sessionId, page_.ChildAt(page_.EntryCount() - 1))
      ->GetLastEntry(sessionId, key, pointer);
}

void TLDBBTreeNodeController::CheckIntegrity(std::int32_t sessionId) {
  if (page_.EntryCount() == 0) ReportDamage("node without entries", page_.GetPageNo(), 0);
  CheckChildren(sessionId);
}

void TLDBBTreeNodeController::CheckChildren(std::int32_t sessionId) {
  TLDBBTreeKeyRef& keyRef = page_.KeyRef();
  const std::int32_t n = page_.EntryCount();
  // Sized for the tree's full key, since leaves with narrower keys are padded to that size when
  // copied out.
  std::vector<std::uint8_t> edgeKey(keyRef.KeySize);
  std::int32_t priorChild = -1;
  bool childrenAreLeaves = false;
  for (std::int32_t i = 0; i < n; ++i) {
    auto child = page_.GetIndexPage(sessionId, page_.ChildAt(i));
    if (child->IsRoot()) ReportDamage("child marked as root", page_.GetPageNo(), i);
    // Must come before the first and last keys are read below, which need an entry to exist.
    if (child->EntryCount() == 0) ReportDamage("child without entries", page_.GetPageNo(), i);
    if (i == 0) childrenAreLeaves = child->IsLeaf();
    if (child->IsLeaf() != childrenAreLeaves)
      ReportDamage("children on different levels", page_.GetPageNo(), i);
    // The outer links of the first and last child are not compared here, because those neighbours
    // are not children of this node.
    if (i > 0 && child->PriorPageNo() != priorChild)
      ReportDamage("child not linked to its left neighbour", page_.GetPageNo(), i);
    if (i + 1 < n && child->NextPageNo() != page_.ChildAt(i + 1))
      ReportDamage("child not linked to its right neighbour", page_.GetPageNo(), i);
    // Separator i bounds the keys of child i from below and those of child i - 1 from above,
    // as far as its stored prefixes tell.
    if (i > 0) {
      child->GetFirstKey(sessionId, edgeKey.data());
      if (keyRef.CompareKeys(edgeKey.data(), page_.KeyAt(i), nullptr, sessionId, nullptr,
                             ComparedKey::StoredSeparator) < 0)
        ReportDamage("child keys below their separator", page_.GetPageNo(), i);
      page_.GetIndexPage(sessionId, priorChild)->GetLastKey(sessionId, edgeKey.data());
      // An equal key passes: entries with the same key may lie on both sides of a separator.
      if (keyRef.CompareKeys(edgeKey.data(), page_.KeyAt(i), nullptr, sessionId, nullptr,
                             ComparedKey::StoredSeparator) == 1)
        ReportDamage("child keys above the next separator", page_.GetPageNo(), i);
    }
    // Recurses only after the child has passed the checks against its parent and left neighbour.
    child->CheckIntegrity(sessionId);
    priorChild = child->GetPageNo();
  }
}

}  // namespace ldb
