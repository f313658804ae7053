#include "dbengine/storage/disk/disk_table_data.h"

#include <algorithm>
#include <chrono>
#include <optional>
#include <span>
#include <utility>

#include "dbengine/storage/access/base_session.h"
#include "dbengine/storage/access/cursor.h"
#include "dbengine/storage/disk/disk_blob_manager.h"
#include "dbengine/storage/disk/disk_database_data.h"
#include "dbengine/storage/disk/disk_page_manager.h"
#include "dbengine/storage/disk/disk_record_manager.h"
#include "dbengine/storage/disk/internal_db_transacted_access_file.h"
#include "dbengine/storage/errors_memory/ldb_exception.h"
#include "dbengine/storage/errors_memory/memory_manager.h"
#include "dbengine/storage/file/database_table_lock_manager.h"
#include "dbengine/storage/file/file_bytes.h"
#include "dbengine/storage/file/table_locks_file.h"
#include "dbengine/storage/streams/memory_stream.h"
#include "dbengine/storage/tables/exclusive_table_hold.h"
#include "dbengine/storage/temporary/temporary_page_manager.h"
#include "dbengine/storage/streams/checked_stream_io.h"

namespace ldb {
namespace {

constexpr std::uint8_t kMetadataAlgorithm = 1;  // ZLIB
constexpr std::uint8_t kMetadataMode = 1;
constexpr TLDBLockWait kReadLockWait{2250, std::chrono::milliseconds(40)};

std::int32_t SessionOf(const TLDBCursor& cursor) { return cursor.Session->SessionID; }
bool InTransaction(const TLDBCursor& cursor) { return cursor.Session->InTransaction; }

[[noreturn]] void RaiseTableLocked(const std::string& tableName) {
  throw ELDBException::CreateFmt(EngineError::CannotOpenTable, "Cannot open table '%s'. Table is locked", tableName);
}

std::vector<std::uint8_t> StreamBytes(TLDBMemoryStream& stream) {
  return std::vector<std::uint8_t>(stream.Memory(), stream.Memory() + stream.GetSize());
}

}  // namespace

// Connects the cursor for exclusive use for the length of a structural change, unless it is
// the one cursor the table is open with already, and restores its exclusive flag.
class TLDBDiskTableData::ExclusiveUse {
public:
  ExclusiveUse(TLDBDiskTableData& table, TLDBCursor& cursor)
      : table_(table), cursor_(cursor), wasExclusive_(cursor.Exclusive) {
    cursor_.Exclusive = true;
    connected_ = std::find(table.Cursors.begin(), table.Cursors.end(), &cursor) == table.Cursors.end();
    try {
      if (connected_) table_.ConnectCursor(cursor_);
    } catch (...) {
      cursor_.Exclusive = wasExclusive_;
      throw;
    }
  }
  ~ExclusiveUse() {
    try {
      if (connected_) table_.DisconnectCursor(cursor_);
    } catch (...) {
      // The change itself has been reported; a release that fails leaves a lock the file's
      // close drops.
    }
    cursor_.Exclusive = wasExclusive_;
  }
  ExclusiveUse(const ExclusiveUse&) = delete;
  ExclusiveUse& operator=(const ExclusiveUse&) = delete;

private:
  TLDBDiskTableData& table_;
  TLDBCursor& cursor_;
  bool wasExclusive_;
  bool connected_ = false;
};

TLDBDiskTableData::TLDBDiskTableData(TLDBDiskDatabaseData& database, std::string tableName)
    : TLDBTableData(database, database.PageManager(), std::move(tableName)) {}

TLDBDiskTableData::~TLDBDiskTableData() {
  FreeManagers();
  FreeInternalFiles();
}

TLDBDiskDatabaseData& TLDBDiskTableData::Database() const {
  return static_cast<TLDBDiskDatabaseData&>(DatabaseData());
}

TLDBDiskPageManager& TLDBDiskTableData::DiskPages() const { return static_cast<TLDBDiskPageManager&>(*PageManager); }

TLDBDiskRecordManager& TLDBDiskTableData::DiskRecords() const {
  return static_cast<TLDBDiskRecordManager&>(*RecordManager);
}

bool TLDBDiskTableData::MultiUser() const { return Database().MultiUser; }

bool TLDBDiskTableData::CountersShared() const { return MultiUser() || Database().Sessions().size() > 1; }

void TLDBDiskTableData::ClaimChanges(std::int32_t sessionID) {
  // Refused before anything changes, rather than when the commit cannot write.
  Database().RequireWritable();
  countersView_.reset();
  if (countersThrownAway_ && IsOpen() && RecordManager) LoadTableHeader(sessionID);
  if (sessionID == changingSession_ || sessionID < 0) return;
  if (changingSession_ >= 0 && PageManager->HasChanges(changingSession_))
    throw ELDBException(EngineError::PageUsedByOtherSession, "Page is used by other session");
  changingSession_ = sessionID;
}

void TLDBDiskTableData::EndChanges(std::int32_t sessionID) {
  if (changingSession_ == sessionID) changingSession_ = -1;
}

std::int32_t TLDBDiskTableData::SlotsPerPage() const { return DiskRecords().SlotsPerPage(); }

// ---- locks ----

bool TLDBDiskTableData::LockTable(std::int32_t sessionID, TableLockType type, TLDBLockWait wait) {
  if (!MultiUser() || !locksFile_) return true;
  // A read lock taken ahead is this request's now.
  if (type == TableLockType::ReadLock && sessionID == readAheadSession_) readAheadSession_ = -1;
  return Database().LockManager()->LockTable(sessionID, type, false, wait, *locksFile_);
}

bool TLDBDiskTableData::UnlockTable(std::int32_t sessionID, TableLockType type, bool onlyIfHeld) {
  if (!MultiUser() || !locksFile_) return true;
  return Database().LockManager()->UnlockTable(sessionID, type, false, onlyIfHeld, *locksFile_);
}

bool TLDBDiskTableData::LockRecord(std::int32_t sessionID, const RecordID& recordID, TLDBLockWait wait) {
  if (!MultiUser() || !locksFile_) return true;
  return Database().LockManager()->LockRecord(sessionID, *locksFile_, wait, recordID);
}

bool TLDBDiskTableData::UnlockRecord(std::int32_t sessionID) {
  if (!MultiUser() || !locksFile_) return true;
  return Database().LockManager()->UnlockRecord(sessionID, *locksFile_);
}

bool TLDBDiskTableData::LockTable(std::int32_t sessionID, std::int32_t lockType, TLDBLockWait wait) {
  return LockTable(sessionID, static_cast<TableLockType>(lockType), wait);
}

bool TLDBDiskTableData::UnlockTable(std::int32_t sessionID, std::int32_t lockType, bool onlyIfHeld) {
  return UnlockTable(sessionID, static_cast<TableLockType>(lockType), onlyIfHeld);
}

bool TLDBDiskTableData::UnlockRecord(std::int32_t sessionID, const RecordID&) { return UnlockRecord(sessionID); }

class TLDBDiskTableData::OwnedFileRead {
public:
  OwnedFileRead(TLDBDiskTableData& table, std::int32_t sessionID)
      : database_(table.Database().ReadsOwnedFile() ? &table.Database() : nullptr) {
    if (database_ != nullptr) database_->BeginOwnedFileRead(sessionID);
  }
  ~OwnedFileRead() {
    if (database_ != nullptr) database_->EndOwnedFileRead();
  }
  OwnedFileRead(const OwnedFileRead&) = delete;
  OwnedFileRead& operator=(const OwnedFileRead&) = delete;

private:
  TLDBDiskDatabaseData* database_;
};

class TLDBDiskTableData::ReadLockForCall {
public:
  ReadLockForCall(TLDBDiskTableData& table, std::int32_t sessionID)
      : table_(table), sessionID_(sessionID), hold_(table.HoldAsReadBegins(sessionID)) {
    if (hold_ != 0) return;
    taken_ = table.LockTable(sessionID, TableLockType::ReadLock, kReadLockWait);
    if (taken_) hold_ = table.HoldKeepingCommitsOff(sessionID);
  }
  ~ReadLockForCall() {
    try {
      Release();
    } catch (...) {
    }
  }
  ReadLockForCall(const ReadLockForCall&) = delete;
  ReadLockForCall& operator=(const ReadLockForCall&) = delete;

