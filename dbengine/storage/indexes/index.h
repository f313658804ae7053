#pragma once
// TLDBIndex: one index of a table. It keeps its own copy of its definition and answers what
// record search, table data and record bitmaps ask of an index: navigation and record
// numbers in index order, range scans, range estimates, uniqueness and distinct keys, and
// keeps its keys in step with the table's records. The B-tree record index is the one
// implementation; the interface stays abstract so that callers can be tested without trees.

#include <atomic>
#include <cstdint>
#include <memory>

#include "dbengine/storage/definitions/index_defs.h"
#include "dbengine/storage/definitions/key_path.h"
#include "dbengine/storage/definitions/record_buffer.h"
#include "dbengine/storage/indexes/index_scan_state.h"

namespace ldb {

class KeyPathMarks;
class TLDBBaseIndexManager;
class TLDBIndexPositionCache;
class TLDBScanSearchCondition;
struct GetRecordRequest;
struct IndexedRecord;

// Whether a new index receives the keys of the table's records or starts empty.
enum class IndexFill { Empty, FromRecords };

class TLDBIndex {
public:
  explicit TLDBIndex(TLDBBaseIndexManager& indexManager) : indexManager_(indexManager) {}
  virtual ~TLDBIndex();
  TLDBIndex(const TLDBIndex&) = delete;
  TLDBIndex& operator=(const TLDBIndex&) = delete;

  TLDBBaseIndexManager& IndexManager() const { return indexManager_; }
  // The index's own copy of its definition; null until CreateIndex or OpenIndex ran.
  const TLDBIndexDef* Definition() const { return definition_.get(); }
  std::int32_t IndexID() const { return definition_ ? definition_->ObjectID : -1; }
  // Whether the range of `condition` holds one entry at most: "=" on the whole key of the
  // primary index, which holds each key once. (A unique index an earlier engine built over
  // rows sharing a key may hold one twice.)
  bool HoldsEqualKeyOnce(const TLDBScanSearchCondition& condition) const;

  // Makes a new tree for `definition`, filled with the keys of every record of the table
  // when asked, and stores its root page number in `definition` and in the index's copy.
  // Work outside any cursor passes the engine's own session (-2).
  virtual void CreateIndex(std::int32_t sessionId, TLDBIndexDef& definition, IndexFill fill);
  // Frees every page of the tree.
  virtual void DropIndex(std::int32_t sessionId) = 0;
  // Removes every key; the index stays usable.
  virtual void EmptyIndex(std::int32_t sessionId) = 0;
  // Takes a copy of the definition of an existing tree.
  virtual void OpenIndex(const TLDBIndexDef& definition);
  // Drops the tree and builds a new one from the table's current records.
  virtual void Rebuild(std::int32_t sessionId) = 0;

  // Serves a next or prior step of `request` in index order: fills its record id, buffer,
  // BOF, EOF and result. With a position cache taken at `changeCounter` for this index and
  // record, the step resumes from the cached key path.
  virtual void GetRecord(std::int32_t sessionId, GetRecordRequest& request,
                         std::int32_t changeCounter, TLDBIndexPositionCache* positionCache) = 0;

  // Fills the key path of the record whose data is in `recordBuffer`; false when the index
  // holds no entry for it.
  virtual bool FindRecordKeyPath(std::int32_t sessionId, const RecordID& recordId,
                                 TLDBKeyPath& keyPath, const std::uint8_t* recordBuffer) = 0;
  // Negative, 0 or positive by position in index order.
  virtual std::int32_t CompareKeyPaths(const TLDBKeyPath& first, const TLDBKeyPath& second) = 0;

  // The record's 1-based number in index order, -1 when the index has no entry for it.
  virtual std::int64_t GetRecNo(std::int32_t sessionId, const RecordID& recordId,
                                const std::uint8_t* recordBuffer) = 0;
  // The record at a 1-based number in index order.
  virtual RecordID SetRecNo(std::int32_t sessionId, std::int64_t recNo) = 0;

  // Among the marked positions of each run of equal keys keeps only the first marked.
  virtual void ApplyDistinct(std::int32_t sessionId, KeyPathMarks& marks) = 0;

