#pragma once
// TLDBBTreePageController: carries out the tree operations on the page it serves and recurses
// into child pages. The leaf and node controllers implement the operations that differ by
// page kind; the shared part (room tests, entry moves, splits, merges, root collapse) lives
// here and works on either kind through the page's entry sizes.

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "dbengine/storage/definitions/scan_search_condition.h"

namespace ldb {

class TLDBBTreePage;
class SearchedKey;
struct BTreeEntryLayout;
class TLDBKeyPath;

// Which of several entries with the searched key a search inside a page answers.
enum class EntrySearchMode : std::uint8_t { Leftmost = 0, Rightmost = 1, Any = 2 };
enum class EntrySearchResult : std::uint8_t { Found = 1, NotFound = 2, PageEmpty = 5 };

// The answer of a search inside a page: the entry found or, when not found, the insertion
// point (the first entry greater than the key).
struct EntrySearch {
  std::int32_t Index = 0;
  EntrySearchResult Result = EntrySearchResult::PageEmpty;
  bool Found() const { return Result == EntrySearchResult::Found; }
};

// The separator above a node that the removal of one of its entries lowers or raises: the
// entry `EntryNo` of the node itself (no `Holder`) or of the ancestor `Holder` takes the key
// of the node's entry `KeyFrom`; nothing to change while EntryNo is negative.
struct SeparatorChange {
  std::unique_ptr<TLDBBTreePage> Holder;
  std::int32_t EntryNo = -1;
  std::int32_t KeyFrom = 0;
};

class TLDBBTreePageController {
public:
  explicit TLDBBTreePageController(TLDBBTreePage& page) : page_(page) {}
  virtual ~TLDBBTreePageController() = default;
  TLDBBTreePageController(const TLDBBTreePageController&) = delete;
  TLDBBTreePageController& operator=(const TLDBBTreePageController&) = delete;

  // Breaks a tie between the searched key and entry `entryIndex`: leaf entries by their
  // pointers, node entries by the first entry of the child's subtree (by its key alone when
  // `pointer` is null, as when the separator could not place the key).
  virtual int CompareEntry(bool resolveTruncated, std::int32_t sessionId, std::int32_t entryIndex,
                           const std::uint8_t* pointer, const std::uint8_t* key) = 0;
  virtual void Insert(std::int32_t sessionId, const std::uint8_t* key, TLDBKeyPath& keyPath,
                      const std::uint8_t* pointer) = 0;
  // False when the tree holds no entry (key, pointer).
  virtual bool Delete(std::int32_t sessionId, const std::uint8_t* key, TLDBKeyPath& keyPath,
                      const std::uint8_t* pointer) = 0;
  // Removes every page of the subtree; the root stays when `keepRoot`.
  virtual void FreePages(std::int32_t sessionId, bool keepRoot) = 0;
  // Raises 20023 when the subtree breaks the tree's order, links or shape.
  virtual void CheckIntegrity(std::int32_t sessionId) = 0;
  // The key path of entry (key, pointer); false when there is none.
  virtual bool FindRecord(std::int32_t sessionId, const std::uint8_t* key, TLDBKeyPath& keyPath,
                          const std::uint8_t* pointer) = 0;
  virtual bool First(std::int32_t sessionId, TLDBKeyPath& keyPath) = 0;
  virtual bool Last(std::int32_t sessionId, TLDBKeyPath& keyPath) = 0;
  // The entry a scan for a condition of `kind` over `key` starts from (forward: the first of
  // the tree in key order, backward the last); false when no entry satisfies it. `searched`
  // is `key` made ready for the descent (TLDBBTreeKeyRef::Searched). A node moves the leaf it
  // positions on into `reachedLeaf` when given (a leaf is its caller's already).
  virtual bool Position(std::int32_t sessionId, bool forward, TLDBKeyPath& keyPath,
                        ScanConditionKind kind, const std::uint8_t* key, const SearchedKey& searched,
                        std::unique_ptr<TLDBBTreePage>* reachedLeaf) = 0;
  virtual void GetFirstKey(std::int32_t sessionId, std::uint8_t* key) = 0;
  virtual void GetLastKey(std::int32_t sessionId, std::uint8_t* key) = 0;
  virtual void GetFirstEntry(std::int32_t sessionId, std::uint8_t* key, std::uint8_t* pointer) = 0;
  virtual void GetLastEntry(std::int32_t sessionId, std::uint8_t* key, std::uint8_t* pointer) = 0;

  // The entries with keys of `keySize` bytes the page takes.
  std::int32_t EntriesThatFit(std::int32_t keySize) const;
  // The entries the page takes beyond those it holds (negative on an overfull page).
  std::int32_t FreeEntrySlots() const;
  bool HasRoomForEntry() const;
  bool IsOverfull() const;
  bool IsUnderfilled() const;
  bool IsUnderfilledWith(std::int32_t entryCount) const;
  // Whether the page may lose `count` entries with no merge: it keeps enough, or is the root.
  bool KeepsFillWithout(std::int32_t count) const;
  // Whether this page's entries fit into `sibling` together with its own. A page without
  // entries always merges: keeping it would leave an empty page inside the tree.
  bool CanMergeInto(const TLDBBTreePage& sibling) const;

