#pragma once
// TLDBBTreeRecordIndex: the index of a table as one B-tree whose leaf entries pair the key of
// a record with its record id. Entries of equal keys are ordered by record id, so every
// record has its own position even in an index that is not unique; uniqueness is a separate
// question (IsKeyUnique). The object holds no page between operations; a range scan's state
// holds the leaf it stands on until the scan moves off it or ends.

#include <cstdint>
#include <memory>
#include <vector>

#include "dbengine/storage/btree/held_entry_order.h"
#include "dbengine/storage/btree/key_path_moves.h"
#include "dbengine/storage/btree/record_key_ref.h"
#include "dbengine/storage/definitions/scan_search_condition.h"
#include "dbengine/storage/errors_memory/error_codes.h"
#include "dbengine/storage/indexes/index.h"

namespace ldb {

class TLDBBTreePage;
class TLDBPageManager;
class SortedEntryBatch;

// The kind an index's definition names. An index made before leaves could be narrow keeps
// kind 0, and its leaves whole keys, as its file was written; every index made since is of
// kind 1, whose leaves keep a last text column only as far as their keys need.
inline constexpr std::uint8_t kWholeKeyIndexKind = 0;
inline constexpr std::uint8_t kNarrowLeafIndexKind = 1;

class TLDBBTreeRecordIndex : public TLDBIndex, public TLDBKeyPathMoves<TLDBBTreeRecordIndex> {
public:
  using TLDBIndex::TLDBIndex;

  // Refuses (20026) a key so large that a page cannot take three entries: the tree could
  // not split usefully.
  void CreateIndex(std::int32_t sessionId, TLDBIndexDef& definition, IndexFill fill) override;
  void DropIndex(std::int32_t sessionId) override;
  void EmptyIndex(std::int32_t sessionId) override;
  void OpenIndex(const TLDBIndexDef& definition) override;
  void Rebuild(std::int32_t sessionId) override;
  void GetRecord(std::int32_t sessionId, GetRecordRequest& request, std::int32_t changeCounter,
                 TLDBIndexPositionCache* positionCache) override;
  bool FindRecordKeyPath(std::int32_t sessionId, const RecordID& recordId, TLDBKeyPath& keyPath,
                         const std::uint8_t* recordBuffer) override;
  std::int32_t CompareKeyPaths(const TLDBKeyPath& first, const TLDBKeyPath& second) override;
  std::int64_t GetRecNo(std::int32_t sessionId, const RecordID& recordId,
                        const std::uint8_t* recordBuffer) override;
  RecordID SetRecNo(std::int32_t sessionId, std::int64_t recNo) override;
  void ApplyDistinct(std::int32_t sessionId, KeyPathMarks& marks) override;
  // The scan keeps the leaf of its position pinned while it steps through the leaf's entries.
  std::unique_ptr<TLDBIndexScanState> CreateScanState() const override;
  bool ScanNext(std::int32_t sessionId, bool first, TLDBIndexScanState& state, RecordID& recordId,
                const std::uint8_t* recordBuffer, const TLDBScanSearchCondition* secondCondition,
                const TLDBScanSearchCondition* condition, bool forward) override;
  std::int32_t CompareRecordKeys(const std::uint8_t* first, const std::uint8_t* second,
                                 std::int32_t columnCount) override;
  std::int32_t CompareConditionBounds(const TLDBScanSearchCondition& first,
                                      const TLDBScanSearchCondition& second) override;
  std::int64_t EstimateKeyCount(std::int32_t sessionId, const TLDBScanSearchCondition& first,
                                const TLDBScanSearchCondition& second, std::int64_t recordCount,
                                TLDBIndexScanState* scan = nullptr) override;
  bool IsKeyUnique(std::int32_t sessionId, const std::uint8_t* recordBuffer) override;
  bool IsUpdatedKeyUnique(std::int32_t sessionId, const std::uint8_t* oldRecordBuffer,
                          const std::uint8_t* newRecordBuffer) override;
  void InsertKey(const IndexedRecord& record) override;
  void DeleteKey(const IndexedRecord& record) override;
  // Held keys leave the tree sorted, every entry of a leaf with one descent to it. An index
  // whose stored prefixes may cut values holds none: ordering those keys reads their records,
  // which are gone by the time the keys leave.
  bool HoldDeleteKey(const IndexedRecord& record) override;
  void KeepLastHeldKey() override;
  void DeleteHeldKeys() override;
  void ForgetHeldKeys(std::int32_t sessionId) override;
  bool KeyMoves(const IndexedRecord& record) override;
  void DeleteOldKey(const IndexedRecord& record) override;
  std::int32_t GetKeysPerPage() override;
  RecordID GetRecordIDByKeyPath(std::int32_t sessionId, const TLDBKeyPath& keyPath) override;

