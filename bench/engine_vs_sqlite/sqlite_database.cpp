#include "sqlite_database.h"

#include <stdexcept>

#include "engine_database.h"

namespace bench {

// A page cache of 8388608 bytes, for example, becomes the cache_size "-8192".
std::vector<SqliteDatabase::Setting> SqliteDatabase::Settings(FileAccess access) {
  return {
      // A negative cache size counts KiB rather than pages.
      {"cache_size", "-" + std::to_string(EngineDatabase::PageCacheBytes() / 1024)},
      {"locking_mode", access == FileAccess::Exclusive ? "exclusive" : "normal"},
      // Some builds zero every deleted byte; the engine does not.
      {"secure_delete", "off"},
      {"journal_mode", "delete"},
      {"synchronous", "full"},
  };
}

std::string SqliteDatabase::SettingsText(FileAccess access) {
  std::string text;
  for (const Setting& setting : Settings(access))
    text += (text.empty() ? "" : ", ") + setting.Pragma + " = " + setting.Value;
  return text;
}

SqliteDatabase::SqliteDatabase(const std::filesystem::path& folder, FileAccess access) {
  Check(sqlite3_open((folder / "bench.s3db").string().c_str(), &db_));
  for (const Setting& setting : Settings(access)) Execute("pragma " + setting.Pragma + " = " + setting.Value);
}

SqliteDatabase::~SqliteDatabase() {
  // Statements go first: sqlite3_close refuses to close a connection that still has some.
  for (auto& [sql, statement] : statements_) sqlite3_finalize(statement);
  sqlite3_close(db_);
}

void SqliteDatabase::Check(int result) const {
  if (result != SQLITE_OK && result != SQLITE_DONE && result != SQLITE_ROW)
    throw std::runtime_error(sqlite3_errmsg(db_));
}

sqlite3_stmt* SqliteDatabase::Prepared(const std::string& sql, const BenchParams& params) {
  // This is a reference to the map's own slot, so preparing stores the statement there. After a
  // failed prepare the slot is null and the next call tries again.
  sqlite3_stmt*& statement = statements_[sql];
  if (statement == nullptr) Check(sqlite3_prepare_v2(db_, sql.c_str(), -1, &statement, nullptr));
  // SQLite refuses to bind a statement that is still being stepped. The result is ignored because
  // it repeats the error of the previous run. Bindings survive a reset, so a parameter missing
  // from params keeps its earlier value.
  sqlite3_reset(statement);
  for (const auto& [name, value] : params) {
    // A name the statement does not have gives index 0, which the bind call rejects, so Check
    // throws.
    const int index = sqlite3_bind_parameter_index(statement, (":" + name).c_str());
    if (const auto* integer = std::get_if<std::int64_t>(&value))
      Check(sqlite3_bind_int64(statement, index, *integer));
    else if (const auto* real = std::get_if<double>(&value))
      Check(sqlite3_bind_double(statement, index, *real));
    else
      Check(sqlite3_bind_text(statement, index, std::get<std::string>(value).c_str(), -1, SQLITE_TRANSIENT));
  }
  return statement;
}

std::int64_t SqliteDatabase::Execute(const std::string& sql, const BenchParams& params) {
  sqlite3_stmt* statement = Prepared(sql, params);
  int result;
  while ((result = sqlite3_step(statement)) == SQLITE_ROW) {
  }
  Check(result);
  // SQLite keeps this count from the latest insert, update or delete, so after a statement such as
  // "begin" it is still the earlier one.
  return sqlite3_changes64(db_);
}

std::string SqliteDatabase::PragmaValue(const std::string& pragma) {
  sqlite3_stmt* statement = Prepared("pragma " + pragma, {});
  const int result = sqlite3_step(statement);
  std::string value;
  if (result == SQLITE_ROW) {
    const unsigned char* text = sqlite3_column_text(statement, 0);
    if (text != nullptr) value = reinterpret_cast<const char*>(text);
  }
  // A statement left on a row keeps the connection's read transaction open, and autocommit
  // changes after it would not commit until the statement is next run.
  sqlite3_reset(statement);
  Check(result);
  if (result != SQLITE_ROW) throw std::runtime_error("pragma " + pragma + " gave no value");
  return value;
}

RowsDigest SqliteDatabase::Query(const std::string& sql, const BenchParams& params) {
  sqlite3_stmt* statement = Prepared(sql, params);
  RowsDigest digest;
  const int columns = sqlite3_column_count(statement);
  int result;
  while ((result = sqlite3_step(statement)) == SQLITE_ROW) {
    ++digest.Rows;
    // The sum lets callers check the answer: for a lookup of one row it is that row's id.
    digest.FirstColumnSum += sqlite3_column_int64(statement, 0);
    for (int column = 1; column < columns; ++column) {
      // Each value is read as the type it is stored in, so that no conversion adds to the time.
      switch (sqlite3_column_type(statement, column)) {
        case SQLITE_INTEGER: sqlite3_column_int64(statement, column); break;
        case SQLITE_FLOAT: sqlite3_column_double(statement, column); break;
        case SQLITE_TEXT: sqlite3_column_text(statement, column); break;
        default: break;
      }
    }
  }
  Check(result);
  return digest;
}

void SqliteDatabase::LetGoOfRows() {
  // The statements stay compiled and in the map, ready for the next run.
  for (auto& [sql, statement] : statements_) sqlite3_reset(statement);
}

std::int64_t SqliteDatabase::CountedBytes() { return sqlite3_memory_used(); }

// The argument 0 reads the mark without changing it, while 1 in ForgetCountedPeak lowers it to the
// present use. Both cover the whole process, not one connection.
std::int64_t SqliteDatabase::CountedPeakBytes() { return sqlite3_memory_highwater(0); }

void SqliteDatabase::ForgetCountedPeak() { sqlite3_memory_highwater(1); }

}  // namespace bench
