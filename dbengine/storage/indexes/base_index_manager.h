#pragma once
// TLDBBaseIndexManager: the indexes of one table. It keeps the table's index definitions,
// opens index objects on demand, makes temporary indexes for sorting and searching, and
// carries every inserted, updated and deleted record into all indexes of the table.
// Callers hold the database lock around every operation.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "dbengine/storage/definitions/index_defs.h"
#include "dbengine/storage/indexes/index.h"

namespace ldb {

class IndexedTable;
class TLDBPageManager;
class TLDBStream;
struct GetRecordRequest;
struct IndexedRecord;

class TLDBBaseIndexManager {
public:
  // `temporaryPageManager` keeps the pages of temporary indexes (not owned).
  TLDBBaseIndexManager(IndexedTable& table, TLDBPageManager& temporaryPageManager);
  virtual ~TLDBBaseIndexManager();
  TLDBBaseIndexManager(const TLDBBaseIndexManager&) = delete;
  TLDBBaseIndexManager& operator=(const TLDBBaseIndexManager&) = delete;

  // The index definitions as table metadata (temporary indexes are not saved).
  virtual void LoadFromStream(TLDBStream& stream);
  virtual void SaveToStream(TLDBStream& stream) const;
  // Replaces the definitions by a copy of `indexDefs`. Loading and assigning close the open
  // indexes, whose copies of the definitions would be stale.
  virtual void AssignIndexDefs(const TLDBIndexDefs& indexDefs);

  IndexedTable& Table() const { return table_; }
  const TLDBIndexDefs& IndexDefs() const { return indexDefs_; }
  // Drawn anew, from a count that every table of the process shares, whenever the index
  // definitions change (also for a temporary index): a plan made on them stays right while
  // the stamp is the one it was made with.
  std::uint64_t DefinitionsStamp() const { return definitionsStamp_; }
  // The temporary page manager for a temporary index, the table's for the others.
  TLDBPageManager& GetPageManager(const TLDBIndexDef& definition) const;

  // The open index of that id, opened first when needed; 20018 for an unknown id.
  TLDBIndex& GetIndex(std::int32_t indexId);
  TLDBIndex& OpenIndex(std::int32_t indexId);
  void CloseIndex(std::int32_t indexId);

  // Gives `definition` a new object id, adds a copy of it and builds the index (over the
  // table's records unless `fill` says otherwise); returns the id.
  std::int32_t AddIndex(std::int32_t sessionId, TLDBIndexDef& definition,
                        IndexFill fill = IndexFill::FromRecords);
  // Makes the tree of a stored definition and records its root page there. A failed build
  // removes the definition and passes the error on.
  void BuildIndex(std::int32_t sessionId, TLDBIndexDef& definition,
                  IndexFill fill = IndexFill::FromRecords);
  void BuildAllIndexes(std::int32_t sessionId, IndexFill fill = IndexFill::FromRecords);
  void DeleteIndex(std::int32_t sessionId, std::int32_t indexId);
  void EmptyIndex(std::int32_t sessionId, std::int32_t indexId);
  void EmptyAllIndexes(std::int32_t sessionId);

  // An index of the session whose leading columns serve a sort or search on `fieldNames`
  // with these orders ("ASC", "DESC") and cases ("CASE", "NO_CASE"); a new temporary one
  // when none does. Returns its id.
  std::int32_t FindOrCreateTemporaryIndex(std::int32_t sessionId,
                                          const std::vector<std::string>& fieldNames,
                                          const std::vector<std::string>& orders,
                                          const std::vector<std::string>& cases);
  std::int32_t CreateTemporaryIndex(std::int32_t sessionId,
                                    const std::vector<std::string>& fieldNames,
                                    const std::vector<std::string>& orders,
                                    const std::vector<std::string>& cases);
  // Rebuilds every temporary index that has missed a change of the table.
  void SyncTemporaryIndexes(std::int32_t sessionId);

  // Carry a record's insert, edit (from OldRecordBuffer to CurrentRecordBuffer) or removal
  // into every index. An index that fails passes its error on with the indexes before it
  // changed: the caller gives their steps back with GiveBackRecordKeys, or, where that fails
  // too, leaves the change to be rolled back.
  void InsertRecordKeys(const IndexedRecord& record);
  void UpdateRecordKeys(const IndexedRecord& record);
  // Takes out the keys of the record as stored, which CurrentRecordBuffer holds; between
  // HoldKeyRemovals and ApplyKeyRemovals the indexes that can hold them keep them instead.
  void DeleteRecordKeys(const IndexedRecord& record);
  // Undoes the steps the last of those three made in the indexes (the whole change, when its
  // record's own change then failed): held keys stop being held, keys taken out of a tree go
  // back into it, keys put in are taken out.
  void GiveBackRecordKeys(const IndexedRecord& record);
  // A change of many rows: the keys of deleted records leave each index together, in the
  // index's order, at ApplyKeyRemovals. Every other use of an index takes the held keys out
  // first, so none sees them. `rows`: how many records' keys the change means to hold, which
  // an index makes room for at once rather than growing it key by key.
  void HoldKeyRemovals(std::size_t rows) {
    holdingRemovals_ = true;
    removalsToHold_ = rows;
  }
  std::size_t KeyRemovalsToHold() const { return removalsToHold_; }
  void ApplyKeyRemovals();
  // The session's page changes were thrown away by a rollback: the removals still held for it
  // (a failed change could not apply them) are of records that are back with their keys, so
  // no later use of an index may apply them.
  void ForgetKeyRemovals(std::int32_t sessionId);

  // Renames the index columns of a renamed field (ignoring case); open indexes are closed so
  // that they are opened again under the new name.
  void RenameFieldInIndexes(const std::string& oldName, const std::string& newName);

  // Next or prior record of `request` in the order of its index; result 3 when the current
  // record no longer exists.
  void GetRecord(std::int32_t sessionId, GetRecordRequest& request, std::int32_t changeCounter,
                 TLDBIndexPositionCache* positionCache);

private:
  void DefinitionsChanged();
  void CloseAllIndexes();
  // The open index of that id, opened when needed, with keys held for it left there.
  TLDBIndex& OpenedIndex(std::int32_t indexId);
  void DeleteHeldKeys();

  IndexedTable& table_;
  TLDBPageManager& temporaryPageManager_;
  TLDBIndexDefs indexDefs_;
  std::uint64_t definitionsStamp_;
  std::vector<std::unique_ptr<TLDBIndex>> openIndexes_;
  bool rebuildingTemporaryIndex_ = false;
  bool holdingRemovals_ = false;
  std::size_t removalsToHold_ = 0;
  bool keysHeld_ = false;  // an open index holds keys to delete
  // One step the last change of a record's keys made in one index.
  struct KeyStep {
    enum class Kind { Inserted, Removed, Held };
    TLDBIndex* Index;
    Kind Made;
    bool OldKey;  // the key of the record's old buffer, else of its current one
  };
  void StartKeySteps();
  std::vector<KeyStep> madeKeySteps_;
};

}  // namespace ldb
