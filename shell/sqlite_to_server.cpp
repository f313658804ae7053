#include "shell/sqlite_to_server.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <sstream>
#include <string_view>

#include "common/schema/business_database.h"
#include "common/schema/business_schema.h"
#include "platform/ado/ado_connection.h"
#include "platform/ado/ado_query.h"
#include "shell/control_database_files.h"
#include "shell/file_holders.h"
#include "shell/server_database.h"
#include "shell/sqlite_file_check.h"

namespace shell {

namespace fs = std::filesystem;

namespace {

std::string ColumnList(const schema::Table& table) {
  std::string columns;
  for (const schema::Column& column : table.columns)
    columns += (columns.empty() ? "" : ", ") + std::string(column.name);
  return columns;
}

// Every column, the auto-increment key too, so that each row keeps its key.
std::string InsertAllSql(const schema::Table& table) {
  std::string markers;
  for (const schema::Column& column : table.columns)
    markers += (markers.empty() ? ":" : ", :") + std::string(column.name);
  return "insert into " + std::string(table.name) + " (" + ColumnList(table) + ") values (" + markers + ")";
}

const schema::Column* AutoKeyOf(const schema::Table& table) {
  for (const schema::Column& column : table.columns)
    if (column.type == schema::ColumnType::AutoKey) return &column;
  return nullptr;
}

// " (key = value)" for a table with a key, to find the row by.
std::string RowKeyText(const schema::Table& table, const ado::TADOQuery& source) {
  if (table.key.empty()) return {};
  return " (" + std::string(table.key) + " = " + source.FieldByName(std::string(table.key))->AsString() + ")";
}

// Rows read from SQLite at a time: the copy holds one batch, so its memory
// stays the same whatever the size of a table.
constexpr int kBatchRows = 2000;

// The counter SQLite numbers a table's next key after (the highest key the
// table ever had, deleted rows' too); 0 when it has none.
long long SqliteKeyCounter(const schema::Table& table, ado::TADOConnection& sqlite) {
  ado::TADOQuery counter;
  counter.SetConnection(&sqlite);
  counter.SQL().Add("select max(seq) as seq from sqlite_sequence where lower(name) = lower(:name)");
  counter.ParamByName("name").SetValue(data::Variant(std::string(table.name)));
  counter.Open();
  const data::TField* seq = counter.FieldByName("seq");
  return seq->IsNull() ? 0 : seq->AsInteger();
}

// The server's own numbering of the key goes on where SQLite's would: after
// the highest key the table ever had, not only the highest copied.
void ContinueKeyNumbering(const schema::Table& table, const schema::Column& key, ado::TADOConnection& sqlite,
                          ado::TADOConnection& server) {
  const std::string name(table.name);
  const std::string column(key.name);
  server.Execute("select setval(pg_get_serial_sequence('" + name + "', '" + column + "'), next_after) from " +
                 "(select greatest(coalesce(max(" + column + "), 0), " +
                 std::to_string(SqliteKeyCounter(table, sqlite)) + ") as next_after from " + name +
                 ") keys where next_after >= 1");
}

long CopyRows(const schema::Table& table, ado::TADOConnection& sqlite, ado::TADOConnection& server) {
  // Batches in the order of SQLite's row ids, each after the last one read.
  ado::TADOQuery source;
  source.SetConnection(&sqlite);
  source.SQL().Add("select rowid as copy_rowid, " + ColumnList(table) + " from " + std::string(table.name) +
                   " where rowid > :after order by rowid limit " + std::to_string(kBatchRows));
  ado::TADOQuery target;
  target.SetConnection(&server);
  target.SQL().Add(InsertAllSql(table));
  // A null keeps the column's type on its way.
  for (const schema::Column& column : table.columns)
    target.ParamByName(std::string(column.name)).SetDataType(schema::FieldType(column.type));
  long rows = 0;
  long long after = std::numeric_limits<long long>::min();
  for (bool more = true; more;) {
    source.Close();
    source.ParamByName("after").SetValue(data::Variant(after));
    try {
      source.Open();
    } catch (const std::exception& e) {
      throw std::runtime_error("The SQLite database's table " + std::string(table.name) + " cannot be read: " +
                               e.what());
    }
    int batch = 0;
    for (source.First(); !source.Eof(); source.Next(), ++batch) {
      for (const schema::Column& column : table.columns) {
        const std::string name(column.name);
        target.ParamByName(name).SetValue(source.FieldByName(name)->Value());
      }
      try {
        target.ExecSQL();
      } catch (const std::exception& e) {
        throw std::runtime_error("The server refused row " + std::to_string(rows + 1) + " of " +
                                 std::string(table.name) + RowKeyText(table, source) + ": " + e.what());
      }
      ++rows;
      after = source.FieldByName("copy_rowid")->AsInteger();
    }
    more = batch == kBatchRows;
  }
  source.Close();
  if (const schema::Column* key = AutoKeyOf(table)) ContinueKeyNumbering(table, *key, sqlite, server);
  return rows;
}

// A table's row count and the sum of each number column.
struct TableTotals {
  double rows = 0;
  std::vector<std::pair<std::string, double>> sums;
};

TableTotals ReadTotals(const schema::Table& table, ado::TADOConnection& connection) {
  std::string sql = "select count(*) as row_count";
  for (const schema::Column& column : table.columns)
    if (column.type == schema::ColumnType::Float)
      sql += ", sum(" + std::string(column.name) + ") as " + std::string(column.name);
  ado::TADOQuery query;
  query.SetConnection(&connection);
  query.SQL().Add(sql + " from " + std::string(table.name));
  query.Open();
  // The sum of no rows is null.
  const auto number = [&](const std::string& name) {
    const data::TField* field = query.FieldByName(name);
    return field->IsNull() ? 0.0 : field->AsFloat();
  };
  TableTotals totals;
  totals.rows = number("row_count");
  for (const schema::Column& column : table.columns)
    if (column.type == schema::ColumnType::Float)
      totals.sums.emplace_back(std::string(column.name), number(std::string(column.name)));
  return totals;
}

// Sums of the same values added in another order may differ in the last bits.
bool SameSum(double a, double b) {
  return std::abs(a - b) <= 1e-9 * std::max({1.0, std::abs(a), std::abs(b)});
}

void CompareTotals(const schema::Table& table, ado::TADOConnection& sqlite, ado::TADOConnection& server) {
  const TableTotals copied = ReadTotals(table, sqlite);
  const TableTotals arrived = ReadTotals(table, server);
  std::ostringstream difference;
  difference.precision(17);
  if (copied.rows != arrived.rows)
    difference << table.name << ": " << copied.rows << " rows in SQLite, " << arrived.rows << " on the server";
  for (size_t i = 0; difference.str().empty() && i < copied.sums.size(); ++i) {
    if (!SameSum(copied.sums[i].second, arrived.sums[i].second))
      difference << table.name << "." << copied.sums[i].first << ": sum " << copied.sums[i].second
                 << " in SQLite, " << arrived.sums[i].second << " on the server";
  }
  if (!difference.str().empty()) throw CopyDiffers("The copy differs from the SQLite database: " + difference.str());
}

// Whether the driver's words say the file is locked by another connection.
bool SaysLocked(const std::string& message) {
  return message.find("locked") != std::string::npos || message.find("busy") != std::string::npos;
}

// The SQLite file locked against every other station for as long as it lives:
// an exclusive transaction that only reads, rolled back at the end.
class LockedSqliteFile {
 public:
  explicit LockedSqliteFile(const fs::path& file) {
    connection_.SetLoginPrompt(false);
    connection_.SetConnectionString(SqliteConnectionString(file));
    try {
      connection_.Execute("BEGIN EXCLUSIVE");
    } catch (const std::exception& e) {
      // Its beginning was checked already: a file SQLite cannot open past it is damaged.
      if (!SaysLocked(e.what())) throw DamagedSqliteFile(file, e.what());
      throw SqliteFileInUse("The SQLite file " + file.string() + " is locked by another station saving into it (" +
                            e.what() + "): close the program on every station and try again");
    }
  }
  ~LockedSqliteFile() {
    try {
      connection_.Execute("ROLLBACK");
    } catch (const std::exception&) {
      // Closing the connection ends the transaction as well.
    }
  }
  LockedSqliteFile(const LockedSqliteFile&) = delete;
  LockedSqliteFile& operator=(const LockedSqliteFile&) = delete;

