/*
 * Provides the process-wide database of temporary tables: it makes their table data, numbers their
 * objects from one locked counter, and registers itself among the open databases on first access.
 */
#include "dbengine/storage/temporary/temporary_database_data.h"

#include "dbengine/storage/access/cursor.h"
#include "dbengine/storage/tables/open_database_datas.h"
#include "dbengine/storage/temporary/temporary_table_data.h"

namespace ldb {

TLDBTemporaryDatabaseData::TLDBTemporaryDatabaseData() {
  DatabaseFileName = kTemporaryDatabaseName;
}

// Each drop must take its entry out of TableDatas, or this loop would not end.
TLDBTemporaryDatabaseData::~TLDBTemporaryDatabaseData() {
  while (!TableDatas().empty()) DropTableData(TableDatas().back().get());
}

std::unique_ptr<TLDBTableData> TLDBTemporaryDatabaseData::CreateTableData(TLDBCursor& cursor) {
  return std::make_unique<TLDBTemporaryTableData>(*this, cursor.TableName);
}

std::int32_t TLDBTemporaryDatabaseData::GetNewObjectID() {
  Lock();
  const std::int32_t id = ++objectCounter_;
  Unlock();
  return id;
}

TLDBTemporaryDatabaseData& TemporaryDatabaseData() {
  // A static local is initialised once even if threads race here. The pointer is not owned: the
  // list of open databases received the object.
  static TLDBTemporaryDatabaseData* const database = [] {
    TLDBOpenDatabaseDatas& open = OpenDatabaseDatas();
    if (auto* found = dynamic_cast<TLDBTemporaryDatabaseData*>(open.Find(kTemporaryDatabaseName)))
      return found;
    return static_cast<TLDBTemporaryDatabaseData*>(
        open.Add(std::make_unique<TLDBTemporaryDatabaseData>()));
  }();
  return *database;
}

}  // namespace ldb
