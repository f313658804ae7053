/*
 * Keeps one process-wide registry entry for tables that live in memory. The accessor finds or
 * creates it once, and that object then builds table stores for cursors, numbers their objects and
 * drops leftover tables on destruction.
 */
#include "dbengine/storage/memory/memory_database_data.h"

#include "dbengine/storage/access/cursor.h"
#include "dbengine/storage/memory/memory_table_data.h"
#include "dbengine/storage/tables/open_database_datas.h"

namespace ldb {

TLDBMemoryDatabaseData::TLDBMemoryDatabaseData() { DatabaseFileName = kMemoryDatabaseName; }

// Each pass must shrink TableDatas, as the loop ends only when the list is empty.
TLDBMemoryDatabaseData::~TLDBMemoryDatabaseData() {
  while (!TableDatas().empty()) DropTableData(TableDatas().back().get());
}

std::unique_ptr<TLDBTableData> TLDBMemoryDatabaseData::CreateTableData(TLDBCursor& cursor) {
  return std::make_unique<TLDBMemoryTableData>(*this, cursor.TableName);
}

std::int32_t TLDBMemoryDatabaseData::GetNewObjectID() {
  Lock();
  // Incremented and copied under the lock, so two sessions cannot receive the same id.
  const std::int32_t id = ++objectCounter_;
  Unlock();
  return id;
}

TLDBMemoryDatabaseData& MemoryDatabaseData() {
  static TLDBMemoryDatabaseData* const database = [] {
    TLDBOpenDatabaseDatas& open = OpenDatabaseDatas();
    if (auto* found = dynamic_cast<TLDBMemoryDatabaseData*>(open.Find(kMemoryDatabaseName)))
      return found;
    return static_cast<TLDBMemoryDatabaseData*>(
        open.Add(std::make_unique<TLDBMemoryDatabaseData>()));
  }();
  return *database;
}

}  // namespace ldb
