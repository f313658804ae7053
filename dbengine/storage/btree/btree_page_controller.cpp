/*
 * Searches, fills, splits and merges the entries of one B-tree page, for leaves and nodes alike.
 * An insert may leave more entries in the page's grown buffer than the page holds; MakeRoom then
 * shifts some into a leaf's neighbour or splits the page, handing a new separator to the parent,
 * which may overflow in turn. A removal that leaves too little merges the page into a neighbour
 * and takes its entry out of the parent, up to a root that collapses. Key paths tell each step
 * which parent entry led here, and pages are noted with TLDBBTreeChangeUndo before they change.
 */
#include "dbengine/storage/btree/btree_page_controller.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <utility>
#include <vector>

#include "dbengine/storage/btree/btree_change_undo.h"
#include "dbengine/storage/btree/btree_key_ref.h"
#include "dbengine/storage/btree/btree_page.h"
#include "dbengine/storage/definitions/key_path.h"
#include "dbengine/storage/errors_memory/invariant.h"
#include "dbengine/storage/errors_memory/ldb_exception.h"

namespace ldb {

// Rounds down, so a remainder too small for an entry is left unused: with 1000 data bytes, an
// 18-byte header and entries of 9 bytes, 982 / 9 gives 109. The key size is a parameter because a
// page may be about to widen.
std::int32_t TLDBBTreePageController::EntriesThatFit(std::int32_t keySize) const {
  return (page_.GetDataSize() - page_.EntriesOffset()) / page_.EntrySizeFor(keySize);
}

// Goes below zero while the page is overfull. EntriesToShift and BalancingShift negate it to learn
// how many entries must leave at the least.
std::int32_t TLDBBTreePageController::FreeEntrySlots() const {
  return EntriesThatFit(page_.KeySize()) - page_.EntryCount();
}

bool TLDBBTreePageController::HasRoomForEntry() const { return FreeEntrySlots() > 0; }

// A page filled to its last byte is not overfull. The sum uses the data size of the page, not the
// length of the buffer, which InsertEntryAt may have grown past it.
bool TLDBBTreePageController::IsOverfull() const {
  return page_.EntryCount() * page_.EntrySize() + page_.EntriesOffset() > page_.GetDataSize();
}

bool TLDBBTreePageController::IsUnderfilled() const { return IsUnderfilledWith(page_.EntryCount()); }

// With 982 bytes for entries the limit is 491: 54 entries of 9 bytes take 486 and are too few, 55
// take 495 and are enough.
bool TLDBBTreePageController::IsUnderfilledWith(std::int32_t entryCount) const {
  return entryCount * page_.EntrySize() < (page_.GetDataSize() - page_.EntriesOffset()) / 2;
}

// A root has no neighbour to merge with, so it may shrink to any count. For other pages the answer
// is worked out before anything is removed, which lets a caller choose its route while the page is
// still whole.
bool TLDBBTreePageController::KeepsFillWithout(std::int32_t count) const {
  return page_.IsRoot() || !IsUnderfilledWith(page_.EntryCount() - count);
}

// Counts both pages' entries at the wider of the two key sizes, since the sibling is widened
// before it takes wider keys. An empty page hands over nothing and so fits in any sibling. The
// comparison is strict: a merged page that would end exactly at the data size is refused.
bool TLDBBTreePageController::CanMergeInto(const TLDBBTreePage& sibling) const {
  const std::int32_t n = page_.EntryCount();
  const std::int32_t entrySize = page_.EntrySizeFor(std::max(page_.KeySize(), sibling.KeySize()));
  return n == 0 || (n + sibling.EntryCount()) * entrySize + sibling.EntriesOffset() < sibling.GetDataSize();
}

// The index must be at least 1, as the entry before it is read. Record ids are passed to the key
// comparison only where the pointers have the size of one; other pointers, such as counters, are
// compared as plain pointers below.
bool TLDBBTreePageController::LeafEntryFollowsPrior(std::int32_t sessionId, std::int32_t index) {
  const bool holdsRecordIDs = page_.PointerSize() == kStoredRecordIDSize;
  const RecordID prior = holdsRecordIDs ? RecordID::Load(page_.PointerAt(index - 1)) : RecordID{};
  const int order = page_.KeyRef().CompareKeys(page_.KeyAt(index - 1), page_.KeyAt(index), &prior, sessionId,
                                               holdsRecordIDs ? page_.PointerAt(index) : nullptr,
                                               ComparedKey::LeafEntry);
  // Equal keys are ordered by their pointers, and strictly: two entries with the same key and the
  // same pointer do not count as ordered.
  if (order != 0) return order < 0;
  return CompareEntryPointers(page_.PointerAt(index - 1), page_.PointerAt(index), page_.PointerSize()) < 0;
}

// Holds for a page an operation has finished with, not in the midst of one: between InsertEntryAt
// and MakeRoom a page may well be overfull. Nodes must carry whole keys; a leaf's key size may lie
// anywhere from the tree's minimum to the whole key.
void TLDBBTreePageController::CheckSettled() const {
  LDB_INVARIANT(page_.IsLeaf() ? page_.KeySize() >= page_.KeyRef().MinLeafKeySize && page_.KeySize() <= page_.KeyRef().KeySize
                                : page_.KeySize() == page_.KeyRef().KeySize,
                "a B-tree page holds keys of its tree's size, or on a leaf as narrow as its tree allows");
  LDB_INVARIANT(!IsOverfull(), "a B-tree page's entries fit the page once an operation is done with it");
}

// Compares just the two pairs that the entry at the index takes part in, so the cost does not grow
// with the page. The order is checked only in builds that define LDB_CHECK_INVARIANTS.
void TLDBBTreePageController::CheckSettledAround(std::int32_t sessionId, std::int32_t index) {
  CheckSettled();
#ifdef LDB_CHECK_INVARIANTS
  // Node entries are left out, as their entry 0 may hold a zeroed key instead of a real one.
  if (!page_.IsLeaf() || page_.KeyRef().HasTruncatedColumns()) return;
  if (index > 0) LDB_INVARIANT(LeafEntryFollowsPrior(sessionId, index), "a leaf entry orders after the one before it");
  if (index + 1 < page_.EntryCount())
    LDB_INVARIANT(LeafEntryFollowsPrior(sessionId, index + 1), "a leaf entry orders before the one after it");
#else
  (void)sessionId;
  (void)index;
#endif
}

// Puts the entry in even when the page has no room for it, growing the buffer instead; the caller
// must then test for that and make room. A null key stands for the first child of a node and is
// stored as zeros. The result tells whether inserts are climbing through the page, which MakeRoom
// uses to choose where to split.
bool TLDBBTreePageController::InsertEntryAt(const std::uint8_t* key, const std::uint8_t* pointer,
                                            std::int32_t index) {
  // Must come before the entry size is read: widening rewrites the entries already there, and
  // every offset below depends on the new size. Nodes hold whole keys and need no widening.
  if (key != nullptr && page_.IsLeaf()) page_.Widen(page_.KeyRef().StoredKeySize(key));
  const std::int32_t entrySize = page_.EntrySize();
  const std::int32_t n = page_.EntryCount();
  // The bytes of the page outside its data area are counted too, because the buffer holds the
  // whole page.
  const std::int32_t bufferNeeded =
      page_.GetPageSize() - page_.GetDataSize() + page_.EntriesOffset() + (n + 1) * entrySize;
  if (bufferNeeded > page_.GetPageSize()) page_.ExpandBuffer(bufferNeeded);
  // The ranges overlap, which memmove allows. With 10 entries and index 4, entries 4 to 9 move to
  // 5 to 10; at index 10 nothing moves.
  std::memmove(page_.KeyAt(index + 1), page_.KeyAt(index),
               static_cast<std::size_t>((n - index) * entrySize));
  if (key != nullptr)
    page_.SetKeyAt(index, key);
  else
    std::memset(page_.KeyAt(index), 0, page_.KeySize());
  page_.SetPointerAt(index, pointer);
  page_.SetEntryCount(n + 1);
  page_.SetDirty(true);
  // A place one or two past the last insert counts as a run: after an insert at 10, one at 11 or
  // 12 is rising, while one at 10 or 13 is not. A negative value means that no place is known and
  // never makes a run.
  std::int32_t& lastInsert = page_.Page()->LastInsertPlace;
  const bool rising = lastInsert >= 0 && (index == lastInsert + 1 || index == lastInsert + 2);
  lastInsert = index;
  return rising;
}

void TLDBBTreePageController::DeleteEntryAt(std::int32_t index) {
  const std::int32_t n = page_.EntryCount();
  if (n < 1) throw ELDBException(EngineError::IndexPageEmptyOnDelete, "Index error: page is empty");
  page_.RemoveEntryAt(index);
}

// Inline: a search asks at every entry it compares, and most answers need nothing more.
inline int TLDBBTreePageController::OrderAgainst(const BTreeEntryLayout& entries, const SearchedKey& searched,
                                                 bool resolveTruncated, std::int32_t sessionId, std::int32_t index,
                                                 const std::uint8_t* tieBreak, const std::uint8_t* key) {
  const int order = searched.Order(entries.KeyAt(index));
  // Only -1 and 1 are final. A tie, or an order the prepared key could not decide, needs the
  // entry's pointer or a full comparison.
  if (order == -1 || order == 1) return order;
  return SettleOrder(entries, order, resolveTruncated, sessionId, index, tieBreak, key);
}

namespace {

// How the searched key orders against entry `index`; `settle(index, order)` orders an entry the
// searched key does not order on its own (a tie, or SearchedKey::kUndecided). Inlined: each step
// of a search asks it.
template <SearchedKey::Form form, class Settle>
[[gnu::always_inline]] inline int OrderAt(const SearchedKey& searched, const BTreeEntryLayout& entries, std::int32_t index,
                                          const Settle& settle) {
  const int order = searched.OrderAs<form>(entries.KeyAt(index));
  return order == -1 || order == 1 ? order : settle(index, order);
}

// The binary search of entries lo..hi for the searched key of the given form: the entry found
// (true) or the insertion point (false).
template <SearchedKey::Form form, class Settle>
std::pair<std::int32_t, bool> BisectAs(const SearchedKey& searched, const BTreeEntryLayout& entries,
                                       std::int32_t lo, std::int32_t hi, const Settle& settle) {
  // The loop keeps every entry before lo below the searched key and every entry after hi above it.
  // Among several equal entries it stops at whichever it meets first, so callers who need an end
  // of the run walk on from there.
  while (lo <= hi) {
    // Both bounds are entry numbers, never negative: a shift halves their sum.
    const std::int32_t mid = static_cast<std::int32_t>(static_cast<std::uint32_t>(lo + hi) >> 1);
    const int order = OrderAt<form>(searched, entries, mid, settle);
    if (order < 0)
      hi = mid - 1;
    else if (order > 0)
      lo = mid + 1;
    else
      return {mid, true};
  }
  // lo is now the first entry above the key, or one past the range when there is none. An empty
  // range comes straight here and returns its lower bound.
  return {lo, false};
}

// Integer keys mostly run evenly through a page (row ids, page numbers), often one after
// another. Halving a page the processor's caches do not hold reads a cache line at each of
// about eight steps; these searches read two or three.
constexpr std::int32_t kPlacedSearchFrom = 32;  // entries in the range, fewer are halved alone
constexpr std::int32_t kPlacedFence = 8;        // entries from the placed one to the second comparison

// The entry at the searched value's place between the values of the range's first and last
// entries is mostly the one sought or a few entries from it: a comparison there, and another a
// few entries on, bound the halving to those few entries. Keys that do not run evenly pay the
// two comparisons on top of the halving.
template <SearchedKey::Form form, class Settle>
std::pair<std::int32_t, bool> PlacedSearchAs(const SearchedKey& searched, const BTreeEntryLayout& entries,
                                             std::int32_t lo, std::int32_t hi, const Settle& settle) {
  if (hi - lo < kPlacedSearchFrom) return BisectAs<form>(searched, entries, lo, hi, settle);
  const std::optional<double> fromLow = searched.DistanceFrom<form>(entries.KeyAt(lo));
  const std::optional<double> fromHigh = searched.DistanceFrom<form>(entries.KeyAt(hi));
  // Equal distances mean that the first and last keys have the same value; the division below
  // would then be by zero. Keys that give no distance are left to plain halving as well.
  if (!fromLow || !fromHigh || *fromLow == *fromHigh) return BisectAs<form>(searched, entries, lo, hi, settle);
  // With distances 250 above the first key and 750 below the last, the fraction is 250 / (250 +
  // 750) = 0.25, which in entries 0 to 100 places the key at entry 25. The clamp keeps a key
  // outside the range on its first or last entry.
  const double fraction = std::clamp(*fromLow / (*fromLow - *fromHigh), 0.0, 1.0);
  const std::int32_t placed = lo + static_cast<std::int32_t>(fraction * (hi - lo) + 0.5);
  const int atPlaced = OrderAt<form>(searched, entries, placed, settle);
  if (atPlaced == 0) return {placed, true};
  // The fence lies past the placed entry on the side the searched key is.
  const std::int32_t fence = atPlaced > 0 ? placed + kPlacedFence : placed - kPlacedFence;
  if (atPlaced > 0)
    lo = placed + 1;
  else
    hi = placed - 1;
  // A fence on or past a bound would narrow the range little, so it is skipped. If the key lies
  // above entry 25, lo is 26 and the fence is 33; a key below the fence leaves entries 26 to 32,
  // at most three halving steps.
  if (fence > lo && fence < hi) {
    const int atFence = OrderAt<form>(searched, entries, fence, settle);
    if (atFence == 0) return {fence, true};
    if (atFence > 0)
      lo = fence + 1;
    else
      hi = fence - 1;
  }
  return BisectAs<form>(searched, entries, lo, hi, settle);
}

// Distinct integers lie at least one apart, so the entry sought lies no further from the
// range's first entry than the searched value lies from that entry's value: where the keys run
// one after another, a comparison there finds it without the range's last entry read. Else it
// bounds the range the placed search reads, or, past repeated keys, starts it.
template <SearchedKey::Form form, class Settle>
std::pair<std::int32_t, bool> SearchAs(const SearchedKey& searched, const BTreeEntryLayout& entries, std::int32_t lo,
                                       std::int32_t hi, const Settle& settle) {
  // The guesses below only choose which entry to compare. The bounds move by the outcome of real
  // comparisons, so a poor guess costs time but cannot change the result.
  if (hi - lo < kPlacedSearchFrom) return BisectAs<form>(searched, entries, lo, hi, settle);
  const std::optional<double> fromLow = searched.DistanceFrom<form>(entries.KeyAt(lo));
  if (!fromLow) return BisectAs<form>(searched, entries, lo, hi, settle);
  // If entry 0 has value 100 and 140 is sought, entry 40 is compared. With consecutive keys that
  // is the match; with keys two apart it holds 180, and the search goes on in entries 0 to 39. A
  // key below the first gives lo itself, one far beyond the last gives hi.
  const std::int32_t bound = lo + static_cast<std::int32_t>(std::clamp(*fromLow, 0.0, static_cast<double>(hi - lo)));
  const int atBound = OrderAt<form>(searched, entries, bound, settle);
  if (atBound == 0) return {bound, true};
  if (atBound < 0)
    hi = bound - 1;
  else
    lo = bound + 1;
  return PlacedSearchAs<form>(searched, entries, lo, hi, settle);
}

template <class Settle>
std::pair<std::int32_t, bool> Search(const SearchedKey& searched, const BTreeEntryLayout& entries, std::int32_t lo,
                                     std::int32_t hi, const Settle& settle) {
  using Form = SearchedKey::Form;
  // The form is chosen once per search, so that the loops are compiled for one kind of comparison
  // and need not ask at each entry. A form without a case of its own falls through to the general
  // search.
  switch (searched.KeyForm()) {
    case Form::BareInt32: return SearchAs<Form::BareInt32>(searched, entries, lo, hi, settle);
    case Form::Int16: return SearchAs<Form::Int16>(searched, entries, lo, hi, settle);
    case Form::Int32: return SearchAs<Form::Int32>(searched, entries, lo, hi, settle);
    case Form::Int64: return SearchAs<Form::Int64>(searched, entries, lo, hi, settle);
    case Form::NarrowText: return SearchAs<Form::NarrowText>(searched, entries, lo, hi, settle);
    case Form::General: break;
  }
  return SearchAs<Form::General>(searched, entries, lo, hi, settle);
}

}  // namespace

[[gnu::hot]] EntrySearch TLDBBTreePageController::SearchEntry(bool resolveTruncated, std::int32_t sessionId,
                                                 EntrySearchMode mode, std::int32_t lowBound,
                                                 const std::uint8_t* tieBreak,
                                                 const std::uint8_t* key) {
  return SearchEntry(page_.KeyRef().Searched(key), resolveTruncated, sessionId, mode, lowBound, tieBreak, key);
}

// The answer is an entry index when found, or else the place where the key would be inserted.
// Entries before lowBound are neither compared nor returned; the caller must know that the key
// does not belong there. With a tieBreak, equal keys are told apart further, so a match then means
// more than an equal key.
[[gnu::hot]] EntrySearch TLDBBTreePageController::SearchEntry(const SearchedKey& searched, bool resolveTruncated,
                                                 std::int32_t sessionId, EntrySearchMode mode,
                                                 std::int32_t lowBound, const std::uint8_t* tieBreak,
                                                 const std::uint8_t* key) {
  const std::int32_t n = page_.EntryCount();
  if (n == 0) return {0, EntrySearchResult::PageEmpty};
  const BTreeEntryLayout entries = page_.Entries();
  // Called only for ties and undecided orders, so the common comparison stays within the prepared
  // key.
  const auto settle = [&](std::int32_t index, int order) {
    return SettleOrder(entries, order, resolveTruncated, sessionId, index, tieBreak, key);
  };
  const auto [found, exact] = Search(searched, entries, lowBound, n - 1, settle);
  if (!exact) return {found, EntrySearchResult::NotFound};
  std::int32_t index = found;
  // These walks pass no tieBreak, so they cover the whole run of equal keys even if the search
  // itself used one. Any other mode keeps the entry the search happened to meet.
  if (mode == EntrySearchMode::Leftmost)
    index = FirstTieBackIn(entries, searched, resolveTruncated, sessionId, index, lowBound, key);
  else if (mode == EntrySearchMode::Rightmost)
    index = LastTieFrom(searched, resolveTruncated, sessionId, index, key);
  return {index, EntrySearchResult::Found};
}

std::int32_t TLDBBTreePageController::LastTieFrom(bool resolveTruncated, std::int32_t sessionId,
                                                  std::int32_t index, const std::uint8_t* key) {
  return LastTieFrom(page_.KeyRef().Searched(key), resolveTruncated, sessionId, index, key);
}

// The entry at the index must already tie with the key, as it is not compared again. Steps one
// entry at a time: with ties at 4 to 7, a start at 5 returns 7 after comparing entries 6, 7 and,
// if there is one, 8.
std::int32_t TLDBBTreePageController::LastTieFrom(const SearchedKey& searched, bool resolveTruncated,
                                                  std::int32_t sessionId, std::int32_t index,
                                                  const std::uint8_t* key) {
  const std::int32_t last = page_.EntryCount() - 1;
  const BTreeEntryLayout entries = page_.Entries();
  while (index < last && OrderAgainst(entries, searched, resolveTruncated, sessionId, index + 1, nullptr, key) == 0)
    ++index;
  return index;
}

std::int32_t TLDBBTreePageController::FirstTieBackFrom(const SearchedKey& searched, bool resolveTruncated,
                                                       std::int32_t sessionId, std::int32_t index,
                                                       std::int32_t lowBound, const std::uint8_t* key) {
  return FirstTieBackIn(page_.Entries(), searched, resolveTruncated, sessionId, index, lowBound, key);
}

// The mirror of LastTieFrom. It stops at lowBound even when the entry before that ties as well.
[[gnu::hot]]
std::int32_t TLDBBTreePageController::FirstTieBackIn(const BTreeEntryLayout& entries, const SearchedKey& searched,
                                                     bool resolveTruncated, std::int32_t sessionId, std::int32_t index,
                                                     std::int32_t lowBound, const std::uint8_t* key) {
  while (index > lowBound && OrderAgainst(entries, searched, resolveTruncated, sessionId, index - 1, nullptr, key) == 0)
    --index;
  return index;
}

// Works in two stages, the second on the outcome of the first: an undecided order is replaced by a
// full key comparison, and if that gives a tie it may still go on to the tieBreak.
// resolveTruncated also chooses whether the entry is compared as a leaf entry or as a separator.
[[gnu::hot]] int TLDBBTreePageController::SettleOrder(const BTreeEntryLayout& entries, int order, bool resolveTruncated,
                                         std::int32_t sessionId, std::int32_t index, const std::uint8_t* tieBreak,
                                         const std::uint8_t* key) {
  if (order == SearchedKey::kUndecided)
    order = page_.KeyRef().CompareKeys(key, entries.KeyAt(index), nullptr, sessionId, entries.PointerAt(index),
                                       resolveTruncated ? ComparedKey::LeafEntry : ComparedKey::Separator);
  // Without a tieBreak a plain tie stands as 0, which is what the walks over equal keys rely on.
  if (order == TLDBBTreeKeyRef::kOrderedByChild || (order == 0 && tieBreak != nullptr))
    return CompareEntry(resolveTruncated, sessionId, index, tieBreak, key);
  return order;
}

// Appends without searching, so the caller must already know that the entry orders after all those
// in the tree. False means that nothing was changed and the entry must go in by the ordinary
// insert.
bool TLDBBTreePageController::AppendAtTreeEnd(std::int32_t sessionId, const std::uint8_t* key,
                                              const std::uint8_t* pointer) {
  LDB_INVARIANT(page_.IsLeaf() && page_.NextPageNo() == -1, "entries are appended to the last leaf of a tree");
  // A key that needs more bytes than the leaf keeps is turned away too: widening would change the
  // entry size and with it the room just counted.
  if (!HasRoomForEntry() || page_.KeyRef().StoredKeySize(key) > page_.KeySize()) return false;
  const std::int32_t index = page_.EntryCount();
  InsertEntryAt(key, pointer, index);
  CheckSettledAround(sessionId, index);
  return true;
}

// Compares the last entry first, so that keys arriving in ascending order find their place with
// one comparison instead of a search.
EntrySearch TLDBBTreePageController::SearchInsertPlace(bool resolveTruncated, std::int32_t sessionId,
                                                       std::int32_t lowBound, const std::uint8_t* tieBreak,
                                                       const std::uint8_t* key) {
  const SearchedKey searched = page_.KeyRef().Searched(key);
  // The search of a sorted page ends past its last entry for such a key as well.
  const std::int32_t last = page_.EntryCount() - 1;
  // On an empty page last is -1, so no entry is read and SearchEntry reports the page as empty.
  if (last >= lowBound &&
      OrderAgainst(page_.Entries(), searched, resolveTruncated, sessionId, last, tieBreak, key) > 0)
    return {last + 1, EntrySearchResult::NotFound};
  return SearchEntry(searched, resolveTruncated, sessionId, EntrySearchMode::Any, lowBound, tieBreak, key);
}

// Called with the new entry already in the page's buffer at index inserted. Leaves first try to
// hand entries to a neighbour under the same parent, which saves a page; nodes go straight to a
// split.
void TLDBBTreePageController::MakeRoom(std::int32_t sessionId, TLDBKeyPath& keyPath, std::int32_t inserted,
                                       bool rising) {
  const std::int32_t n = page_.EntryCount();
  // An entry at the very end of the last page of its level counts as a run even without a known
  // earlier insert.
  const bool run = rising || (inserted == n - 1 && page_.NextPageNo() == -1);
  // A run hands only the entries behind it to the left, where no more of its keys will land, and
  // does not try the right neighbour. Other inserts even out with the left one and, failing that,
  // with the right one.
  if (page_.IsLeaf() && (run ? ShiftIntoPrior(sessionId, keyPath, inserted, ShiftAmount::PassedByRun)
                             : ShiftIntoPrior(sessionId, keyPath, inserted, ShiftAmount::Balancing) ||
                                   ShiftIntoNext(sessionId, keyPath, inserted)))
    return;
  // A leaf that widened for its new key may be overfull by more than that key: the halves of a
  // split before the new entry must still fit, or the page splits in its middle.
  const std::int32_t fit = EntriesThatFit(page_.KeySize());
  // At least one entry stays in the left half, even when the new entry is the first of the page.
  const std::int32_t before = std::max(inserted, 1);
  // A run splits just before its new entry, so the left page stays full and the right one has
  // space for what follows: 101 entries with the new one at 100 split into 100 and 1, where a
  // middle split gives 50 and 51.
  const std::int32_t middle = run && before <= fit && n - before <= fit ? before : n / 2;
  if (page_.IsRoot())
    SplitRoot(sessionId, middle, inserted);
  else
    SplitPage(sessionId, keyPath, middle, inserted);
}

// The neighbour's room is counted at the wider key size, because it is widened when it takes wider
// keys. That can make the room negative, in which case nothing is moved.
std::int32_t TLDBBTreePageController::EntriesToShift(TLDBBTreePage& neighbour, std::int32_t wanted) const {
  const std::int32_t room =
      neighbour.Controller().EntriesThatFit(std::max(neighbour.KeySize(), page_.KeySize())) - neighbour.EntryCount();
  const std::int32_t moved = std::min(room, wanted);
  // A shift that leaves the page overfull is of no use, so it is all or nothing: a page over by 3
  // beside room for 2 gives 0, while room for 10 and 40 wanted gives 10.
  return moved >= std::max(-FreeEntrySlots(), 1) ? moved : 0;
}

// Half the difference evens the two out: 101 entries beside 61 hand over 20. If the neighbour
// holds as many or more, the page's own excess is the amount.
std::int32_t TLDBBTreePageController::BalancingShift(const TLDBBTreePage& neighbour) const {
  return std::max((page_.EntryCount() - neighbour.EntryCount()) / 2, -FreeEntrySlots());
}

// False means that no page was changed, so the caller can try another way. On success the first
// entries of this leaf lie at the end of the one before it, and the parent's separator has moved
// up to match.
bool TLDBBTreePageController::ShiftIntoPrior(std::int32_t sessionId, TLDBKeyPath& keyPath, std::int32_t inserted,
                                             ShiftAmount amount) {
  if (page_.IsRoot()) return false;
  const KeyPathItem& parentItem = keyPath.Items.at(static_cast<std::size_t>(keyPath.Level - 1));
  // The neighbour of a first child hangs from another parent, whose separators stay as they are.
  if (parentItem.EntryNo < 1) return false;
  auto prior = page_.GetIndexPage(sessionId, page_.PriorPageNo());
  // For a run the amount is at most inserted, so the new entry itself stays here. A balancing
  // shift may carry it along to the neighbour.
  const std::int32_t moved =
      EntriesToShift(*prior, amount == ShiftAmount::PassedByRun ? inserted : BalancingShift(*prior));
  if (moved == 0) return false;
  auto parent = page_.GetIndexPage(sessionId, parentItem.PageNo);
  LDB_INVARIANT(parent->ChildAt(parentItem.EntryNo - 1) == prior->GetPageNo(),
                "a leaf's left neighbour is the child before it");
  // All three pages are noted before the first write, while they still hold what an undo has to
  // put back.
  TLDBBTreeChangeUndo::NoteChanging(*prior);
  TLDBBTreeChangeUndo::NoteChanging(page_);
  TLDBBTreeChangeUndo::NoteChanging(*parent);
  // Taken before the append, which raises the count; the new entry's place in the neighbour is
  // measured from it. With 61 entries there and the new one at 10 among those moved, the place is
  // 71.
  const std::int32_t priorCount = prior->EntryCount();
  prior->AppendEntriesFrom(page_, 0, moved);
  prior->SetDirty(true);
  page_.DropFirstEntries(moved);
  // Of the two, the page the new entry went to keeps its place, as a split's halves do.
  prior->Page()->LastInsertPlace = inserted < moved ? priorCount + inserted : -1;
  // Negative when the new entry went to the neighbour, which InsertEntryAt takes as no known
  // place.
  page_.Page()->LastInsertPlace = inserted - moved;
  // KeyCopyAt gives the key at the tree's full size even from a narrow leaf, as a node's
  // separators need. The entry number is at least 1 here, so this is not the parent's first entry
  // and no separator higher up changes.
  parent->SetKeyAt(parentItem.EntryNo, page_.KeyCopyAt(0).data());
  parent->SetDirty(true);
  CheckSettled();
  prior->Controller().CheckSettled();
  return true;
}

// The counterpart of ShiftIntoPrior for the end of the leaf, always by balancing. Here it is the
// neighbour's separator that changes, since this leaf keeps its first key.
bool TLDBBTreePageController::ShiftIntoNext(std::int32_t sessionId, TLDBKeyPath& keyPath, std::int32_t inserted) {
  if (page_.IsRoot()) return false;
  const KeyPathItem& parentItem = keyPath.Items.at(static_cast<std::size_t>(keyPath.Level - 1));
  auto parent = page_.GetIndexPage(sessionId, parentItem.PageNo);
  // The neighbour of a last child hangs from another parent, whose separators stay as they are.
  if (parentItem.EntryNo + 1 >= parent->EntryCount()) return false;
  auto next = page_.GetIndexPage(sessionId, page_.NextPageNo());
  const std::int32_t moved = EntriesToShift(*next, BalancingShift(*next));
  if (moved == 0) return false;
  LDB_INVARIANT(parent->ChildAt(parentItem.EntryNo + 1) == next->GetPageNo(),
                "a leaf's right neighbour is the child after it");
  TLDBBTreeChangeUndo::NoteChanging(*next);
  TLDBBTreeChangeUndo::NoteChanging(page_);
  TLDBBTreeChangeUndo::NoteChanging(*parent);
  const std::int32_t kept = page_.EntryCount() - moved;
  next->PrependEntriesFrom(page_, kept, moved);
  next->SetDirty(true);
  // Lowering the count is enough to drop the moved entries, as they were the last ones and nothing
  // has to close up.
  page_.SetEntryCount(kept);
  page_.SetDirty(true);
  next->Page()->LastInsertPlace = inserted < kept ? -1 : inserted - kept;
  page_.Page()->LastInsertPlace = inserted < kept ? inserted : -1;
  // The neighbour now starts lower: its separator follows. It is no first entry of the
  // parent, so nothing above the parent changes.
  parent->SetKeyAt(parentItem.EntryNo + 1, next->KeyCopyAt(0).data());
  parent->SetDirty(true);
  CheckSettled();
  next->Controller().CheckSettled();
  return true;
}

namespace {

// The new entry's place on the half of a split page it went to; the other half has none.
void NoteSplitInsert(TLDBBTreePage& left, TLDBBTreePage& right, std::int32_t middle, std::int32_t inserted) {
  left.Page()->LastInsertPlace = inserted < middle ? inserted : -1;
  right.Page()->LastInsertPlace = inserted < middle ? -1 : inserted - middle;
}

}  // namespace

// This page keeps the first middle entries and its place under the parent; the rest go to a new
// page on its right. Neither half may be overfull once the entries are divided, so middle must be
// chosen with that in mind.
void TLDBBTreePageController::SplitPage(std::int32_t sessionId, TLDBKeyPath& keyPath, std::int32_t middle,
                                        std::int32_t inserted) {
  const std::int32_t n = page_.EntryCount();
  std::unique_ptr<TLDBBTreePage> next;
  // The old right neighbour and the parent are fetched before anything is written, so a failure to
  // read either finds the pages as they were.
  if (page_.NextPageNo() != -1) next = page_.GetIndexPage(sessionId, page_.NextPageNo());
  auto parent = page_.GetIndexPage(sessionId, keyPath.Items.at(static_cast<std::size_t>(keyPath.Level - 1)).PageNo);
  auto right = page_.AddIndexPage(sessionId);
  TLDBBTreeChangeUndo::NoteAdded(*right);
  TLDBBTreeChangeUndo::NoteChanging(page_);
  if (next) TLDBBTreeChangeUndo::NoteChanging(*next);
  // The header comes along with the entries, giving the new page the same kind and key size. The
  // root mark and both links are then set for its own place.
  right->CopyEntriesFrom(page_, middle, n - middle);
  right->SetIsRoot(false);
  // Reads this page's old right link and so must come before that link is pointed at the new page.
  right->SetNextPageNo(page_.NextPageNo());
  right->SetPriorPageNo(page_.GetPageNo());
  right->SetDirty(true);
  if (next) {
    next->SetPriorPageNo(right->GetPageNo());
    next->SetDirty(true);
  }
  page_.SetNextPageNo(right->GetPageNo());
  page_.SetEntryCount(middle);
  page_.SetDirty(true);
  NoteSplitInsert(page_, *right, middle, inserted);

  CheckSettled();
  right->Controller().CheckSettled();
  LDB_INVARIANT(right->PriorPageNo() == page_.GetPageNo() && page_.NextPageNo() == right->GetPageNo(),
                "the halves of a split page link to each other");

  // The path has to stand on the parent's level, because NodeInsertEntry reads there which child
  // was split. The parent may itself shift or split in that call, which is why both halves are
  // finished and checked first.
  keyPath.LevelUp();
  parent->NodeInsertEntry(sessionId, right->KeyCopyAt(0).data(), keyPath, right->GetPageNo());
  keyPath.LevelDown();
}

// The root keeps its page number, so whatever refers to the tree by it stays valid. Its entries go
// to two new pages and it becomes the node above them, making the tree one level higher.
void TLDBBTreePageController::SplitRoot(std::int32_t sessionId, std::int32_t middle, std::int32_t inserted) {
  const std::int32_t n = page_.EntryCount();
  auto left = page_.AddIndexPage(sessionId);
  TLDBBTreeChangeUndo::NoteAdded(*left);
  auto right = page_.AddIndexPage(sessionId);
  TLDBBTreeChangeUndo::NoteAdded(*right);
  TLDBBTreeChangeUndo::NoteChanging(page_);
  // Both copies must be made while the root still has its old kind and key size, as they take over
  // its header. Only the links between the two halves need setting afterwards.
  left->CopyEntriesFrom(page_, 0, middle);
  right->CopyEntriesFrom(page_, middle, n - middle);
  left->SetIsRoot(false);
  right->SetIsRoot(false);
  left->SetNextPageNo(right->GetPageNo());
  right->SetPriorPageNo(left->GetPageNo());
  left->SetDirty(true);
  right->SetDirty(true);
  NoteSplitInsert(*left, *right, middle, inserted);

  // The order matters for the inserts that follow: a node's entries have 4-byte pointers and whole
  // keys, so kind and key size must be set before an entry is placed. A root that was a narrow
  // leaf would otherwise cut its separators short.
  page_.SetIsLeaf(false);
  page_.SetKeySize(static_cast<std::uint16_t>(page_.KeyRef().KeySize));
  page_.SetEntryCount(0);
  // May stay empty: with fewer than two entries NodeInsertEntry appends without looking at the
  // path. The left half goes in without a key, as the first child needs no separator.
  TLDBKeyPath unused;
  page_.NodeInsertEntry(sessionId, nullptr, unused, left->GetPageNo());
  page_.NodeInsertEntry(sessionId, right->KeyCopyAt(0).data(), unused, right->GetPageNo());
  page_.SetDirty(true);
  left->Controller().CheckSettled();
  right->Controller().CheckSettled();
  LDB_INVARIANT(page_.EntryCount() == 2 && page_.ChildAt(0) == left->GetPageNo() && page_.ChildAt(1) == right->GetPageNo(),
                "a split root leads to its two halves");
}

// Adds the child that came out of a split right after the one that was split: if the path leads
// through entry 3, the new child becomes entry 4 and the later ones move up.
void TLDBBTreePageController::NodeInsertEntry(std::int32_t sessionId,
                                              const std::uint8_t* separatorKey,
                                              TLDBKeyPath& keyPath, std::int32_t childPageNo) {
  const std::int32_t n = page_.EntryCount();
  const std::int32_t index =
      n >= 2 ? keyPath.Items.at(static_cast<std::size_t>(keyPath.Level)).EntryNo + 1 : n;
  std::uint8_t pointer[4];
  std::memcpy(pointer, &childPageNo, 4);
  TLDBBTreeChangeUndo::NoteChanging(page_);
  const bool rising = InsertEntryAt(separatorKey, pointer, index);
  // The new separator is already in the buffer when the node turns out to be overfull, so MakeRoom
  // divides the entries with it included, and may in turn insert into the node above.
  if (IsOverfull()) {
    MakeRoom(sessionId, keyPath, index, rising);
    return;
  }
  CheckSettled();
}

// Finds which separator has to change when the child at the path's entry is merged away, before
// anything is changed. It names the page that holds the separator, the entry to overwrite and the
// entry of this node whose key goes there. An empty answer means that no separator changes.
SeparatorChange TLDBBTreePageController::SeparatorToChange(std::int32_t sessionId, const TLDBKeyPath& keyPath,
                                                           bool mergedIntoPrior) const {
  const std::int32_t level = keyPath.Level;
  const std::int32_t entry = keyPath.Items.at(static_cast<std::size_t>(level)).EntryNo;
  if (mergedIntoPrior) {
    // The node's subtree now starts with its entry 1: the nearest ancestor separator that
    // leads here must not stay below it.
    if (entry != 0 || page_.EntryCount() < 2) return {};
    // Climbs past ancestors reached through their entry 0, which has no separator to correct. If
    // all are, this node is the leftmost of its level and nothing needs changing.
    for (std::int32_t k = level - 1; k >= 0; --k) {
      const KeyPathItem& item = keyPath.Items[static_cast<std::size_t>(k)];
      if (item.EntryNo < 1) continue;
      return {page_.GetIndexPage(sessionId, item.PageNo), item.EntryNo, 1};
    }
    return {};
  }
  // The right neighbour now starts with the merged child's keys, the smallest of which is
  // this node's key of that entry: lower the separator that leads to the neighbour.
  for (std::int32_t k = level; k >= 0; --k) {
    const KeyPathItem& item = keyPath.Items[static_cast<std::size_t>(k)];
    // From the last entry of a node the right neighbour hangs under another parent, so the search
    // goes on one level up.
    if (item.EntryNo == item.EntryCount - 1) continue;
    // A null holder stands for this node itself. When the child at entry 2 of 5 merges to the
    // right, entry 3 takes the key of entry 2, and entry 2 is then deleted.
    return {k == level ? nullptr : page_.GetIndexPage(sessionId, item.PageNo), item.EntryNo + 1, entry};
  }
  return {};
}

// The path must stand on this node's level, with its entry number naming the child to take out.
void TLDBBTreePageController::NodeDeleteEntry(std::int32_t sessionId, TLDBKeyPath& keyPath,
                                              SeparatorChange separator) {
  const std::int32_t entry = keyPath.Items.at(static_cast<std::size_t>(keyPath.Level)).EntryNo;
  TLDBBTreeChangeUndo::NoteChanging(page_);
  // Has to happen before the deletion: KeyFrom counts entries as they are now, and the key it
  // names may be the very one about to go.
  if (separator.EntryNo >= 0) {
    TLDBBTreePage& holder = separator.Holder ? *separator.Holder : page_;
    TLDBBTreeChangeUndo::NoteChanging(holder);
    holder.SetKeyAt(separator.EntryNo, page_.KeyAt(separator.KeyFrom));
    holder.SetDirty(true);
  }
  DeleteEntryAt(entry);
  // A root is never merged, so the last two tests are reached for it and a root left with a single
  // child gives up that level. Another node that fits into neither neighbour simply stays
  // underfilled.
  if (IsUnderfilled() && !MergeIntoNeighbour(sessionId, keyPath) && page_.IsRoot() && page_.EntryCount() == 1)
    CollapseRoot(sessionId);
}

// The short way for a removal that concerns this page alone. False leaves the leaf untouched, and
// the entry must then go through RemoveLeafEntries, which can merge.
bool TLDBBTreePageController::RemoveLeafEntryKeepingFill(std::int32_t index) {
  if (!KeepsFillWithout(1)) return false;
  DeleteEntryAt(index);
  CheckSettled();
  return true;
}

void TLDBBTreePageController::RemoveLeafEntries(std::int32_t sessionId, std::span<const std::int32_t> ascending,
                                                TLDBKeyPath& keyPath) {
  const auto removeEntries = [&] {
    // Goes from the last index to the first, so that the remaining ones stay right: for 2 and 5,
    // removing 2 first would turn entry 5 into entry 4.
    for (auto entry = ascending.rbegin(); entry != ascending.rend(); ++entry) DeleteEntryAt(*entry);
  };
  if (KeepsFillWithout(static_cast<std::int32_t>(ascending.size()))) {
    removeEntries();
    CheckSettled();
    return;
  }
  // From here a merge may change several pages and climb to the root, so a failure midway puts all
  // noted pages back before the error goes on to the caller.
  TLDBBTreeChangeUndo undo(page_.PageManager(), sessionId);
  try {
    TLDBBTreeChangeUndo::NoteChanging(page_);
    removeEntries();
    // After a merge this page has been given up, so only a leaf that stays is checked.
    if (!MergeIntoNeighbour(sessionId, keyPath)) CheckSettled();
  } catch (...) {
    undo.PutBack();
    throw;
  }
}

// Split in two so that the reading, which can fail, comes first and the relinking of pages after
// it. Once this returns true, the page is no longer part of the tree and the caller must not go on
// using it.
bool TLDBBTreePageController::MergeIntoNeighbour(std::int32_t sessionId, TLDBKeyPath& keyPath) {
  std::optional<PlannedMerge> merge = PlanMerge(sessionId, keyPath);
  if (!merge) return false;
  CarryOut(sessionId, *merge, keyPath);
  return true;
}

// Gathers the pages and keys a merge needs, trying the left neighbour first and then the right
// one. The neighbour may hang under another parent; SeparatorToChange takes care of that case. The
// one change made here is to the chosen sibling, which is widened for the keys to come.
std::optional<TLDBBTreePageController::PlannedMerge> TLDBBTreePageController::PlanMerge(std::int32_t sessionId,
                                                                                        TLDBKeyPath& keyPath) {
  if (page_.IsRoot()) return std::nullopt;
  PlannedMerge merge;
  if (page_.PriorPageNo() != -1) {
    merge.Sibling = page_.GetIndexPage(sessionId, page_.PriorPageNo());
    merge.IntoPrior = CanMergeInto(*merge.Sibling);
  }
  if (!merge.IntoPrior) {
    if (page_.NextPageNo() == -1) return std::nullopt;
    merge.Sibling = page_.GetIndexPage(sessionId, page_.NextPageNo());
    if (!CanMergeInto(*merge.Sibling)) return std::nullopt;
  }
  TLDBBTreePage& sibling = *merge.Sibling;
  // The page on the side away from the merge also links to this one and must be pointed at the
  // sibling.
  const std::int32_t farPageNo = merge.IntoPrior ? page_.NextPageNo() : page_.PriorPageNo();
  if (farPageNo != -1) merge.FarNeighbour = page_.GetIndexPage(sessionId, farPageNo);
  // SeparatorToChange reads the path at the parent's level. The path is brought back down on
  // failure as well, so the caller finds it as it was.
  keyPath.LevelUp();
  const std::int32_t parentEntry = keyPath.Items.at(static_cast<std::size_t>(keyPath.Level)).EntryNo;
  merge.Parent = page_.GetIndexPage(sessionId, keyPath.CurrentPageNo());
  try {
    merge.Separator = merge.Parent->Controller().SeparatorToChange(sessionId, keyPath, merge.IntoPrior);
  } catch (...) {
    keyPath.LevelDown();
    throw;
  }
  keyPath.LevelDown();
  const std::size_t keySize = static_cast<std::size_t>(page_.KeyRef().KeySize);
  // Entry 0 of the node that goes second becomes a separator inside the merged page.
  TLDBBTreePage& second = merge.IntoPrior ? page_ : sibling;
  // The key stored in a node's entry 0 may be blank, so the real one is asked for through
  // GetFirstKey and written over it in CarryOut.
  if (!second.IsLeaf() && second.EntryCount() > 0) {
    merge.SecondFirstKey.resize(keySize);
    second.GetFirstKey(sessionId, merge.SecondFirstKey.data());
  }
  if (!merge.IntoPrior && parentEntry == 0) {
    // The parent's entry 0 holds no separator, yet the parent passes it on as the smallest
    // key now at the start of the neighbour: it takes the real one.
    merge.ParentFirstKey.resize(keySize);
    (page_.EntryCount() > 0 ? page_ : sibling).GetFirstKey(sessionId, merge.ParentFirstKey.data());
  }
  // The same entries in the sibling's buffer, wide enough for this page's keys. An empty page
  // hands over none and leaves the sibling as wide as it is: widened, a sibling full of
  // narrow keys would no longer fit its page.
  TLDBBTreeChangeUndo::NoteChanging(sibling);
  if (page_.EntryCount() > 0) sibling.Widen(page_.KeySize());
  sibling.SetDirty(true);
  return merge;
}

// Carries out a plan from PlanMerge: links first, then entries, then the removal of this page and
// of its entry in the parent, where the same may repeat one level up.
void TLDBBTreePageController::CarryOut(std::int32_t sessionId, PlannedMerge& merge, TLDBKeyPath& keyPath) {
  TLDBBTreePage& sibling = *merge.Sibling;
  const std::int32_t n = page_.EntryCount();
  TLDBBTreeChangeUndo::NoteChanging(page_);
  TLDBBTreeChangeUndo::NoteChanging(*merge.Parent);
  if (merge.FarNeighbour) {
    TLDBBTreeChangeUndo::NoteChanging(*merge.FarNeighbour);
    if (merge.IntoPrior)
      merge.FarNeighbour->SetPriorPageNo(sibling.GetPageNo());
    else
      merge.FarNeighbour->SetNextPageNo(sibling.GetPageNo());
    merge.FarNeighbour->SetDirty(true);
  }
  // Both keys must be in place before they are read: the first when the entries are copied or
  // joined, the second when NodeDeleteEntry takes the parent's entry 0 as the new separator.
  if (!merge.SecondFirstKey.empty()) (merge.IntoPrior ? page_ : sibling).SetKeyAt(0, merge.SecondFirstKey.data());
  if (!merge.ParentFirstKey.empty()) merge.Parent->SetKeyAt(0, merge.ParentFirstKey.data());
  if (merge.IntoPrior) {
    sibling.AppendEntriesFrom(page_, 0, n);
    sibling.SetNextPageNo(page_.NextPageNo());
  } else {
    sibling.PrependEntriesFrom(page_, 0, n);
    sibling.SetPriorPageNo(page_.PriorPageNo());
  }
  sibling.SetDirty(true);
  sibling.Controller().CheckSettled();
  TLDBBTreeChangeUndo::NoteRemoving(page_.GetPageNo());
  page_.RemoveIndexPage(sessionId, page_.GetPageNo());
  // The path is not brought back down afterwards, so after a merge it no longer stands on the
  // level it came in with.
  keyPath.LevelUp();
  merge.Parent->NodeDeleteEntry(sessionId, keyPath, std::move(merge.Separator));
}

// Takes over the entries and header of the only child left, making the tree one level lower while
// the root keeps its page number. If the child is a leaf, the root becomes a leaf again, with the
// child's key size.
void TLDBBTreePageController::CollapseRoot(std::int32_t sessionId) {
  auto child = page_.GetIndexPage(sessionId, page_.ChildAt(0));
  TLDBBTreeChangeUndo::NoteChanging(page_);
  page_.CopyEntriesFrom(*child, 0, child->EntryCount());
  // The copied header is that of a page that was not the root, so the mark has to be set again.
  page_.SetIsRoot(true);
  page_.SetDirty(true);
  CheckSettled();
  TLDBBTreeChangeUndo::NoteRemoving(child->GetPageNo());
  page_.RemoveIndexPage(sessionId, child->GetPageNo());
}

}  // namespace ldb