  TLDBRecordKeyRef* KeyRef() const { return keyRef_.get(); }

  RecordID GetRecordIDAt(std::int32_t sessionId, const TLDBKeyPath& keyPath);
  // Raises 20023 when the tree breaks its order, links or shape.
  void CheckIntegrity(std::int32_t sessionId);

private:
  friend class TLDBKeyPathMoves<TLDBBTreeRecordIndex>;
  static constexpr KeyPathMoveErrors kKeyPathMoveErrors{
      EngineError::RecordIndexWithoutRootForFirst, EngineError::RecordIndexWithoutRootForLast,
      {EngineError::RecordIndexStepFromEmptyPath, EngineError::NextRecordIndexLinkMissing},
      {EngineError::RecordIndexStepFromEmptyPath, EngineError::PriorRecordIndexLinkMissing}};

  void InitKeyRef();
  TLDBPageManager& PageManager() const;
  // The root page; `missingRootError` when the index has no tree.
  std::unique_ptr<TLDBBTreePage> Root(std::int32_t sessionId, EngineError missingRootError);
  TLDBBTreeKeyRef& TreeKeyRef() { return *keyRef_; }
  bool Step(std::int32_t sessionId, bool first, TLDBKeyPath& keyPath, bool forward);
  // The record an entry of a leaf points to, checked against the table's rows (20154 with the
  // leaf's page number when it lies outside them).
  RecordID RecordAt(std::int32_t sessionId, const TLDBBTreePage& leaf, std::int32_t entryNo);
  void InsertEntry(std::int32_t sessionId, const std::uint8_t* recordBuffer,
                   const RecordID& recordId);
  // Puts the entries of a sorted batch into the tree in their order.
  void InsertSortedEntries(std::int32_t sessionId, const SortedEntryBatch& batch);
  void DeleteEntry(std::int32_t sessionId, const std::uint8_t* recordBuffer, const RecordID& recordId,
                   EngineError notFoundError);
  // Takes the entry in entryKey_ of `recordId` out where the last entry a scan came to is that
  // entry and its leaf keeps enough entries without it: no descent from the root. False,
  // nothing changed, when the tree must be searched.
  bool RemoveAtLastReached(std::int32_t sessionId, const RecordID& recordId);
  // Whether entry `entryNo` of `leaf` is the entry in entryKey_ of `recordId`, byte for byte.
  bool HoldsEntryAt(const TLDBBTreePage& leaf, std::int32_t entryNo, const RecordID& recordId) const;
  // The condition's key as the tree compares it, built in searchKey_.
  std::uint8_t* SearchKeyOf(const TLDBScanSearchCondition& condition);
  // Positions `keyPath` for a condition whose key is compared over `columnCount` columns; the
  // leaf of the position moves into `reachedLeaf`, still pinned, when given.
  bool PositionFor(std::int32_t sessionId, EngineError missingRootError, bool forward,
                   TLDBKeyPath& keyPath, const TLDBScanSearchCondition& condition,
                   std::int32_t columnCount, std::unique_ptr<TLDBBTreePage>* reachedLeaf = nullptr);
  // The same for a search key made already, and made ready for the descent.
  bool Descend(std::int32_t sessionId, EngineError missingRootError, bool forward, TLDBKeyPath& keyPath,
               ScanConditionKind kind, const std::uint8_t* key, const SearchedKey& searched,
               std::unique_ptr<TLDBBTreePage>* reachedLeaf = nullptr);
  // Moves a position inside the run of entries with `key` on leaf `page` to the run's last
  // entry in the direction `forward`, when the leaf tells where that is: a key past the run
  // follows it on the leaf, or the leaf is the last of the tree that way. False, the position
  // unchanged, when the run may go on onto the next leaf. `searched` is `key` made ready
  // over the condition's columns.
  bool EqualRunEndOnLeaf(std::int32_t sessionId, TLDBKeyPath& keyPath, TLDBBTreePage& page, const std::uint8_t* key,
                         const SearchedKey& searched, bool forward);
  // The same for a range end of a scan: one an estimate left in the scan's state is taken
  // without a descent.
  bool PositionRangeEnd(std::int32_t sessionId, bool forward, TLDBKeyPath& keyPath,
                        const TLDBScanSearchCondition& condition, TLDBIndexScanState& state,
                        std::unique_ptr<TLDBBTreePage>* reachedLeaf = nullptr);
  bool ScanStart(std::int32_t sessionId, bool first, TLDBIndexScanState& state,
                 const RecordID& recordId, const std::uint8_t* recordBuffer,
                 const TLDBScanSearchCondition* condition, bool forward);
  // Finds where the range ends. A scan standing on the first entry of an "=" range
  // (`atEqualRunStart`) looks for the end on the leaf it holds before it descends.
  bool ScanEnd(std::int32_t sessionId, bool forward, TLDBIndexScanState& state,
               const TLDBScanSearchCondition* secondCondition,
               const TLDBScanSearchCondition* condition, bool atEqualRunStart = false);

