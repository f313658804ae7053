#include "dbengine/sql/session/local_session.h"

#include <algorithm>
#include <memory>

#include "dbengine/sql/session/local_cursor.h"
#include "dbengine/sql/session/scratch_tables.h"
#include "dbengine/storage/disk/disk_database_data.h"
#include "dbengine/storage/errors_memory/ldb_exception.h"
#include "dbengine/storage/errors_memory/memory_manager.h"
#include "dbengine/storage/tables/open_database_datas.h"

namespace ldb {
namespace {

constexpr std::string_view kMemoryStore = "MEMORY";
constexpr std::string_view kTemporaryStore = "TEMP";

// Holds the lock of the open-database list for a scope.
class OpenDatabasesLock {
public:
  OpenDatabasesLock() { OpenDatabaseDatas().Lock(); }
  ~OpenDatabasesLock() { OpenDatabaseDatas().Unlock(); }
  OpenDatabasesLock(const OpenDatabasesLock&) = delete;
  OpenDatabasesLock& operator=(const OpenDatabasesLock&) = delete;
};

}  // namespace

TLDBLocalSession::TLDBLocalSession() { KeepFreedMemoryForReuse(); }

TLDBLocalSession::~TLDBLocalSession() {
  try {
    SetConnected(false);
  } catch (...) {
    // A destructor must not throw; the storage has already dropped the session.
  }
}

bool TLDBLocalSession::IsSharedStoreName(std::string_view databaseName) {
  return databaseName == kMemoryStore || databaseName == kTemporaryStore;
}

TLDBDatabaseData* TLDBLocalSession::FindDatabaseData() const {
  return OpenDatabaseDatas().Find(UsesSharedStore() ? DatabaseName : DatabaseFileName);
}

TLDBDatabaseData* TLDBLocalSession::FindOrCreateDatabaseData() {
  OpenDatabasesLock lock;
  if (TLDBDatabaseData* found = FindDatabaseData()) return found;
  if (UsesSharedStore())
    throw ELDBException::CreateFmt(EngineError::SharedDatabaseStoreNotOpen,
                                   "The shared database store '%s' is not open", DatabaseName);
  return OpenDatabaseDatas().Add(MakeDatabaseFile());
}

std::unique_ptr<TLDBDatabaseData> TLDBLocalSession::MakeDatabaseFile() const {
  const TLDBDatabaseFileSettings settings{DatabaseFileName, ReadOnly, MaxConnections, Password,
                                          PageSize, PageCountInExtent};
  std::unique_ptr<TLDBDatabaseData> made = OpenDatabaseDatas().MakeDatabaseFile(settings);
  if (!made)
    throw ELDBException::CreateFmt(EngineError::CannotOpenDatabaseFile,
                                   "Cannot open database file '%s'. Database files are not supported by this engine",
                                   DatabaseFileName);
  return made;
}

void TLDBLocalSession::SetConnected(bool connected) {
  OpenDatabasesLock lock;
  if (connected == IsConnected()) return;
  if (connected)
    Connect();
  else
    Disconnect();
}

void TLDBLocalSession::Connect() {
  TLDBDatabaseData* storage = FindOrCreateDatabaseData();
  try {
    storage->ConnectSession(*this);
  } catch (...) {
    // A file object made for this session alone goes again.
    if (!UsesSharedStore()) storage->Release();
    DatabaseData = nullptr;
    SessionID = kNoSessionID;
    throw;
  }
  DatabaseData = storage;
  ReadOnly = storage->ReadOnly;
  if (const auto* file = dynamic_cast<const TLDBDiskDatabaseData*>(storage)) TakeFileSettings(*file);
  connected_ = true;
  // The first writer to open a file no other program shares finds any scratch copy left by a
  // restructure that died: nothing can be filling it any more. A shared file keeps its
  // copies until the next restructure of their table.
  if (!ReadOnly && (!MultiUser || Exclusive) && storage->Sessions().size() == 1) DropLeftScratchTables(*this, {});
}

void TLDBLocalSession::TakeFileSettings(const TLDBDiskDatabaseData& file) {
  Password = file.GetPassword();
  PageSize = file.PageSize;
  PageCountInExtent = file.PagesPerExtent;
  MaxConnections = file.MaxConnections;
}

TLDBDiskDatabaseData* TLDBLocalSession::ConnectedFile() const {
  return connected_ ? dynamic_cast<TLDBDiskDatabaseData*>(DatabaseData) : nullptr;
}

bool TLDBLocalSession::GetSkipPageChecks() const {
  const TLDBDiskDatabaseData* file = ConnectedFile();
  return file != nullptr && file->GetSkipPageChecks();
}

void TLDBLocalSession::SetSkipPageChecks(bool skip) {
  if (TLDBDiskDatabaseData* file = ConnectedFile()) file->SetSkipPageChecks(skip);
}

void TLDBLocalSession::CursorOpened(TLDBLocalCursor& cursor) { openCursors_.push_back(&cursor); }

void TLDBLocalSession::CursorClosed(TLDBLocalCursor& cursor) {
  std::erase(openCursors_, &cursor);
}

void TLDBLocalSession::CloseOpenCursors() {
  while (!openCursors_.empty()) {
    // Taken off first, so that a cursor whose closing fails is not closed twice.
    TLDBLocalCursor* cursor = openCursors_.back();
    openCursors_.pop_back();
    // An idle cursor's reader goes on with the definitions it keeps when it lets go.
    if (cursor->Idle)
      cursor->LetGoOfTable();
    else
      cursor->Close();
  }
}

void TLDBLocalSession::Disconnect() {
  CloseOpenCursors();
  TLDBDatabaseData* storage = DatabaseData;
  if (InTransaction) {
    // A session may close because memory ran out: its transaction's rollback must still go through.
    const TLDBMemoryLimitLifted lifted;
    storage->Rollback(SessionID);
    InTransaction = false;
  }
  storage->DisconnectSession(*this);
  connected_ = false;
  DatabaseData = nullptr;
  SessionID = kNoSessionID;
  if (!UsesSharedStore()) storage->Release();
  TLDBMemoryManager::GiveBackFreeMemory();
}

void TLDBLocalSession::CreateDatabase() {
  OpenDatabasesLock lock;
  if (FindDatabaseData() != nullptr)
    throw ELDBException(EngineError::DatabaseAlreadyOpen, "Cannot create database. Database is already open");
  MakeDatabaseFile()->CreateDatabase();
}

void TLDBLocalSession::GetTablesList(std::vector<std::string>& names) {
  DatabaseData = FindOrCreateDatabaseData();
  DatabaseData->GetTablesList(names);
}

bool TLDBLocalSession::TableExists(std::string_view name) {
  DatabaseData = FindOrCreateDatabaseData();
  return DatabaseData->TableExists(name);
}

TLDBDatabaseData& TLDBLocalSession::ConnectedStorage() const {
  if (!connected_ || DatabaseData == nullptr)
    throw ELDBException(EngineError::SessionNotConnected, "Session is not connected to a database");
  return *DatabaseData;
}

void TLDBLocalSession::RequireTransaction() const {
  if (!InTransaction)
    throw ELDBException(EngineError::DatabaseNotInTransaction,
                        "Database is not in transaction. Cannot perform operation");
}

void TLDBLocalSession::Commit(bool flushBuffers) {
  RequireTransaction();
  RequireUsableTransaction();
  try {
    ConnectedStorage().Commit(SessionID, flushBuffers);
  } catch (...) {
    // A commit that fails has rolled the transaction back.
    InTransaction = false;
    throw;
  }
  InTransaction = false;
}

void TLDBLocalSession::Rollback() {
  RequireTransaction();
  // The transaction may have used memory up to the limit: undoing it must not be refused for
  // memory, or its changes would stay, whole or in part.
  const TLDBMemoryLimitLifted lifted;
  ConnectedStorage().Rollback(SessionID);
  InTransaction = false;
}

void TLDBLocalSession::FlushBuffers() { ConnectedStorage().FlushBuffers(); }

}  // namespace ldb
