// What one commit costs on a disk database: a transaction that adds one record to a table
// of 1,000 and commits, in a plain and in an encrypted file. Most of a small commit's time
// is the syncing that makes it survive a killed process and a power loss.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <unistd.h>

#include "dbengine/storage/disk/disk_database_data.h"
#include "tests/engine_access/fixture/test_cursor.h"
#include "tests/engine_access/fixture/test_database.h"
#include "tests/engine_disk/disk_session.h"

namespace {

using ldb::TLDBDiskDatabaseData;
using ldb::TLDBPassword;
using ldb::access_test::TestCursor;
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
    {
      TestCursor creator(session, "stock");
      creator.CreateTable(*ldb::access_test::MakeFields({{"id", ldb::aftInteger}, {"code", ldb::aftString, 20}}),
                          ldb::TLDBIndexDefs(), ldb::TLDBConstraintDefs());
    }
    TestCursor cursor(session, "stock");
    cursor.Open();
    std::int32_t id = 0;
    const auto addRecord = [&] {
      ++id;
      cursor.Append();
      cursor.SetInteger("id", id);
      cursor.SetText("code", "P" + std::to_string(id));
      cursor.PostRecord(true);
    };
    session.StartTransaction();
    for (int n = 0; n < 1000; ++n) addRecord();
    session.Commit(false);
    for (auto _ : state) {
      session.StartTransaction();
      addRecord();
      session.Commit(false);
    }
  }
  std::filesystem::remove(path);
  state.SetItemsProcessed(state.iterations());
}

BENCHMARK(BM_DiskCommitOneRecord)->ArgName("encrypted")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

}  // namespace
