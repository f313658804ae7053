#pragma once
// TLDBMemoryTableData: one table of the "MEMORY" database, shared by every cursor on it.
// Records live in a TLDBMemoryRecordManager, index pages in the table's own
// TLDBMemoryPageManager; nothing reaches a file.
//
// A BLOB field holds, in the first bytes of its record bytes, a pointer to an engine memory
// block: int32 block count, int64 uncompressed size, then the compressed value's container
// bytes. A block belongs to exactly one stored record. A value that a cursor writes during
// an edit gets a new block, kept pending until the record is posted (the stored record's
// old block is freed then) or the edit is given up (ReleaseRecordBuffer, or at the latest
// when the table is emptied or freed), so the stored record never points at a freed block.
// The table knows every block it holds: a block is freed once only, and a cursor's copy of
// a record made before another cursor replaced or removed its value reads the value as now
// stored, never a freed block.
//
// Records take effect at once, so a statement's implicit transaction could not undo them
// through the page changes alone: while one is open, every record change keeps what it
// replaced (and a replaced or removed record's blocks stay until the commit), and a
// rollback puts each record back in its slot, newest change first.

#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <vector>

#include "dbengine/storage/memory/memory_page_manager.h"
#include "dbengine/storage/memory/memory_record_manager.h"
#include "dbengine/storage/memory/spilling_entry_stack.h"
#include "dbengine/storage/tables/table_data.h"

namespace ldb {

class TLDBMemoryTableData : public TLDBTableData {
public:
  static constexpr std::int32_t kRecordGrowthStep = 1000;

  TLDBMemoryTableData(TLDBDatabaseData& databaseData, std::string tableName,
                      std::int32_t recordGrowthStep = kRecordGrowthStep);
  ~TLDBMemoryTableData() override;

  std::int32_t RecordGrowthStep() const { return recordGrowthStep_; }
  TLDBMemoryPageManager& Pages() { return *pages_; }
  TLDBMemoryRecordManager& Records() { return static_cast<TLDBMemoryRecordManager&>(*RecordManager); }
  // BLOB blocks written by cursors and not yet part of a stored record.
  std::size_t PendingBlobCount() const { return pendingBlobs_.size(); }

  void CreateRecordManager() override;
  void CreateIndexManager(const TLDBIndexDefs& indexDefs) override;
  // 10025 without fields.
  void CreateTable(TLDBCursor& cursor, const TLDBFieldDefs& fieldDefs,
                   const TLDBIndexDefs& indexDefs,
                   const TLDBConstraintDefs& constraintDefs) override;
  // Counters reset, indexes, records and BLOB blocks freed.
  void EmptyTable(TLDBCursor* cursor) override;
  void ConnectCursor(TLDBCursor& cursor) override;
  void AddIndex(TLDBIndexDef& indexDef, TLDBCursor& cursor) override;
  void DeleteIndex(std::int32_t indexID, TLDBCursor* cursor) override;
  // Outside an explicit transaction: the kept record changes are forgotten (commit) or
  // undone (rollback), as the index pages are applied or discarded.
  void CommitChanges(std::int32_t sessionID, bool inTransaction) override;
  void RollbackChanges(std::int32_t sessionID, bool inTransaction) override;

  // Row numbers are slots (0-based); every slot in use lies below MaxSlot + 1.
  std::int64_t PageIndexToRowNo(std::int32_t sessionID) override;
  std::int64_t RecordIDToRowNo(const RecordID& recordID) override { return recordID.PageNo; }
  RecordID RowNoToRecordID(std::int64_t rowNo) override {
    return RecordID{static_cast<std::int32_t>(rowNo), 0};
  }

