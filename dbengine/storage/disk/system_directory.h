#pragma once
// TLDBSystemDirectory: where a database's sessions file and table list start, kept in a
// transacted internal file whose first page is always page 2, changed only by the system
// session.

#include <cstdint>

#include "dbengine/storage/disk/internal_db_transacted_access_file.h"
#include "dbengine/storage/file/system_directory_entries.h"

namespace ldb {

class TLDBSystemDirectory {
public:
  static constexpr std::int32_t kStartPage = 2;

  explicit TLDBSystemDirectory(TLDBPageManager& pageManager);

  // 30392 when the new file does not start at page 2.
  void Create();
  void Load();
  void Save();
  void AddEntry(SystemFileKind kind, std::int32_t startPage) { entries_.AddEntry(kind, startPage); }
  // The start page of the first entry of the kind, or -1.
  std::int32_t FindEntry(SystemFileKind kind) const { return entries_.FindEntry(kind); }

private:
  TLDBInternalDBTransactedAccessFile file_;
  SystemDirectoryEntries entries_;
};

}  // namespace ldb
