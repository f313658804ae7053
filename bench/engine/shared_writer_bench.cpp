// A writer's commits while other programs scan the table it writes, beside the whole scans
// each of those readers makes: a file shared by several programs, each commit waiting for the
// readers' table locks; and a single-user file, which the readers open read-only while its
// owner writes it, learning of each commit. A commit changes one record, or records a sale: its
// 20 lines added, 50 records of stock changed and 20 records deleted in one go, a transaction
// that holds its locks for many records' time. Either way the table keeps its size, so that a
// scan stays as long as it is without the writer; its transaction holds the table's lock, as
// the SQL layer's transactions do. The readers are forked processes; each runs with 0, 1, 2
// and 4 readers, and each reader count also without the writer's commits, so that both sides'
// figures stand beside what they make alone. Run it
// also on two processors (taskset -c 0,1): there the readers keep every processor busy, and
// a writer's turn depends on getting one as it wakes.

#include <benchmark/benchmark.h>

#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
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
constexpr int kMostReaders = 4;
constexpr int kSaleLines = 20;
constexpr int kSaleStockChanges = 50;

// What the writer does in the time measured, as the benchmark's second argument says.
enum class Writer : std::int64_t { None = 0, OneRecord = 1, Sale = 2 };
// A reader left alone stops by itself after this long.
constexpr auto kReaderLimit = std::chrono::seconds(300);

struct OpenFile {
  OpenFile(const std::string& path, bool multiUser) : session(database) {
    database.DatabaseFileName = path;
    session.MultiUser = multiUser;
    session.SetConnected(true);
  }
  TLDBDiskDatabaseData database;
  DiskSession session;
};

// What the readers and the writer's process share: each reader's whole scans and scans cut
// short by an engine error, and the writer's word to stop.
struct ReaderBoard {
  std::atomic<std::int64_t> scans[kMostReaders];
  std::atomic<std::int64_t> errors;
  std::atomic<bool> stop;
};

