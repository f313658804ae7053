// Writing and reading 100,000 records of a disk table, in a plain and in an encrypted file.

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

// WriteRecords creates a database file, makes the table in it and fills it within one transaction.
// The write benchmark times all of that; the read benchmark does it once beforehand and times
// connecting, opening the table and scanning it. Both use the same path within a process and
// remove the file when they are done.
constexpr std::int32_t kRecords = 100000;

// The process ID in the name keeps two runs at the same time from sharing a file.
std::string BenchFilePath() {
  return (std::filesystem::temp_directory_path() / ("ldb-disk-bench-" + std::to_string(::getpid()) + ".ldb")).string();
}

std::string PasswordOf(const benchmark::State& state) { return state.range(0) != 0 ? "bench-pw" : ""; }

// One connection to the file with a cursor on its table.
struct Connection {
  // The file name and password have to be set before the session connects. The session is built on
  // the database, so the database is declared first and destroyed last.
  Connection(const std::string& path, const std::string& password) : session(database) {
    database.DatabaseFileName = path;
    database.PasswordInfo.Password = password;
    session.SetConnected(true);
  }
  TLDBDiskDatabaseData database;
  DiskSession session;
};

void WriteRecords(const std::string& path, const std::string& password) {
  TLDBDiskDatabaseData::CreateDatabaseFile(path, TLDBPassword{password});
  Connection connection(path, password);
  {
    // The inner block ends the creating cursor's life before another cursor opens the table.
    TestCursor creator(connection.session, "stock");
    creator.CreateTable(*ldb::access_test::MakeFields(
                            {{"id", ldb::aftInteger}, {"code", ldb::aftString, 20}, {"qty", ldb::aftFloat}}),
                        ldb::TLDBIndexDefs(), ldb::TLDBConstraintDefs());
  }
  TestCursor cursor(connection.session, "stock");
  cursor.Open();
  // One transaction covers all the records, so the cost of the commit is spread over 100,000 of
  // them.
  connection.session.StartTransaction();
  for (std::int32_t id = 1; id <= kRecords; ++id) {
    cursor.Append();
    cursor.SetInteger("id", id);
    cursor.SetText("code", "P" + std::to_string(id));
    cursor.PostRecord(true);
  }
  connection.session.Commit(false);
}

void BM_DiskTableWrite(benchmark::State& state) {
  const std::string path = BenchFilePath();
  for (auto _ : state) WriteRecords(path, PasswordOf(state));
  std::filesystem::remove(path);
  // Counts records, not files: two iterations make 200,000 items.
  state.SetItemsProcessed(state.iterations() * kRecords);
}

void BM_DiskTableRead(benchmark::State& state) {
  const std::string path = BenchFilePath();
  WriteRecords(path, PasswordOf(state));
  for (auto _ : state) {
    // A new connection per iteration makes opening the file part of the measured time; the
    // system's own file cache is not cleared in between.
    Connection connection(path, PasswordOf(state));
    TestCursor cursor(connection.session, "stock");
    cursor.Open();
    std::int64_t sum = 0;
    cursor.SetToBegin();
    while (cursor.GetRecord(ldb::grmNext) == ldb::grDone) sum += *cursor.Integer("id");
    // The IDs 1 to 100,000 add up to 5,000,050,000, which is too large for 32 bits, hence the
    // 64-bit arithmetic. A scan that misses a record gives a smaller sum.
    if (sum != std::int64_t{kRecords} * (kRecords + 1) / 2) state.SkipWithError("records missing");
  }
  std::filesystem::remove(path);
  state.SetItemsProcessed(state.iterations() * kRecords);
}

BENCHMARK(BM_DiskTableWrite)->ArgName("encrypted")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_DiskTableRead)->ArgName("encrypted")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
