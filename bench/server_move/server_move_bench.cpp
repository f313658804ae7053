// The move of a large SQLite shop to PostgreSQL: 200,000 sale lines (every
// column filled, Thai text to its width) copied by the move's own code into
// an empty server database. The time is the wall time of the copy with its
// comparison; the counters give the rows copied, the size of the SQLite file
// and the peak resident memory of the process during the copy, which stays
// bounded by a batch of rows whatever the table's size. Needs the server of
// scripts/with-postgres.sh (VELTORENT_TEST_PG); skips without it.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "common/schema/business_schema.h"
#include "peak_memory.h"
#include "platform/ado/ado_connection.h"
#include "shell/control_database_files.h"
#include "shell/sqlite_to_server.h"
#include "tests/support/business_database.h"
#include "tests/support/business_tables_test.h"

namespace {

namespace fs = std::filesystem;

constexpr long kSaleLines = 200000;

const schema::Table& TableNamed(std::string_view name) {
  for (const schema::Table& table : schema::BusinessTables())
    if (table.name == name) return table;
  throw std::runtime_error("no table " + std::string(name));
}

// A value of the column's type that fills it.
std::string FullValue(const schema::Column& column) {
  switch (column.type) {
    case schema::ColumnType::Text: {
      std::string thai;
      const std::string letters = "ชุดไทยประยุกต์สีทองพร้อมเครื่องประดับ";
      // Thai letters are three bytes each in UTF-8.
      for (int i = 0; i < column.size; ++i) thai += letters.substr((i * 3) % letters.size(), 3);
      return "'" + thai + "'";
    }
    case schema::ColumnType::Memo:
      return "'" + std::string(200, 'm') + "'";
    case schema::ColumnType::Float:
      return "1234.75";
    default:
      return "7";
  }
}

// The SQLite shop: installed, and the sale lines doubled up to kSaleLines.
void MakeShop(const fs::path& file) {
  ado::TADOConnection sqlite;
  sqlite.SetLoginPrompt(false);
  sqlite.SetConnectionString(shell::SqliteConnectionString(file));
  testsupport::OpenInstalledBusinessDatabase(sqlite, sqlite.ConnectionString(), "3");
  const schema::Table& lines = TableNamed("invoice1");
  std::string columns;
  std::string values;
  for (const schema::Column& column : lines.columns) {
    if (column.type == schema::ColumnType::AutoKey) continue;
    columns += (columns.empty() ? "" : ", ") + std::string(column.name);
    values += (values.empty() ? "" : ", ") + FullValue(column);
  }
  sqlite.Execute("insert into invoice1 (" + columns + ") values (" + values + ")");
  for (long rows = 1; rows < kSaleLines; rows *= 2)
    sqlite.Execute("insert into invoice1 (" + columns + ") select " + columns + " from invoice1");
  sqlite.Execute("delete from invoice1 where auto > " + std::to_string(kSaleLines));
  sqlite.Close();
}

void BM_MoveOfALargeShop(benchmark::State& state) {
  std::string unavailable;
  const fs::path folder = testsupport::NewTestFolder("veltorent_server_move_");
  const fs::path file = folder / "veltorent.s3db";
  MakeShop(file);
  for (auto _ : state) {
    state.PauseTiming();
    const std::unique_ptr<testsupport::BusinessDatabase> server =
        testsupport::CreateBusinessDatabase(testsupport::kPostgreSQLKind, unavailable);
    if (!server) {
      state.SkipWithError(unavailable.c_str());
      break;
    }
    ado::TADOConnection connection;
    connection.SetLoginPrompt(false);
    connection.SetConnectionString(server->ConnectionString());
    connection.Open();
    bench::ForgetPeakResident();
    const std::int64_t before = bench::PeakResidentSoFar();
    state.ResumeTiming();
    long rows = 0;
    for (const shell::CopiedTable& table : shell::CopySqliteToServer(file, connection)) rows += table.rows;
    state.PauseTiming();
    state.counters["rows"] = static_cast<double>(rows);
    state.counters["peak_MB"] = static_cast<double>(bench::PeakResidentSoFar()) / 1e6;
    state.counters["peak_growth_MB"] = static_cast<double>(bench::PeakResidentSoFar() - before) / 1e6;
    state.counters["file_MB"] = static_cast<double>(fs::file_size(file)) / 1e6;
    connection.Close();
    state.ResumeTiming();
  }
  fs::remove_all(folder);
}
BENCHMARK(BM_MoveOfALargeShop)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace
