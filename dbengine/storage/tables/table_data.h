#pragma once
// TLDBTableData: the storage object of one table of one database, shared by every cursor
// open on the table in the process. It owns the table's record, field, index and constraint
// managers and serves cursors: creating and altering the table, navigating and positioning,
// locating and finding records, writing records, and committing or rolling back a session's
// page changes. The disk, temporary and memory engines derive from it and implement the
// storage-specific operations. Every operation that reads or changes records, indexes or
// pages runs under the owning database's lock (Lock / Unlock).

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "dbengine/storage/definitions/constraint_defs.h"
#include "dbengine/storage/definitions/field_defs.h"
#include "dbengine/storage/definitions/index_defs.h"
#include "dbengine/storage/definitions/key_path.h"
#include "dbengine/storage/definitions/record_buffer.h"
#include "dbengine/storage/definitions/scan_search_condition.h"
#include "dbengine/storage/errors_memory/lock_scope.h"
#include "dbengine/storage/errors_memory/memory_manager.h"
#include "dbengine/storage/file/lock_wait.h"
#include "dbengine/storage/indexes/base_index_manager.h"
#include "dbengine/storage/indexes/indexed_table.h"
#include "dbengine/storage/records/base_record_manager.h"
#include "dbengine/storage/records/get_record_request.h"
#include "dbengine/storage/tables/base_constraint_manager.h"
#include "dbengine/storage/tables/base_field_manager.h"

namespace ldb {

class RowPredicate;
class TLDBBaseSession;
class TLDBCursor;
class TLDBDatabaseData;
class TLDBIndexPositionCache;
class TLDBPageManager;
class TLDBRecordBitmap;
class TLDBStream;

class TLDBTableData : public IndexedTable {
public:
  TLDBTableData(TLDBDatabaseData& databaseData, TLDBPageManager* pageManager,
                std::string tableName);
  virtual ~TLDBTableData();
  TLDBTableData(const TLDBTableData&) = delete;
  TLDBTableData& operator=(const TLDBTableData&) = delete;

  TLDBDatabaseData& DatabaseData() const { return databaseData_; }
  TLDBPageManager* PageManager;  // the table's pages; not owned
  std::string TableName;
  // Created by the creating operations; destroyed field, index, constraint, record manager.
  std::unique_ptr<TLDBBaseFieldManager> FieldManager;
  std::unique_ptr<TLDBBaseIndexManager> IndexManager;
  std::unique_ptr<TLDBBaseConstraintManager> ConstraintManager;
  std::unique_ptr<TLDBBaseRecordManager> RecordManager;
  std::vector<TLDBCursor*> Cursors;  // connected cursors, not owned

  // ---- creating and altering ----
  // (Re)creates the record manager for the current field definitions.
  virtual void CreateRecordManager() = 0;
  // New object ids for the definitions, copied into a new field manager; layout and
  // counters computed.
  virtual void CreateFieldManager(const TLDBFieldDefs& fieldDefs);
  // The subclass creates IndexManager with its temporary page manager, then calls this: new
  // object ids, then the definitions are handed to the index manager.
  virtual void CreateIndexManager(const TLDBIndexDefs& indexDefs);
  // New object ids; only kinds 0, 2, 3, 4 (else 30058 "Not implemented yet"); each gets the
  // table as its table reference; names resolved and unnamed ones named.
  virtual void CreateConstraintManager(const TLDBConstraintDefs& constraintDefs);
  // Gives the cursor its layout; returns the record buffer size.
  virtual std::int32_t InitCursorLayout(TLDBCursor& cursor);
  // Outside an explicit transaction: the session's pages are written (discarded).
  virtual void CommitChanges(std::int32_t sessionID, bool inTransaction);
  virtual void RollbackChanges(std::int32_t sessionID, bool inTransaction);
  // Called before the session's page changes are thrown away: the key removals its indexes
  // still hold for it are of records the rollback brings back, and must never be applied.
  void ForgetHeldKeyRemovals(std::int32_t sessionID);
  virtual void CreateTable(TLDBCursor& cursor, const TLDBFieldDefs& fieldDefs,
                           const TLDBIndexDefs& indexDefs,
                           const TLDBConstraintDefs& constraintDefs) = 0;
  // Unless forced: 20017 while a cursor is connected. Subclasses then remove the storage.
  virtual void DeleteTable(TLDBCursor* cursor, bool forced);
  // Resets the counters and empties every index; subclasses empty the records.
  virtual void EmptyTable(TLDBCursor* cursor);
  // 10150 while a cursor is connected.
  virtual void RenameTable(const std::string& newName, TLDBCursor* cursor);
  // Deletes this table (as DeleteTable) and gives its name to `replacement`: a storage that
  // outlives the process does both in one change, so that the name never holds neither.
  virtual void ReplaceBy(TLDBTableData& replacement, TLDBCursor* cursor);
  // Lets an idle cursor go first, so that the table is served as if it had already gone.
  virtual void ConnectCursor(TLDBCursor& cursor);
  virtual void DisconnectCursor(TLDBCursor& cursor);
  // Whether a reader may stay connected between two uses as an idle cursor: only where letting
  // go and connecting again would change nothing the table keeps.
  virtual bool KeepsIdleCursor() const { return true; }
  // As the cursor goes idle: lets go of whatever would keep others from the table meanwhile.
  // With `withReadLock` the read lock the cursor's statement still holds may go with it: true
  // when it went, else the caller gives it back as the statement would.
  virtual bool CursorGoesIdle(TLDBCursor&, bool /*withReadLock*/) { return false; }
  // As the idle cursor is used again: takes back what CursorGoesIdle let go of and tells
  // whether what the table keeps still holds; when not, the cursor lets go and connects
  // again, and the table reads what it keeps anew.
  virtual bool TakeUpIdleCursor(TLDBCursor&) { return true; }
  // Has every idle cursor let go, before the table serves another cursor or must be free
  // (dropped, renamed, emptied, its kept definitions thrown away). Under the table's lock.
  void LetIdleCursorsGo();
  // 30343 "Field '%s' not found", 30344 when the new name is taken; index columns follow.
  virtual void RenameField(const std::string& oldName, const std::string& newName);
  // Builds the index; a persistent index of a table that is not temporary gets its
  // primary-key or unique constraint. The cursor keeps its position.
  virtual void AddIndex(TLDBIndexDef& indexDef, TLDBCursor& cursor);
  virtual void DeleteIndex(std::int32_t indexID, TLDBCursor* cursor);
  // Finds or builds a temporary index of the cursor's session on the fields; its name is
  // returned. The session's pages are committed, or rolled back when the build fails.
  virtual void AddTemporaryIndex(TLDBCursor& cursor, const std::vector<std::string>& fieldNames,
                                 std::string& indexName, const std::vector<std::string>& orders,
                                 const std::vector<std::string>& cases);

