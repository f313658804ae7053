#pragma once
// The engine side of the differential check: the same tables in a new database file in a
// temporary folder or in the process's "MEMORY" store, queried through the SQL processor.
// Statements and the texts of results are UTF-8, the engine's text its code page (874).

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "dbengine/sql/processor/sql_context.h"
#include "dbengine/sql/processor/sql_processor.h"
#include "dbengine/sql/session/local_session.h"
#include "sales_data.h"
#include "sqlite_database.h"

namespace ldb::differential {

enum class Storage { File, Memory };

class EngineDatabase {
public:
  // A new file takes pages of `pageSize` bytes (zero: the engine's default).
  EngineDatabase(Storage storage, const std::vector<Table>& tables, std::int32_t pageSize = 0)
      : EngineDatabase(storage, tables, {}, pageSize) {}
  // A copy of the database file `file`, in a temporary folder, opened as it is.
  explicit EngineDatabase(const std::filesystem::path& file) : EngineDatabase(Storage::File, {}, file, 0) {}
  // Drops the tables and removes the file.
  ~EngineDatabase();
  EngineDatabase(const EngineDatabase&) = delete;
  EngineDatabase& operator=(const EngineDatabase&) = delete;

  Rows Query(const std::string& sql);
  // Runs statements that return no rows; answers the rows they changed.
  std::int64_t Run(const std::string& sql);
  // Closes the database and opens it again. A file, while closed, is walked for the rules of
  // its own it breaks: one sentence each.
  std::vector<std::string> Reopen();
  // The database file as it stands, closed while it is copied to `target`.
  void CopyFileTo(const std::filesystem::path& target);
  TLDBLocalSession& Session() { return session_; }

private:
  EngineDatabase(Storage storage, const std::vector<Table>& tables, const std::filesystem::path& copyOf,
                 std::int32_t pageSize);
  void Load(const Table& table);

  const std::filesystem::path directory_;
  TLDBLocalSession session_;
  TLDBSQLContext context_{session_};
  TLDBSQLProcessor processor_{context_};
  std::vector<std::string> tableNames_;
};

}  // namespace ldb::differential
