/*
 * Keeps one database file open for the sessions of a process and carries their connects, commits
 * and table-list changes to it. OpenDatabase builds the page manager first, then the system files
 * and the lock manager on top of it, and CloseDatabase takes them down with the page manager last.
 * Sessions get a number on connecting, and commits and rollbacks go by that number. A multi-user
 * file takes numbers from its sessions file and locks changed tables around a commit; a
 * single-user file numbers sessions locally and holds all the slots at once. Many methods take the
 * database lock and call others that take it too, so the same thread must be able to take it
 * again.
 */
#include "dbengine/storage/disk/disk_database_data.h"

#include <algorithm>
#include <filesystem>

#include "dbengine/storage/access/base_session.h"
#include "dbengine/storage/access/cursor.h"
#include "dbengine/storage/disk/disk_page_manager.h"
#include "dbengine/storage/disk/disk_table_data.h"
#include "dbengine/storage/disk/system_directory.h"
#include "dbengine/storage/disk/table_list_file.h"
#include "dbengine/storage/errors_memory/ldb_exception.h"
#include "dbengine/storage/file/active_sessions_file.h"
#include "dbengine/storage/file/byte_range_wait.h"
#include "dbengine/storage/file/database_free_space_manager.h"
#include "dbengine/storage/file/database_table_lock_manager.h"

