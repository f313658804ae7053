// What one commit costs on a disk database: a transaction that adds one record to a table
// of 1,000 and commits, in a plain and in an encrypted file. Most of a small commit's time
// is the syncing that makes it survive a killed process and a power loss.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <unistd.h>

#include "bench/engine/stock_table.h"
#include "dbengine/storage/disk/disk_database_data.h"
#include "tests/engine_disk/disk_session.h"

namespace {

using ldb::TLDBDiskDatabaseData;
using ldb::TLDBPassword;
using ldb::disk_test::DiskSession;

void BM_DiskCommitOneRecord(benchmark::State& state) {
  const std::string path =
      (std::filesystem::temp_directory_path() / ("ldb-commit-bench-" + std::to_string(::getpid()) + ".ldb")).string();
  const std::string password = state.range(0) != 0 ? "bench-pw" : "";
  TLDBDiskDatabaseData::CreateDatabaseFile(path, TLDBPassword{password});
  {
    TLDBDiskDatabaseData database;
    database.DatabaseFileName = path;
    database.PasswordInfo.Password = password;
    DiskSession session(database);
    session.SetConnected(true);
    ldb::bench::StockTable stock(session);
    session.StartTransaction();
    for (int n = 0; n < 1000; ++n) stock.AddRecord();
    session.Commit(false);
    for (auto _ : state) {
      session.StartTransaction();
      stock.AddRecord();
      session.Commit(false);
    }
  }
  std::filesystem::remove(path);
  state.SetItemsProcessed(state.iterations());
}

BENCHMARK(BM_DiskCommitOneRecord)->ArgName("encrypted")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

}  // namespace
