#pragma once
// TLDBDiskDatabaseData: the storage object of one database file open in the process, shared
// by every session that names the file. It owns the file's page manager, its system files
// (system directory, sessions file, table list) and the lock manager of its tables; the
// first session to connect opens the file and the last to leave closes it.

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "dbengine/storage/crypto/page_encryption.h"
#include "dbengine/storage/errors_memory/error_codes.h"
#include "dbengine/storage/file/table_list.h"
#include "dbengine/storage/tables/database_data.h"
#include "dbengine/storage/tables/open_database_datas.h"

namespace ldb {

class TLDBActiveSessionsFile;
class TLDBDatabaseTableLockManager;
class TLDBDiskPageManager;
class TLDBSystemDirectory;
class TLDBTableListFile;

class TLDBDiskDatabaseData : public TLDBDatabaseData {
public:
  static constexpr std::int32_t kDefaultMaxConnections = 500;

  TLDBDiskDatabaseData();
  ~TLDBDiskDatabaseData() override;

  // Settings the session fills in before connecting or creating, and reads back after.
  TLDBPassword PasswordInfo;
  std::int32_t MaxConnections = kDefaultMaxConnections;
  std::int32_t PageSize = 4096;
  std::int32_t PagesPerExtent = 8;

  bool IsOpen() const;
  TLDBDiskPageManager& DiskPageManager() const;
  TLDBDatabaseTableLockManager* LockManager() const { return lockManager_.get(); }
  const TLDBPassword& GetPassword() const { return PasswordInfo; }

  // Opens the file for the session's settings; a failure leaves the object closed.
  void OpenDatabase(TLDBBaseSession& session, bool exclusive, bool& needsRepair);
  void CloseDatabase();

  // A new database file with its system files, left closed; a failure removes the half-made
  // file.
  void CreateDatabase() override;
  // A new empty database file with these settings (an empty password: not encrypted).
  static void CreateDatabaseFile(const std::string& fileName, const TLDBPassword& password,
                                 std::int32_t maxConnections = kDefaultMaxConnections, std::int32_t pageSize = 4096,
                                 std::int32_t pagesPerExtent = 8);
  void ConnectSession(TLDBBaseSession& session) override;
  void DisconnectSession(TLDBBaseSession& session) override;
  void GetTablesList(std::vector<std::string>& names) override;
  std::vector<std::string> ScratchTables() override;
  std::unique_ptr<TLDBTableData> CreateTableData(TLDBCursor& cursor) override;
  std::int32_t GetNewObjectID() override;
  void Rollback(std::int32_t sessionID) override;
  void FlushBuffers() override;

  // The table list; 20129 to 20131 while the file is not open.
  void AddTableToList(std::int32_t tableID, std::string_view name, std::int32_t metadataPage,
                      std::int32_t mostUpdatedPage, std::int32_t locksPage, bool scratch);
  TableListEntry FindTableInList(std::string_view name);
  // Of a file other programs share, which may have created, dropped or renamed tables since
  // the list was read: reads the list again unless it was read in the committed state
  // `state` (nothing: one that could not be told) or the one this process's last batch
  // began in and ended in `state`. Under the table list's lock.
  void RefreshTableList(std::optional<std::int32_t> state);
  void DeleteTableFromList(std::string_view name);
  void RenameTableInList(std::string_view oldName, std::string_view newName);
  // Reads the table list again from the file, after the system session's changes were
  // thrown away.
  void ReloadTableList();
  // The byte lock that guards the table list against other processes (20210, 20211). A thread
  // that holds it already holds it once more; another thread of the process waits as another
  // process does.
  void LockTableList();
  void UnlockTableList();
  // Applies (throws away) the changes of the system session.
  void ApplySystemChanges();
  void DiscardSystemChanges();

  // Whether this object only reads a single-user file, which another program may own and
  // write meanwhile: each read of its tables is then one owned-file read.
  bool ReadsOwnedFile() const { return ReadOnly && !MultiUser; }
  // Begins (ends) a read of such a file under its database lock. When the owner committed
  // since the last read, the pages held, the table list and the tables' counters are read
  // again first, so that the reader sees the owner's last commit and never a part of one.
  void BeginOwnedFileRead(std::int32_t sessionID);
  void EndOwnedFileRead();

  // 30510 while the file is open read-only, saying why when another program holds it.
  void RequireWritable() const;

  void TruncateFreePages();
  bool GetSkipPageChecks() const;
  void SetSkipPageChecks(bool skip);

protected:
  // Multi-user: the modified tables are write-locked first (20233), and the session's
  // transaction locks end after the pages are written.
  void WriteCommit(std::int32_t sessionID, bool flush) override;

private:
  TLDBTableListFile& TableList(EngineError failure) const;
  // The start pages of the locks files of the tables the session's transaction changed.
  std::vector<std::int32_t> LocksOfTablesChangedBy(std::int32_t sessionID) const;
  // The commit of a file other programs may share: its tables' write locks, which keep readers
  // out, are taken before its batch journals, or, where the slot's locks keep other writers off
  // those tables, once the journal is synced.
  void WriteCommitBesideReaders(std::int32_t sessionID, bool flush);
  // A single-user file's sessions of this process each get their own number, the lowest one
  // free, so that each keeps its own page changes and its transaction is its own; they take
  // no slot of the sessions file, which the process holds whole.
  std::int32_t FreeLocalSessionID() const;

  std::unique_ptr<TLDBSystemDirectory> systemDirectory_;
  std::unique_ptr<TLDBActiveSessionsFile> sessionsFile_;
  std::unique_ptr<TLDBTableListFile> tableListFile_;
  // The committed state of a shared file the table list was last read in (RefreshTableList).
  std::optional<std::int32_t> tableListState_;
  // The thread that holds the table list's lock, and how many times over.
  std::atomic<std::thread::id> tableListHolder_;
  std::int32_t tableListHolds_ = 0;
  std::unique_ptr<TLDBDatabaseTableLockManager> lockManager_;
  bool sessionSlotsHeld_ = false;
  bool heldByAnotherProgram_ = false;  // single-user, and another program has the file
};

// The storage object of a database file with the session's settings, not yet opened: the
// file factory of the process's open-database list.
std::unique_ptr<TLDBDatabaseData> MakeDiskDatabaseData(const TLDBDatabaseFileSettings& settings);

// Holds the table-list lock of a database for a scope.
class TLDBTableListLock {
public:
  explicit TLDBTableListLock(TLDBDiskDatabaseData& database) : database_(database) { database_.LockTableList(); }
  ~TLDBTableListLock() {
    try {
      database_.UnlockTableList();
    } catch (...) {
      // Releasing fails only when the file went away; the lock went with it.
    }
  }
  TLDBTableListLock(const TLDBTableListLock&) = delete;
  TLDBTableListLock& operator=(const TLDBTableListLock&) = delete;

private:
  TLDBDiskDatabaseData& database_;
};

}  // namespace ldb
