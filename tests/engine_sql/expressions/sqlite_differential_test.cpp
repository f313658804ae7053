// The same expressions over the same rows in this engine and in SQLite: where both define
// an expression alike the results must agree; the engine's own rules (an empty text is a
// null, comparisons are two-valued, IN lists ignore case, ROUND halves to even, a null part
// of a concatenation is left out, LENGTH of a null is 0) are listed as expected differences.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdio>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/expression_eval.h"
#include "support/test_table.h"

namespace ldb {
namespace {

using namespace testing_support;

struct Row {
  std::optional<std::int64_t> A, B;
  std::optional<std::string> S;
  std::optional<double> F;
};

const std::vector<Row> kRows{
    {1, 2, "abc", 1.5},
    {5, std::nullopt, "Xyz", -2.25},
    {-3, 7, std::nullopt, 0.0},
    {10, 10, "b", 3.5},
    {4, 4, "", 2.5},
};

class SqliteTable {
public:
  SqliteTable() {
    if (sqlite3_open(":memory:", &db_) != SQLITE_OK) throw std::runtime_error("sqlite open");
    Exec("CREATE TABLE t (a INTEGER, b INTEGER, s TEXT, f REAL)");
    Exec("PRAGMA case_sensitive_like = ON");
    sqlite3_stmt* insert = Prepare("INSERT INTO t (a, b, s, f) VALUES (?, ?, ?, ?)");
    for (const Row& row : kRows) {
      sqlite3_reset(insert);
      row.A ? sqlite3_bind_int64(insert, 1, *row.A) : sqlite3_bind_null(insert, 1);
      row.B ? sqlite3_bind_int64(insert, 2, *row.B) : sqlite3_bind_null(insert, 2);
      row.S ? sqlite3_bind_text(insert, 3, row.S->c_str(), -1, SQLITE_TRANSIENT) : sqlite3_bind_null(insert, 3);
      row.F ? sqlite3_bind_double(insert, 4, *row.F) : sqlite3_bind_null(insert, 4);
      if (sqlite3_step(insert) != SQLITE_DONE) throw std::runtime_error(sqlite3_errmsg(db_));
    }
    sqlite3_finalize(insert);
  }
  ~SqliteTable() { sqlite3_close(db_); }

  // The first column of every row the query returns, shown as the engine's results are.
  std::vector<std::string> Column(const std::string& sql) {
    sqlite3_stmt* statement = Prepare(sql);
    std::vector<std::string> values;
    while (sqlite3_step(statement) == SQLITE_ROW) {
      switch (sqlite3_column_type(statement, 0)) {
        case SQLITE_NULL: values.push_back("NULL"); break;
        case SQLITE_INTEGER: values.push_back(std::to_string(sqlite3_column_int64(statement, 0))); break;
        case SQLITE_FLOAT: {
          char text[32];
          std::snprintf(text, sizeof text, "%.10g", sqlite3_column_double(statement, 0));
          values.push_back(text);
          break;
        }
        default: values.push_back(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
      }
    }
    sqlite3_finalize(statement);
    return values;
  }

private:
  void Exec(const std::string& sql) {
    if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK)
      throw std::runtime_error(sqlite3_errmsg(db_));
  }
  sqlite3_stmt* Prepare(const std::string& sql) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK)
      throw std::runtime_error(std::string(sqlite3_errmsg(db_)) + ": " + sql);
    return statement;
  }
  sqlite3* db_ = nullptr;
};

std::unique_ptr<TestTable> EngineTable() {
  auto table = std::make_unique<TestTable>(
      std::vector<TestTable::Column>{{"a", aftInteger}, {"b", aftInteger}, {"s", aftString, 10}, {"f", aftFloat}});
  for (const Row& row : kRows)
    table->AddRow({row.A ? Int(static_cast<std::int32_t>(*row.A)) : Null(),
                  row.B ? Int(static_cast<std::int32_t>(*row.B)) : Null(), row.S ? Text(*row.S) : Null(),
                  row.F ? Real(*row.F) : Null()});
  return table;
}

std::string Joined(const std::vector<std::string>& values) {
  std::string text;
  for (const std::string& value : values) text += (text.empty() ? "" : " | ") + value;
  return text;
}

struct Pair {
  std::string Engine;
  std::string Sqlite;  // empty: the same text
};

// Value expressions both define alike (SQLite's empty texts read as nulls).
const std::vector<Pair> kAlikeValues{
    {"a + b", ""},
    {"a * 2 - b", ""},
    {"a / 2", ""},
    {"-a", ""},
    {"f * 2", ""},
    {"a + f", ""},
    {"UPPER(s)", ""},
    {"LOWER(s)", ""},
    {"SUBSTRING(s, 2, 2)", "substr(s, 2, 2)"},
    {"SUBSTRING(s FROM 2)", "substr(s, 2)"},
    {"TRIM(s)", ""},
    {"ZOR(a - 4)", "abs(a - 4)"},
    {"CASE WHEN a > 2 THEN 'big' ELSE 'small' END", ""},
    {"CASE b WHEN 7 THEN 'seven' WHEN 10 THEN 'ten' END", ""},
    {"CAST(a AS VARCHAR(5)) || '.'", "CAST(a AS TEXT) || '.'"},
    {"POWER(a, 2)", "a * a * 1.0"},
};

