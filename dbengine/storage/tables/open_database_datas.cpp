/*
 * Keeps the process's open databases as owning pointers in one vector, with each method here
 * taking the recursive lock for its own duration. A caller that must search and then add without
 * another thread coming between holds Lock() around both calls, and the inner guards pass because
 * the lock is re-entrant. A new file object comes from the installed factory and enters the list
 * only through Add.
 */
#include "dbengine/storage/tables/open_database_datas.h"

#include <algorithm>

#include "dbengine/storage/disk/disk_database_data.h"
#include "platform/text/ascii_case.h"

namespace ldb {

// The raw pointer outlives the guard, so it stays usable only until the object is removed.
TLDBDatabaseData* TLDBOpenDatabaseDatas::Find(std::string_view databaseFileName) {
  std::lock_guard guard(lock_);
  for (const auto& item : items_)
    if (text::SameText(item->DatabaseFileName, databaseFileName)) return item.get();
  return nullptr;
}

TLDBDatabaseData* TLDBOpenDatabaseDatas::Add(std::unique_ptr<TLDBDatabaseData> databaseData) {
  std::lock_guard guard(lock_);
  items_.push_back(std::move(databaseData));
  return items_.back().get();
}

bool TLDBOpenDatabaseDatas::Remove(TLDBDatabaseData* databaseData) {
  std::unique_ptr<TLDBDatabaseData> removed;
  {
    std::lock_guard guard(lock_);
    const auto found = std::find_if(items_.begin(), items_.end(),
                                    [&](const auto& item) { return item.get() == databaseData; });
    if (found == items_.end()) return false;
    removed = std::move(*found);
    items_.erase(found);
  }
  return true;  // `removed` frees the object outside the list's lock
}

// Compares addresses without reading through the argument.
bool TLDBOpenDatabaseDatas::Contains(const TLDBDatabaseData* databaseData) {
  std::lock_guard guard(lock_);
  return std::any_of(items_.begin(), items_.end(),
                     [&](const auto& item) { return item.get() == databaseData; });
}

std::size_t TLDBOpenDatabaseDatas::Count() {
  std::lock_guard guard(lock_);
  return items_.size();
}

void TLDBOpenDatabaseDatas::SetDatabaseFileFactory(TLDBDatabaseFileFactory factory) {
  std::lock_guard guard(lock_);
  databaseFileFactory_ = std::move(factory);
}

std::unique_ptr<TLDBDatabaseData> TLDBOpenDatabaseDatas::MakeDatabaseFile(
    const TLDBDatabaseFileSettings& settings) {
  // The factory runs under the lock, so it cannot be replaced during the call.
  std::lock_guard guard(lock_);
  if (!databaseFileFactory_) return nullptr;
  return databaseFileFactory_(settings);
}

TLDBOpenDatabaseDatas& OpenDatabaseDatas() {
  // The disk storage comes with the list itself, so no opening of a file can run before it
  // is installed, whatever the order in which the process starts.
  static TLDBOpenDatabaseDatas list(MakeDiskDatabaseData);
  return list;
}

}  // namespace ldb
