// A writer's commits while other programs scan the table it writes, and how many scans they
// make: a file shared by several programs with 0, 2 or 4 readers, each commit waiting for the
// readers' table locks; and a single-user file with one reader, which opens it read-only and
// learns of each commit of its owner. Each commit adds one record. The readers are forked
// processes that scan until the writer is done.

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/engine/stock_table.h"
#include "dbengine/storage/disk/disk_database_data.h"
#include "dbengine/storage/errors_memory/ldb_exception.h"
#include "tests/engine_access/fixture/test_cursor.h"
#include "tests/engine_disk/disk_session.h"

namespace {

using ldb::TLDBDiskDatabaseData;
using ldb::TLDBPassword;
using ldb::access_test::TestCursor;
using ldb::disk_test::DiskSession;

constexpr int kRows = 1000;
// A reader left alone stops by itself after this long.
constexpr int kReaderLimitSeconds = 120;

struct OpenFile {
  OpenFile(const std::string& path, bool multiUser) : session(database) {
    database.DatabaseFileName = path;
    session.MultiUser = multiUser;
    session.SetConnected(true);
  }
  TLDBDiskDatabaseData database;
  DiskSession session;
};

// Scans the table until the read end of `stop` reports its writer gone; the number of whole
// scans goes to `scansDone`.
[[noreturn]] void ScanUntilStopped(const std::string& path, bool multiUser, int stop, int scansDone) {
  int scans[2] = {0, 0};  // whole scans, and scans cut short by an engine error
  try {
    OpenFile file(path, multiUser);
    TestCursor cursor(file.session, "stock");
    cursor.Open();
    const auto started = std::chrono::steady_clock::now();
    char signal = 0;
    while (::read(stop, &signal, 1) < 0 &&
           std::chrono::steady_clock::now() - started < std::chrono::seconds(kReaderLimitSeconds)) {
      try {
        cursor.SetToBegin();
        while (cursor.GetRecord(ldb::grmNext) == ldb::grDone) {
        }
        ++scans[0];
      } catch (const ldb::ELDBException& error) {
        if (scans[1]++ == 0) std::fprintf(stderr, "reader: %s\n", error.what());
      }
    }
  } catch (const std::exception& error) {
    std::fprintf(stderr, "reader: %s\n", error.what());
    ::_exit(1);
  }
  (void)::write(scansDone, scans, sizeof scans);
  ::_exit(0);
}

void WriterCommitsWhileOthersRead(benchmark::State& state, bool multiUser, std::int64_t readerCount) {
  const std::string path =
      (std::filesystem::temp_directory_path() / ("ldb-shared-bench-" + std::to_string(::getpid()) + ".ldb")).string();
  TLDBDiskDatabaseData::CreateDatabaseFile(path, TLDBPassword{});
  std::vector<pid_t> readers;
  int stop[2] = {-1, -1};
  int scansDone[2] = {-1, -1};
  {
    OpenFile writer(path, multiUser);
    ldb::bench::StockTable stock(writer.session);
    writer.session.StartTransaction();
    for (int n = 0; n < kRows; ++n) stock.AddRecord();
    writer.session.Commit(false);

    if (::pipe(stop) != 0 || ::pipe(scansDone) != 0) {
      state.SkipWithError("no pipe");
      return;
    }
    ::fcntl(stop[0], F_SETFL, O_NONBLOCK);
    for (std::int64_t n = 0; n < readerCount; ++n) {
      const pid_t reader = ::fork();
      if (reader == 0) {
        ::close(stop[1]);
        ScanUntilStopped(path, multiUser, stop[0], scansDone[1]);
      }
      readers.push_back(reader);
    }
    // The readers are scanning before the first commit is timed.
    ::usleep(200000);
    for (auto _ : state) {
      writer.session.StartTransaction();
      stock.AddRecord();
      writer.session.Commit(false);
    }
    ::close(stop[1]);
  }
  bool readersScanned = true;
  int scans[2] = {0, 0};
  for (const pid_t reader : readers) {
    int status = 0;
    ::waitpid(reader, &status, 0);
    readersScanned = readersScanned && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    int scansOfReader[2] = {0, 0};
    if (::read(scansDone[0], scansOfReader, sizeof scansOfReader) == sizeof scansOfReader) {
      scans[0] += scansOfReader[0];
      scans[1] += scansOfReader[1];
    }
  }
  for (const int end : {stop[0], scansDone[0], scansDone[1]}) ::close(end);
  std::filesystem::remove(path);
  if (!readersScanned) state.SkipWithError("a reader failed");
  state.counters["reader_scans_per_s"] = benchmark::Counter(scans[0], benchmark::Counter::kIsRate);
  state.counters["reader_errors"] = scans[1];
  state.counters["commits_per_s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_SharedWriterCommitsWhileOthersRead(benchmark::State& state) {
  WriterCommitsWhileOthersRead(state, true, state.range(0));
}

void BM_OwnerCommitsWhileAReaderReads(benchmark::State& state) { WriterCommitsWhileOthersRead(state, false, 1); }

BENCHMARK(BM_SharedWriterCommitsWhileOthersRead)
    ->ArgName("readers")
    ->Arg(0)
    ->Arg(2)
    ->Arg(4)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(5.0)
    ->UseRealTime();
BENCHMARK(BM_OwnerCommitsWhileAReaderReads)->Unit(benchmark::kMillisecond)->MinTime(5.0)->UseRealTime();

}  // namespace
