#pragma once
// TLDBOpenDatabaseDatas: the process's open databases, found by file name (ignoring case;
// "MEMORY" and "TEMP" name the shared stores). The list owns them; a database data object
// leaves it when its last session is gone. The list has its own lock, held while a session
// searches, adds or removes.
//
// The storage object of a database file is made by the list's file factory: the disk
// storage in the process's list; without one, database files cannot be opened.

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "dbengine/storage/crypto/page_encryption.h"
#include "dbengine/storage/tables/database_data.h"

namespace ldb {

// What a new storage object of a database file is made with.
struct TLDBDatabaseFileSettings {
  std::string FileName;
  bool ReadOnly = false;
  std::int32_t MaxConnections = 0;
  TLDBPassword Password;
  std::int32_t PageSize = 0;
  std::int32_t PageCountInExtent = 0;
};

using TLDBDatabaseFileFactory =
    std::function<std::unique_ptr<TLDBDatabaseData>(const TLDBDatabaseFileSettings&)>;

class TLDBOpenDatabaseDatas {
public:
  explicit TLDBOpenDatabaseDatas(TLDBDatabaseFileFactory databaseFileFactory = nullptr)
      : databaseFileFactory_(std::move(databaseFileFactory)) {}

  // The database data object of that file, or null.
  TLDBDatabaseData* Find(std::string_view databaseFileName);
  // Takes the object into the list and returns it.
  TLDBDatabaseData* Add(std::unique_ptr<TLDBDatabaseData> databaseData);
  // Frees the object; false when it is not in the list.
  bool Remove(TLDBDatabaseData* databaseData);
  bool Contains(const TLDBDatabaseData* databaseData);
  std::size_t Count();

  // Held by a session for the whole of a connect, disconnect or create, so that two sessions
  // opening one file at once share one object. Re-entrant.
  void Lock() { lock_.lock(); }
  void Unlock() { lock_.unlock(); }

  void SetDatabaseFileFactory(TLDBDatabaseFileFactory factory);
  // A new storage object of a database file (not yet in the list), or null when no disk
  // storage is installed.
  std::unique_ptr<TLDBDatabaseData> MakeDatabaseFile(const TLDBDatabaseFileSettings& settings);

private:
  std::recursive_mutex lock_;
  std::vector<std::unique_ptr<TLDBDatabaseData>> items_;
  TLDBDatabaseFileFactory databaseFileFactory_;
};

// The one list of the process, with the disk storage as its file factory.
TLDBOpenDatabaseDatas& OpenDatabaseDatas();

}  // namespace ldb
