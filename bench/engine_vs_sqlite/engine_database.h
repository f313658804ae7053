#pragma once
// EngineDatabase: a database file of the engine in a folder of its own, run through the SQL
// processor of a local session as the program runs its prepared queries: each request text
// keeps a processor of its own, run again with new values bound to its parameters by name,
// its rows read from the result operator.

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "bench_value.h"
#include "file_access.h"
#include "dbengine/sql/processor/sql_context.h"
#include "dbengine/sql/processor/sql_processor.h"
#include "dbengine/sql/session/local_session.h"

namespace bench {

class EngineDatabase {
public:
  static constexpr const char* kName = "engine";
  // DROP INDEX names the index by its table.
  static constexpr const char* kDropQtyIndex = "drop index items.items_qty";
  // A column of the given name added to every row of the items.
  static std::string AddColumn(const std::string& name) { return "alter table items add (" + name + " integer)"; }

  // Creates the file and connects to it, as a single-user file or a multi-user one.
  EngineDatabase(const std::filesystem::path& folder, FileAccess access);
  // How the file is opened, for the report.
  static std::string SettingsText(FileAccess access);

  // The rows the request changed.
  std::int64_t Execute(const std::string& sql, const BenchParams& params = {});
  // Reads every column of every row.
  RowsDigest Query(const std::string& sql, const BenchParams& params = {});
  void Begin() { Execute("start transaction"); }
  void Commit() { Execute("commit"); }
  // The most clean pages a database file's cache keeps, in bytes.
  static std::int64_t PageCacheBytes();
  // Lets go of the rows of every query, as a program closes the queries it has read: a
  // result made as it is walked (a join) holds its tables open until then.
  void LetGoOfRows();
  // The memory the engine counts as in use, and the most since ForgetCountedPeak, in bytes.
  static std::int64_t CountedBytes();
  static std::int64_t CountedPeakBytes();
  static void ForgetCountedPeak();
  // Waits as an idle program does, its event loop asking the engine to give back the memory
  // it kept when the engine says it is due.
  static void IdleAsAProgram();

private:
  // The request's processor, its parameters bound.
  ldb::TLDBSQLProcessor& Prepared(const std::string& sql, const BenchParams& params);

  ldb::TLDBLocalSession session_;
  std::unique_ptr<ldb::TLDBSQLContext> context_;  // shared, as the requests of one program run in turn
  std::map<std::string, std::unique_ptr<ldb::TLDBSQLProcessor>> statements_;
};

}  // namespace bench
