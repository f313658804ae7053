#pragma once
// DiskSession: a session of one disk database object, for the disk storage's tests and
// benchmarks.

#include <string>
#include <string_view>
#include <vector>

#include "dbengine/storage/access/base_session.h"
#include "dbengine/storage/disk/disk_database_data.h"

namespace ldb::disk_test {

// A session of one disk database object.
class DiskSession : public TLDBBaseSession {
public:
  explicit DiskSession(TLDBDiskDatabaseData& database) : database_(database) {}
  ~DiskSession() override {
    try {
      SetConnected(false);
    } catch (...) {
    }
  }

  bool IsConnected() const override { return DatabaseData != nullptr; }
  void SetConnected(bool connected) override {
    if (connected == IsConnected()) return;
    if (connected)
      database_.ConnectSession(*this);
    else
      database_.DisconnectSession(*this);
  }
  bool GetSkipPageChecks() const override { return database_.GetSkipPageChecks(); }
  void SetSkipPageChecks(bool skip) override { database_.SetSkipPageChecks(skip); }
  void CreateDatabase() override { database_.CreateDatabase(); }
  void GetTablesList(std::vector<std::string>& names) override { database_.GetTablesList(names); }
  bool TableExists(std::string_view name) override { return database_.TableExists(name); }
  void StartTransaction() override { InTransaction = true; }
  void Commit(bool flush) override {
    try {
      database_.Commit(SessionID, flush);
    } catch (...) {
      InTransaction = false;  // a commit that fails has rolled the transaction back
      throw;
    }
    InTransaction = false;
  }
  void Rollback() override {
    database_.Rollback(SessionID);
    InTransaction = false;
  }
  void FlushBuffers() override { database_.FlushBuffers(); }

private:
  TLDBDiskDatabaseData& database_;
};

}  // namespace ldb::disk_test