  // ---- row numbers: dense positions of records, for record bitmaps ----
  // An upper bound of every row number in use, plus one.
  virtual std::int64_t PageIndexToRowNo(std::int32_t sessionID) = 0;
  virtual std::int64_t RecordIDToRowNo(const RecordID& recordID) = 0;
  virtual RecordID RowNoToRecordID(std::int64_t rowNo) = 0;

  // ---- records ----
  virtual void ReleaseRecordBuffer(std::uint8_t*) {}
  // Navigation step of the cursor by its index, range and filters: 0 read, 1 before the
  // first, 2 after the last or no records, 3 not found.
  virtual GetRecordResult GetRecord(TLDBCursor& cursor, GetRecordMode mode);
  // Positions the cursor on the first record (from the start) that satisfies the
  // expression and its filters; a cursor that finds nothing keeps its position.
  virtual bool Locate(TLDBCursor& cursor, RowPredicate* expression);
  // Positions by the current index and FindKeyBuffer (kind "=" or ">="); 20258 without a
  // current index. The record buffer is not read.
  virtual bool FindKey(TLDBCursor& cursor, ScanConditionKind kind);
  virtual void WriteBlob(TLDBCursor& cursor, std::int32_t fieldNo, TLDBStream& data) = 0;
  virtual void FreeBlob(std::uint8_t*, std::int32_t) {}
  virtual void FreeRecordBlobs(std::uint8_t* recordBuffer);
  // Mode 0 write, 1 read, 2 read and write.
  virtual std::unique_ptr<TLDBStream> CreateBlobStream(TLDBCursor& cursor, std::int32_t fieldNo,
                                                       std::int32_t mode) = 0;
  // Stores the cursor's record buffer as a new record (false when the record manager refused)
  // and positions the cursor on it.
  virtual bool InsertRecord(TLDBCursor& cursor) = 0;
  // Removes the record at the cursor. `stored` is that record as the caller read it under the
  // table's lock, held since: the keys leaving the indexes, the BLOB values freed and the undo
  // of a memory table come from it.
  virtual bool DeleteRecord(TLDBCursor& cursor, std::uint8_t* stored) = 0;
  // Stores the cursor's record buffer over the record at the cursor. `stored` is that record
  // as the caller read it under the table's lock, held since: the before-image the indexes'
  // old keys, the replaced BLOB values and the undo of a memory table come from.
  virtual bool UpdateRecord(TLDBCursor& cursor, const std::uint8_t* stored) = 0;
  // Positions on the n-th visible record (1-based; beyond the count: the last record).
  virtual void SetRecNo(TLDBCursor& cursor, std::int64_t recNo);
  // The 1-based number of the cursor's record among the visible ones; -1 at BOF or EOF.
  virtual std::int64_t GetRecNo(TLDBCursor& cursor);
  virtual void InternalSetRecNo(TLDBCursor& cursor, std::int64_t recNo) = 0;
  virtual std::int64_t InternalGetRecNo(TLDBCursor& cursor) = 0;
  virtual std::int64_t InternalGetRecordCount(TLDBCursor& cursor) = 0;
  virtual std::int64_t GetAutoincValue(std::int32_t, TLDBBaseSession&) { return 0; }
  // Re-reads the table's header from storage (after a rollback).
  virtual void RefreshTableHeader(std::int32_t) {}
  // Stores the header the session's record changes left to be written with its commit.
  virtual void StorePendingHeader(std::int32_t) {}
  // Before a record of the session gets its autoincrement values: the counters as the
  // session's view holds them, where other sessions or processes may have changed them.
  virtual void LoadCountersForInsert(std::int32_t) {}

