#pragma once
// A database file shared between processes, as the session and cursor see one: its storage
// object is made through the open-database list's file factory, it is multi-user, and its
// tables grant or refuse table and record locks as the test says, logging each lock step.
// Records are kept in memory.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "dbengine/storage/access/base_session.h"
#include "dbengine/storage/access/cursor.h"
#include "dbengine/storage/disk/disk_database_data.h"
#include "dbengine/storage/memory/memory_database_data.h"
#include "dbengine/storage/memory/memory_table_data.h"
#include "dbengine/storage/tables/open_database_datas.h"

namespace ldb::session_test {

struct LockRules {
  bool RefuseTable = false;
  bool RefuseRecord = false;
  // "table+N", "table-N" (N the lock type), "record+", "record-", in call order.
  std::vector<std::string> Log;
};

class SharedFileTableData : public TLDBMemoryTableData {
public:
  SharedFileTableData(TLDBDatabaseData& database, std::string name, LockRules& rules)
      : TLDBMemoryTableData(database, std::move(name)), rules_(rules) {}

  bool LockTable(std::int32_t, std::int32_t lockType, TLDBLockWait) override {
    if (rules_.RefuseTable) return false;
    rules_.Log.push_back("table+" + std::to_string(lockType));
    return true;
  }
  bool UnlockTable(std::int32_t, std::int32_t lockType, bool) override {
    rules_.Log.push_back("table-" + std::to_string(lockType));
    return true;
  }
  bool LockRecord(std::int32_t, const RecordID&, TLDBLockWait) override {
    if (rules_.RefuseRecord) return false;
    rules_.Log.push_back("record+");
    return true;
  }
  bool UnlockRecord(std::int32_t, const RecordID&) override {
    rules_.Log.push_back("record-");
    return true;
  }

private:
  LockRules& rules_;
};

class SharedFileStorage : public TLDBMemoryDatabaseData {
public:
  SharedFileStorage(const std::string& fileName, LockRules& rules) : rules_(rules) {
    DatabaseFileName = fileName;
    MultiUser = true;
  }
  void ConnectSession(TLDBBaseSession& session) override {
    TLDBMemoryDatabaseData::ConnectSession(session);
    session.MultiUser = MultiUser;
  }
  // A file stays open only while sessions use it.
  bool Release() override { return TLDBDatabaseData::Release(); }
  std::unique_ptr<TLDBTableData> CreateTableData(TLDBCursor& cursor) override {
    return std::make_unique<SharedFileTableData>(*this, cursor.TableName, rules_);
  }

private:
  LockRules& rules_;
};

// Installs a database file factory for the test's length, then gives the disk storage back.
class FileFactoryScope {
public:
  explicit FileFactoryScope(TLDBDatabaseFileFactory factory) {
    OpenDatabaseDatas().SetDatabaseFileFactory(std::move(factory));
  }
  // Files shared between processes, their locks ruled by `rules`.
  explicit FileFactoryScope(LockRules& rules)
      : FileFactoryScope([&rules](const TLDBDatabaseFileSettings& settings) {
          return std::make_unique<SharedFileStorage>(settings.FileName, rules);
        }) {}
  ~FileFactoryScope() { OpenDatabaseDatas().SetDatabaseFileFactory(MakeDiskDatabaseData); }
  FileFactoryScope(const FileFactoryScope&) = delete;
  FileFactoryScope& operator=(const FileFactoryScope&) = delete;
};

}  // namespace ldb::session_test