  // Both mark the page changed at once, whatever becomes of it next: a page that then merges
  // into a neighbour and is removed must still be among the session's changes, or a rollback
  // would leave its changed image in the shared cache.
  // Inserts an entry at `index` (key area zero-filled when no key is given); a full page
  // first grows its buffer by one entry so that it can be split afterwards. True when the
  // entry continues a run of rising keys on the page: it lands right after the entry inserted
  // into the page before it, or with one entry between them (keys added in order among the
  // keys of an earlier load).
  bool InsertEntryAt(const std::uint8_t* key, const std::uint8_t* pointer, std::int32_t index);
  // 20025 on an empty page.
  void DeleteEntryAt(std::int32_t index);
  // Puts an entry after the last of this leaf, the last leaf of the tree, when the leaf takes
  // it as it is (no split, no wider keys): no separator above changes, as the last child's
  // keys are bounded from below only. The entry must order after every entry of the tree.
  // False, nothing changed, when the leaf cannot take it so.
  bool AppendAtTreeEnd(std::int32_t sessionId, const std::uint8_t* key, const std::uint8_t* pointer);

  EntrySearch SearchEntry(bool resolveTruncated, std::int32_t sessionId, EntrySearchMode mode,
                          std::int32_t lowBound, const std::uint8_t* tieBreak,
                          const std::uint8_t* key);
  // The last entry from `index` on whose key ties with `key`, the entry at `index` being one.
  std::int32_t LastTieFrom(bool resolveTruncated, std::int32_t sessionId, std::int32_t index,
                           const std::uint8_t* key);
  // SearchEntry in mode Any for an entry about to be inserted. A key above the page's last
  // entry, as keys numbered one after another are, is placed after it without a search.
  EntrySearch SearchInsertPlace(bool resolveTruncated, std::int32_t sessionId, std::int32_t lowBound,
                                const std::uint8_t* tieBreak, const std::uint8_t* key);

  // Makes room on a page overfull with its new entry `inserted`: the key path's item above
  // Level describes the parent. A page whose new entry continues a run of rising keys
  // (`rising`, or appended last on the rightmost page of its level) leaves the entries the run
  // has passed full behind it: a leaf first hands them to its left neighbour, as many as that
  // takes; else the page splits right before the new entry. Any other leaf first shares its
  // entries with a neighbour under the same parent that has room, the left one first, so that
  // keys inserted in no order fill pages well beyond half; a page no neighbour relieves splits
  // in its middle.
  void MakeRoom(std::int32_t sessionId, TLDBKeyPath& keyPath, std::int32_t inserted, bool rising);
  // Adds the entry of a new child right of the child the key path followed; splits in turn.
  void NodeInsertEntry(std::int32_t sessionId, const std::uint8_t* separatorKey,
                       TLDBKeyPath& keyPath, std::int32_t childPageNo);
  // The separator above this node that the removal of its entry the key path stands on
  // changes once the child of that entry merged into its left (`mergedIntoPrior`) or right
  // neighbour, its page read ahead of any change.
  SeparatorChange SeparatorToChange(std::int32_t sessionId, const TLDBKeyPath& keyPath, bool mergedIntoPrior) const;
  // Removes the entry of a child that merged into its neighbour, `separator` keeping the
  // separators above valid; merges or collapses this node in turn.
  void NodeDeleteEntry(std::int32_t sessionId, TLDBKeyPath& keyPath, SeparatorChange separator);
  // Takes the leaf entries `ascending` (entry numbers in rising order) out of this leaf, then
  // merges it when underfilled, as the removal of one entry does; the key path leads to the
  // leaf through its parents. Either the entries leave and the tree is whole, or it raises
  // with every page as it was: the merges it sets off, up to the root, are undone together
  // (TLDBBTreeChangeUndo).
  void RemoveLeafEntries(std::int32_t sessionId, std::span<const std::int32_t> ascending, TLDBKeyPath& keyPath);
  // Takes leaf entry `index` out where the leaf keeps enough entries without it (or is the
  // root): nothing above the leaf changes, so no key path is needed. False, nothing changed,
  // where the leaf would be underfilled.
  bool RemoveLeafEntryKeepingFill(std::int32_t index);

  // SearchEntry and LastTieFrom for `key` made ready once (TLDBBTreeKeyRef::Searched) for
  // several searches.
  EntrySearch SearchEntry(const SearchedKey& searched, bool resolveTruncated, std::int32_t sessionId,
                          EntrySearchMode mode, std::int32_t lowBound, const std::uint8_t* tieBreak,
                          const std::uint8_t* key);
  std::int32_t LastTieFrom(const SearchedKey& searched, bool resolveTruncated, std::int32_t sessionId,
                           std::int32_t index, const std::uint8_t* key);
  // The first entry from `index` back to `lowBound` whose key ties with `key`, the entry at
  // `index` being one.
  std::int32_t FirstTieBackFrom(const SearchedKey& searched, bool resolveTruncated, std::int32_t sessionId,
                                std::int32_t index, std::int32_t lowBound, const std::uint8_t* key);

protected:
  // Whether entry `index` of a leaf orders after entry index - 1, by key and then by pointer.
  bool LeafEntryFollowsPrior(std::int32_t sessionId, std::int32_t index);
  // What holds of a page an operation has finished with, checked in the sanitized build: its
  // keys are the tree's size and its entries fit the page.
  void CheckSettled() const;
  // The same, and on a leaf the entry at `index` stands in order between its neighbours.
  // Keys stored truncated are left out: ordering them reads records a change may not have
  // stored yet.
  void CheckSettledAround(std::int32_t sessionId, std::int32_t index);

