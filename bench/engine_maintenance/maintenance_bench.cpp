// Restructuring, copying and repairing a table of 100,000 rows in a file on disk, against inserting
// those rows in one transaction: a copy commits in batches of many records, so that it costs
// a small multiple of the inserts, not three syncs a row. The files live in /var/tmp (a disk,
// where a sync costs what it costs a shop), not in a memory file system; set
// VELTORENT_BENCH_DIR to measure elsewhere.

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "dbengine/components/ldb_database.h"
#include "dbengine/components/ldb_query.h"
#include "dbengine/components/ldb_table.h"
#include "platform/data/field.h"

namespace {

using ldb::TLDBDatabase;
using ldb::TLDBTable;

constexpr int kRows = 100000;

std::string BenchFile() {
  const char* folder = std::getenv("VELTORENT_BENCH_DIR");
  const std::filesystem::path base = folder != nullptr ? folder : "/var/tmp";
  return (base / ("ldb-maintenance-bench-" + std::to_string(::getpid()) + ".ldb")).string();
}

void RemoveFiles(const std::string& file) {
  for (const char* suffix : {"", ".bak", ".tmp", "-journal"}) std::filesystem::remove(file + suffix);
}

void Describe(TLDBDatabase& database, const std::string& file) {
  database.SetDatabaseName("bench");
  database.SetDatabaseFileName(file);
  database.SetSilentMode(true);
}

// A new file with the stock table (with an index on its text column when `indexed`), and
// kRows rows inserted in one transaction.
void CreateStock(const std::string& file, bool indexed) {
  RemoveFiles(file);
  TLDBDatabase database;
  Describe(database, file);
  database.CreateDatabase();
  ldb::TLDBQuery create;
  create.SetDatabaseName("bench");
  create.SQL().Add("create table stock (id integer, code varchar(20), qty float)");
  if (indexed) create.SQL().Add(";create index by_code on stock (code)");
  create.ExecSQL();
  database.StartTransaction();
  TLDBTable stock;
  stock.SetDatabaseName("bench");
  stock.SetTableName("stock");
  stock.Open();
  for (int id = 1; id <= kRows; ++id) {
    stock.Append();
    stock.FieldByName("id")->SetAsInteger(id);
    stock.FieldByName("code")->SetAsString("P" + std::to_string(id));
    stock.FieldByName("qty")->SetAsFloat(id * 0.5);
    stock.Post();
  }
  stock.Close();
  database.Commit(true);
  database.Close();
}

int RowsOf(const std::string& file, const std::string& table) {
  TLDBDatabase database;
  Describe(database, file);
  TLDBTable stock;
  stock.SetDatabaseName("bench");
  stock.SetTableName(table);
  stock.Open();
  const int rows = static_cast<int>(stock.RecordCount());
  stock.Close();
  database.Close();
  return rows;
}

void BM_InsertInOneTransaction(benchmark::State& state) {
  const std::string file = BenchFile();
  for (auto _ : state) CreateStock(file, state.range(0) != 0);
  RemoveFiles(file);
  state.SetItemsProcessed(state.iterations() * kRows);
}

// Times `work` (its answer: what went wrong, or "") on a fresh file of kRows rows, each
// iteration, and checks that every row is in the table `result` after it.
void TimeOnFreshStock(benchmark::State& state, const std::function<std::string(const std::string&)>& work,
                      const std::string& result = "stock") {
  const std::string file = BenchFile();
  for (auto _ : state) {
    state.PauseTiming();
    CreateStock(file, state.range(0) != 0);
    state.ResumeTiming();
    const std::string problems = work(file);
    state.PauseTiming();
    if (!problems.empty()) state.SkipWithError(problems.c_str());
    if (RowsOf(file, result) != kRows) state.SkipWithError("rows missing");
    state.ResumeTiming();
  }
  RemoveFiles(file);
  state.SetItemsProcessed(state.iterations() * kRows);
}

// Renames a column and adds one.
void BM_Restructure(benchmark::State& state) {
  TimeOnFreshStock(state, [](const std::string& file) {
    TLDBDatabase database;
    Describe(database, file);
    TLDBTable stock;
    stock.SetDatabaseName("bench");
    stock.SetTableName("stock");
    stock.BeforeRestructure = stock.AfterRestructure = [](TLDBTable&) {};
    stock.OnRestructureProgress = [](data::TDataSet&, int, bool&) {};
    stock.LoadAdvancedDefs();
    stock.TargetAdvFieldDefs.Find("qty")->Name = "quantity";
    ldb::TLDBAdvFieldDef& added = stock.TargetAdvFieldDefs.Add();
    added.Name = "price";
    added.DataType = ldb::aftFloat;
    std::string log;
    return stock.RestructureTable(log) ? std::string() : log;
  });
}

// Copies the table beside itself in the same file.
void BM_Copy(benchmark::State& state) {
  TimeOnFreshStock(
      state,
      [](const std::string& file) {
        TLDBDatabase database;
        Describe(database, file);
        TLDBTable stock;
        stock.SetDatabaseName("bench");
        stock.SetTableName("stock");
        stock.BeforeCopy = stock.AfterCopy = [](TLDBTable&) {};
        stock.OnCopyProgress = [](data::TDataSet&, int, bool&) {};
        std::string log;
        bool goOn = true;
        return stock.CopyTable("stock_copy", log, 100, 0, true, false, false, "", "", goOn) && log.empty()
                   ? std::string()
                   : log;
      },
      "stock_copy");
}

void BM_Repair(benchmark::State& state) {
  TimeOnFreshStock(state, [](const std::string& file) {
    TLDBDatabase database;
    Describe(database, file);
    return database.RepairDatabase();
  });
}

BENCHMARK(BM_InsertInOneTransaction)->ArgName("indexed")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Restructure)->ArgName("indexed")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Copy)->ArgName("indexed")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Repair)->ArgName("indexed")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
