/*
 * Keeps one temporary table by joining a record manager, a page manager for the indexes and a BLOB
 * store, replaced together whenever the table is created again. CreateTable settles the
 * memory-only choice first, because the page manager, record manager and BLOB store are all made
 * from it. An insert runs through the base class's managers, while a BLOB value is appended to the
 * store and its position is kept in the cursor's record buffer, where CreateBlobStream later finds
 * it. Changes to the table's structure end by committing pages for the cursor's session, or by
 * applying them for the system session when there is no cursor.
 */
#include "dbengine/storage/temporary/temporary_table_data.h"

#include <cstring>

#include "dbengine/storage/access/base_session.h"
#include "dbengine/storage/access/cursor.h"
#include "dbengine/storage/errors_memory/ldb_exception.h"
#include "dbengine/storage/memory/stored_blob_stream.h"
#include "dbengine/storage/streams/checked_stream_io.h"
#include "dbengine/storage/streams/memory_stream.h"
#include "dbengine/storage/streams/temporary_stream.h"

namespace ldb {
namespace {

std::int32_t TemporarySessionIDOf(const TLDBCursor* cursor) {
  return cursor != nullptr && cursor->Session != nullptr ? cursor->Session->SessionID
                                                         : kSystemSessionID;
}

bool TemporaryCursorInTransaction(const TLDBCursor& cursor) {
  return cursor.Session != nullptr && cursor.Session->InTransaction;
}

// The fields are copied one by one to bytes 0-3, 4-11 and 12-19, so an entry header takes exactly
// 20 bytes. Copying the struct whole would also carry the padding a compiler may put after
// BlockCount. Store and Load must keep the same offsets, and kBlobEntryHeaderSize must match their
// total.
struct BlobEntryHeader {
  std::int32_t BlockCount = 0;
  std::int64_t UncompressedSize = 0;
  std::int64_t StoredSize = 0;

