/*
 * Keeps a table in memory: rows go through the record and index managers, while a non-null BLOB
 * value is a separately allocated block whose address sits in the row's bytes. A written block is
 * pending until a row that names it is stored. Changes made under a pending implicit transaction
 * are also listed, so that RollbackChanges can reverse them from the newest back. Blocks those
 * changes replaced wait in freedAtCommit_ until CommitChanges frees them, or until a rollback
 * makes their rows current again.
 */
#include "dbengine/storage/memory/memory_table_data.h"

#include <array>
#include <cstring>

#include "dbengine/storage/access/base_session.h"
#include "dbengine/storage/access/cursor.h"
#include "dbengine/storage/errors_memory/ldb_exception.h"
#include "dbengine/storage/errors_memory/memory_manager.h"
#include "dbengine/storage/indexes/indexed_record.h"
#include "dbengine/storage/memory/stored_blob_stream.h"
#include "dbengine/storage/records/record_bitmap.h"
#include "dbengine/storage/streams/checked_stream_io.h"
#include "dbengine/storage/values/data_types.h"

namespace ldb {
namespace {

// Block layout: int32 block count, int64 uncompressed size, container bytes.
constexpr std::int32_t kBlobBlockHeaderSize = 12;

// Work done without a cursor, or by a cursor that has no session, is booked under the system
// session.
std::int32_t MemorySessionIDOf(const TLDBCursor* cursor) {
  return cursor != nullptr && cursor->Session != nullptr ? cursor->Session->SessionID
                                                         : kSystemSessionID;
}

bool MemoryCursorInTransaction(const TLDBCursor& cursor) {
  return cursor.Session != nullptr && cursor.Session->InTransaction;
}

std::uint8_t* BlobPointer(const std::uint8_t* recordBuffer, const TLDBFieldDef& field) {
  std::uint8_t* pointer = nullptr;
  // Copied bytewise because a field's offset in the record need not be aligned for a pointer.
  std::memcpy(&pointer, recordBuffer + field.MemoryOffset, sizeof pointer);
  return pointer;
}

void SetBlobPointer(std::uint8_t* recordBuffer, const TLDBFieldDef& field, std::uint8_t* pointer) {
  std::memcpy(recordBuffer + field.MemoryOffset, &pointer, sizeof pointer);
}

// The block of a non-null BLOB field, or null.
std::uint8_t* BlobOf(const std::uint8_t* recordBuffer, std::int32_t fieldNo,
                     const TLDBFieldDef& field) {
  return IsFieldNull(fieldNo, recordBuffer) ? nullptr : BlobPointer(recordBuffer, field);
}

}  // namespace

TLDBMemoryTableData::TLDBMemoryTableData(TLDBDatabaseData& databaseData, std::string tableName,
                                         std::int32_t recordGrowthStep)
    : TLDBTableData(databaseData, nullptr, std::move(tableName)),
      pages_(std::make_unique<TLDBMemoryPageManager>()),
      recordGrowthStep_(recordGrowthStep) {
  // A borrowed pointer: pages_ keeps the ownership.
  PageManager = pages_.get();
}

TLDBMemoryTableData::~TLDBMemoryTableData() {
  // Nothing may escape a destructor; what cannot be cleaned up goes with the process memory.
  try {
    EmptyTable(nullptr);
    if (IndexManager) DeleteAllIndexes(nullptr);
    pages_->ApplyChanges(kSystemSessionID);
  } catch (...) {
  }
  // Does nothing if EmptyTable above got as far as freeing the blocks; it matters when that call
  // threw earlier.
  FreeAllBlobs();
  // The index manager works in the page manager: it goes first.
  IndexManager.reset();
}

void TLDBMemoryTableData::CreateRecordManager() {
  // The record size is read once here and sets the width of the slots for the new record manager.
  RecordManager = std::make_unique<TLDBMemoryRecordManager>(GetRecordBufferSize(), recordGrowthStep_);
}

void TLDBMemoryTableData::CreateIndexManager(const TLDBIndexDefs& indexDefs) {
  IndexManager = std::make_unique<TLDBBaseIndexManager>(*this, *pages_);
  TLDBTableData::CreateIndexManager(indexDefs);
}

void TLDBMemoryTableData::CreateTable(TLDBCursor& cursor, const TLDBFieldDefs& fieldDefs,
                                      const TLDBIndexDefs& indexDefs,
                                      const TLDBConstraintDefs& constraintDefs) {
  if (fieldDefs.GetCount() == 0)
    throw ELDBException(EngineError::MemoryTableWithoutFields, "Error creating table - no fields were specified");
  TLDBTableLock lock(*this);
  TableName = cursor.TableName;
  CreateFieldManager(fieldDefs);
  CreateIndexManager(indexDefs);
  CreateConstraintManager(constraintDefs);
  CreateRecordManager();
  InitCursorLayout(cursor);
  const std::int32_t sessionID = MemorySessionIDOf(&cursor);
  IndexManager->BuildAllIndexes(sessionID, IndexFill::Empty);
  // Runs after the constraint manager has been created and the indexes built. Temporary indexes
  // get no constraint.
  for (const auto& index : IndexManager->IndexDefs())
    if (!index->Temporary) ConstraintManager->AddIndexConstraint(*index);
  CommitChanges(sessionID, MemoryCursorInTransaction(cursor));
}

void TLDBMemoryTableData::EmptyTable(TLDBCursor*) {
  TLDBTableLock lock(*this);
  TLDBTableData::EmptyTable(nullptr);
  // Blocks waiting in freedAtCommit_ are still members of liveBlobs_, so they are released here
  // too. That list is then merely cleared, because its addresses no longer point to anything.
  FreeAllBlobs();
  ForgetUndo();
  freedAtCommit_.clear();
  // There may be no record manager yet, as when the table is destroyed before CreateTable has made
  // one.
  if (RecordManager) RecordManager->EmptyTable(kSystemSessionID);
  pages_->ApplyChanges(kSystemSessionID);
}

void TLDBMemoryTableData::FreeBlock(std::uint8_t* block) {
  // Membership in liveBlobs_ decides whether there is anything to free. An address that has
  // already left the set is ignored, so a row and a list may both name a block and both ask for
  // its release.
  if (liveBlobs_.erase(block) == 0) return;
  pendingBlobs_.erase(block);
  EngineMemoryManager.FreeAndNillMem(block);
}

void TLDBMemoryTableData::FreeAllBlobs() {
  // FreeAndNillMem works on the loop's copy of the address, so the sets hold dead addresses until
  // they are cleared below.
  for (std::uint8_t* block : liveBlobs_) EngineMemoryManager.FreeAndNillMem(block);
  liveBlobs_.clear();
  pendingBlobs_.clear();
}

// Called once a row has been stored. Its blocks lose their pending mark, so that a later
// ReleaseRecordBuffer on the same buffer does not free blocks the stored row points to.
void TLDBMemoryTableData::AdoptBlobs(const std::uint8_t* recordBuffer) {
  if (pendingBlobs_.empty()) return;
  const TLDBFieldDefs& fields = FieldManager->FieldDefs;
  for (std::int32_t fieldNo = 0; fieldNo < fields.GetCount(); ++fieldNo) {
    const TLDBFieldDef& field = fields.GetFieldDef(fieldNo);
    if (!IsBlobAdvancedType(field.AdvancedType)) continue;
    if (std::uint8_t* block = BlobOf(recordBuffer, fieldNo, field)) pendingBlobs_.erase(block);
  }
}

void TLDBMemoryTableData::ConnectCursor(TLDBCursor& cursor) {
  TableName = cursor.TableName;
  TLDBTableData::ConnectCursor(cursor);
}

void TLDBMemoryTableData::AddIndex(TLDBIndexDef& indexDef, TLDBCursor& cursor) {
  TLDBTableLock lock(*this);
  TLDBTableData::AddIndex(indexDef, cursor);
  CommitChanges(MemorySessionIDOf(&cursor), MemoryCursorInTransaction(cursor));
}

void TLDBMemoryTableData::DeleteIndex(std::int32_t indexID, TLDBCursor* cursor) {
  TLDBTableLock lock(*this);
  TLDBTableData::DeleteIndex(indexID, cursor);
  // Without a cursor there is no session or transaction to ask, so the page changes are applied at
  // once for the system session.
  if (cursor == nullptr)
    pages_->ApplyChanges(kSystemSessionID);
  else
    CommitChanges(MemorySessionIDOf(cursor), MemoryCursorInTransaction(*cursor));
}

std::int64_t TLDBMemoryTableData::PageIndexToRowNo(std::int32_t) {
  if (!RecordManager || RecordManager->RecordCount == 0) return 0;
  // This is the extent of the used slots and not the number of records: 7 records spread over
  // slots 0 to 9 give 10. The argument plays no part.
  return Records().MaxSlot() + 1;
}

// Drops the blocks an unposted edit wrote. A block that is not pending stays, since a stored row
// may name it. For each block freed, the pointer is cleared and the field set to null, so the
// buffer is left without a dead address.
void TLDBMemoryTableData::ReleaseRecordBuffer(std::uint8_t* recordBuffer) {
  if (recordBuffer == nullptr || pendingBlobs_.empty()) return;
  // DeleteRecord calls this while holding the lock itself, so the lock has to allow being taken
  // again by its holder.
  TLDBTableLock lock(*this);
  const TLDBFieldDefs& fields = FieldManager->FieldDefs;
  for (std::int32_t fieldNo = 0; fieldNo < fields.GetCount(); ++fieldNo) {
    const TLDBFieldDef& field = fields.GetFieldDef(fieldNo);
    if (!IsBlobAdvancedType(field.AdvancedType)) continue;
    std::uint8_t* block = BlobOf(recordBuffer, fieldNo, field);
    if (block == nullptr || !pendingBlobs_.contains(block)) continue;
    FreeBlock(block);
    SetBlobPointer(recordBuffer, field, nullptr);
    SetFieldNull(true, fieldNo, recordBuffer);
  }
}

void TLDBMemoryTableData::WriteBlob(TLDBCursor& cursor, std::int32_t fieldNo, TLDBStream& data) {
  // A stream that was merely read leaves the field and its block as they are.
  if (!data.Modified()) return;
  TLDBTableLock lock(*this);
  std::uint8_t* recordBuffer = cursor.CurrentRecordBuffer;
  if (recordBuffer == nullptr) throw ELDBException(EngineError::BlobToCloseInvalid, "Nil pointer occured");
  const TLDBFieldDef& field = FieldManager->FieldDefs.GetFieldDef(fieldNo);
  // A block written earlier in this edit belongs to no stored record: it goes now. A block
  // of the stored record stays until the edit is posted.
  if (std::uint8_t* previous = BlobOf(recordBuffer, fieldNo, field);
      previous != nullptr && pendingBlobs_.contains(previous))
    FreeBlock(previous);
  // The field is null from here until the new block is complete. An empty stream therefore ends as
  // a null field, and a failure further down does not leave the address of a freed block in the
  // buffer.
  SetBlobPointer(recordBuffer, field, nullptr);
  SetFieldNull(true, fieldNo, recordBuffer);
  if (data.GetSize() == 0) return;

  BLOBStreamDescriptor settings;
  settings.BlockSize = field.BLOBBlockSize;
  settings.Algorithm = field.BLOBCompressionAlgorithm;
  settings.Mode = field.BLOBCompressionMode;
  std::unique_ptr<TLDBStoredBLOBStream> copy;
  TLDBStoredBLOBStream& value = AsStoredBLOBStream(data, settings, copy);
  TLDBStream& container = value.Container();
  const std::int64_t storedSize = container.GetSize();
  // Header and container share one allocation, so 100 container bytes take 112. CreateBlobStream
  // works the container size out from the size of the allocation, so extra bytes added here would
  // be read back as part of the value.
  auto* stored = static_cast<std::uint8_t*>(EngineMemoryManager.GetMem(kBlobBlockHeaderSize + storedSize));
  try {
    const auto blockCount = static_cast<std::int32_t>(value.Descriptor().BlockCount);
    const std::int64_t uncompressedSize = value.Descriptor().UncompressedSize;
    std::memcpy(stored, &blockCount, 4);
    std::memcpy(stored + 4, &uncompressedSize, 8);
    // The container is copied from its start wherever it stands, and its position is put back
    // after the read.
    const std::int64_t position = container.GetPosition();
    container.SetPosition(0);
    ReadStreamBuffer(stored + kBlobBlockHeaderSize, static_cast<std::int32_t>(storedSize), container,
                     EngineError::CannotReadMemoryBlob);
    container.SetPosition(position);
    liveBlobs_.insert(stored);
    pendingBlobs_.insert(stored);
  } catch (...) {
    EngineMemoryManager.FreeAndNillMem(stored);
    throw;
  }
  // The buffer receives the address after the copy has succeeded. The block stays pending until
  // InsertRecord or UpdateRecord adopts it, or until ReleaseRecordBuffer or another write to the
  // field frees it.
  SetBlobPointer(recordBuffer, field, stored);
  SetFieldNull(false, fieldNo, recordBuffer);
}

// Frees the block at once, whether or not undo is being kept, so it does not suit a block that a
// rollback may need; those go through FreeReplacedBlock. A field not marked null must have a
// block, and a null pointer there is an error.
void TLDBMemoryTableData::FreeBlob(std::uint8_t* recordBuffer, std::int32_t fieldNo) {
  if (!FieldManager->HasBlobFields() || IsFieldNull(fieldNo, recordBuffer)) return;
  TLDBTableLock lock(*this);
  const TLDBFieldDef& field = FieldManager->FieldDefs.GetFieldDef(fieldNo);
  std::uint8_t* block = BlobPointer(recordBuffer, field);
  if (block == nullptr) throw ELDBException(EngineError::BlobToCloseInvalid, "Nil pointer occured");
  FreeBlock(block);
  SetBlobPointer(recordBuffer, field, nullptr);
  SetFieldNull(true, fieldNo, recordBuffer);
}

std::unique_ptr<TLDBStream> TLDBMemoryTableData::CreateBlobStream(TLDBCursor& cursor,
                                                                  std::int32_t fieldNo,
                                                                  std::int32_t mode) {
  TLDBTableLock lock(*this);
  const TLDBFieldDef& field = FieldManager->FieldDefs.GetFieldDef(fieldNo);
  if (field.BLOBBlockSize == 0)
    throw ELDBException(EngineError::MemoryBlobBlockSizeZero, "Stream block size = 0 is not allowed");
  BLOBStreamDescriptor descriptor;
  descriptor.BlockSize = field.BLOBBlockSize;
  descriptor.Algorithm = field.BLOBCompressionAlgorithm;
  descriptor.Mode = field.BLOBCompressionMode;
  const std::uint8_t* recordBuffer = cursor.CurrentRecordBuffer;
  // Mode 0, a missing buffer or a null field yields an empty stream that carries just the field's
  // block size and compression settings.
  if (mode == 0 || recordBuffer == nullptr || IsFieldNull(fieldNo, recordBuffer))
    return std::make_unique<TLDBStoredBLOBStream>(true, descriptor, nullptr, 0);
  std::uint8_t* block = BlobPointer(recordBuffer, field);
  if (block == nullptr) throw ELDBException(EngineError::MemoryBlobBlockMissing, "Nil pointer occured");
  // The lookup compares addresses without reading through them, so it can be asked about a block
  // that has been freed.
  if (!liveBlobs_.contains(block)) {
    // The cursor's copy is older than the stored record's value: that is the value now.
    const std::uint8_t* stored = Records().StoredRecord(cursor.RecordID.PageNo);
    // A row deleted in the meantime, or a field that has since become null, gives an empty stream
    // and not an error.
    block = stored == nullptr ? nullptr : BlobOf(stored, fieldNo, field);
    if (block == nullptr) return std::make_unique<TLDBStoredBLOBStream>(true, descriptor, nullptr, 0);
  }
  std::int32_t blockCount = 0;
  std::memcpy(&blockCount, block, 4);
  std::memcpy(&descriptor.UncompressedSize, block + 4, 8);
  descriptor.BlockCount = blockCount;
  // The header does not hold the container size, so it is the allocation less the 12 header bytes:
  // 112 allocated bytes give 100.
  const std::int64_t storedSize = EngineMemoryManager.GetMemSize(block) - kBlobBlockHeaderSize;
  return std::make_unique<TLDBStoredBLOBStream>(true, descriptor, block + kBlobBlockHeaderSize,
                                                storedSize);
}

bool TLDBMemoryTableData::InsertRecord(TLDBCursor& cursor) {
  if (!RecordManager) throw ELDBException(EngineError::MemoryTableRecordsMissingToInsert, "Nil pointer occured");
  if (cursor.CurrentRecordBuffer == nullptr)
    throw ELDBException(EngineError::MemoryTableRecordBufferMissingToInsert, "Nil pointer occured");
  TLDBTableLock lock(*this);
  // After an exception this tells the two cases apart: if the count has grown, the row was stored
  // and cursor.RecordID names it; if not, there is nothing to take out.
  const std::int64_t before = RecordManager->RecordCount;
  try {
    if (!InsertThroughManagers(cursor)) return false;
  } catch (...) {
    // Records take effect at once: one stored without its keys is taken out again.
    if (RecordManager->RecordCount > before)
      RecordManager->DeleteRecord(MemorySessionIDOf(&cursor), cursor.RecordID);
    throw;
  }
  // Adopted after the managers have accepted the row. When they refuse it or throw, the blocks
  // stay pending and can still be freed with the buffer.
  AdoptBlobs(cursor.CurrentRecordBuffer);
  if (KeepsUndo(cursor)) KeepUndo(UndoableRecordChange::Kind::Inserted, cursor.RecordID.PageNo);
  return true;
}

bool TLDBMemoryTableData::UpdateRecord(TLDBCursor& cursor, const std::uint8_t* stored) {
  if (!RecordManager) throw ELDBException(EngineError::MemoryTableRecordsMissingToUpdate, "Nil pointer occured");
  if (cursor.CurrentRecordBuffer == nullptr)
    throw ELDBException(EngineError::MemoryTableRecordBufferMissingToUpdate, "Nil pointer occured");
  TLDBTableLock lock(*this);
  if (!UpdateThroughManagers(cursor, stored)) return false;
  // The old row is kept for undo before its blocks are dealt with, because FreeReplacedBlock below
  // then defers them instead of freeing them.
  if (KeepsUndo(cursor)) KeepUndo(UndoableRecordChange::Kind::Updated, cursor.RecordID.PageNo, stored);
  // The stored record's blocks that the posted record no longer points to go now.
  const TLDBFieldDefs& fields = FieldManager->FieldDefs;
  for (std::int32_t fieldNo = 0; fieldNo < fields.GetCount(); ++fieldNo) {
    const TLDBFieldDef& field = fields.GetFieldDef(fieldNo);
    if (!IsBlobAdvancedType(field.AdvancedType)) continue;
    std::uint8_t* old = BlobOf(stored, fieldNo, field);
    // Addresses are compared, not contents. A field the edit did not touch has the same pointer in
    // both rows, and its block stays.
    if (old != nullptr && old != BlobOf(cursor.CurrentRecordBuffer, fieldNo, field)) FreeReplacedBlock(cursor, old);
  }
  AdoptBlobs(cursor.CurrentRecordBuffer);
  return true;
}

bool TLDBMemoryTableData::DeleteRecord(TLDBCursor& cursor, std::uint8_t* stored) {
  if (!RecordManager) throw ELDBException(EngineError::MemoryTableRecordsMissingToDelete, "Nil pointer occured");
  TLDBTableLock lock(*this);
  // The blocks to free are those of the record as stored, and only once it is gone.
  const std::int32_t slot = cursor.RecordID.PageNo;
  // The blocks the cursor's buffer names are released below: it holds the record as stored.
  if (cursor.CurrentRecordBuffer != nullptr)
    std::memcpy(cursor.CurrentRecordBuffer, stored, static_cast<std::size_t>(RecordManager->RecordBufferSize));
  // Worked out before the delete, while the current row still has its place in the order; the
  // cursor is moved there at the end.
  const std::optional<RecordID> neighbour = NeighbourOfCurrent(cursor);
  if (!DeleteThroughManagers(cursor, stored)) return false;
  // With undo kept, the slot's bytes, including these block addresses, may become a row again, so
  // the blocks are put on the commit list. Without it they are freed right away.
  if (KeepsUndo(cursor)) {
    KeepUndo(UndoableRecordChange::Kind::Deleted, slot);
    const TLDBFieldDefs& fields = FieldManager->FieldDefs;
    for (std::int32_t fieldNo = 0; fieldNo < fields.GetCount(); ++fieldNo) {
      const TLDBFieldDef& field = fields.GetFieldDef(fieldNo);
      if (!IsBlobAdvancedType(field.AdvancedType)) continue;
      if (std::uint8_t* block = BlobOf(stored, fieldNo, field)) FreeReplacedBlock(cursor, block);
    }
  } else {
    FreeRecordBlobs(stored);
  }
  if (cursor.CurrentRecordBuffer != nullptr) {
    ReleaseRecordBuffer(cursor.CurrentRecordBuffer);
    const TLDBFieldDefs& fields = FieldManager->FieldDefs;
    // The buffer still has the deleted row's pointers. They are cleared even where the blocks wait
    // for the commit, so that the cursor no longer names blocks that are due to go.
    for (std::int32_t fieldNo = 0; fieldNo < fields.GetCount(); ++fieldNo)
      if (IsBlobAdvancedType(fields.GetFieldDef(fieldNo).AdvancedType)) {
        SetBlobPointer(cursor.CurrentRecordBuffer, fields.GetFieldDef(fieldNo), nullptr);
        SetFieldNull(true, fieldNo, cursor.CurrentRecordBuffer);
      }
  }
  StandOnNeighbour(cursor, neighbour);
  return true;
}

void TLDBMemoryTableData::CommitChanges(std::int32_t sessionID, bool inTransaction) {
  TLDBTableData::CommitChanges(sessionID, inTransaction);
  // Within a transaction the undo entries and the deferred blocks are left alone.
  if (inTransaction) return;
  ForgetUndo();
  decltype(freedAtCommit_) freed;
  // The member list is emptied before the first block is freed, so it does not hold addresses of
  // freed blocks.
  freed.swap(freedAtCommit_);
  for (std::uint8_t* block : freed) FreeBlock(block);
}

void TLDBMemoryTableData::RollbackChanges(std::int32_t sessionID, bool inTransaction) {
  if (inTransaction) {
    TLDBTableData::RollbackChanges(sessionID, inTransaction);
    return;
  }
  // A memory table's index pages are changed in place, so discarding the session's page
  // list would not bring the old keys back; it would only free the pages the session added,
  // which the trees still use (also those of statements before, in a transaction, whose
  // pages stay listed until a change outside one). The changes stand, and each record
  // change is undone with its keys.
  pages_->ApplyChanges(sessionID);
  UndoRecordChanges(sessionID);
  // Undoing the records has itself changed index pages, and those changes are applied as well.
  pages_->ApplyChanges(sessionID);
}

// A session transaction switches the record undo off, even if the cursor has an implicit one
// pending.
bool TLDBMemoryTableData::KeepsUndo(const TLDBCursor& cursor) {
  return cursor.ImplicitTransactionPending && !MemoryCursorInTransaction(cursor);
}

// Notes one change as a fixed-size entry in undo_: the slot in bytes 0 to 3 and the kind in byte
// 4. An update also pushes the old row onto undoBefore_, and the two lists have to grow and shrink
// together, since the newest update entry is matched with the newest row. The argument before must
// point to a full record for an update and is not used for the other kinds.
void TLDBMemoryTableData::KeepUndo(UndoableRecordChange::Kind kind, std::int32_t slot,
                                   const std::uint8_t* before) {
  const bool updated = kind == UndoableRecordChange::Kind::Updated;
  const auto recordBytes = static_cast<std::size_t>(RecordManager->RecordBufferSize);
  if (updated) {
    // A list made for another record size cannot take this row, so it is replaced by one of the
    // right size.
    if (!undoBefore_ || undoBefore_->EntryBytes() != recordBytes)
      undoBefore_.emplace(recordBytes);
    undoBefore_->Push(before);
  }
  std::array<std::uint8_t, kUndoEntryBytes> entry{};
  std::memcpy(entry.data(), &slot, sizeof slot);
  entry[sizeof slot] = static_cast<std::uint8_t>(kind);
  try {
    undo_.Push(entry.data());
  } catch (...) {
    // An update's record without its change would be taken for that of the update before it.
    if (updated) undoBefore_->Pop();
    throw;
  }
  // A delete pushes no copy of the row. The bytes left in the slot are the copy, and an insert
  // there would overwrite them.
  if (kind == UndoableRecordChange::Kind::Deleted) Records().KeepSlotFromInserts(slot);
  // Both entries are kept before either list writes to its file: a write that fails leaves
  // the change to be undone all the same.
  if (updated) undoBefore_->SpillWhenFull();
  undo_.SpillWhenFull();
}

// Reads the layout KeepUndo writes and leaves the entry in the list. The list must not be empty.
TLDBMemoryTableData::UndoableRecordChange TLDBMemoryTableData::NewestUndo() {
  const std::uint8_t* entry = undo_.Top();
  UndoableRecordChange change{};
  std::memcpy(&change.slot, entry, sizeof change.slot);
  change.kind = static_cast<UndoableRecordChange::Kind>(entry[sizeof change.slot]);
  return change;
}

void TLDBMemoryTableData::ForgetUndo() {
  undo_.Clear();
  if (undoBefore_) undoBefore_->Clear();
  // With the entries gone, no undo can ask for the kept slots, so inserts may have them again.
  if (RecordManager) Records().ReuseKeptSlots();
}

// While undo is kept, the old row may come back with this address in it, so the block has to
// outlive the change until the commit.
void TLDBMemoryTableData::FreeReplacedBlock(const TLDBCursor& cursor, std::uint8_t* block) {
  if (KeepsUndo(cursor))
    freedAtCommit_.push_back(block);
  else
    FreeBlock(block);
}

// Frees the blocks of one version of a row that another version does not share. With kept null
// there is no other version, and each block the record names is freed.
void TLDBMemoryTableData::FreeBlocksNotIn(const std::uint8_t* record, const std::uint8_t* kept) {
  if (record == nullptr || !FieldManager->HasBlobFields()) return;
  const TLDBFieldDefs& fields = FieldManager->FieldDefs;
  for (std::int32_t fieldNo = 0; fieldNo < fields.GetCount(); ++fieldNo) {
    const TLDBFieldDef& field = fields.GetFieldDef(fieldNo);
    if (!IsBlobAdvancedType(field.AdvancedType)) continue;
    std::uint8_t* block = BlobOf(record, fieldNo, field);
    if (block != nullptr && (kept == nullptr || block != BlobOf(kept, fieldNo, field))) FreeBlock(block);
  }
}

// Goes from the newest change to the oldest, because later changes build on earlier ones: a row
// inserted in slot 7 and then updated first gets its inserted bytes back and is then removed. The
// record and index managers are called directly, so undoing adds no undo entries of its own.
void TLDBMemoryTableData::UndoRecordChanges(std::int32_t sessionID) {
  TLDBTableLock lock(*this);
  // The blocks of the records as they were are stored again: none is freed.
  freedAtCommit_.clear();
  TLDBMemoryRecordManager& records = Records();
  // A record's keys change in every index or in none; when they cannot, `takeBack` puts the
  // record back as it was, so that the change is undone whole or not at all.
  const auto inEveryIndex = [&](void (TLDBBaseIndexManager::*change)(const IndexedRecord&),
                                const IndexedRecord& record, const auto& takeBack) {
    try {
      (*IndexManager.*change)(record);
    } catch (...) {
      // The keys are given back first, then the row, and the exception goes on to the caller with
      // the entry still in the list.
      IndexManager->GiveBackRecordKeys(record);
      takeBack();
      throw;
    }
  };
  const auto nothing = [] {};
  // Each change leaves the list once undone: one that fails stays with the older ones, to be
  // undone by the next rollback.
  for (; !undo_.Empty(); undo_.Pop()) {
    const UndoableRecordChange change = NewestUndo();
    const RecordID id{change.slot, 0};
    // The record the newest update replaced is the last in its list, and leaves it with the change.
    const bool updated = change.kind == UndoableRecordChange::Kind::Updated;
    // A copy is needed because the slot may be overwritten or given up below, while the index
    // calls and the freeing of blocks still read the row. It stays empty when the slot holds no
    // record.
    std::vector<std::uint8_t> now;
    if (const std::uint8_t* stored = records.StoredRecord(change.slot))
      now.assign(stored, stored + records.RecordBufferSize);
    switch (change.kind) {
      case UndoableRecordChange::Kind::Inserted:
        if (now.empty()) break;
        // The keys go while the row is still stored, so a failure here leaves no row change to
        // take back.
        inEveryIndex(&TLDBBaseIndexManager::DeleteRecordKeys, IndexedRecord{sessionID, id, now.data(), nullptr},
                     nothing);
        records.DeleteRecord(sessionID, id);
        // The undone insert was the one that brought these blocks in, and no earlier version of
        // the row shares them.
        FreeBlocksNotIn(now.data(), nullptr);
        break;
      case UndoableRecordChange::Kind::Updated: {
        if (now.empty()) break;
        std::uint8_t* before = undoBefore_->Top();
        // The old bytes go back into the slot before the keys change. For the indexes the roles
        // are then swapped: before is the row to be found, and now is the one being replaced.
        records.UpdateRecord(sessionID, before, id);
        inEveryIndex(&TLDBBaseIndexManager::UpdateRecordKeys, IndexedRecord{sessionID, id, before, now.data()},
                     [&] { records.UpdateRecord(sessionID, now.data(), id); });
        // Blocks the undone update introduced are freed, while those the old row also names in the
        // same field remain.
        FreeBlocksNotIn(now.data(), before);
        break;
      }
      case UndoableRecordChange::Kind::Deleted:
        // The slot still has the deleted row's bytes, so clearing its mark brings the row back.
        // The copy is taken afterwards, because StoredRecord returns null for a freed slot.
        if (!records.RestoreRecord(change.slot)) break;
        now.assign(records.StoredRecord(change.slot), records.StoredRecord(change.slot) + records.RecordBufferSize);
        inEveryIndex(&TLDBBaseIndexManager::InsertRecordKeys, IndexedRecord{sessionID, id, now.data(), nullptr},
                     [&] { records.DeleteRecord(sessionID, id); });
        break;
    }
    if (updated) undoBefore_->Pop();
  }
  // The entries have been worked off by now; what this still does is release the kept slots.
  ForgetUndo();
}

void TLDBMemoryTableData::InternalSetRecNo(TLDBCursor& cursor, std::int64_t recNo) {
  TLDBTableLock lock(*this);
  if (!RecordManager) throw ELDBException(EngineError::MemoryTableRecordsMissingToSetRecNo, "Nil pointer occured");
  // Record numbers start at 1 and RowNoToSlot counts from 0, so record 1 is asked for as row 0. A
  // number outside the table leaves the cursor where it stands.
  const std::int32_t slot = Records().RowNoToSlot(recNo - 1);
  if (slot != -1) cursor.RecordID = RecordID{slot, 0};
}

std::int64_t TLDBMemoryTableData::InternalGetRecNo(TLDBCursor& cursor) {
  TLDBTableLock lock(*this);
  if (!RecordManager) throw ELDBException(EngineError::MemoryTableRecordsMissingToGetRecNo, "Nil pointer occured");
  // Counted over the bitmap once something has been deleted, so it is exact where GetApproxRecNo
  // interpolates, but the work grows with the slot number.
  return Records().SlotToRowNo(cursor.RecordID.PageNo);
}

std::int64_t TLDBMemoryTableData::InternalGetRecordCount(TLDBCursor&) {
  TLDBTableLock lock(*this);
  if (!RecordManager) throw ELDBException(EngineError::MemoryTableRecordsMissingToCount, "Nil pointer occured");
  return RecordManager->RecordCount;
}

std::int64_t TLDBMemoryTableData::GetAutoincValue(std::int32_t fieldNo, TLDBBaseSession& session) {
  return FieldManager->GetCurrentValue(session, fieldNo);
}

}  // namespace ldb
