#pragma once
// TLDBTemporaryDatabaseData: the "TEMP" database, one per process, shared by every session:
// the temporary tables of the SQL processor and the dataset components. Nothing of it is
// shared with another process or kept after the run.

#include <cstdint>

#include "dbengine/storage/tables/database_data.h"

namespace ldb {

inline constexpr const char* kTemporaryDatabaseName = "TEMP";

class TLDBTemporaryDatabaseData : public TLDBDatabaseData {
public:
  TLDBTemporaryDatabaseData();
  // Deletes every table still in it.
  ~TLDBTemporaryDatabaseData() override;

  // The store lives for the whole run, also while no session is connected.
  bool Release() override { return false; }
  std::unique_ptr<TLDBTableData> CreateTableData(TLDBCursor& cursor) override;
  // 1, 2, 3, ...: ids of tables, fields, indexes and constraints.
  std::int32_t GetNewObjectID() override;

private:
  std::int32_t objectCounter_ = 0;
};

// The process's "TEMP" database, created and registered in OpenDatabaseDatas on first use;
// the engine's start calls it after MemoryDatabaseData.
TLDBTemporaryDatabaseData& TemporaryDatabaseData();

}  // namespace ldb