  void Store(std::uint8_t* bytes) const {
    std::memcpy(bytes, &BlockCount, 4);
    std::memcpy(bytes + 4, &UncompressedSize, 8);
    std::memcpy(bytes + 12, &StoredSize, 8);
  }
  static BlobEntryHeader Load(const std::uint8_t* bytes) {
    BlobEntryHeader header;
    std::memcpy(&header.BlockCount, bytes, 4);
    std::memcpy(&header.UncompressedSize, bytes + 4, 8);
    std::memcpy(&header.StoredSize, bytes + 12, 8);
    return header;
  }
};

}  // namespace

// The base class is constructed before pages_ exists, so PageManager is set in the body. It is a
// plain pointer into pages_ and has to be set again whenever pages_ is replaced, as CreateTable
// does.
TLDBTemporaryTableData::TLDBTemporaryTableData(TLDBDatabaseData& databaseData, std::string tableName)
    : TLDBTableData(databaseData, nullptr, std::move(tableName)),
      pages_(std::make_unique<TLDBTemporaryPageManager>(false)) {
  PageManager = pages_.get();
}

// Exceptions are swallowed because one leaving a destructor would end the program. The explicit
// reset is needed because members of this class are destroyed before those of its base: without
// it, pages_ would go while IndexManager still existed.
TLDBTemporaryTableData::~TLDBTemporaryTableData() {
  try {
    EmptyTable(nullptr);
    if (IndexManager) DeleteAllIndexes(nullptr);
    pages_->ApplyChanges(kSystemSessionID);
  } catch (...) {
  }
  // The index manager works in the page manager: it goes first.
  IndexManager.reset();
}

// The old manager is released before the new one is made. If making it fails, RecordManager stays
// null and the null checks in the record methods report it.
void TLDBTemporaryTableData::CreateRecordManager() {
  RecordManager.reset();
  RecordManager = std::make_unique<TLDBTemporaryRecordManager>(
      GetRecordBufferSize(), kWriteBufferRecords, kRecordGrowth, inMemory_);
}

void TLDBTemporaryTableData::CreateIndexManager(const TLDBIndexDefs& indexDefs) {
  IndexManager.reset();
  IndexManager = std::make_unique<TLDBBaseIndexManager>(*this, *pages_);
  TLDBTableData::CreateIndexManager(indexDefs);
}

void TLDBTemporaryTableData::CreateBlobStore() {
  if (inMemory_)
    blobStore_ = std::make_unique<TLDBMemoryStream>();
  else
    blobStore_ = std::make_unique<TLDBTemporaryStream>(false);
}

void TLDBTemporaryTableData::CreateTable(TLDBCursor& cursor, const TLDBFieldDefs& fieldDefs,
                                         const TLDBIndexDefs& indexDefs,
                                         const TLDBConstraintDefs& constraintDefs) {
  // Tested before anything is reset, so a refused call leaves the table as it was.
  if (fieldDefs.GetCount() == 0)
    throw ELDBException(EngineError::TemporaryTableWithoutFields, "Error creating table - no fields were specified");
  TLDBTableLock lock(*this);
  TableName = cursor.TableName;
  // Must be set before the managers are made: the page manager, the record manager and the BLOB
  // store each read it once, at creation.
  inMemory_ = cursor.InMemory || cursor.DisableTempFiles;
  // Managers that work in the old page manager go before it.
  IndexManager.reset();
  RecordManager.reset();
  blobStore_.reset();
  pages_ = std::make_unique<TLDBTemporaryPageManager>(inMemory_);
  PageManager = pages_.get();
  CreateFieldManager(fieldDefs);
  CreateIndexManager(indexDefs);
  CreateConstraintManager(constraintDefs);
  CreateRecordManager();
  InitCursorLayout(cursor);
  if (FieldManager->HasBlobFields()) CreateBlobStore();
  const std::int32_t sessionID = TemporarySessionIDOf(&cursor);
  IndexManager->BuildAllIndexes(sessionID, IndexFill::Empty);
  CommitChanges(sessionID, TemporaryCursorInTransaction(cursor));
}

// Records and BLOB store are renewed together, since the positions held in old records mean
// nothing in a new store. The cursor is ignored and the work is done for the system session.
void TLDBTemporaryTableData::EmptyTable(TLDBCursor*) {
  TLDBTableLock lock(*this);
  TLDBTableData::EmptyTable(nullptr);
  if (RecordManager) RecordManager->EmptyTable(kSystemSessionID);
  // Later BLOB values need a store to go to: an emptied table starts a new, empty one.
  if (blobStore_) CreateBlobStore();
  pages_->ApplyChanges(kSystemSessionID);
}

void TLDBTemporaryTableData::ConnectCursor(TLDBCursor& cursor) {
  TableName = cursor.TableName;
  TLDBTableData::ConnectCursor(cursor);
}

void TLDBTemporaryTableData::AddIndex(TLDBIndexDef& indexDef, TLDBCursor& cursor) {
  TLDBTableLock lock(*this);
  TLDBTableData::AddIndex(indexDef, cursor);
  CommitChanges(TemporarySessionIDOf(&cursor), TemporaryCursorInTransaction(cursor));
}

void TLDBTemporaryTableData::DeleteIndex(std::int32_t indexID, TLDBCursor* cursor) {
  TLDBTableLock lock(*this);
  TLDBTableData::DeleteIndex(indexID, cursor);
  if (cursor == nullptr)
    pages_->ApplyChanges(kSystemSessionID);
  else
    CommitChanges(TemporarySessionIDOf(cursor), TemporaryCursorInTransaction(*cursor));
}

std::int64_t TLDBTemporaryTableData::PageIndexToRowNo(std::int32_t) {
  return RecordManager ? RecordManager->RecordCount : 0;
}

void TLDBTemporaryTableData::WriteBlob(TLDBCursor& cursor, std::int32_t fieldNo, TLDBStream& data) {
  if (!blobStore_) throw ELDBException(EngineError::TemporaryBlobStoreMissingToWrite, "Nil pointer occured");
  // An unmodified value leaves the field pointing at the entry it already has.
  if (!data.Modified()) return;
  TLDBTableLock lock(*this);
  std::uint8_t* recordBuffer = cursor.CurrentRecordBuffer;
  if (data.GetSize() == 0) {
    SetFieldNull(true, fieldNo, recordBuffer);
    return;
  }
  const TLDBFieldDef& field = FieldManager->FieldDefs.GetFieldDef(fieldNo);
  BLOBStreamDescriptor settings;
  settings.BlockSize = field.BLOBBlockSize;
  settings.Algorithm = field.BLOBCompressionAlgorithm;
  settings.Mode = field.BLOBCompressionMode;
  std::unique_ptr<TLDBStoredBLOBStream> copy;
  TLDBStoredBLOBStream& value = AsStoredBLOBStream(data, settings, copy);

  // Reads move the store's position, so each write first seeks to the end. With 100 bytes in the
  // store and a stored size of 50, the entry starts at 100, its data at 120, and the store must
  // then be 170 bytes long for the check below to pass.
  const std::int64_t position = blobStore_->GetSize();
  SetStreamPositionChecked(*blobStore_, EngineError::CannotSeekTemporaryBlobEnd, position);
  BlobEntryHeader header;
  header.BlockCount = static_cast<std::int32_t>(value.Descriptor().BlockCount);
  header.UncompressedSize = value.Descriptor().UncompressedSize;
  header.StoredSize = value.Container().GetSize();
  std::uint8_t bytes[kBlobEntryHeaderSize];
  header.Store(bytes);
  try {
    WriteStreamBuffer(bytes, kBlobEntryHeaderSize, *blobStore_, EngineError::CannotWriteTemporaryBlob);
    value.Container().SaveToStream(*blobStore_);
    if (blobStore_->GetSize() != position + kBlobEntryHeaderSize + header.StoredSize)
      throw ELDBException::CreateFmt(
          EngineError::CannotWriteTemporaryBlob,
          "Cannot write to stream. Position = %d, Stream size = %d, Block size = %d, Bytes Write = %d", position,
          blobStore_->GetSize(), header.StoredSize, blobStore_->GetSize() - position);
  } catch (...) {
    // A partial entry is cut off so the store keeps whole entries only.
    blobStore_->SetSize(position);
    throw;
  }
  // Done only once the entry is whole, so a failed write leaves the field's former value in the
  // buffer. The copy goes through memcpy because the field's offset need not be aligned for an
  // int64.
  std::memcpy(recordBuffer + field.MemoryOffset, &position, 8);
  SetFieldNull(false, fieldNo, recordBuffer);
}

std::unique_ptr<TLDBStream> TLDBTemporaryTableData::CreateBlobStream(TLDBCursor& cursor,
                                                                     std::int32_t fieldNo,
                                                                     std::int32_t mode) {
  if (!blobStore_) throw ELDBException(EngineError::TemporaryBlobStoreMissingToRead, "Nil pointer occured");
  TLDBTableLock lock(*this);
  const TLDBFieldDef& field = FieldManager->FieldDefs.GetFieldDef(fieldNo);
  BLOBStreamDescriptor descriptor;
  descriptor.BlockSize = field.BLOBBlockSize;
  descriptor.Algorithm = field.BLOBCompressionAlgorithm;
  descriptor.Mode = field.BLOBCompressionMode;
  const std::uint8_t* recordBuffer = cursor.CurrentRecordBuffer;
  // These cases give an empty stream that still carries the field's block size and compression
  // settings.
  if (mode == 0 || recordBuffer == nullptr || IsFieldNull(fieldNo, recordBuffer))
    return std::make_unique<TLDBStoredBLOBStream>(inMemory_, descriptor, nullptr, 0);
  std::int64_t position = 0;
  std::memcpy(&position, recordBuffer + field.MemoryOffset, 8);
  SetStreamPositionChecked(*blobStore_, EngineError::CannotSeekTemporaryBlob, position);
  std::uint8_t bytes[kBlobEntryHeaderSize];
  ReadStreamBuffer(bytes, kBlobEntryHeaderSize, *blobStore_, EngineError::CannotReadTemporaryBlobHeader);
  const BlobEntryHeader header = BlobEntryHeader::Load(bytes);
  // The entry records counts and sizes but no compression settings; those come from the field
  // definition, as they did when the value was written.
  descriptor.BlockCount = header.BlockCount;
  descriptor.UncompressedSize = header.UncompressedSize;
  return std::make_unique<TLDBStoredBLOBStream>(inMemory_, descriptor, *blobStore_,
                                                header.StoredSize,
                                                position + kBlobEntryHeaderSize);
}

bool TLDBTemporaryTableData::InsertRecord(TLDBCursor& cursor) {
  if (!RecordManager) throw ELDBException(EngineError::TemporaryTableRecordsMissingToInsert, "Nil pointer occured");
  if (cursor.CurrentRecordBuffer == nullptr)
    throw ELDBException(EngineError::TemporaryTableRecordBufferMissingToInsert, "Nil pointer occured");
  TLDBTableLock lock(*this);
  // The count tells whether the failure came before or after the record was stored. If it was 7
  // and is now 8, the last record is dropped; if it is still 7, there is nothing to take back.
  const std::int64_t before = RecordManager->RecordCount;
  try {
    return InsertThroughManagers(cursor);
  } catch (...) {
    // A record stored without its keys would be missing from every index order.
    if (RecordManager->RecordCount > before) Records().DropLastRecord();
    throw;
  }
}

// Row numbers start at 1 and ids at 0: row 5 becomes id 4, and InternalGetRecNo turns it back into
// 5. Row 1, zero and negative numbers all give id 0, the first record.
void TLDBTemporaryTableData::InternalSetRecNo(TLDBCursor& cursor, std::int64_t recNo) {
  if (!RecordManager) throw ELDBException(EngineError::TemporaryTableRecordsMissingToSetRecNo, "Nil pointer occured");
  cursor.RecordID = TLDBTemporaryRecordManager::IDOf(recNo > 1 ? recNo - 1 : 0);
}

std::int64_t TLDBTemporaryTableData::InternalGetRecNo(TLDBCursor& cursor) {
  if (!RecordManager) throw ELDBException(EngineError::TemporaryTableRecordsMissingToGetRecNo, "Nil pointer occured");
  return TLDBTemporaryRecordManager::NumberOf(cursor.RecordID) + 1;
}

std::int64_t TLDBTemporaryTableData::InternalGetRecordCount(TLDBCursor&) {
  if (!RecordManager) throw ELDBException(EngineError::TemporaryTableRecordsMissingToCount, "Nil pointer occured");
  return RecordManager->RecordCount;
}

}  // namespace ldb
