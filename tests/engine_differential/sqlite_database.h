#pragma once
// The reference side of the differential check: an in-memory SQLite database holding the
// same tables, its result values written as the engine's are compared.

#include <sqlite3.h>

#include <algorithm>
#include <string>
#include <vector>

#include "sales_data.h"

namespace ldb::differential {

using Row = std::vector<std::string>;
using Rows = std::vector<Row>;

// The rows in one order, for results compared as multisets.
inline Rows Sorted(Rows rows) {
  std::sort(rows.begin(), rows.end());
  return rows;
}

// How a value reads in a compared result: "null", a whole number without decimals (whatever
// its type), another number with four decimals, a text as it is, a date as YYYY-MM-DD.
std::string NumberText(double value);

class SqliteDatabase {
public:
  explicit SqliteDatabase(const std::vector<Table>& tables);
  ~SqliteDatabase();
  SqliteDatabase(const SqliteDatabase&) = delete;
  SqliteDatabase& operator=(const SqliteDatabase&) = delete;

  Rows Query(const std::string& sql);
  // Runs statements that return no rows; answers the rows the last one changed.
  std::int64_t Exec(const std::string& sql);
  // Collations "engine" and "engine_nocase" that order text as the engine's index keys and
  // comparisons do, letter case counted and not.
  void AddEngineCollations();

private:
  sqlite3_stmt* Prepare(const std::string& sql);

  sqlite3* db_ = nullptr;
};

}  // namespace ldb::differential
