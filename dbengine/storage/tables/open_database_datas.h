#pragma once
// TLDBOpenDatabaseDatas: the process's open databases, found by file name (ignoring case;
// "MEMORY" and "TEMP" name the shared stores). The list owns them; a database data object
// leaves it when its last session is gone. The list has its own lock, held while a session
// searches, adds or removes.

#include <memory>
#include <mutex>
#include <string_view>
#include <vector>

#include "dbengine/storage/tables/database_data.h"

namespace ldb {

class TLDBOpenDatabaseDatas {
public:
  // The database data object of that file, or null.
  TLDBDatabaseData* Find(std::string_view databaseFileName);
  // Takes the object into the list and returns it.
  TLDBDatabaseData* Add(std::unique_ptr<TLDBDatabaseData> databaseData);
  // Frees the object; false when it is not in the list.
  bool Remove(TLDBDatabaseData* databaseData);
  bool Contains(const TLDBDatabaseData* databaseData);
  std::size_t Count();

private:
  std::recursive_mutex lock_;
  std::vector<std::unique_ptr<TLDBDatabaseData>> items_;
};

// The one list of the process.
TLDBOpenDatabaseDatas& OpenDatabaseDatas();

}  // namespace ldb