  // ---- locks between processes sharing a database file ----
  // A table lock of a type, then record locks, each waited for as long as `wait` says.
  // The temporary and in-memory stores are private to the process: every lock is granted.
  virtual bool LockTable(std::int32_t /*sessionID*/, std::int32_t /*lockType*/, TLDBLockWait /*wait*/) {
    return true;
  }
  virtual bool UnlockTable(std::int32_t /*sessionID*/, std::int32_t /*lockType*/,
                           bool /*flag*/) {
    return true;
  }
  virtual bool LockRecord(std::int32_t /*sessionID*/, const RecordID& /*recordID*/, TLDBLockWait /*wait*/) {
    return true;
  }
  virtual bool UnlockRecord(std::int32_t /*sessionID*/, const RecordID& /*recordID*/) {
    return true;
  }
  // The hold of the session's lock on the table under which no other session or program
  // commits a change of it, the same from the lock's taking to its release; 0 when it holds
  // none, and always in a store private to the process.
  virtual std::uint64_t HoldKeepingCommitsOff(std::int32_t /*sessionID*/) { return 0; }

  // ---- non-virtual ----
  void Lock();
  void Unlock();
  void AssignObjectIDs(TLDBFieldDefs& defs);
  void AssignObjectIDs(TLDBIndexDefs& defs);
  void AssignObjectIDs(TLDBConstraintDefs& defs);
  // The memory record size; 10131 "Error creating table - no fields were specified".
  std::int32_t GetRecordBufferSize() const;
  void DeleteAllIndexes(TLDBCursor* cursor);
  void EmptyAllIndexes(std::int32_t sessionID);
  // Records visible through the cursor's range and filters.
  std::int64_t GetRecordCount(TLDBCursor& cursor);
  // Whether another record holds the record's key in a unique index.
  virtual bool IsDuplicateKey(std::int32_t sessionID, std::int32_t indexID, const RecordID& recordID,
                      bool inserting, const std::uint8_t* oldRecordBuffer,
                      const std::uint8_t* recordBuffer);

  // ---- record search (table_data_search.cpp) ----
  // GetRecord's step for a caller that holds the table lock already.
  GetRecordResult GetRecordLocked(TLDBCursor& cursor, GetRecordMode mode);
  bool FindRecord(TLDBCursor& cursor, RowPredicate* expression, bool buildBitmap,
                  TLDBRecordBitmap* bitmap, RecordID* foundID, bool forward, bool fromStart,
                  const TLDBScanSearchCondition* keyCondition);
  GetRecordResult GetNextRecord(TLDBCursor& cursor, GetRecordMode mode, bool buildBitmap);
  // Up to `most` records the cursor's filters accept, into `matches`, in the order of the scan
  // the search chooses: from the table's start, or from the cursor's record, the one a run
  // before left in `next`. True when a record is left after them, given in `next`. What the
  // run holds follows `most`, not the records the filters accept.
  virtual bool CollectMatches(TLDBCursor& cursor, std::vector<RecordID, EngineAllocator<RecordID>>& matches,
                              std::size_t most, bool fromStart, RecordID& next);
  // Serves a request through the index manager (index order) or the record manager.
  void ReadRecord(std::int32_t sessionID, GetRecordRequest& request, std::int32_t changeCounter,
                  TLDBIndexPositionCache* positionCache);
  bool PassesRange(TLDBCursor& cursor);
  bool PassesFilter(TLDBCursor& cursor);
  // 20252 "Record not found", 20253 "Cannot retreive record for index".
  void ReadCurrentKeyPath(std::int32_t sessionID, std::int32_t indexID, TLDBKeyPath& keyPath,
                          const RecordID& recordID);
  RecordID GetRecordIDByKeyPath(std::int32_t sessionID, std::int32_t indexID,
                                const TLDBKeyPath& keyPath);
  // Clears the bitmap for a scan in the order of `indexID`; returns its index mode.
  bool ResetBitmap(TLDBRecordBitmap& bitmap, std::int32_t indexID);
  void EnsureBitmap(TLDBCursor& cursor);
  void BuildFilterBitmap(TLDBCursor& cursor);
  std::int64_t KeyPathToPosition(std::int32_t indexID, const TLDBKeyPath& keyPath);
  void PositionToKeyPath(std::int32_t indexID, TLDBKeyPath& keyPath, std::int64_t position);
  // True when the cursor must be searched rather than walked (filters, range, key step).
  static bool IsFiltered(const TLDBCursor& cursor);

