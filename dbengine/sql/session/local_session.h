#pragma once
// TLDBLocalSession: the session of a database in a local file or in one of the two shared
// stores. It chooses the storage object that serves it from the process's open databases:
// the alias "MEMORY" or "TEMP" (exactly so written) leads to the shared in-memory or
// temporary store, any other alias to the storage object of its file, found by path
// ignoring case and shared by every session of that file, or made when the file is first
// opened. The shared stores live for the whole run: a session leaving them never frees them.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "dbengine/storage/access/base_session.h"
#include "dbengine/storage/crypto/page_encryption.h"

namespace ldb {

class TLDBDiskDatabaseData;
class TLDBLocalCursor;

class TLDBLocalSession : public TLDBBaseSession {
public:
  TLDBLocalSession();
  // Disconnects; an open transaction is rolled back.
  ~TLDBLocalSession() override;

  // Of a new file (zero: the default); after connecting to a file, the file's own.
  TLDBPassword Password;
  std::int32_t PageSize = 0;
  std::int32_t PageCountInExtent = 0;

  // Whether the alias names one of the shared stores.
  static bool IsSharedStoreName(std::string_view databaseName);
  bool UsesSharedStore() const { return IsSharedStoreName(DatabaseName); }

  bool IsConnected() const override { return connected_; }
  // Connecting failures of the storage pass out and leave the session disconnected.
  // Disconnecting closes the session's open cursors (their open BLOB streams written back)
  // and rolls back an open transaction before the storage lets go of the session, so that
  // no cursor is left holding a table of storage that may be gone.
  void SetConnected(bool connected) override;
  // Lenient page reading belongs to a connected database file; the shared stores never check
  // pages, so there it reads false and setting it does nothing.
  bool GetSkipPageChecks() const override;
  void SetSkipPageChecks(bool skip) override;
  // 20092 "Cannot create database. Database is already open" when a storage object of the
  // name is open. The session is not connected by this.
  void CreateDatabase() override;
  // Both work without connecting; the storage object they need stays open.
  void GetTablesList(std::vector<std::string>& names) override;
  bool TableExists(std::string_view name) override;

  void StartTransaction() override {
    InTransaction = true;
    mustRollBack_ = false;
  }
  // 20229 "Database is not in transaction. Cannot perform operation" outside a transaction;
  // 20307 in a transaction marked for rollback, which stays open.
  void Commit(bool flushBuffers) override;
  void Rollback() override;
  void FlushBuffers() override;

  // The storage object of the session's database, or null.
  TLDBDatabaseData* FindDatabaseData() const;
  // Found, or made for a database file: 20301 when a shared store is not open, 20302 when
  // no disk storage is installed.
  TLDBDatabaseData* FindOrCreateDatabaseData();

  // A cursor of the session opened or closed on a table.
  void CursorOpened(TLDBLocalCursor& cursor);
  void CursorClosed(TLDBLocalCursor& cursor);

private:
  void CloseOpenCursors();
  // A new storage object of the session's file with its settings (not in the list); 20302
  // when no disk storage is installed.
  std::unique_ptr<TLDBDatabaseData> MakeDatabaseFile() const;
  void Connect();
  // What the open file fixes: its password record, page size, extent size and connection
  // limit.
  void TakeFileSettings(const TLDBDiskDatabaseData& file);
  // The storage of the connected database file, or null.
  TLDBDiskDatabaseData* ConnectedFile() const;
  void Disconnect();
  // 20303 "Session is not connected to a database" while disconnected.
  TLDBDatabaseData& ConnectedStorage() const;
  void RequireTransaction() const;

  bool connected_ = false;
  std::vector<TLDBLocalCursor*> openCursors_;  // not owned
};

}  // namespace ldb