// Search conditions both define alike: the rows they select.
const std::vector<Pair> kAlikeConditions{
    {"a > 2", ""},
    {"a BETWEEN 1 AND 5", ""},
    {"a NOT BETWEEN 1 AND 5", ""},
    {"a IN (1, 10)", ""},
    {"s LIKE 'a%'", ""},
    {"s LIKE '_y_'", ""},
    {"s = 'abc'", ""},
    {"a = 1 OR b = 7", ""},
    {"NOT (a > 2)", ""},
    {"b IS NULL", ""},
    {"a + b > 5", ""},
    {"a > 2 AND (b = 10 OR f < 0)", ""},
};

struct Difference {
  std::string Engine;
  std::string Sqlite;
  std::string EngineResult;
  std::string SqliteResult;
};

// Where the engine's rules differ, both results are pinned.
const std::vector<Difference> kValueDifferences{
    // a null part of a concatenation is left out
    {"s || 'x'", "s || 'x'", "abcx | Xyzx | x | bx | x", "abcx | Xyzx | NULL | bx | x"},
    // LENGTH of a null (and of the empty text, which is a null) is 0
    {"LENGTH(s)", "length(s)", "3 | 3 | 0 | 1 | 0", "3 | 3 | NULL | 1 | 0"},
    // halves round to even
    {"ROUND(f)", "round(f)", "2 | -2 | 0 | 4 | 2", "2 | -2 | 0 | 4 | 3"},
};

const std::vector<Difference> kConditionDifferences{
    // "<>" holds for a null, and NOT of a false comparison holds too
    {"b <> 7", "b <> 7", "0 1 3 4", "0 3 4"},
    {"NOT (b = 7)", "NOT (b = 7)", "0 1 3 4", "0 3 4"},
    // the empty text is a null
    {"s IS NULL", "s IS NULL", "2 4", "2"},
    // IN lists ignore case
    {"s IN ('ABC', 'xyz')", "s IN ('ABC', 'xyz')", "0 1", ""},
};

std::string EngineValues(TestTable& table, const std::string& sql) {
  std::vector<std::string> values;
  for (std::int32_t row = 0; row < table.RowCount(); ++row) values.push_back(Show(EvalValue(sql, &table, row)));
  return Joined(values);
}

std::string EngineRows(TestTable& table, const std::string& sql) {
  std::string rows;
  for (std::int32_t row : MatchingRows(sql, table)) rows += (rows.empty() ? "" : " ") + std::to_string(row);
  return rows;
}

std::string SqliteRows(SqliteTable& sqlite, const std::string& sql) {
  std::string rows;
  for (const std::string& rowid : sqlite.Column("SELECT rowid - 1 FROM t WHERE " + sql + " ORDER BY rowid"))
    rows += (rows.empty() ? "" : " ") + rowid;
  return rows;
}

std::string SqliteValues(SqliteTable& sqlite, const std::string& sql) {
  return Joined(sqlite.Column("SELECT " + sql + " FROM t ORDER BY rowid"));
}

// SQLite's values with every empty text read as the null the engine makes of it.
std::string SqliteValuesAsEngineTexts(SqliteTable& sqlite, const std::string& sql) {
  std::vector<std::string> values = sqlite.Column("SELECT " + sql + " FROM t ORDER BY rowid");
  for (std::string& value : values)
    if (value.empty()) value = "NULL";
  return Joined(values);
}

TEST(SqliteDifferential, ValuesAgree) {
  SqliteTable sqlite;
  auto engine = EngineTable();
  TestTable& table = *engine;
  for (const Pair& p : kAlikeValues)
    EXPECT_EQ(EngineValues(table, p.Engine), SqliteValuesAsEngineTexts(sqlite, p.Sqlite.empty() ? p.Engine : p.Sqlite))
        << p.Engine;
}

TEST(SqliteDifferential, ConditionsSelectTheSameRows) {
  SqliteTable sqlite;
  auto engine = EngineTable();
  TestTable& table = *engine;
  for (const Pair& p : kAlikeConditions)
    EXPECT_EQ(EngineRows(table, p.Engine), SqliteRows(sqlite, p.Sqlite.empty() ? p.Engine : p.Sqlite)) << p.Engine;
}

TEST(SqliteDifferential, DocumentedDifferences) {
  SqliteTable sqlite;
  auto engine = EngineTable();
  TestTable& table = *engine;
  for (const Difference& d : kValueDifferences) {
    EXPECT_EQ(EngineValues(table, d.Engine), d.EngineResult) << d.Engine;
    EXPECT_EQ(SqliteValues(sqlite, d.Sqlite), d.SqliteResult) << d.Sqlite;
  }
  for (const Difference& d : kConditionDifferences) {
    EXPECT_EQ(EngineRows(table, d.Engine), d.EngineResult) << d.Engine;
    EXPECT_EQ(SqliteRows(sqlite, d.Sqlite), d.SqliteResult) << d.Sqlite;
  }
}

}  // namespace
}  // namespace ldb