  // ---- what the indexes need of the table ----
  const TLDBFieldDefs* IndexedFieldDefs() const override;
  TLDBPageManager& TablePageManager() override { return *PageManager; }
  std::int32_t NewObjectID() override;
  std::int32_t RecordChangeCounter() const override;
  bool ReadRecord(std::int32_t sessionID, const RecordID& recordID,
                  std::uint8_t* recordBuffer) override;
  bool HoldsRecordID(std::int32_t sessionID, const RecordID& recordID) override;
  void ForEachRecord(std::int32_t sessionID, std::uint8_t* recordBuffer,
                     const std::function<void(const RecordID&)>& visit) override;

protected:
  // The steps every storage takes to insert, update and delete the cursor's record through
  // the record and index managers: the cursor is positioned, its filter bitmap kept in step,
  // and the session's pages committed unless an implicit transaction is open. A failure
  // outside any transaction throws the session's page changes away before it passes on.
  bool InsertThroughManagers(TLDBCursor& cursor);
  // `stored` holds the record as stored, which the caller has just read: the keys to move
  // are its own, whatever the cursor read earlier.
  bool UpdateThroughManagers(TLDBCursor& cursor, const std::uint8_t* stored);
  // `stored` holds the record as stored, which the caller has just read under the table's
  // lock: the keys taken out are its own, and the record is there to delete.
  bool DeleteThroughManagers(TLDBCursor& cursor, std::uint8_t* stored);
  // Where deleting the cursor's record leaves the cursor: the record after it in the cursor's
  // order, else the one before, else none; looked for while the record is still there, and not
  // at all for a cursor whose owner moves to its next record itself.
  std::optional<RecordID> NeighbourOfCurrent(TLDBCursor& cursor);
  // Puts the cursor on the neighbour found before its record was deleted, or before the first
  // record when there was none: a read of the current record then gives the neighbour.
  static void StandOnNeighbour(TLDBCursor& cursor, const std::optional<RecordID>& neighbour);
  // Called by the steps above after a record change and before the commit, so that a storage
  // can store its table header with the same pages.
  virtual void RecordChanged(std::int32_t) {}

private:
  friend class TLDBScanRowBound;
  // The bound HoldsRecordID checks against: fixed for a session while a scan walks an index
  // (see TLDBScanRowBound), else asked of the storage each time.
  std::int64_t RowBound(std::int32_t sessionID);

  template <class Step>
  bool AllOrNothing(TLDBCursor& cursor, Step&& step);
  void KeepBitmapInStep(TLDBCursor& cursor);
  void CommitUnlessImplicit(TLDBCursor& cursor);

  TLDBDatabaseData& databaseData_;
  struct FixedRowBound {
    bool Active = false;
    std::int32_t SessionID = 0;
    std::int64_t Rows = -1;  // -1 until the first entry asks
    std::int32_t ChangeCounter = 0;  // the records' change counter when Rows was asked
  };
  FixedRowBound fixedRowBound_;
};

// While a search walks an index of the table for a session, every entry it meets is checked
// against the table's row bound. The walk itself neither adds nor removes record pages, so the
// bound is asked of the storage at the first entry and again only after a record changed (a
// callback of the search that writes), rather than once per entry. A search run inside another
// (a condition reading the same table) fixes its own and gives the outer one back when it
// ends.
class TLDBScanRowBound {
public:
  TLDBScanRowBound(TLDBTableData& tableData, std::int32_t sessionID)
      : tableData_(tableData), outer_(tableData.fixedRowBound_) {
    tableData_.fixedRowBound_ = {true, sessionID, -1, 0};
  }
  ~TLDBScanRowBound() { tableData_.fixedRowBound_ = outer_; }
  TLDBScanRowBound(const TLDBScanRowBound&) = delete;
  TLDBScanRowBound& operator=(const TLDBScanRowBound&) = delete;

private:
  TLDBTableData& tableData_;
  TLDBTableData::FixedRowBound outer_;
};

// Holds the lock of a table's database for a scope.
using TLDBTableLock = TLDBLockScope<TLDBTableData>;

}  // namespace ldb