  TLDBBTreePage& page_;

private:
  // How the searched key (and, on a tie, the entry `tieBreak` points to) sorts against entry
  // `index`: <0, 0 or >0. A node entry that cannot place the key hands it to its child's
  // first entry.
  // `searched` is `key` made ready for the search (TLDBBTreeKeyRef::Searched).
  int OrderAgainst(const BTreeEntryLayout& entries, const SearchedKey& searched, bool resolveTruncated,
                   std::int32_t sessionId, std::int32_t index, const std::uint8_t* tieBreak,
                   const std::uint8_t* key);
  // FirstTieBackFrom over the page's entries taken already.
  std::int32_t FirstTieBackIn(const BTreeEntryLayout& entries, const SearchedKey& searched, bool resolveTruncated,
                              std::int32_t sessionId, std::int32_t index, std::int32_t lowBound,
                              const std::uint8_t* key);
  // OrderAgainst where the searched key ties with the entry (`order` 0) or the key descriptor
  // must compare them (`order` SearchedKey::kUndecided).
  int SettleOrder(const BTreeEntryLayout& entries, int order, bool resolveTruncated, std::int32_t sessionId,
                  std::int32_t index, const std::uint8_t* tieBreak, const std::uint8_t* key);
  // How many entries an overfull leaf hands a neighbour: those before its new entry that a
  // run of rising keys has passed, or half the difference of the two pages' counts.
  enum class ShiftAmount : std::uint8_t { PassedByRun, Balancing };
  // Of `wanted` entries, as many as `neighbour` takes (widened to this page's keys), when
  // that is enough to relieve this page; else 0.
  std::int32_t EntriesToShift(TLDBBTreePage& neighbour, std::int32_t wanted) const;
  // Half the difference of this page's count and the neighbour's, at least what this page
  // holds beyond its room.
  std::int32_t BalancingShift(const TLDBBTreePage& neighbour) const;
  // Moves the leaf's first entries into its left neighbour under the same parent, as many as
  // `amount` says, and raises the leaf's separator; false, nothing changed, when the neighbour
  // cannot take enough.
  bool ShiftIntoPrior(std::int32_t sessionId, TLDBKeyPath& keyPath, std::int32_t inserted, ShiftAmount amount);
  // Moves the leaf's last entries into its right neighbour under the same parent, balancing the
  // two, and lowers the neighbour's separator; false, nothing changed, when it cannot take enough.
  bool ShiftIntoNext(std::int32_t sessionId, TLDBKeyPath& keyPath, std::int32_t inserted);
  // Splits the page before entry `middle`, the first that moves to the new right half; the new
  // entry `inserted` keeps its place on its half for the next split there.
  void SplitRoot(std::int32_t sessionId, std::int32_t middle, std::int32_t inserted);
  void SplitPage(std::int32_t sessionId, TLDBKeyPath& keyPath, std::int32_t middle, std::int32_t inserted);
  // A merge of this page into a neighbour with every page it changes read, and every key it
  // writes taken, so that only the merge it sets off in the parent may fail.
  struct PlannedMerge {
    std::unique_ptr<TLDBBTreePage> Sibling;  // the neighbour that takes this page's entries
    bool IntoPrior = false;
    std::unique_ptr<TLDBBTreePage> FarNeighbour;  // on this page's other side; null when none
    std::unique_ptr<TLDBBTreePage> Parent;
    SeparatorChange Separator;  // the parent's change of a separator above
    // The first key of the subtree of the node that goes second, for its entry 0 that
    // becomes a separator (empty on leaves).
    std::vector<std::uint8_t> SecondFirstKey;
    // The smallest key now at the start of the right neighbour, for the parent's entry 0
    // (empty unless that entry is this page's and the neighbour takes the entries).
    std::vector<std::uint8_t> ParentFirstKey;
  };
  // Merges an underfilled page into a neighbour (the left one first), never the root; false
  // when no neighbour takes its entries. The undo of the change puts back what it altered
  // when it raises.
  bool MergeIntoNeighbour(std::int32_t sessionId, TLDBKeyPath& keyPath);
  // Nothing when no neighbour takes this page's entries; raises, having changed nothing, when
  // a page cannot be read.
  std::optional<PlannedMerge> PlanMerge(std::int32_t sessionId, TLDBKeyPath& keyPath);
  void CarryOut(std::int32_t sessionId, PlannedMerge& merge, TLDBKeyPath& keyPath);
  void CollapseRoot(std::int32_t sessionId);
};

}  // namespace ldb