  // Gives up the pending BLOB blocks the buffer points to (an edit that is not posted).
  void ReleaseRecordBuffer(std::uint8_t* recordBuffer) override;
  // Stores a modified value into the cursor's record buffer: an empty one makes the field
  // null; 10117 when the value's bytes cannot be read whole.
  void WriteBlob(TLDBCursor& cursor, std::int32_t fieldNo, TLDBStream& data) override;
  // Frees the block of a non-null BLOB field (10118 for a nil pointer) and makes it null.
  void FreeBlob(std::uint8_t* recordBuffer, std::int32_t fieldNo) override;
  // A TLDBStoredBLOBStream with the field's value, or empty in mode 0 or for a null field;
  // 10420 for a field without block size, 10112 for a nil pointer.
  std::unique_ptr<TLDBStream> CreateBlobStream(TLDBCursor& cursor, std::int32_t fieldNo,
                                               std::int32_t mode) override;

  bool InsertRecord(TLDBCursor& cursor) override;
  bool DeleteRecord(TLDBCursor& cursor, std::uint8_t* stored) override;
  bool UpdateRecord(TLDBCursor& cursor, const std::uint8_t* stored) override;

  // 10074, 10033, 10009 without record manager.
  void InternalSetRecNo(TLDBCursor& cursor, std::int64_t recNo) override;
  std::int64_t InternalGetRecNo(TLDBCursor& cursor) override;
  std::int64_t InternalGetRecordCount(TLDBCursor& cursor) override;
  std::int64_t GetAutoincValue(std::int32_t fieldNo, TLDBBaseSession& session) override;

private:
  // A record change made in an implicit transaction. The record an update replaced lies in
  // undoBefore_, after those of the updates before it; the record a delete freed stays in its
  // slot, which no insert takes until the changes can no longer be undone.
  struct UndoableRecordChange {
    enum class Kind : std::uint8_t { Inserted, Updated, Deleted };
    Kind kind;
    std::int32_t slot;
  };
  // An UndoableRecordChange as an entry of undo_: its slot, then its kind.
  static constexpr std::size_t kUndoEntryBytes = sizeof(std::int32_t) + 1;

  // The cursor's change can still be taken back by its implicit transaction.
  static bool KeepsUndo(const TLDBCursor& cursor);
  // `before`: the record an update replaced.
  void KeepUndo(UndoableRecordChange::Kind kind, std::int32_t slot, const std::uint8_t* before = nullptr);
  // The change undo_ took last; undo_ holds one.
  UndoableRecordChange NewestUndo();
  // The changes can no longer be undone; what a large change's undo took goes back.
  void ForgetUndo();
  // A block the stored record no longer points to: freed now, or at the commit while the
  // change can still be undone.
  void FreeReplacedBlock(const TLDBCursor& cursor, std::uint8_t* block);
  // Newest change first, records and keys.
  void UndoRecordChanges(std::int32_t sessionID);
  // Frees the record's blocks that `kept` does not point to (null: every block).
  void FreeBlocksNotIn(const std::uint8_t* record, const std::uint8_t* kept);
  // Frees a block the table holds; one it does not hold was freed already and is left.
  void FreeBlock(std::uint8_t* block);
  void FreeAllBlobs();
  // The blocks of the record's non-null BLOB fields leave the pending set.
  void AdoptBlobs(const std::uint8_t* recordBuffer);

  std::unique_ptr<TLDBMemoryPageManager> pages_;
  std::int32_t recordGrowthStep_;
  std::set<std::uint8_t*> liveBlobs_;     // every block of the table, stored or pending
  std::set<std::uint8_t*> pendingBlobs_;  // written by a cursor, not yet in a stored record
  // The changes an implicit transaction may still undo, oldest first, and the records its
  // updates replaced: a statement that changes many rows keeps an entry for each, of which
  // the newest are held in counted memory and the rest in a temporary file, so that its memory
  // follows the rows it works on, not all the rows it changed. undoBefore_ is made with the
  // table's record size at the first update kept.
  TLDBSpillingEntryStack undo_{kUndoEntryBytes};
  std::optional<TLDBSpillingEntryStack> undoBefore_;
  // Blocks of replaced or removed records, one or more for each such record of a table with
  // BLOB fields: counted with the undo.
  BatchList<std::uint8_t*> freedAtCommit_;
};

}  // namespace ldb
