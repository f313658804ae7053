#pragma once
// SqliteDatabase: an SQLite database file in a folder of its own, each statement prepared once
// and run again with new parameter values. Durable as the engine is: a rollback journal removed
// on commit, every commit synced in full; with a page cache as large as the engine's.

#include <sqlite3.h>

#include <filesystem>
#include <map>
#include <string>

#include "bench_value.h"

namespace bench {

class SqliteDatabase {
public:
  static constexpr const char* kName = "sqlite";

  explicit SqliteDatabase(const std::filesystem::path& folder);
  ~SqliteDatabase();
  SqliteDatabase(const SqliteDatabase&) = delete;
  SqliteDatabase& operator=(const SqliteDatabase&) = delete;

  // The rows the statement changed.
  std::int64_t Execute(const std::string& sql, const BenchParams& params = {});
  // Reads every column of every row.
  RowsDigest Query(const std::string& sql, const BenchParams& params = {});
  void Begin() { Execute("begin"); }
  void Commit() { Execute("commit"); }

private:
  // The statement prepared and bound, ready to step. std::runtime_error with SQLite's message.
  sqlite3_stmt* Prepared(const std::string& sql, const BenchParams& params);
  void Check(int result) const;

  sqlite3* db_ = nullptr;
  std::map<std::string, sqlite3_stmt*> statements_;
};

}  // namespace bench
