#include "shell/sqlite_to_server.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <memory>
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

const schema::Column* AutoKeyOf(const schema::Table& table) {
  for (const schema::Column& column : table.columns)
    if (column.type == schema::ColumnType::AutoKey) return &column;
  return nullptr;
}

// The value of the table's key in the source's current row; empty for a table without one.
std::string RowKey(const schema::Table& table, const ado::TADOQuery& source) {
  return table.key.empty() ? std::string() : source.FieldByName(std::string(table.key))->AsString();
}

// Inserts a table's rows into the server, every column (the auto-increment
// key too, so that each row keeps its key), kInsertRows rows a statement: a
// round trip to the server for each row would make a large shop's move last
// several times as long.
class RowInserter {
 public:
  static constexpr int kInsertRows = 100;

  RowInserter(const schema::Table& table, ado::TADOConnection& server) : table_(table), server_(server) {}

  // Adds the source's current row, sending the statement once it is full.
  void Add(const ado::TADOQuery& source) {
    std::vector<data::Variant>& row = pending_.emplace_back();
    for (const schema::Column& column : table_.columns)
      row.push_back(source.FieldByName(std::string(column.name))->Value());
    if (pending_.size() == 1) firstKey_ = RowKey(table_, source);
    lastKey_ = RowKey(table_, source);
    if (pending_.size() == kInsertRows) Flush();
  }

  // Sends the rows still pending.
  void Flush() {
    if (pending_.empty()) return;
    ado::TADOQuery& statement = StatementFor(static_cast<int>(pending_.size()));
    // The markers are the parameters, in the order of the statement's text.
    int parameter = 0;
    for (const std::vector<data::Variant>& row : pending_)
      for (const data::Variant& value : row) statement.Parameters()[parameter++].SetValue(value);
    try {
      statement.ExecSQL();
    } catch (const std::exception& e) {
      const std::string keys = table_.key.empty() ? std::string()
                                                  : " (" + std::string(table_.key) + " from " + firstKey_ + " to " +
                                                        lastKey_ + ")";
      throw std::runtime_error("The server refused one of rows " + std::to_string(sent_ + 1) + " to " +
                               std::to_string(sent_ + pending_.size()) + " of " + std::string(table_.name) + keys +
                               ": " + e.what());
    }
    sent_ += static_cast<long>(pending_.size());
    pending_.clear();
  }

  long Sent() const { return sent_; }

 private:
  static std::string Marker(size_t row, size_t column) {
    return "r" + std::to_string(row) + "c" + std::to_string(column);
  }

  // The statement of `rows` rows, prepared once.
  ado::TADOQuery& StatementFor(int rows) {
    std::unique_ptr<ado::TADOQuery>& statement = statements_[rows];
    if (statement) return *statement;
    std::string values;
    for (int r = 0; r < rows; ++r) {
      std::string markers;
      for (size_t c = 0; c < table_.columns.size(); ++c)
        markers += (markers.empty() ? ":" : ", :") + Marker(static_cast<size_t>(r), c);
      values += (values.empty() ? "(" : ", (") + markers + ")";
    }
    statement = std::make_unique<ado::TADOQuery>();
    statement->SetConnection(&server_);
    statement->SQL().Add("insert into " + std::string(table_.name) + " (" + ColumnList(table_) + ") values " + values);
    // A null keeps the column's type on its way.
    const size_t columns = table_.columns.size();
    for (int p = 0; p < statement->Parameters().Count(); ++p)
      statement->Parameters()[p].SetDataType(schema::FieldType(table_.columns[static_cast<size_t>(p) % columns].type));
    statement->SetPrepared(true);
    return *statement;
  }

  const schema::Table& table_;
  ado::TADOConnection& server_;
  std::vector<std::vector<data::Variant>> pending_;
  std::map<int, std::unique_ptr<ado::TADOQuery>> statements_;
  long sent_ = 0;
  std::string firstKey_;
  std::string lastKey_;
};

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
  RowInserter target(table, server);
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
      target.Add(source);
      after = source.FieldByName("copy_rowid")->AsInteger();
    }
    more = batch == kBatchRows;
  }
  target.Flush();
  source.Close();
  if (const schema::Column* key = AutoKeyOf(table)) ContinueKeyNumbering(table, *key, sqlite, server);
  return target.Sent();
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