  ado::TADOConnection& Connection() { return connection_; }

 private:
  ado::TADOConnection connection_;
};

void RefuseFileHeldElsewhere(const fs::path& file) {
  const std::vector<pid_t> holders = OtherProcessesHoldingFile(file);
  if (holders.empty()) return;
  std::string ids;
  for (pid_t pid : holders) ids += (ids.empty() ? "" : ", ") + std::to_string(pid);
  throw SqliteFileInUse(file.string() + " is open in another program (process " + ids +
                        "): close the program on every station and try again");
}

}  // namespace

std::vector<CopiedTable> CopySqliteToServer(const fs::path& sqliteFile, ado::TADOConnection& server,
                                            const std::function<void(const CopiedTable&)>& tableCopied,
                                            const std::function<void()>& whileLocked) {
  RefuseFileThatIsNoSqliteDatabase(sqliteFile);
  LockedSqliteFile sqlite(sqliteFile);
  RefuseFileHeldElsewhere(sqliteFile);
  RefuseDamagedSqliteDatabase(sqliteFile, sqlite.Connection());
  RefuseServerWithBusinessTables(server);

  std::vector<CopiedTable> copied;
  server.BeginTrans();
  try {
    schema::CreateBusinessTables(server, kServerKind);
    for (const schema::Table& table : schema::BusinessTables()) {
      copied.push_back({std::string(table.name), CopyRows(table, sqlite.Connection(), server)});
      CompareTotals(table, sqlite.Connection(), server);
      if (tableCopied) tableCopied(copied.back());
    }
    server.CommitTrans();
  } catch (...) {
    if (server.InTransaction()) server.RollbackTrans();
    throw;
  }
  if (whileLocked) whileLocked();
  return copied;
}

}  // namespace shell