  // Whether the record's key lies above every key the session's index holds, by the kept
  // bound; false when that cannot be told without a search.
  bool AboveEveryKey(std::int32_t sessionId, const std::uint8_t* recordBuffer);
  // Makes the record's full key in the bound's candidate: whether it lies above the bound.
  bool CandidateAboveKeyBound(const std::uint8_t* recordBuffer);
  // Takes the key of a record just given an entry into the kept bound.
  void RaiseKeyBound(std::int32_t sessionId, const std::uint8_t* recordBuffer);
  // Puts the entry in entryKey_ of a record whose key lies above the kept bound straight onto
  // the tree's last leaf, without a descent from the root, and raises the bound to it; false,
  // nothing changed, when the bound does not tell or the leaf has no room.
  bool AppendAboveKeyBound(std::int32_t sessionId, const std::uint8_t* recordBuffer, const RecordID& recordId);
  bool HoldsKeyBound(std::int32_t sessionId);

  std::unique_ptr<TLDBRecordKeyRef> keyRef_;
  // The keys an insert, delete or update works on, built anew for each (every byte of them is
  // written), kept so that a change of many rows allocates none.
  std::vector<std::uint8_t> entryKey_;
  // Entries (key, then record id) held to be deleted, all of one session, in memory the engine
  // counts; taken out once they reach `Limit` bytes (set as the first is held).
  struct HeldEntries {
    bool Allowed = false;
    std::int32_t SessionID = 0;
    std::size_t Limit = 0;
    HeldEntryBytes Bytes;
  } held_;
  // The key a search of the tree descends with: searches run under the table's lock one at a
  // time, so one serves every lookup and none allocates.
  std::vector<std::uint8_t> searchKey_;
  // A full key no key of the index lies above, for one session: records inserted in rising
  // key order (numbers handed out one after another) are then known unique without a search
  // of the tree. Removed keys leave it a bound; keys another session adds, another session's
  // commit and any rollback make it unknown; of a file shared with other processes, it holds
  // only in settled reads of the view it was read in (another program's commit ends it).
  struct KeyBound {
    bool Known = false;
    bool EmptyIndex = false;  // the index held no key: every key lies above
    std::int32_t SessionID = 0;
    std::uint64_t Generation = 0;
    std::uint64_t View = 0;  // the settled read's view of a shared file (SettledReadView)
    std::vector<std::uint8_t> FullKey;
    std::vector<std::uint8_t> Candidate;  // room for the key compared with it
    // The last leaf of the session's tree, while the page lists have not moved since it was
    // found (no page added, read or dropped, no commit or rollback) and no entry was removed:
    // a removal may free it without moving them. -1 when not known.
    std::int32_t LastLeaf = -1;
    std::uint64_t LastLeafPageLists = 0;  // the page lists' generation it holds in
  } keyBound_;
  // The leaf entry a scan last came to from a search: the row a statement found is then taken
  // out of the index where the search left it. It is used only while the page lists have not
  // moved since (no page added, dropped or freed, no commit or rollback: the leaf is still a
  // leaf of this tree) and, of a file shared with other processes, in the same settled read;
  // the entry there is compared with the one to remove, as the leaf may have changed since.
  struct ReachedEntry {
    bool Known = false;
    std::int32_t SessionID = 0;
    std::int32_t LeafPageNo = 0;
    std::int32_t EntryNo = 0;
    std::uint64_t PageLists = 0;
    std::uint64_t View = 0;
  } lastReached_;
};

}  // namespace ldb
