/*
 * Builds an in-memory SQLite database from the given tables and turns query results into text that
 * can be compared as strings. The constructor creates and fills the tables through Exec and
 * Prepare; Query then prepares, steps and finalizes one statement per call. All of them work on
 * the one connection in db_, and SQLite's errors come out as std::runtime_error.
 * AddEngineCollations has to run before a statement names one of its collations.
 */
#include "sqlite_database.h"

#include <cmath>
#include <cstdio>
#include <stdexcept>
#include <string_view>

#include "dbengine/storage/values/engine_code_page.h"
#include "dbengine/storage/values/text_collation.h"

namespace ldb::differential {

std::string NumberText(double value) {
  // A zero reads as one whatever its sign: SQLite keeps no negative zero.
  if (value == 0) value = 0;
  char text[64];
  // 3.0 gives "3" and 2.5 gives "2.5000"; a whole number of 1e15 or more takes the four decimals
  // too.
  if (std::floor(value) == value && std::fabs(value) < 1e15)
    std::snprintf(text, sizeof text, "%.0f", value);
  else
    std::snprintf(text, sizeof text, "%.4f", value);
  return text;
}

SqliteDatabase::SqliteDatabase(const std::vector<Table>& tables) {
  if (sqlite3_open(":memory:", &db_) != SQLITE_OK) throw std::runtime_error("cannot open SQLite");
  // Comparisons and LIKE count letter case in the engine.
  Exec("PRAGMA case_sensitive_like = ON");
  for (const Table& table : tables) {
    Exec("CREATE TABLE " + table.Name + " (" + table.SqliteColumns + ")");
    // The first row sets the number of markers, so each table needs at least one row. Three
    // columns give "?, ?, ?".
    const std::size_t columns = table.Rows.front().size();
    std::string markers;
    for (std::size_t i = 0; i < columns; ++i) markers += i == 0 ? "?" : ", ?";
    sqlite3_stmt* insert = Prepare("INSERT INTO " + table.Name + " VALUES (" + markers + ")");
    Exec("BEGIN");
    for (const std::vector<Value>& row : table.Rows) {
      // A statement that has been stepped takes no new bindings until it is reset. Old bindings
      // survive the reset, so nulls are bound explicitly below.
      sqlite3_reset(insert);
      for (std::size_t i = 0; i < row.size(); ++i) {
        const int at = static_cast<int>(i) + 1;
        // SQLITE_TRANSIENT has SQLite copy the text at once: the string IsoText returns is gone
        // before the step.
        if (const auto* number = std::get_if<std::int64_t>(&row[i]))
          sqlite3_bind_int64(insert, at, *number);
        else if (const auto* real = std::get_if<double>(&row[i]))
          sqlite3_bind_double(insert, at, *real);
        else if (const auto* text = std::get_if<std::string>(&row[i]))
          sqlite3_bind_text(insert, at, text->c_str(), -1, SQLITE_TRANSIENT);
        else if (const auto* date = std::get_if<Date>(&row[i]))
          sqlite3_bind_text(insert, at, IsoText(*date).c_str(), -1, SQLITE_TRANSIENT);
        else
          sqlite3_bind_null(insert, at);
      }
      if (sqlite3_step(insert) != SQLITE_DONE) throw std::runtime_error(sqlite3_errmsg(db_));
    }
    Exec("COMMIT");
    sqlite3_finalize(insert);
  }
}

SqliteDatabase::~SqliteDatabase() { sqlite3_close(db_); }

namespace {

// SQLite's texts are UTF-8; the engine compares their UTF-16 forms in its own locale.
int CompareAsEngine(void* caseInsensitive, int firstSize, const void* first, int secondSize, const void* second) {
  // SQLite passes lengths in bytes and no terminating zero, so both texts are taken by pointer and
  // size.
  const std::u16string a = Utf8ToEngineWide({static_cast<const char*>(first), static_cast<std::size_t>(firstSize)});
  const std::u16string b = Utf8ToEngineWide({static_cast<const char*>(second), static_cast<std::size_t>(secondSize)});
  switch (CompareWideText(a, b, caseInsensitive != nullptr, kUserDefaultLocale)) {
    case CollationResult::Less: return -1;
    case CollationResult::Greater: return 1;
    case CollationResult::Equal: return 0;
    case CollationResult::Failed: break;
  }
  // When the locale comparison fails, UTF-16 code units decide, so the sort still gets an order.
  return a.compare(b);
}

}  // namespace

void SqliteDatabase::AddEngineCollations() {
  // Static because SQLite keeps the pointer for later comparisons; only its being non-null counts.
  static int caseInsensitive = 1;
  if (sqlite3_create_collation(db_, "engine", SQLITE_UTF8, nullptr, CompareAsEngine) != SQLITE_OK ||
      sqlite3_create_collation(db_, "engine_nocase", SQLITE_UTF8, &caseInsensitive, CompareAsEngine) != SQLITE_OK)
    throw std::runtime_error(sqlite3_errmsg(db_));
}

std::int64_t SqliteDatabase::Exec(const std::string& sql) {
  char* error = nullptr;
  if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
    // Copied first, as sqlite3_free releases the text.
    const std::string message = error ? error : "SQLite error";
    sqlite3_free(error);
    throw std::runtime_error(message);
  }
  // Statements other than INSERT, UPDATE and DELETE leave this count as it was.
  return sqlite3_changes64(db_);
}

sqlite3_stmt* SqliteDatabase::Prepare(const std::string& sql) {
  sqlite3_stmt* statement = nullptr;
  if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK)
    throw std::runtime_error(std::string(sqlite3_errmsg(db_)) + " in " + sql);
  return statement;
}

Rows SqliteDatabase::Query(const std::string& sql) {
  sqlite3_stmt* statement = Prepare(sql);
  Rows rows;
  int step;
  while ((step = sqlite3_step(statement)) == SQLITE_ROW) {
    Row& row = rows.emplace_back();
    for (int i = 0; i < sqlite3_column_count(statement); ++i) {
      switch (sqlite3_column_type(statement, i)) {
        case SQLITE_NULL:
          row.push_back("null");
          break;
        case SQLITE_INTEGER:
        case SQLITE_FLOAT:
          // Integers are read as doubles too, so 5 and 5.0 both give "5".
          row.push_back(NumberText(sqlite3_column_double(statement, i)));
          break;
        default:
          row.push_back(reinterpret_cast<const char*>(sqlite3_column_text(statement, i)));
      }
    }
  }
  // Finalized ahead of the check, so a failed step does not leave the statement open.
  sqlite3_finalize(statement);
  if (step != SQLITE_DONE) throw std::runtime_error(std::string(sqlite3_errmsg(db_)) + " in " + sql);
  return rows;
}

}  // namespace ldb::differential