namespace ldb {

// The sizes and the connection count given here matter to CreateDatabase; OpenDatabase replaces
// them with those the file itself holds.
std::unique_ptr<TLDBDatabaseData> MakeDiskDatabaseData(const TLDBDatabaseFileSettings& settings) {
  auto database = std::make_unique<TLDBDiskDatabaseData>();
  database->DatabaseFileName = settings.FileName;
  database->ReadOnly = settings.ReadOnly;
  database->PasswordInfo = settings.Password;
  // Zero leaves the default of a new file.
  if (settings.MaxConnections > 0) database->MaxConnections = settings.MaxConnections;
  if (settings.PageSize > 0) database->PageSize = settings.PageSize;
  if (settings.PageCountInExtent > 0) database->PagesPerExtent = settings.PageCountInExtent;
  return database;
}

TLDBDiskDatabaseData::TLDBDiskDatabaseData() = default;

// Closing an object that is already closed does no harm: no tables are left to drop and the resets
// find null pointers.
TLDBDiskDatabaseData::~TLDBDiskDatabaseData() { CloseDatabase(); }

// The page manager doubles as the open flag. OpenDatabase sets it before the file itself is open,
// so a failure there has to go through CloseDatabase to clear it again.
bool TLDBDiskDatabaseData::IsOpen() const { return PageManager() != nullptr; }

// The cast holds because OpenDatabase installs a TLDBDiskPageManager. The pointer is not checked,
// so callers need an open database.
TLDBDiskPageManager& TLDBDiskDatabaseData::DiskPageManager() const {
  return static_cast<TLDBDiskPageManager&>(*PageManager());
}

// The caller passes the error code that suits its operation, so a closed database is reported as a
// failed read, delete or rename of the list.
TLDBTableListFile& TLDBDiskDatabaseData::TableList(EngineError failure) const {
  if (!tableListFile_) throw ELDBException(failure, "Pointer is nil");
  return *tableListFile_;
}

void TLDBDiskDatabaseData::OpenDatabase(TLDBBaseSession& session, bool exclusive, bool& needsRepair) {
  TLDBDatabaseLock guard(*this);
  try {
    auto pageManager = std::make_unique<TLDBDiskPageManager>();
    // The reference is taken before the pointer is moved away; the object stays where it is, so
    // the reference remains good for the rest of the method.
    TLDBDiskPageManager& pages = *pageManager;
    SetPageManager(std::move(pageManager));
    MultiUser = session.MultiUser;
    bool readOnly = ReadOnly || session.ReadOnly;
    // MultiUser, needsRepair and readOnly are passed by reference and may come back changed, which
    // is why ReadOnly is set only afterwards, from the local variable.
    pages.OpenDatabase(DatabaseFileName, PasswordInfo, MultiUser, exclusive, needsRepair, readOnly);
    ReadOnly = readOnly;
    PasswordInfo = pages.GetPassword();
    PageSize = pages.PageSize();
    PagesPerExtent = pages.GetDatabaseHeader().PagesPerExtent;
    // The directory has to be loaded before the other system files, since its entries tell where
    // the sessions file and the table list start.
    systemDirectory_ = std::make_unique<TLDBSystemDirectory>(pages);
    systemDirectory_->Load();
    sessionsFile_ = std::make_unique<TLDBActiveSessionsFile>(pages.File());
    sessionsFile_->Open(systemDirectory_->FindEntry(SystemFileKind::SessionsFile));
    // The file's own slot count replaces the configured one and must be known before the lock
    // manager below is built with it.
    MaxConnections = sessionsFile_->SlotCount();
    tableListFile_ = std::make_unique<TLDBTableListFile>(pages);
    tableListFile_->Open(systemDirectory_->FindEntry(SystemFileKind::TableList));
    tableListFile_->Load();
    lockManager_ = std::make_unique<TLDBDatabaseTableLockManager>(MaxConnections, pages.File());
  } catch (...) {
    CloseDatabase();
    throw;
  }
}

void TLDBDiskDatabaseData::CloseDatabase() {
  TLDBDatabaseLock guard(*this);
  while (!TableDatas().empty()) DropTableData(TableDatas().front().get());
  // These objects were built on the page manager or its file, so they go before it does.
  // Forgetting tableListState_ keeps a counter of this opening from being compared with one of the
  // next.
  systemDirectory_.reset();
  tableListFile_.reset();
  tableListState_.reset();
  sessionsFile_.reset();
  lockManager_.reset();
  sessionSlotsHeld_ = false;
  heldByAnotherProgram_ = false;
  SetPageManager(nullptr);
}

void TLDBDiskDatabaseData::CreateDatabase() {
  TLDBDatabaseLock guard(*this);
  // A local page manager does the work, so this object does not count as open afterwards.
  TLDBDiskPageManager pages;
  // This stands outside the try, so a failure here does not reach the handler that deletes the
  // file. Both sizes must fit in 16 bits.
  pages.CreateDatabase(DatabaseFileName, PasswordInfo, static_cast<std::uint16_t>(PagesPerExtent),
                       static_cast<std::uint16_t>(PageSize));
  try {
    TLDBSystemDirectory directory(pages);
    directory.Create();
    TLDBActiveSessionsFile sessionsFile(pages.File());
    const std::int32_t sessionsStart = sessionsFile.Create(MaxConnections);
    TLDBTableListFile tableList(pages);
    const std::int32_t tableListStart = tableList.Create();
    // The directory records where each system file starts, so both are created first; OpenDatabase
    // later finds them through these entries.
    directory.AddEntry(SystemFileKind::SessionsFile, sessionsStart);
    directory.AddEntry(SystemFileKind::TableList, tableListStart);
    directory.Save();
    pages.ApplyChanges(kSystemSessionID);
  } catch (...) {
    // A half-made database file must not be taken for a database later.
    pages.CancelChanges(kSystemSessionID);
    // The file is closed before it is removed, as some platforms refuse to delete an open file.
    pages.CloseDatabase();
    // With an error code, a failed removal is not thrown, and the first exception is the one the
    // caller sees.
    std::error_code ignored;
    std::filesystem::remove(DatabaseFileName, ignored);
    throw;
  }
}

void TLDBDiskDatabaseData::CreateDatabaseFile(const std::string& fileName, const TLDBPassword& password,
                                              std::int32_t maxConnections, std::int32_t pageSize,
                                              std::int32_t pagesPerExtent) {
  TLDBDiskDatabaseData database;
  database.DatabaseFileName = fileName;
  database.PasswordInfo = password;
  database.MaxConnections = maxConnections;
  database.PageSize = pageSize;
  database.PagesPerExtent = pagesPerExtent;
  database.CreateDatabase();
}

void TLDBDiskDatabaseData::ConnectSession(TLDBBaseSession& session) {
  TLDBDatabaseLock guard(*this);
  if (!IsOpen()) {
    bool needsRepair = false;
    OpenDatabase(session, session.Exclusive, needsRepair);
    session.NotClosedCleanly = needsRepair;
    // Opening may have settled on another mode than the session asked for. Copying it back lets
    // the first session pass the check below, which is meant for sessions joining a file already
    // open.
    session.MultiUser = MultiUser;
  }
  try {
    if (session.MultiUser != MultiUser)
      throw ELDBException(EngineError::OpenModeConflict,
                          "Cannot open database in multi-user and signle-user mode at the same time");
    std::int32_t sessionID = 0;
    if (MultiUser) {
      sessionID = sessionsFile_->ConnectSession();
    } else {
      if (!sessionSlotsHeld_) {
        // The slots are taken once for the whole process; later sessions find sessionSlotsHeld_
        // set and only need a local number.
        sessionSlotsHeld_ = sessionsFile_->LockAllSessions();
        // Another process has a session on the file: this one may only read.
        heldByAnotherProgram_ = !sessionSlotsHeld_;
        if (!sessionSlotsHeld_) ReadOnly = true;
      }
      sessionID = FreeLocalSessionID();
    }
    TLDBDatabaseData::ConnectSession(session);
    session.SessionID = sessionID;
    session.ReadOnly = session.ReadOnly || ReadOnly;
  } catch (...) {
    // A file opened for a session that then fails to connect is closed again, while one that other
    // sessions use stays open.
    if (Sessions().empty()) CloseDatabase();
    throw;
  }
}

// With sessions 0, 1 and 3 connected, the search passes 0 and 1 and returns 2. Numbers of sessions
// that left are thus used again.
std::int32_t TLDBDiskDatabaseData::FreeLocalSessionID() const {
  std::int32_t sessionID = 0;
  while (std::any_of(Sessions().begin(), Sessions().end(),
                     [&](const TLDBBaseSession* other) { return other->SessionID == sessionID; }))
    ++sessionID;
  return sessionID;
}

void TLDBDiskDatabaseData::DisconnectSession(TLDBBaseSession& session) {
  TLDBDatabaseLock guard(*this);
  if (IsOpen()) {
    const bool lastSession = Sessions().size() == 1;
    // An open transaction of the last session is rolled back while its number is still valid and
    // the file still open.
    if (lastSession && session.InTransaction) {
      Rollback(session.SessionID);
      session.InTransaction = false;
    }
    try {
      if (MultiUser) {
        sessionsFile_->DisconnectSession(session.SessionID);
      } else if (sessionSlotsHeld_ && lastSession) {
        sessionsFile_->UnlockAllSessions();
        sessionSlotsHeld_ = false;
      }
    } catch (...) {
      // Even when giving up the slot fails, the session leaves the list and the last one closes
      // the file; the error is passed on after that.
      TLDBDatabaseData::DisconnectSession(session);
      if (Sessions().empty()) CloseDatabase();
      throw;
    }
  }
  TLDBDatabaseData::DisconnectSession(session);
  session.SessionID = kNoSessionID;
  if (Sessions().empty()) CloseDatabase();
}

void TLDBDiskDatabaseData::GetTablesList(std::vector<std::string>& names) {
  TLDBDatabaseLock guard(*this);
  if (MultiUser && IsOpen()) {
    // Other programs create, drop and rename tables: the names are those of the file as
    // committed.
    TLDBTableListLock listLock(*this);
    RefreshTableList(DiskPageManager().File().ReadSettledChangeCounter());
  }
  TableList(EngineError::TablesListLockedToRead).GetTablesList(names);
}

std::unique_ptr<TLDBTableData> TLDBDiskDatabaseData::CreateTableData(TLDBCursor& cursor) {
  TLDBDatabaseLock guard(*this);
  return std::make_unique<TLDBDiskTableData>(*this, cursor.TableName);
}

std::int32_t TLDBDiskDatabaseData::GetNewObjectID() {
  TLDBDatabaseLock guard(*this);
  if (!IsOpen()) throw ELDBException(EngineError::FreeSpaceOfClosedFile, "Error - database file is not opened.");
  return DiskPageManager().File().GetNextObjectID();
}

// A negative locks start page marks a table with no locks file to lock, so it is left out. The
// cast relies on CreateTableData making disk tables.
std::vector<std::int32_t> TLDBDiskDatabaseData::LocksOfTablesChangedBy(std::int32_t sessionID) const {
  std::vector<std::int32_t> locksPages;
  for (const auto& table : TableDatas()) {
    const auto& disk = static_cast<const TLDBDiskTableData&>(*table);
    if (disk.ChangedBy(sessionID) && disk.LocksStartPage() >= 0) locksPages.push_back(disk.LocksStartPage());
  }
  return locksPages;
}

void TLDBDiskDatabaseData::WriteCommit(std::int32_t sessionID, bool flush) {
  if (!MultiUser) {
    TLDBDatabaseData::WriteCommit(sessionID, flush);
    if (flush) FlushBuffers();
    return;
  }
  // The readers the commit kept out go on as its table locks go, before its emptied journal's
  // sync, which the commit still waits for.
  const TLDBDiskPageFile::JournalSyncedAfterCommitLocks syncedAfterLocks(DiskPageManager().File());
  WriteCommitBesideReaders(sessionID, flush);
  if (flush) FlushBuffers();
  // Reached only when the commit succeeded. After an exception the transaction locks are still
  // held, and Rollback ends them.
  lockManager_->EndTransactionLocks(sessionID);
}

void TLDBDiskDatabaseData::WriteCommitBesideReaders(std::int32_t sessionID, bool flush) {
  const std::vector<std::int32_t> changed = LocksOfTablesChangedBy(sessionID);
  const auto refused = [] {
    return ELDBException(EngineError::CannotCommitChanges, "Cannot commit changes. Locks of modified tables failed");
  };
  // If another session might commit to one of these tables, the write locks are taken before
  // anything is written, and a refusal leaves the file untouched.
  if (!lockManager_->OthersCommitToNoneOf(sessionID, changed)) {
    if (!lockManager_->LockTablesForCommit(sessionID, changed)) throw refused();
    TLDBDatabaseData::WriteCommit(sessionID, flush);
    return;
  }
  // What the commit writes over stays as it is until its write locks are taken: readers read
  // on while its journal is synced, and are kept out only while the file changes.
  const TLDBDiskPageFile::ReadersLockOut lockOut = [&](TLDBLockDeadline& giveUpAt, bool last) {
    if (lockManager_->LockTablesForCommit(sessionID, changed, giveUpAt)) return true;
    if (last) throw refused();
    return false;
  };
  // Must stay alive throughout the WriteCommit below, which calls back through it for the locks
  // once the journal is synced.
  TLDBDiskPageFile::ReadersLockedOutAfterJournal lockedOut(DiskPageManager().File(), lockOut);
  TLDBDatabaseData::WriteCommit(sessionID, flush);
}

void TLDBDiskDatabaseData::Rollback(std::int32_t sessionID) {
  TLDBDatabaseLock guard(*this);
  // The lock manager is null until OpenDatabase has finished.
  if (MultiUser && lockManager_) lockManager_->EndTransactionLocks(sessionID);
  TLDBDatabaseData::Rollback(sessionID);
}

void TLDBDiskDatabaseData::FlushBuffers() {
  TLDBDatabaseLock guard(*this);
  if (IsOpen()) DiskPageManager().File().FlushFileBuffers();
}

void TLDBDiskDatabaseData::AddTableToList(std::int32_t tableID, std::string_view name, std::int32_t metadataPage,
                                          std::int32_t mostUpdatedPage, std::int32_t locksPage, bool scratch) {
  TLDBDatabaseLock guard(*this);
  // AddTable takes the locks page first and the metadata page last, the reverse of this method's
  // order. All three are plain integers, so a mix-up would compile.
  TableList(EngineError::TablesListLockedToRead)
      .AddTable(tableID, name, locksPage, mostUpdatedPage, metadataPage, scratch);
}

std::vector<std::string> TLDBDiskDatabaseData::ScratchTables() {
  TLDBDatabaseLock guard(*this);
  return TableList(EngineError::TablesListLockedToRead).ScratchTables();
}

TableListEntry TLDBDiskDatabaseData::FindTableInList(std::string_view name) {
  TLDBDatabaseLock guard(*this);
  return TableList(EngineError::TablesListLockedToRead).GetTableInfo(name);
}

// Say the list was read at counter 40. A state of 40 keeps it, and so does 41 if this process's
// own batches alone led from 40 to 41; otherwise it is loaded again. An empty state forces a load
// and is remembered as empty, so the next call loads too.
void TLDBDiskDatabaseData::RefreshTableList(std::optional<std::int32_t> state) {
  TLDBDatabaseLock guard(*this);
  if (!MultiUser) return;
  // The list in memory holds this process's own changes: a batch of its own alone since the
  // list was read leaves it as it is.
  if (state && tableListState_ &&
      (*state == *tableListState_ || DiskPageManager().File().CounterAfterOwnBatchesFrom(*tableListState_) == state)) {
    tableListState_ = state;
    return;
  }
  TableList(EngineError::TablesListLockedToRead).Load();
  tableListState_ = state;
}

void TLDBDiskDatabaseData::DeleteTableFromList(std::string_view name) {
  TLDBDatabaseLock guard(*this);
  TableList(EngineError::TablesListLockedToDelete).DeleteTable(name);
}

void TLDBDiskDatabaseData::RenameTableInList(std::string_view oldName, std::string_view newName) {
  TLDBDatabaseLock guard(*this);
  TableList(EngineError::TablesListLockedToRename).RenameTable(oldName, newName);
}

// Unlike RefreshTableList, this reads in single-user mode as well and compares no counter.
void TLDBDiskDatabaseData::ReloadTableList() {
  TLDBDatabaseLock guard(*this);
  TableList(EngineError::TablesListLockedToRead).Load();
}

// The count is a plain integer because only the thread named in tableListHolder_ changes it. A
// first call sets it to 1 and a nested one to 2; the first unlock brings it back to 1 and returns,
// and the second reaches 0 and releases the byte lock.
void TLDBDiskDatabaseData::LockTableList() {
  if (tableListHolder_.load() == std::this_thread::get_id()) {
    ++tableListHolds_;
    return;
  }
  if (!RetryUntil(LockWaitDeadline(),
                  [this] { return DiskPageManager().File().LockTableList(); }))
    throw ELDBException(EngineError::DatabaseTablesLocked, "Database tables are locked");
  tableListHolder_.store(std::this_thread::get_id());
  tableListHolds_ = 1;
}

void TLDBDiskDatabaseData::UnlockTableList() {
  if (tableListHolder_.load() == std::this_thread::get_id() && --tableListHolds_ > 0) return;
  // The holder is cleared before the byte lock is released. The other way round, a thread that
  // took the lock in between could have its own id wiped out.
  tableListHolder_.store(std::thread::id());
  if (!DiskPageManager().File().UnlockTableList())
    throw ELDBException(EngineError::CannotUnlockDatabaseTables, "Cannot unlock database tables");
}

void TLDBDiskDatabaseData::ApplySystemChanges() {
  TLDBDatabaseLock guard(*this);
  DiskPageManager().ApplyChanges(kSystemSessionID);
}

// This reaches only the page manager; the table list in memory keeps its entries until
// ReloadTableList is called.
void TLDBDiskDatabaseData::DiscardSystemChanges() {
  TLDBDatabaseLock guard(*this);
  DiskPageManager().CancelChanges(kSystemSessionID);
}

void TLDBDiskDatabaseData::BeginOwnedFileRead(std::int32_t sessionID) {
  TLDBDatabaseLock guard(*this);
  TLDBDiskPageFile& file = DiskPageManager().File();
  if (!file.BeginOwnedRead()) return;
  try {
    // The cached pages are declared outdated first, so that the table list and the table headers
    // read next come from the owner's latest commit.
    DiskPageManager().NoteStorageChanged();
    TableList(EngineError::TablesListLockedToRead).Load();
    for (const auto& tableData : TableDatas()) tableData->RefreshTableHeader(sessionID);
  } catch (...) {
    // The caller gets an exception instead of a read it could end, so the read is ended here.
    file.EndOwnedRead();
    throw;
  }
}

void TLDBDiskDatabaseData::EndOwnedFileRead() {
  TLDBDatabaseLock guard(*this);
  DiskPageManager().File().EndOwnedRead();
}

void TLDBDiskDatabaseData::RequireWritable() const {
  if (!ReadOnly) return;
  // Set by ConnectSession when the session slots could not be locked; otherwise the file is
  // read-only by request or by the way it opened.
  if (heldByAnotherProgram_) {
    throw ELDBException::CreateFmt(EngineError::DatabaseFileReadOnly,
                                   "Cannot change database file '%s': it is open read-only because another program "
                                   "is using it",
                                   DatabaseFileName);
  }
  throw ELDBException::CreateFmt(EngineError::DatabaseFileReadOnly,
                                 "Cannot change database file '%s': it is open read-only", DatabaseFileName);
}

void TLDBDiskDatabaseData::TruncateFreePages() {
  TLDBDatabaseLock guard(*this);
  DiskPageManager().File().TruncateFreePages();
}

// This and the setter below take no database lock and need an open database.
bool TLDBDiskDatabaseData::GetSkipPageChecks() const { return DiskPageManager().File().FreeSpace().GetSkipPageChecks(); }

void TLDBDiskDatabaseData::SetSkipPageChecks(bool skip) { DiskPageManager().File().FreeSpace().SetSkipPageChecks(skip); }

}  // namespace ldb
