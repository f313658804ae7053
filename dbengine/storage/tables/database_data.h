#pragma once
// TLDBDatabaseData: the in-process object behind one open database (a file, or the shared
// temporary or in-memory store). Sessions connect to it; it owns the table data objects of
// the tables in use and the database's page manager, hands out object ids, and its
// re-entrant lock serialises all table and page work of the database in the process. The
// disk, temporary and memory engines derive from it. The process keeps every open database
// data object in OpenDatabaseDatas, which owns it.

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "dbengine/storage/errors_memory/lock_scope.h"
#include "dbengine/storage/errors_memory/recursive_lock.h"
#include "dbengine/storage/pages/page_manager.h"
#include "dbengine/storage/tables/table_data.h"

namespace ldb {

class TLDBBaseSession;
class TLDBCursor;

class TLDBDatabaseData {
public:
  TLDBDatabaseData();
  virtual ~TLDBDatabaseData() = default;
  TLDBDatabaseData(const TLDBDatabaseData&) = delete;
  TLDBDatabaseData& operator=(const TLDBDatabaseData&) = delete;

  std::string DatabaseFileName;
  bool ReadOnly = false;
  bool MultiUser = false;  // the file is shared with other processes

  const std::vector<TLDBBaseSession*>& Sessions() const { return sessions_; }
  const std::vector<std::unique_ptr<TLDBTableData>>& TableDatas() const { return tableDatas_; }
  TLDBPageManager* PageManager() const { return pageManager_.get(); }

  // Adds the session and gives it session id 0.
  virtual void ConnectSession(TLDBBaseSession& session);
  virtual void DisconnectSession(TLDBBaseSession& session);
  // Frees the object (through OpenDatabaseDatas) once no session is connected; true when it
  // was freed. The object must not be used after a true result.
  virtual bool Release();
  // Names of the tables (the base: those with table data objects).
  virtual void GetTablesList(std::vector<std::string>& names);
  // The tables marked as a restructure's scratch copy; stores that outlive no process have
  // none.
  virtual std::vector<std::string> ScratchTables() { return {}; }
  virtual void CreateDatabase() {}
  // The storage-specific table data object for the cursor's table.
  virtual std::unique_ptr<TLDBTableData> CreateTableData(TLDBCursor& cursor) = 0;
  // The table data object of the cursor's table (names compared ignoring case), or null.
  virtual TLDBTableData* FindTableData(const TLDBCursor& cursor);
  // Found, or created and kept.
  virtual TLDBTableData* GetTableData(TLDBCursor& cursor);
  // A new id, unique in the database, for a table, field, index or constraint.
  virtual std::int32_t GetNewObjectID() = 0;
  // Writes the session's changes. A commit that fails rolls the transaction back: nothing of
  // it stays in the storage or in what is held of it in memory, and the error says so.
  void Commit(std::int32_t sessionID, bool flag);
  // Discards the session's page changes and lets every table re-read its header.
  virtual void Rollback(std::int32_t sessionID);
  virtual void FlushBuffers() {}

  void Lock() { lock_.lock(); }
  void Unlock() { lock_.unlock(); }
  bool TableExists(std::string_view tableName);
  // Takes the table data object out of the database and frees it.
  void DropTableData(TLDBTableData* tableData);
  // Changes with every change of the tables' definitions (a table made, dropped, renamed or
  // restructured, a field renamed, an index made or dropped), so that what was planned on
  // them can tell it must be planned again. No two databases of the process share a value.
  std::uint64_t DefinitionsGeneration() const { return definitionsGeneration_.load(std::memory_order_acquire); }
  void DefinitionsChanged();

protected:
  // The steps of a commit: the tables' headers join the session's pages, which are written.
  virtual void WriteCommit(std::int32_t sessionID, bool flag);
  void SetPageManager(std::unique_ptr<TLDBPageManager> pageManager) {
    pageManager_ = std::move(pageManager);
  }

private:
  TLDBRecursiveLock lock_;
  std::vector<TLDBBaseSession*> sessions_;
  // Table data objects are freed before the page manager their pages live in.
  std::unique_ptr<TLDBPageManager> pageManager_;
  std::vector<std::unique_ptr<TLDBTableData>> tableDatas_;
  std::atomic<std::uint64_t> definitionsGeneration_;
};

// Holds a database's lock for a scope.
using TLDBDatabaseLock = TLDBLockScope<TLDBDatabaseData>;

}  // namespace ldb