  virtual std::unique_ptr<TLDBIndexScanState> CreateScanState() const {
    return std::make_unique<TLDBIndexScanState>();
  }
  // A state for a scan: the one the last finished scan gave back, reset, else a new one. A
  // lookup run again and again so makes no state of its own.
  std::unique_ptr<TLDBIndexScanState> TakeScanState();
  // Takes a finished scan's state back, reset at once so that it holds no page.
  void GiveBackScanState(std::unique_ptr<TLDBIndexScanState> state);
  // The next record of the range of `condition` (bounded by `secondCondition` when given) in
  // the given direction, into `recordId`. With `first` the scan starts at the range's start;
  // otherwise it continues after the current record, which `recordId` and `recordBuffer`
  // give. False at the end of the range. `state` is one this index made; every call of one
  // scan passes the same conditions and direction.
  virtual bool ScanNext(std::int32_t sessionId, bool first, TLDBIndexScanState& state,
                        RecordID& recordId, const std::uint8_t* recordBuffer,
                        const TLDBScanSearchCondition* secondCondition,
                        const TLDBScanSearchCondition* condition, bool forward) = 0;

  // Compares the keys of two records over their first `columnCount` columns.
  virtual std::int32_t CompareRecordKeys(const std::uint8_t* first, const std::uint8_t* second,
                                         std::int32_t columnCount) = 0;
  // -1 when `first` is a lower bound (">", ">="), 1 for an upper bound ("<", "<="), else 0.
  virtual std::int32_t CompareConditionBounds(const TLDBScanSearchCondition& first,
                                              const TLDBScanSearchCondition& second) = 0;
  // Estimated number of keys between the two conditions, within 0 .. recordCount. Given a
  // fresh `scan` state this index made, the estimate leaves in it the range ends it found: a
  // scan of the same conditions that starts with that state while the index is unchanged
  // takes them instead of looking them up again.
  virtual std::int64_t EstimateKeyCount(std::int32_t sessionId,
                                        const TLDBScanSearchCondition& first,
                                        const TLDBScanSearchCondition& second,
                                        std::int64_t recordCount,
                                        TLDBIndexScanState* scan = nullptr) = 0;

  // For a unique or primary index: false when a key equal to the record's key exists.
  virtual bool IsKeyUnique(std::int32_t sessionId, const std::uint8_t* recordBuffer) = 0;
  // True when the edit keeps the key, else IsKeyUnique of the new record.
  virtual bool IsUpdatedKeyUnique(std::int32_t sessionId, const std::uint8_t* oldRecordBuffer,
                                  const std::uint8_t* newRecordBuffer) = 0;

  virtual void InsertKey(const IndexedRecord& record) = 0;
  virtual void DeleteKey(const IndexedRecord& record) = 0;
  // Keeps the record's key to be taken out later by DeleteHeldKeys, together with the other
  // held keys; false when the index must take it out now (DeleteKey).
  virtual bool HoldDeleteKey(const IndexedRecord& record) = 0;
  // Gives up the key held last: its record stays.
  virtual void KeepLastHeldKey() = 0;
  // Takes every held key out of the index. When that fails, the keys not yet taken out stay
  // held.
  virtual void DeleteHeldKeys() = 0;
  // Lets go of the keys held for the session without taking them out: its page changes were
  // thrown away, which brought their records back with their keys.
  virtual void ForgetHeldKeys(std::int32_t sessionId) = 0;
  // Whether an edit from the record's old buffer to its current one moves its entry: whenever
  // it changes a column of the key, even where the order stays.
  virtual bool KeyMoves(const IndexedRecord& record) = 0;
  // Takes out the entry of the record's old buffer.
  virtual void DeleteOldKey(const IndexedRecord& record) = 0;

  // The most entries one index page holds, of a node or of a leaf.
  virtual std::int32_t GetKeysPerPage() = 0;
  // The record of the entry a key path leads to by its entry numbers alone.
  virtual RecordID GetRecordIDByKeyPath(std::int32_t sessionId, const TLDBKeyPath& keyPath) = 0;

protected:
  TLDBIndexDef& MutableDefinition() { return *definition_; }

private:
  void KeepCopyOf(const TLDBIndexDef& definition);

  TLDBBaseIndexManager& indexManager_;
  std::unique_ptr<TLDBIndexDef> definition_;
  // One state kept for the next scan; exchanged atomically, so that scans of two threads
  // never share one.
  std::atomic<TLDBIndexScanState*> spareScanState_{nullptr};
};

}  // namespace ldb
