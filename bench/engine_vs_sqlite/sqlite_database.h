#pragma once
// SqliteDatabase: an SQLite database file in a folder of its own, each statement prepared once
// and run again with new parameter values. Set up as the engine runs: durable (a rollback
// journal, every commit synced in full), a page cache as large as the engine's, deleted bytes
// left as they are as the engine leaves them, and the file locked for the whole connection
// unless it is shared.

#include <sqlite3.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "bench_value.h"
#include "file_access.h"

namespace bench {

class SqliteDatabase {
public:
  static constexpr const char* kName = "sqlite";
  static constexpr const char* kDropQtyIndex = "drop index items_qty";
  static std::string AddColumn(const std::string& name) { return "alter table items add column " + name + " integer"; }

  struct Setting {
    std::string Pragma;
    std::string Value;
  };
  // The pragmas a connection takes before its first statement, in order.
  static std::vector<Setting> Settings(FileAccess access);
  // "pragma = value, ..." for the report.
  static std::string SettingsText(FileAccess access);

  SqliteDatabase(const std::filesystem::path& folder, FileAccess access);
  ~SqliteDatabase();
  SqliteDatabase(const SqliteDatabase&) = delete;
  SqliteDatabase& operator=(const SqliteDatabase&) = delete;

  // The rows the statement changed.
  std::int64_t Execute(const std::string& sql, const BenchParams& params = {});
  // Reads every column of every row.
  RowsDigest Query(const std::string& sql, const BenchParams& params = {});
  void Begin() { Execute("begin"); }
  void Commit() { Execute("commit"); }
  // Resets every statement, as a program does once it has read the rows.
  void LetGoOfRows();
  // SQLite's own count of the memory it uses, and the most since ForgetCountedPeak, in bytes.
  static std::int64_t CountedBytes();
  static std::int64_t CountedPeakBytes();
  static void ForgetCountedPeak();
  // SQLite keeps what it keeps while idle: nothing to ask.
  static void IdleAsAProgram() {}
  // The value the connection reports for the pragma, as text.
  std::string PragmaValue(const std::string& pragma);

private:
  // The statement prepared and bound, ready to step. std::runtime_error with SQLite's message.
  sqlite3_stmt* Prepared(const std::string& sql, const BenchParams& params);
  void Check(int result) const;

  sqlite3* db_ = nullptr;
  std::map<std::string, sqlite3_stmt*> statements_;
};

}  // namespace bench
