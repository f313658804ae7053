#pragma once
// TLDBMemoryDatabaseData: the "MEMORY" database, one per process: the tables created with
// the MEMORY keyword, kept in process memory until they are deleted or the process ends. It
// has no page manager (each table keeps its own) and no file; sessions connect with id 0.

#include <cstdint>

#include "dbengine/storage/tables/database_data.h"

namespace ldb {

inline constexpr const char* kMemoryDatabaseName = "MEMORY";

class TLDBMemoryDatabaseData : public TLDBDatabaseData {
public:
  TLDBMemoryDatabaseData();
  // Deletes every table still in it.
  ~TLDBMemoryDatabaseData() override;

  // The store lives for the whole run, also while no session is connected.
  bool Release() override { return false; }
  std::unique_ptr<TLDBTableData> CreateTableData(TLDBCursor& cursor) override;
  // 1, 2, 3, ...: ids of tables, fields, indexes and constraints.
  std::int32_t GetNewObjectID() override;

private:
  std::int32_t objectCounter_ = 0;
};

// The process's "MEMORY" database, created and registered in OpenDatabaseDatas on first use.
TLDBMemoryDatabaseData& MemoryDatabaseData();

}  // namespace ldb