ReaderBoard* NewReaderBoard() {
  void* shared = ::mmap(nullptr, sizeof(ReaderBoard), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
  return shared == MAP_FAILED ? nullptr : new (shared) ReaderBoard{};
}

[[noreturn]] void ScanUntilStopped(const std::string& path, bool multiUser, ReaderBoard& board, int reader) {
  try {
    OpenFile file(path, multiUser);
    TestCursor cursor(file.session, "stock");
    cursor.Open();
    const auto started = std::chrono::steady_clock::now();
    while (!board.stop.load() && std::chrono::steady_clock::now() - started < kReaderLimit) {
      try {
        cursor.SetToBegin();
        while (cursor.GetRecord(ldb::grmNext) == ldb::grDone) {
        }
        ++board.scans[reader];
      } catch (const ldb::ELDBException& error) {
        if (board.errors++ == 0) std::fprintf(stderr, "reader: %s\n", error.what());
      }
    }
  } catch (const std::exception& error) {
    std::fprintf(stderr, "reader: %s\n", error.what());
    ::_exit(1);
  }
  ::_exit(0);
}

std::vector<std::int64_t> ScansOf(const ReaderBoard& board, std::int64_t readerCount) {
  std::vector<std::int64_t> scans;
  for (std::int64_t n = 0; n < readerCount; ++n) scans.push_back(board.scans[n].load());
  return scans;
}

// state.range(0) readers; the writer's commits as state.range(1) says (Writer).
void WriterCommitsWhileOthersRead(benchmark::State& state, bool multiUser) {
  const std::int64_t readerCount = state.range(0);
  const auto writer = static_cast<Writer>(state.range(1));
  const bool writes = writer != Writer::None;
  std::vector<double> commitMs;
  const std::string path =
      (std::filesystem::temp_directory_path() / ("ldb-shared-bench-" + std::to_string(::getpid()) + ".ldb")).string();
  TLDBDiskDatabaseData::CreateDatabaseFile(path, TLDBPassword{});
  ReaderBoard* board = NewReaderBoard();
  if (board == nullptr) {
    state.SkipWithError("no shared memory");
    return;
  }
  std::vector<pid_t> readers;
  std::vector<std::int64_t> scansBefore;
  std::vector<std::int64_t> scansAfter;
  std::chrono::duration<double> elapsed{};
  {
    OpenFile owner(path, multiUser);
    ldb::bench::StockTable stock(owner.session);
    owner.session.StartTransaction();
    for (int n = 0; n < kRows; ++n) stock.AddRecord();
    owner.session.Commit(false);

    for (std::int64_t n = 0; n < readerCount; ++n) {
      const pid_t reader = ::fork();
      if (reader == 0) ScanUntilStopped(path, multiUser, *board, static_cast<int>(n));
      readers.push_back(reader);
    }
    // Every reader has opened the file and scanned once before the time runs.
    const auto allScanned = [&] {
      const std::vector<std::int64_t> scans = ScansOf(*board, readerCount);
      return std::all_of(scans.begin(), scans.end(), [](std::int64_t done) { return done > 0; });
    };
    while (!allScanned() && board->errors.load() == 0) ::usleep(10000);
    scansBefore = ScansOf(*board, readerCount);
    const auto started = std::chrono::steady_clock::now();
    for (auto _ : state) {
      if (!writes) {
        ::usleep(10000);
        continue;
      }
      const auto begun = std::chrono::steady_clock::now();
      owner.session.StartTransaction();
      if (writer == Writer::Sale)
        stock.RecordSale(kSaleLines, kSaleStockChanges);
      else
        stock.ChangeNextRecord();
      owner.session.Commit(false);
      commitMs.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begun).count());
    }
    elapsed = std::chrono::steady_clock::now() - started;
    scansAfter = ScansOf(*board, readerCount);
    board->stop = true;
  }
  bool readersScanned = true;
  for (const pid_t reader : readers) {
    int status = 0;
    ::waitpid(reader, &status, 0);
    readersScanned = readersScanned && WIFEXITED(status) && WEXITSTATUS(status) == 0;
  }
  const std::int64_t errors = board->errors.load();
  ::munmap(board, sizeof(ReaderBoard));
  std::filesystem::remove(path);
  if (!readersScanned) state.SkipWithError("a reader failed");
  const double seconds = elapsed.count();
  if (writes) {
    state.counters["commits_per_s"] = static_cast<double>(state.iterations()) / seconds;
    // The longest a commit took, but for one in a hundred: the wait a user of the writer feels.
    std::sort(commitMs.begin(), commitMs.end());
    if (!commitMs.empty()) state.counters["commit_p99_ms"] = commitMs[commitMs.size() * 99 / 100];
  }
  if (readerCount > 0) {
    std::int64_t total = 0;
    std::int64_t fewest = scansAfter[0] - scansBefore[0];
    for (std::int64_t n = 0; n < readerCount; ++n) {
      total += scansAfter[n] - scansBefore[n];
      fewest = std::min(fewest, scansAfter[n] - scansBefore[n]);
    }
    // A whole scan of the table is one reader's round.
    state.counters["rounds_per_s_each"] = static_cast<double>(total) / static_cast<double>(readerCount) / seconds;
    state.counters["rounds_per_s_fewest"] = static_cast<double>(fewest) / seconds;
    state.counters["reader_errors"] = static_cast<double>(errors);
  }
}

void BM_SharedFile(benchmark::State& state) { WriterCommitsWhileOthersRead(state, true); }

void BM_OwnedFileWithReadOnlyReaders(benchmark::State& state) { WriterCommitsWhileOthersRead(state, false); }

void ReaderCounts(benchmark::internal::Benchmark* benchmark) {
  benchmark->ArgNames({"readers", "writer"});
  for (const std::int64_t readers : {0, 1, 2, 4}) {
    for (const Writer writer : {Writer::None, Writer::OneRecord, Writer::Sale}) {
      if (readers > 0 || writer != Writer::None) benchmark->Args({readers, static_cast<std::int64_t>(writer)});
    }
  }
  benchmark->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();
}

BENCHMARK(BM_SharedFile)->Apply(ReaderCounts);
BENCHMARK(BM_OwnedFileWithReadOnlyReaders)->Apply(ReaderCounts);

}  // namespace