  bool Held() const { return taken_ || hold_ != 0; }
  std::uint64_t Hold() const { return hold_; }
  // Gives back a lock taken for the call; a failure is raised.
  void Release() {
    if (!taken_) return;
    taken_ = false;
    table_.UnlockTable(sessionID_, TableLockType::ReadLock, true);
  }

private:
  TLDBDiskTableData& table_;
  std::int32_t sessionID_;
  std::uint64_t hold_;
  bool taken_ = false;
};

std::uint64_t TLDBDiskTableData::HoldKeepingCommitsOff(std::int32_t sessionID) {
  TLDBDatabaseTableLockManager* locks = Database().LockManager();
  return locks == nullptr ? 0 : locks->HoldKeepingCommitsOff(sessionID, LocksStartPage());
}

std::uint64_t TLDBDiskTableData::HoldAsReadBegins(std::int32_t sessionID) {
  TLDBDatabaseTableLockManager* locks = Database().LockManager();
  return locks == nullptr ? 0 : locks->HoldAsReadBegins(sessionID, LocksStartPage());
}

class TLDBDiskTableData::SettledReadUnderLock {
public:
  SettledReadUnderLock(TLDBDiskTableData& table, std::int32_t sessionID, std::uint64_t hold) {
    TLDBPageManager& pages = table.DiskPages();
    ReadHoldState& known = table.readHoldState_;
    if (hold != 0 && known.Session == sessionID && known.Hold == hold) {
      read_.emplace(pages, known.State);
    } else {
      read_.emplace(pages);
      known = {sessionID, hold, pages.SettledState()};
    }
  }

private:
  std::optional<TLDBSettledRead> read_;
};

class TLDBDiskTableData::SettledChange {
public:
  SettledChange(TLDBDiskTableData& table, std::int32_t sessionID) {
    if (NeedsNone(table)) return;
    // A change runs under the session's write or transaction lock (an exclusive one, for a
    // structural change); without one it is checked page by page as it fetches them.
    if (const std::uint64_t hold = table.HoldKeepingCommitsOff(sessionID); hold != 0) settled_.emplace(table, sessionID, hold);
  }
  // Inside a settled read already, a second one would only ask the file's state again.
  static bool NeedsNone(const TLDBDiskTableData& table) {
    return !table.MultiUser() || table.PageManager->InSettledRead();
  }

private:
  std::optional<SettledReadUnderLock> settled_;
};

template <class Work>
auto TLDBDiskTableData::UnderReadLock(std::int32_t sessionID, EngineError lockedError, Work&& work) {
  TLDBTableLock lock(*this);
  if (!MultiUser()) {
    OwnedFileRead read(*this, sessionID);
    return work();
  }
  ReadLockForCall readLock(*this, sessionID);
  if (!readLock.Held()) throw ELDBException(lockedError, "Table is locked");
  // Other programs commit nothing to the table while the read lock is held.
  SettledReadUnderLock settled(*this, sessionID, readLock.Hold());
  return work();
}

// ---- internal files, managers, metadata ----

void TLDBDiskTableData::CreateInternalFiles() {
  locksFile_ = std::make_unique<TLDBTableLocksFile>(DiskPages().File());
  metadataFile_ = std::make_unique<TLDBInternalDBTransactedAccessFile>(DiskPages(), PageType::TableMetaData);
  mostUpdatedFile_ = std::make_unique<TLDBInternalDBTransactedAccessFile>(DiskPages(), PageType::TableMostUpdated);
  locksStartPage_ = locksFile_->Create(Database().MaxConnections);
  metadataFile_->Create(kSystemSessionID);
  mostUpdatedFile_->Create(kSystemSessionID);
}

void TLDBDiskTableData::OpenInternalFiles(std::int32_t metadataPage, std::int32_t mostUpdatedPage,
                                          std::int32_t locksPage) {
  locksFile_ = std::make_unique<TLDBTableLocksFile>(DiskPages().File());
  metadataFile_ = std::make_unique<TLDBInternalDBTransactedAccessFile>(DiskPages(), PageType::TableMetaData);
  mostUpdatedFile_ = std::make_unique<TLDBInternalDBTransactedAccessFile>(DiskPages(), PageType::TableMostUpdated);
  metadataFile_->Open(metadataPage);
  mostUpdatedFile_->Open(mostUpdatedPage);
  locksStartPage_ = locksPage;
  if (MultiUser()) locksFile_->Open(locksPage);
}

TLDBTableLocksFile& TLDBDiskTableData::LocksFile() {
  if (!locksFile_->IsOpen()) locksFile_->Open(locksStartPage_);
  return *locksFile_;
}

void TLDBDiskTableData::DeleteInternalFiles() {
  if (metadataFile_ && metadataFile_->IsOpen()) metadataFile_->Delete(kSystemSessionID);
  if (mostUpdatedFile_ && mostUpdatedFile_->IsOpen()) mostUpdatedFile_->Delete(kSystemSessionID);
  if (locksFile_) locksFile_->Delete();
  locksStartPage_ = -1;
}

void TLDBDiskTableData::FreeInternalFiles() {
  locksFile_.reset();
  metadataFile_.reset();
  mostUpdatedFile_.reset();
}

void TLDBDiskTableData::FreeManagers() {
  definitionsState_.reset();
  countersView_.reset();
  blobManager_.reset();
  RecordManager.reset();
  ConstraintManager.reset();
  IndexManager.reset();
  temporaryPages_.reset();
  FieldManager.reset();
}

void TLDBDiskTableData::CreateBlobManager() {
  blobManager_ = std::make_unique<TLDBDiskBlobManager>(DiskPages(), *FieldManager, *RecordManager);
}

void TLDBDiskTableData::CreateRecordManager() {
  RecordManager = std::make_unique<TLDBDiskRecordManager>(DiskPages(), *FieldManager, TableID);
  const TLDBFieldDefs& fields = FieldManager->FieldDefs;
  if (fields.GetCount() == 0)
    throw ELDBException(EngineError::RecordManagerWithoutFields, "Error creating table - no fields were specified");
  DiskRecords().SetRecordGeometry(fields.GetRecordSize(), fields.GetStoredRecordSize());
}

void TLDBDiskTableData::CreateIndexManager(const TLDBIndexDefs& indexDefs) {
  IndexManager.reset();
  // Temporary indexes never reach the database file; large ones spill to a page file of
  // their own.
  temporaryPages_ = std::make_unique<TLDBTemporaryPageManager>(false);
  IndexManager = std::make_unique<TLDBBaseIndexManager>(*this, *temporaryPages_);
  TLDBTableData::CreateIndexManager(indexDefs);
}

void TLDBDiskTableData::OpenManagers(std::int32_t sessionID) {
  FieldManager = std::make_unique<TLDBBaseFieldManager>();
  CreateIndexManager(TLDBIndexDefs());
  ConstraintManager = std::make_unique<TLDBBaseConstraintManager>(*this);
  LoadMetadata(sessionID);
  LoadTableHeader(sessionID);
  std::vector<std::uint8_t> shape = DefinitionsShape();
  // Definitions read unlike those last read or written here were changed by another process
  // (or another program): what this process planned on them must be planned again.
  if (definitionsShape_ && *definitionsShape_ != shape) Database().DefinitionsChanged();
  definitionsShape_ = std::move(shape);
}

std::vector<std::uint8_t> TLDBDiskTableData::DefinitionsShape() const {
  TLDBMemoryStream stream;
  FieldManager->SaveToStream(stream);
  for (const auto& index : IndexManager->IndexDefs()) {
    if (index->Temporary) continue;
    TLDBIndexDef shape(*index);
    shape.RootPageNo = 0;  // moves as rows come and go
    shape.SaveToStream(stream);
  }
  return StreamBytes(stream);
}

void TLDBDiskTableData::LoadMetadata(std::int32_t sessionID) {
  const std::vector<std::uint8_t> bytes = metadataFile_->ReadWholeFile(sessionID);
  TLDBMemoryStream stream;
  WriteStreamBuffer(bytes.data(), static_cast<std::int32_t>(bytes.size()), stream,
                    EngineError::CannotStreamStorageRoot);
  stream.Seek(0, SeekOrigin::Beginning);
  try {
    FieldManager->LoadFromStream(stream);
    IndexManager->LoadFromStream(stream);
    ConstraintManager->LoadFromStream(stream);
  } catch (const ELDBException& error) {
    throw error.WithNote("table '" + TableName + "'");
  }
  ConstraintManager->ResolveAll();
  // The page index roots follow the definitions, which give the records their shape.
  CreateRecordManager();
  CreateBlobManager();
  DiskRecords().LoadIndexRoot(stream);
  blobManager_->LoadIndexRoot(stream);
  DiskRecords().LoadLayout(stream);
}

void TLDBDiskTableData::SaveMetadata(std::int32_t sessionID) {
  metadataSaved_ = true;
  definitionsShape_ = DefinitionsShape();
  TLDBMemoryStream stream;
  FieldManager->SaveToStream(stream);
  IndexManager->SaveToStream(stream);
  ConstraintManager->SaveToStream(stream);
  DiskRecords().SaveIndexRoot(stream);
  blobManager_->SaveIndexRoot(stream);
  DiskRecords().SaveLayout(stream);
  metadataFile_->WriteFile(sessionID, StreamBytes(stream), kMetadataMode, kMetadataAlgorithm);
}

void TLDBDiskTableData::SaveTableHeader(std::int32_t sessionID) {
  countersView_.reset();
  const std::int32_t fields = FieldManager->FieldDefs.GetCount();
  headerBytes_.assign(static_cast<std::size_t>(32 * (fields + 1)), 0);
  std::int32_t position = 0;
  FieldManager->SaveAutoincValues(headerBytes_.data(), position);
  DiskRecords().SaveHeaderPart(headerBytes_.data(), position);
  mostUpdatedFile_->WriteFile(sessionID, std::span(headerBytes_.data(), static_cast<std::size_t>(position)), 0, 0);
}

void TLDBDiskTableData::RecordChanged(std::int32_t sessionID) {
  if (CountersShared()) {
    SaveTableHeader(sessionID);
    return;
  }
  if (std::find(pendingHeaderSessions_.begin(), pendingHeaderSessions_.end(), sessionID) ==
      pendingHeaderSessions_.end())
    pendingHeaderSessions_.push_back(sessionID);
}

void TLDBDiskTableData::StorePendingHeader(std::int32_t sessionID) {
  // Called as the session's changes are committed.
  EndChanges(sessionID);
  StoreHeaderOf(sessionID);
}

void TLDBDiskTableData::StoreHeaderOf(std::int32_t sessionID) {
  if (std::erase(pendingHeaderSessions_, sessionID) > 0 && mostUpdatedFile_ && RecordManager)
    SaveTableHeader(sessionID);
}

void TLDBDiskTableData::StorePendingHeaders() {
  // Into each session's own changes, committed or rolled back with them.
  while (!pendingHeaderSessions_.empty()) StoreHeaderOf(pendingHeaderSessions_.back());
}

void TLDBDiskTableData::LoadCountersForInsert(std::int32_t sessionID) {
  // The posting cursor holds the table's lock.
  if (!CountersShared() || !IsOpen() || !RecordManager) return;
  ClaimChanges(sessionID);
  SettledChange settled(*this, sessionID);
  LoadSessionCounters(sessionID);
  if (MultiUser()) countersForInsert_ = {sessionID, HoldKeepingCommitsOff(sessionID)};
}

[[gnu::hot]]
bool TLDBDiskTableData::ReadRecord(std::int32_t sessionID, const RecordID& recordID, std::uint8_t* recordBuffer) {
  // Searches read records inside their settled reads; a writer reads its record again before
  // and after its edit, under the lock it changes it in.
  if (SettledChange::NeedsNone(*this)) return TLDBTableData::ReadRecord(sessionID, recordID, recordBuffer);
  return ReadRecordAsChange(sessionID, recordID, recordBuffer);
}

bool TLDBDiskTableData::IsDuplicateKey(std::int32_t sessionID, std::int32_t indexID, const RecordID& recordID,
                                       bool inserting, const std::uint8_t* oldRecordBuffer,
                                       const std::uint8_t* recordBuffer) {
  std::optional<SettledChange> settled;
  if (inserting) settled.emplace(*this, sessionID);
  return TLDBTableData::IsDuplicateKey(sessionID, indexID, recordID, inserting, oldRecordBuffer, recordBuffer);
}

bool TLDBDiskTableData::ReadRecordAsChange(std::int32_t sessionID, const RecordID& recordID,
                                           std::uint8_t* recordBuffer) {
  SettledChange settled(*this, sessionID);
  return TLDBTableData::ReadRecord(sessionID, recordID, recordBuffer);
}

void TLDBDiskTableData::LoadSessionCounters(std::int32_t sessionID) {
  // Counters changed while the table was the session's alone go with their session's
  // changes before another view replaces them.
  StorePendingHeaders();
  LoadTableHeader(sessionID);
}

void TLDBDiskTableData::LoadTableHeader(std::int32_t sessionID) {
  if (!mostUpdatedFile_) throw ELDBException(EngineError::MostUpdatedFileMissing, "Pointer is nil");
  // The header as stored replaces counters not yet written: those changes were thrown away.
  std::erase(pendingHeaderSessions_, sessionID);
  countersView_.reset();
  countersForInsert_ = {};
  mostUpdatedFile_->ReadWholeFile(sessionID, headerBytes_);
  // Counters of another shape than the fields' would be read past the header's end.
  const std::int32_t fields = FieldManager->FieldDefs.GetCount();
  if (headerBytes_.size() != static_cast<std::size_t>(4 + 8 * fields + 8) ||
      LoadLE<std::int32_t>(headerBytes_.data()) != fields)
    throw ELDBException(EngineError::InvalidTableHeaderData, "Invalid table header data");
  std::int32_t position = 0;
  FieldManager->LoadAutoincValues(headerBytes_.data(), position);
  DiskRecords().LoadHeaderPart(headerBytes_.data(), position);
  countersThrownAway_ = false;
}

void TLDBDiskTableData::LoadCountersOfSettledRead(std::int32_t sessionID) {
  const std::optional<std::int32_t> state = DiskPages().SettledReadState();
  const std::uint64_t generation = DiskPages().ChangeGeneration();
  // Another program's commit changes the state; a commit or rollback of this process, the
  // generation; a change of the counters in memory, of any session, forgets the view.
  if (state && countersView_ && countersView_->Session == sessionID && countersView_->State == *state &&
      countersView_->Generation == generation)
    return;
  LoadTableHeader(sessionID);
  if (state) countersView_ = CountersView{sessionID, *state, generation};
}

void TLDBDiskTableData::FreeRecordBlobCache(std::uint8_t* recordBuffer) {
  TLDBTableLock lock(*this);
  if (!blobManager_ || !FieldManager->HasBlobFields()) return;
  const TLDBFieldDefs& fields = FieldManager->FieldDefs;
  for (std::int32_t fieldNo = 0; fieldNo < fields.GetCount(); ++fieldNo)
    if (IsBlobAdvancedType(fields.GetFieldDef(fieldNo).AdvancedType))
      blobManager_->ReleaseValue(recordBuffer, fieldNo, true);
}

// ---- commit ----

void TLDBDiskTableData::CommitChanges(std::int32_t sessionID, bool inTransaction) {
  countersView_.reset();
  if (!inTransaction) StorePendingHeader(sessionID);
  TLDBTableData::CommitChanges(sessionID, inTransaction);
  if (temporaryPages_) temporaryPages_->ApplyChanges(sessionID);
}

void TLDBDiskTableData::RollbackChanges(std::int32_t sessionID, bool inTransaction) {
  countersView_.reset();
  if (!inTransaction) {
    std::erase(pendingHeaderSessions_, sessionID);
    EndChanges(sessionID);
  }
  TLDBTableData::RollbackChanges(sessionID, inTransaction);
  if (temporaryPages_) temporaryPages_->CancelChanges(sessionID);
}

// ---- structure ----

void TLDBDiskTableData::CreateTable(TLDBCursor& cursor, const TLDBFieldDefs& fieldDefs,
                                    const TLDBIndexDefs& indexDefs, const TLDBConstraintDefs& constraintDefs) {
  TLDBTableLock lock(*this);
  if (fieldDefs.GetCount() == 0)
    throw ELDBException(EngineError::DiskTableWithoutFields, "Error creating table - no fields were specified");
  TLDBDiskDatabaseData& database = Database();
  TLDBTableListLock listLock(database);
  if (database.TableExists(cursor.TableName))
    throw ELDBException::CreateFmt(EngineError::TableToAddExists, "Cannot create table. Table '%s' already exists",
                                   cursor.TableName);
  TableName = cursor.TableName;
  TableID = database.GetNewObjectID();
  try {
    CreateInternalFiles();
    CreateFieldManager(fieldDefs);
    CreateIndexManager(indexDefs);
    CreateConstraintManager(constraintDefs);
    CreateRecordManager();
    CreateBlobManager();
    SaveTableHeader(kSystemSessionID);
    DiskRecords().CreateIndex(kSystemSessionID);
    if (FieldManager->HasBlobFields()) blobManager_->CreateIndex(kSystemSessionID);
    IndexManager->BuildAllIndexes(kSystemSessionID, IndexFill::Empty);
    for (const auto& index : IndexManager->IndexDefs())
      if (!index->Temporary) ConstraintManager->AddIndexConstraint(*index);
    SaveMetadata(kSystemSessionID);
    database.AddTableToList(TableID, TableName, metadataFile_->StartPage(), mostUpdatedFile_->StartPage(),
                            locksFile_->GetStartPageNo(), cursor.CreatesScratchTable);
    database.ApplySystemChanges();
  } catch (...) {
    database.DiscardSystemChanges();
    try {
      // The locks file was written straight into the file; its pages go back.
      if (locksFile_ && locksFile_->SlotCount() > 0) locksFile_->Delete();
      locksStartPage_ = -1;
      database.ReloadTableList();
    } catch (...) {
    }
    FreeManagers();
    FreeInternalFiles();
    throw;
  }
  FreeManagers();
  FreeInternalFiles();
}

void TLDBDiskTableData::ConnectCursor(TLDBCursor& cursor) {
  TLDBTableLock lock(*this);
  LetIdleCursorsGo();
  OwnedFileRead read(*this, SessionOf(cursor));
  // A cursor connected anew may be a writer's, which would not use a read lock taken ahead.
  if (Cursors.empty() && CanReuseKeptManagers(cursor) &&
      (!MultiUser() || OpenWithKeptDefinitions(SessionOf(cursor), false))) {
    // The definitions and counters as kept need no look at the file: every change of them
    // went through this object since, or would have changed the state of a shared file, and
    // a rollback lets go of them.
    try {
      TLDBTableData::ConnectCursor(cursor);
    } catch (...) {
      if (MultiUser()) UnlockTable(SessionOf(cursor), TableLockType::OpenLock, true);
      throw;
    }
    openedExclusively_ = false;
    return;
  }
  // One wait for the whole open, however often it starts again from the table list.
  TLDBLockDeadline giveUpAt = kTableOpenWait.Deadline();
  while (!ConnectFromTableList(cursor, giveUpAt)) {
  }
}

bool TLDBDiskTableData::ConnectFromTableList(TLDBCursor& cursor, TLDBLockDeadline& giveUpAt) {
  std::optional<TLDBTableListLock> listLock(std::in_place, Database());
  if (!Cursors.empty() && cursor.Exclusive && !openedExclusively_)
    throw ELDBException::CreateFmt(
        EngineError::TableOpenByOtherCursors,
        "Cannot access table '%s' in exclusive mode. Probably the table is open by another cursors", TableName);
  const bool readsDefinitions = Cursors.empty();
  if (readsDefinitions) {
    // Counters kept for a commit are stored before the definitions go.
    StorePendingHeaders();
    const std::int32_t sessionID = SessionOf(cursor);
    // Taken before the definitions are read: a commit that ends meanwhile has them read again
    // at the next open.
    const std::optional<std::int32_t> state =
        MultiUser() ? DiskPages().File().ReadSettledChangeCounter() : std::nullopt;
    Database().RefreshTableList(state);
    const TableListEntry entry = Database().FindTableInList(cursor.TableName);
    try {
      FreeManagers();
      FreeInternalFiles();
      TableName = entry.Name;
      TableID = entry.TableID;
      OpenInternalFiles(entry.MetadataStart, entry.MostUpdatedStart, entry.LocksStart);
      OpenManagers(sessionID);
      managersSessionID_ = sessionID;
      metadataSaved_ = false;
      definitionsState_ = state;
    } catch (...) {
      FreeManagers();
      FreeInternalFiles();
      throw;
    }
  }
  TLDBTableData::ConnectCursor(cursor);
  const std::int32_t sessionID = SessionOf(cursor);
  const TableLockType type = cursor.Exclusive ? TableLockType::ExclusiveLock : TableLockType::OpenLock;
  // Once connected, the lock is let go of with the cursor as the cursor was opened.
  const auto disconnect = [&] {
    if (Cursors.size() == 1) openedExclusively_ = cursor.Exclusive;
    DisconnectCursor(cursor);
  };
  TLDBLockDeadline atOnce = TLDBLockDeadline::AfterFirstRefusal({});
  bool locked = LockTableUntil(sessionID, type, atOnce);
  if (!locked) {
    // The program that holds the table may need the table list to end its change (a rebuild
    // names the rebuilt table after it under the table list's lock): the open waits without
    // the list, and looks at it again once the table is its, as the table may have been
    // changed or replaced meanwhile.
    listLock.reset();
    locked = LockTableUntil(sessionID, type, giveUpAt);
    if (locked) {
      bool asRead = false;
      try {
        listLock.emplace(Database());
        asRead = !readsDefinitions || DefinitionsStillHold(cursor.TableName);
      } catch (...) {
        disconnect();
        throw;
      }
      if (!asRead) {
        disconnect();
        return false;
      }
    }
  }
  if (!locked) {
    DisconnectCursor(cursor);
    if (cursor.Exclusive) RaiseTableHeldByAnotherProgram(TableName);
    RaiseTableLocked(TableName);
  }
  if (Cursors.size() == 1) openedExclusively_ = cursor.Exclusive;
  return true;
}

bool TLDBDiskTableData::DefinitionsStillHold(const std::string& tableName) {
  if (!MultiUser()) return true;
  const std::optional<std::int32_t> state = DiskPages().File().ReadSettledChangeCounter();
  if (!state || state != definitionsState_) return false;
  Database().RefreshTableList(state);
  const TableListEntry entry = Database().FindTableInList(tableName);
  return entry.TableID == TableID && entry.LocksStart == locksStartPage_;
}

bool TLDBDiskTableData::LockTableUntil(std::int32_t sessionID, TableLockType type, TLDBLockDeadline& giveUpAt) {
  if (!MultiUser() || !locksFile_) return true;
  return Database().LockManager()->LockTable(sessionID, type, giveUpAt, *locksFile_);
}

void TLDBDiskTableData::DisconnectCursor(TLDBCursor& cursor) {
  TLDBTableLock lock(*this);
  if (std::find(Cursors.begin(), Cursors.end(), &cursor) == Cursors.end()) return;
  TLDBTableData::DisconnectCursor(cursor);
  if (cursor.CurrentRecordBuffer != nullptr) FreeRecordBlobCache(cursor.CurrentRecordBuffer);
  try {
    if (openedExclusively_) {
      GiveBackReadLockTakenAhead(SessionOf(cursor));
      UnlockTable(SessionOf(cursor), TableLockType::ExclusiveLock, true);
    } else {
      UnlockOpenLock(SessionOf(cursor));
    }
  } catch (...) {
    if (Cursors.empty()) {
      StorePendingHeaders();
      FreeManagers();
      FreeInternalFiles();
    }
    throw;
  }
  if (Cursors.empty()) {
    // Kept definitions keep the counters not yet stored with them: the session's commit
    // stores them once, not every statement that closes its cursor.
    if (!CanKeepManagers()) {
      StorePendingHeaders();
      FreeManagers();
      FreeInternalFiles();
    }
    openedExclusively_ = false;
  }
}

[[gnu::hot]] bool TLDBDiskTableData::CanKeepManagers() const {
  if (Database().ReadOnly || openedExclusively_ || metadataSaved_ || !IndexManager) return false;
  // Where others may change the counters, only a file other programs share tells, by its
  // committed state, whether what was kept still holds.
  if (CountersShared() && !(MultiUser() && definitionsState_)) return false;
  for (const auto& index : IndexManager->IndexDefs())
    if (index->Temporary) return false;
  return true;
}

[[gnu::hot]] bool TLDBDiskTableData::KeepsIdleCursor() const {
  // The cursor then stands where a cursor let go would leave the definitions: kept, and taken
  // up again unread by its session where it alone uses the file; of a file other programs
  // share, taken up as kept definitions are, in the committed state they were read in.
  return CanKeepManagers();
}

[[gnu::hot]] bool TLDBDiskTableData::CursorGoesIdle(TLDBCursor& cursor, bool withReadLock) {
  // Other programs' changes of the table's structure do not wait for a statement between
  // its runs.
  if (!MultiUser()) return false;
  UnlockOpenLock(SessionOf(cursor), withReadLock);
  return withReadLock;
}

[[gnu::hot]] bool TLDBDiskTableData::TakeUpIdleCursor(TLDBCursor& cursor) {
  if (!MultiUser()) return true;
  TLDBTableLock lock(*this);
  if (OpenWithKeptDefinitions(SessionOf(cursor), true)) return true;
  // The definitions are read again as the cursor connects again, not checked a second time.
  definitionsState_.reset();
  return false;
}

bool TLDBDiskTableData::CanReuseKeptManagers(const TLDBCursor& cursor) const {
  // Structural changes start from the definitions as stored; another session reads them as
  // its own view of the file gives them. A single-user file changes its list of tables only
  // through this process, and dropping or renaming this table goes through this object; of a
  // shared file, the committed state shows any change another process made.
  return IsOpen() && RecordManager && !cursor.Exclusive && !Database().ReadOnly &&
         managersSessionID_ == SessionOf(cursor) && (!CountersShared() || (MultiUser() && definitionsState_));
}

bool TLDBDiskTableData::OpenWithKeptDefinitions(std::int32_t sessionID, bool takeReadAhead) {
  std::uint64_t readAhead = 0;
  const bool opened =
      takeReadAhead
          ? Database().LockManager()->LockTableToRead(sessionID, kTableOpenWait, LocksFile(), readAhead)
          : LockTable(sessionID, TableLockType::OpenLock, kTableOpenWait);
  if (!opened) RaiseTableLocked(TableName);
  try {
    TLDBDiskPageFile& file = DiskPages().File();
    const std::optional<std::int32_t> state = file.ReadSettledChangeCounter();
    // A batch of this process alone since changed nothing of the definitions it did not change
    // through this object.
    if (state && definitionsState_ &&
        (*state == *definitionsState_ || file.CounterAfterOwnBatchesFrom(*definitionsState_) == state)) {
      definitionsState_ = state;
      if (readAhead != 0) {
        readHoldState_ = {sessionID, readAhead, state};
        readAheadSession_ = sessionID;
      }
      return true;
    }
  } catch (...) {
    UnlockOpenLock(sessionID);
    throw;
  }
  UnlockOpenLock(sessionID);
  return false;
}

void TLDBDiskTableData::GiveBackReadLockTakenAhead(std::int32_t sessionID) {
  if (MultiUser() && locksFile_) Database().LockManager()->GiveBackReadLockTakenAhead(sessionID, *locksFile_);
  if (sessionID == readAheadSession_) readAheadSession_ = -1;
}

void TLDBDiskTableData::UnlockOpenLock(std::int32_t sessionID, bool withReadLock) {
  if (MultiUser() && locksFile_)
    Database().LockManager()->UnlockOpenLockAndReadAhead(sessionID, *locksFile_, withReadLock);
  if (sessionID == readAheadSession_) readAheadSession_ = -1;
}

void TLDBDiskTableData::ReleaseKeptManagers() {
  if (!Cursors.empty()) return;
  StorePendingHeaders();
  FreeManagers();
  FreeInternalFiles();
}

void TLDBDiskTableData::DeleteTable(TLDBCursor* cursor, bool forced) { DropTable(cursor, forced, nullptr); }

void TLDBDiskTableData::ReplaceBy(TLDBTableData& replacement, TLDBCursor* cursor) {
  replacement.LetIdleCursorsGo();
  if (!replacement.Cursors.empty())
    throw ELDBException::CreateFmt(EngineError::TableToRenameIsOpen,
                                   "Cannot rename table '%s'. Table is open by another dataset", replacement.TableName);
  DropTable(cursor, false, &replacement);
}

void TLDBDiskTableData::DropTable(TLDBCursor* cursor, bool forced, TLDBTableData* replacement) {
  TLDBTableLock lock(*this);
  if (cursor == nullptr) throw ELDBException(EngineError::CursorMissingToDropTable, "Nil pointer occured");
  TLDBTableData::DeleteTable(cursor, forced);
  ClaimChanges(SessionOf(*cursor));
  TLDBDiskDatabaseData& database = Database();
  // The table is had alone before the table list is taken: the open waits for other programs
  // to let go of the table without the list, which they may need to let go of it.
  ExclusiveUse use(*this, *cursor);
  TLDBTableListLock listLock(database);
  try {
    while (IndexManager->IndexDefs().GetCount() > 0)
      TLDBTableData::DeleteIndex(IndexManager->IndexDefs().GetIndexDef(0).ObjectID, nullptr);
    blobManager_->DropAllBlobs(kSystemSessionID);
    DiskRecords().DropRecords(kSystemSessionID);
    if (metadataFile_) metadataFile_->Delete(kSystemSessionID);
    if (mostUpdatedFile_) mostUpdatedFile_->Delete(kSystemSessionID);
    database.DeleteTableFromList(TableName);
    if (replacement != nullptr) database.RenameTableInList(replacement->TableName, TableName);
    database.ApplySystemChanges();
  } catch (...) {
    // The table stays whole and listed rather than listed with pages already freed, or
    // gone with pages nobody frees; a replacement keeps its own name.
    database.DiscardSystemChanges();
    database.ReloadTableList();
    throw;
  }
  if (replacement != nullptr) replacement->TableName = TableName;
  // Last, as it is written straight into the file and cannot be taken back. The session's
  // exclusive lock goes whole, a rebuild's hold of it from before it read the rows too: no byte
  // of the locks' pages stays locked once they are free.
  if (MultiUser())
    Database().LockManager()->UnlockTable(SessionOf(*cursor), TableLockType::ExclusiveLock, true, true, LocksFile());
  LocksFile().Delete();
  locksFile_.reset();
  locksStartPage_ = -1;
}

void TLDBDiskTableData::EmptyTable(TLDBCursor* cursor) {
  TLDBTableLock lock(*this);
  if (cursor == nullptr) throw ELDBException(EngineError::CursorMissingToDropTable, "Nil pointer occured");
  ExclusiveUse use(*this, *cursor);
  const std::int32_t sessionID = SessionOf(*cursor);
  ClaimChanges(sessionID);
  TLDBTableData::EmptyTable(cursor);
  blobManager_->DeleteAllBlobs(sessionID);
  RecordManager->EmptyTable(sessionID);
  SaveTableHeader(sessionID);
  CommitChanges(sessionID, InTransaction(*cursor));
}

void TLDBDiskTableData::RenameTable(const std::string& newName, TLDBCursor* cursor) {
  TLDBTableLock lock(*this);
  TLDBDiskDatabaseData& database = Database();
  LetIdleCursorsGo();
  if (!Cursors.empty())
    throw ELDBException::CreateFmt(EngineError::TableToRenameIsOpen,
                                   "Cannot rename table '%s'. Table is open by another dataset", TableName);
  // Refused while another process keeps the table open; had alone, before the table list, as
  // for a drop, and until the table has its new name.
  std::optional<ExclusiveUse> use;
  if (cursor != nullptr) use.emplace(*this, *cursor);
  TLDBTableListLock listLock(database);
  try {
    database.RenameTableInList(TableName, newName);
    database.ApplySystemChanges();
  } catch (...) {
    database.DiscardSystemChanges();
    database.ReloadTableList();
    throw;
  }
  TableName = newName;
}

void TLDBDiskTableData::RenameField(const std::string& oldName, const std::string& newName) {
  TLDBTableLock lock(*this);
  TLDBTableData::RenameField(oldName, newName);
  SaveMetadata(kSystemSessionID);
  Database().ApplySystemChanges();
}

void TLDBDiskTableData::AddIndex(TLDBIndexDef& indexDef, TLDBCursor& cursor) {
  TLDBTableLock lock(*this);
  const std::int32_t sessionID = SessionOf(cursor);
  TLDBExclusiveTableHold exclusive(*this, sessionID);
  ClaimChanges(sessionID);
  {
    SettledChange settled(*this, sessionID);
    TLDBTableData::AddIndex(indexDef, cursor);
    SaveMetadata(sessionID);
  }
  CommitChanges(sessionID, InTransaction(cursor));
}

void TLDBDiskTableData::DeleteIndex(std::int32_t indexID, TLDBCursor* cursor) {
  TLDBTableLock lock(*this);
  const TLDBIndexDef* index = IndexManager->IndexDefs().FindByID(indexID);
  // A temporary index never reached the file; a missing one is refused below.
  if (cursor == nullptr || index == nullptr || index->Temporary) {
    TLDBTableData::DeleteIndex(indexID, cursor);
    if (cursor != nullptr) CommitChanges(SessionOf(*cursor), InTransaction(*cursor));
    return;
  }
  // No other program walks the index as its pages are freed.
  const std::int32_t sessionID = SessionOf(*cursor);
  TLDBExclusiveTableHold exclusive(*this, sessionID);
  ClaimChanges(sessionID);
  {
    SettledChange settled(*this, sessionID);
    TLDBTableData::DeleteIndex(indexID, cursor);
    SaveMetadata(sessionID);
  }
  CommitChanges(sessionID, InTransaction(*cursor));
}

// ---- row numbers ----

[[gnu::hot]] std::int64_t TLDBDiskTableData::PageIndexToRowNo(std::int32_t sessionID) {
  const std::int32_t last = DiskRecords().LastPageNo(sessionID);
  return last < 0 ? 0 : (std::int64_t{last} + 1) * SlotsPerPage();
}

[[gnu::hot]] std::int64_t TLDBDiskTableData::RecordIDToRowNo(const RecordID& recordID) {
  return std::int64_t{recordID.PageNo} * SlotsPerPage() + recordID.RowNo;
}

RecordID TLDBDiskTableData::RowNoToRecordID(std::int64_t rowNo) {
  return RecordID{static_cast<std::int32_t>(rowNo / SlotsPerPage()), static_cast<std::uint16_t>(rowNo % SlotsPerPage())};
}

// ---- records ----

void TLDBDiskTableData::ReleaseRecordBuffer(std::uint8_t* recordBuffer) {
  TLDBTableLock lock(*this);
  FreeRecordBlobs(recordBuffer);
}

[[gnu::hot]] GetRecordResult TLDBDiskTableData::GetRecord(TLDBCursor& cursor, GetRecordMode mode) {
  if (!MultiUser()) {
    TLDBTableLock lock(*this);
    OwnedFileRead read(*this, SessionOf(cursor));
    return GetRecordLocked(cursor, mode);
  }
  TLDBTableLock lock(*this);
  const std::int32_t sessionID = SessionOf(cursor);
  ReadLockForCall readLock(*this, sessionID);
  if (!readLock.Held()) return grNotFound;
  const GetRecordResult result = [&] {
    SettledReadUnderLock settled(*this, sessionID, readLock.Hold());
    if (mode != grmCurrent) LoadCountersOfSettledRead(sessionID);
    IndexManager->SyncTemporaryIndexes(sessionID);
    return GetRecordLocked(cursor, mode);
  }();
  readLock.Release();
  return result;
}

bool TLDBDiskTableData::Locate(TLDBCursor& cursor, RowPredicate* expression) {
  return UnderReadLock(SessionOf(cursor), EngineError::TableLockedToLocate,
                       [&] { return TLDBTableData::Locate(cursor, expression); });
}

bool TLDBDiskTableData::FindKey(TLDBCursor& cursor, ScanConditionKind kind) {
  return UnderReadLock(SessionOf(cursor), EngineError::TableLockedToFindKey,
                       [&] { return TLDBTableData::FindKey(cursor, kind); });
}

bool TLDBDiskTableData::CollectMatches(TLDBCursor& cursor, std::vector<RecordID, EngineAllocator<RecordID>>& matches,
                                       std::size_t most, bool fromStart, RecordID& next) {
  // A statement's search for the rows it changes reads a shared file under the lock the change
  // holds, in a settled read: its page checks and page-index answers then last from one
  // statement to the next while only this program commits.
  if (!MultiUser()) return TLDBTableData::CollectMatches(cursor, matches, most, fromStart, next);
  return UnderReadLock(SessionOf(cursor), EngineError::TableLockedToLocate,
                       [&] { return TLDBTableData::CollectMatches(cursor, matches, most, fromStart, next); });
}

void TLDBDiskTableData::WriteBlob(TLDBCursor& cursor, std::int32_t fieldNo, TLDBStream& data) {
  TLDBTableLock lock(*this);
  std::vector<std::uint8_t> plain(static_cast<std::size_t>(data.GetSize()));
  data.Seek(0, SeekOrigin::Beginning);
  ReadStreamBuffer(plain.data(), static_cast<std::int32_t>(plain.size()), data, EngineError::BlobValueUnreadable);
  blobManager_->TakeValue(cursor.CurrentRecordBuffer, fieldNo, plain);
}

void TLDBDiskTableData::FreeBlob(std::uint8_t* recordBuffer, std::int32_t fieldNo) {
  TLDBTableLock lock(*this);
  if (blobManager_) blobManager_->ReleaseValue(recordBuffer, fieldNo, false);
}

std::unique_ptr<TLDBStream> TLDBDiskTableData::CreateBlobStream(TLDBCursor& cursor, std::int32_t fieldNo,
                                                                std::int32_t mode) {
  TLDBTableLock lock(*this);
  if (FieldManager->FieldDefs.GetFieldDef(fieldNo).BLOBBlockSize == 0)
    throw ELDBException(EngineError::DiskBlobBlockSizeZero, "Stream block size = 0 is not allowed");
  auto stream = std::make_unique<TLDBMemoryStream>();
  if (mode == 0 || cursor.CurrentRecordBuffer == nullptr) return stream;
  OwnedFileRead read(*this, SessionOf(cursor));
  std::vector<std::uint8_t> plain;
  try {
    plain = blobManager_->ReadValue(SessionOf(cursor), cursor.CurrentRecordBuffer, fieldNo);
  } catch (const ELDBException& error) {
    throw error.WithNote("field '" + FieldManager->FieldDefs.GetFieldDef(fieldNo).Name + "'")
        .WithNote("table '" + TableName + "'");
  }
  WriteStreamBuffer(plain.data(), static_cast<std::int32_t>(plain.size()), *stream, EngineError::BlobValueUnreadable);
  stream->Seek(0, SeekOrigin::Beginning);
  return stream;
}

template <class Store>
bool TLDBDiskTableData::StoreWithBlobs(TLDBCursor& cursor, const std::uint8_t* storedRecord, Store&& store) {
  const std::int32_t sessionID = SessionOf(cursor);
  bool stored = false;
  try {
    blobManager_->WriteRecordBlobs(sessionID, cursor.CurrentRecordBuffer, storedRecord);
    stored = store();
  } catch (...) {
    DiscardUnlessInTransaction(cursor);
    throw;
  }
  // A record that was not stored must not leave its BLOB values' pages behind.
  if (!stored) {
    DiscardUnlessInTransaction(cursor);
    return false;
  }
  blobManager_->ForgetWaitingValues(cursor.CurrentRecordBuffer);
  return true;
}

void TLDBDiskTableData::DiscardUnlessInTransaction(TLDBCursor& cursor) {
  // The pages of the record's BLOB values, written or freed for a change that did not go
  // through, cannot be taken back here: only the transaction's rollback may end it.
  if (InTransaction(cursor) && FieldManager->HasBlobFields()) cursor.Session->MarkForRollback();
  if (InTransaction(cursor) || cursor.ImplicitTransactionPending) return;
  RollbackChanges(SessionOf(cursor), false);
  RefreshTableHeader(SessionOf(cursor));
}

bool TLDBDiskTableData::InsertRecord(TLDBCursor& cursor) {
  TLDBTableLock lock(*this);
  if (!RecordManager) throw ELDBException(EngineError::CursorMissingToDropTable, "Nil pointer occured");
  if (cursor.CurrentRecordBuffer == nullptr)
    throw ELDBException(EngineError::DiskTableRecordBufferMissingToInsert, "Nil pointer occured");
  const std::int32_t sessionID = SessionOf(cursor);
  ClaimChanges(sessionID);
  SettledChange settled(*this, sessionID);
  if (MultiUser()) {
    // The counters written with the new record must include other processes' records.
    const CountersForInsert readForPost = std::exchange(countersForInsert_, {});
    const bool stillHeld = readForPost.Session == sessionID && readForPost.Hold != 0 &&
                           readForPost.Hold == HoldKeepingCommitsOff(sessionID);
    if (!stillHeld) LoadTableHeader(sessionID);
    IndexManager->SyncTemporaryIndexes(sessionID);
  }
  return StoreWithBlobs(cursor, nullptr, [&] { return InsertThroughManagers(cursor); });
}

void TLDBDiskTableData::BeginStoredRecordChange(std::int32_t sessionID) {
  ClaimChanges(sessionID);
  // The counters written with the changed records must be those of the session's view,
  // which other sessions' changes may have replaced in memory.
  if (CountersShared()) LoadSessionCounters(sessionID);
  if (MultiUser()) IndexManager->SyncTemporaryIndexes(sessionID);
}

bool TLDBDiskTableData::UpdateRecord(TLDBCursor& cursor, const std::uint8_t* stored) {
  TLDBTableLock lock(*this);
  if (!RecordManager) throw ELDBException(EngineError::DiskTableRecordsMissingToUpdate, "Nil pointer occured");
  if (cursor.CurrentRecordBuffer == nullptr)
    throw ELDBException(EngineError::DiskTableRecordBufferMissingToUpdate, "Nil pointer occured");
  const std::int32_t sessionID = SessionOf(cursor);
  SettledChange settled(*this, sessionID);
  BeginStoredRecordChange(sessionID);
  return StoreWithBlobs(cursor, stored, [&] { return UpdateThroughManagers(cursor, stored); });
}

bool TLDBDiskTableData::DeleteRecord(TLDBCursor& cursor, std::uint8_t* stored) {
  TLDBTableLock lock(*this);
  if (!RecordManager) throw ELDBException(EngineError::DiskTableRecordsMissingToDelete, "Nil pointer occured");
  const std::int32_t sessionID = SessionOf(cursor);
  SettledChange settled(*this, sessionID);
  BeginStoredRecordChange(sessionID);
  // Where the cursor stands afterwards: on the next record, else the prior one, else BOF (as
  // well when its owner finds its next record itself).
  const std::optional<RecordID> neighbour = NeighbourOfCurrent(cursor);
  FreeRecordBlobs(cursor.CurrentRecordBuffer);
  try {
    blobManager_->DeleteRecordBlobs(sessionID, stored);
    if (!DeleteThroughManagers(cursor, stored)) {
      DiscardUnlessInTransaction(cursor);
      return false;
    }
  } catch (...) {
    DiscardUnlessInTransaction(cursor);
    throw;
  }
  StandOnNeighbour(cursor, neighbour);
  return true;
}

void TLDBDiskTableData::SetRecNo(TLDBCursor& cursor, std::int64_t recNo) {
  UnderReadLock(SessionOf(cursor), EngineError::TableLockedToSetRecNo, [&] { TLDBTableData::SetRecNo(cursor, recNo); });
}

std::int64_t TLDBDiskTableData::GetRecNo(TLDBCursor& cursor) {
  return UnderReadLock(SessionOf(cursor), EngineError::TableLockedToGetRecNo,
                       [&] { return TLDBTableData::GetRecNo(cursor); });
}

void TLDBDiskTableData::InternalSetRecNo(TLDBCursor& cursor, std::int64_t recNo) {
  UnderReadLock(SessionOf(cursor), EngineError::TableLockedToSeekRow,
                [&] { cursor.RecordID = DiskRecords().RowNoToRecordID(SessionOf(cursor), recNo); });
}

std::int64_t TLDBDiskTableData::InternalGetRecNo(TLDBCursor& cursor) {
  return UnderReadLock(SessionOf(cursor), EngineError::TableLockedToNumberRow,
                       [&] { return DiskRecords().RecordIDToRowNo(SessionOf(cursor), cursor.RecordID); });
}

std::int64_t TLDBDiskTableData::InternalGetRecordCount(TLDBCursor& cursor) {
  return UnderReadLock(SessionOf(cursor), EngineError::TableLockedToCountRecords, [&] {
    if (CountersShared()) LoadSessionCounters(SessionOf(cursor));
    else if (countersThrownAway_) LoadTableHeader(SessionOf(cursor));
    return RecordManager->RecordCount;
  });
}

std::int64_t TLDBDiskTableData::GetAutoincValue(std::int32_t fieldNo, TLDBBaseSession& session) {
  return FieldManager->GetCurrentValue(session, fieldNo);
}

void TLDBDiskTableData::RefreshTableHeader(std::int32_t sessionID) {
  // Called as the session's changes are thrown away.
  countersView_.reset();
  EndChanges(sessionID);
  LetIdleCursorsGo();
  // Definitions kept without a cursor may hold what the rollback threw away; the next open
  // reads them again.
  if (Cursors.empty()) {
    // The session's counters went with its changes; those of others are stored first.
    std::erase(pendingHeaderSessions_, sessionID);
    ReleaseKeptManagers();
    return;
  }
  if (!IsOpen() || !RecordManager) return;
  try {
    LoadTableHeader(sessionID);
  } catch (...) {
    // The counters in memory stay those of the changes thrown away until the stored ones can
    // be read.
    countersThrownAway_ = true;
    throw;
  }
}

}  // namespace ldb
