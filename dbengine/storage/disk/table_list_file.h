#pragma once
// TLDBTableListFile: the tables of a database (ids, names, start pages of their internal
// files) in a transacted internal file changed only by the system session. The list stays in
// memory after Load; every change is saved at once.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "dbengine/storage/disk/internal_db_transacted_access_file.h"
#include "dbengine/storage/file/table_list.h"

namespace ldb {

class TLDBTableListFile {
public:
  explicit TLDBTableListFile(TLDBPageManager& pageManager) : pageManager_(pageManager) {}

  // A new empty table list; the result is its start page.
  std::int32_t Create();
  void Open(std::int32_t startPage);
  void Load();

  // 30395 when the name is taken.
  void AddTable(std::int32_t tableID, std::string_view name, std::int32_t locksStart, std::int32_t mostUpdatedStart,
                std::int32_t metadataStart, bool scratch);
  // 30396 for a table that does not exist.
  const TableListEntry& GetTableInfo(std::string_view name) const { return list_.GetTableInfo(name); }
  void DeleteTable(std::string_view name);
  // 30397 for a table that does not exist, 30395 when the new name is another table's.
  void RenameTable(std::string_view name, std::string_view newName);
  bool TableExists(std::string_view name) const { return list_.TableExists(name); }
  void GetTablesList(std::vector<std::string>& names) const { list_.GetTablesList(names); }
  std::vector<std::string> ScratchTables() const { return list_.ScratchTables(); }

private:
  TLDBInternalDBTransactedAccessFile& File();
  void Save();

  TLDBPageManager& pageManager_;
  std::unique_ptr<TLDBInternalDBTransactedAccessFile> file_;
  TLDBTableList list_;
};

}  // namespace ldb
