// A writer's commits while other programs scan the table it writes, beside the records each
// of those readers reads: a file shared by several programs, each commit waiting for the
// readers' table locks; and a single-user file, which the readers open read-only while its
// owner writes it, learning of each commit. A commit changes one record, or records a sale: its
// 20 lines added, 50 records of stock changed and 20 records deleted in one go, a transaction
// that holds its locks for many records' time. Either way the table keeps its size, so that a
// scan stays as long as it is without the writer; its transaction holds the table's lock, as
// the SQL layer's transactions do. The readers are forked processes, 1, 2 or 4 of them.
//
// A reader's work is counted in the records it reads, not in its whole scans: on a loaded
// machine a scan can take longer than a window, and whole scans would credit a window with a
// scan begun in the one before it, or with none.
//
// Each side's figure is a share of what it makes alone, and "alone" is measured next to
// "beside": on a machine that other work loads, a figure taken alone at another moment says
// more about that work than about the lock. A cell runs short windows (a quarter of a second)
// in turn: the writer alone (its readers parked between two scans), the readers alone (the
// writer idle, its file open), and both at once; twenty times, and the two alone windows once
// more at the end. Each window of both is set against the mean of the alone windows on either
// side of it, and a cell prints the median of its twenty shares with their quartiles: load
// that changes slowly lowers both alike, and a burst of other programs' disk writes that falls
// in one window moves one share, not the median. A cell takes about 16 seconds, the whole
// bench about three minutes. Run it also on two processors (taskset -c 0,1): there the
// readers keep every processor busy, and a writer's turn depends on getting one as it wakes.

#include <benchmark/benchmark.h>

#include <sched.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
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
using Clock = std::chrono::steady_clock;

constexpr int kRows = 1000;
constexpr int kMostReaders = 4;
constexpr int kSaleLines = 20;
constexpr int kSaleStockChanges = 50;
constexpr auto kWindow = std::chrono::milliseconds(250);
constexpr int kWindowsBeside = 20;

// What the writer does in each of its commits, as the benchmark's second argument says.
enum class Writer : std::int64_t { OneRecord = 1, Sale = 2 };
// A reader left alone stops by itself after this long.
constexpr auto kReaderLimit = std::chrono::seconds(300);

// The machine's load over the last minute, as the system counts it.
double LoadLastMinute() {
  double load = -1;
  std::ifstream("/proc/loadavg") >> load;
  return load;
}

int ProcessorsToRunOn() {
  cpu_set_t processors;
  return ::sched_getaffinity(0, sizeof processors, &processors) == 0 ? CPU_COUNT(&processors) : -1;
}

// What the bench runs with, at the head of its output (beside the machine's load).
const bool kSettingsShown = [] {
  benchmark::AddCustomContext("shared_writer_windows",
                              std::to_string(kWindowsBeside) + " x (writer alone, readers alone, both) + alone pair, " +
                                  std::to_string(std::chrono::milliseconds(kWindow).count()) + " ms each, " +
                                  std::to_string(kRows) + " rows; shares in % of the adjacent alone windows' mean, median and quartiles");
  benchmark::AddCustomContext("shared_writer_processors", std::to_string(ProcessorsToRunOn()));
  return true;
}();

struct OpenFile {
  OpenFile(const std::string& path, bool multiUser) : session(database) {
    database.DatabaseFileName = path;
    session.MultiUser = multiUser;
    session.SetConnected(true);
  }
  TLDBDiskDatabaseData database;
  DiskSession session;
};

// What the readers and the writer's process share: each reader's whole scans, the records it
// has read, and scans cut short by an engine error, the writer's word to scan or to park
// between two scans, and the pause each reader last parked for.
struct ReaderBoard {
  std::atomic<std::int64_t> scans[kMostReaders];
  std::atomic<std::int64_t> records[kMostReaders];
  std::atomic<std::int64_t> errors;
  std::atomic<bool> scanning;
  std::atomic<std::int64_t> pause;
  std::atomic<std::int64_t> parkedFor[kMostReaders];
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
    const auto started = Clock::now();
    while (!board.stop.load() && Clock::now() - started < kReaderLimit) {
      if (!board.scanning.load()) {
        board.parkedFor[reader] = board.pause.load();
        ::usleep(1000);
        continue;
      }
      try {
        cursor.SetToBegin();
        while (cursor.GetRecord(ldb::grmNext) == ldb::grDone) ++board.records[reader];
        ++board.scans[reader];
      } catch (const ldb::ELDBException& error) {
        if (board.errors++ == 0) std::fprintf(stderr, "reader: %s\n", error.what());
      }
    }
  } catch (const std::exception& error) {
    std::fprintf(stderr, "reader: %s\n", error.what());
    ++board.errors;
    ::_exit(1);
  }
  ::_exit(0);
}

std::int64_t RecordsReadByAll(const ReaderBoard& board, int readerCount) {
  std::int64_t records = 0;
  for (int n = 0; n < readerCount; ++n) records += board.records[n].load();
  return records;
}

// The readers go on scanning; or finish the scan they are in and wait.
void LetReadersScan(ReaderBoard& board) { board.scanning = true; }

void ParkReaders(ReaderBoard& board, int readerCount) {
  board.scanning = false;
  const std::int64_t pause = ++board.pause;
  const auto parked = [&] {
    for (int n = 0; n < readerCount; ++n)
      if (board.parkedFor[n].load() != pause) return false;
    return true;
  };
  while (!parked() && board.errors.load() == 0) ::usleep(1000);
}

// What one window of time made: the writer's commits and the records each reader read.
struct Window {
  double commitsPerSecond = 0;
  double recordsPerSecondEach = 0;
};

// The median of `shares` (one at least) with its quartiles, under `name` in %.
void ShowShares(benchmark::State& state, const std::string& name, std::vector<double> shares) {
  std::sort(shares.begin(), shares.end());
  const auto at = [&](std::size_t quarters) { return 100 * shares[(shares.size() - 1) * quarters / 4]; };
  state.counters[name + "_pct"] = at(2);
  state.counters[name + "_q1"] = at(1);
  state.counters[name + "_q3"] = at(3);
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

double Percentile99(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  return values[values.size() * 99 / 100];
}

// state.range(0) readers; the writer's commits as state.range(1) says (Writer).
void WriterCommitsWhileOthersRead(benchmark::State& state, bool multiUser) {
  const int readerCount = static_cast<int>(state.range(0));
  const auto writer = static_cast<Writer>(state.range(1));
  const std::string path =
      (std::filesystem::temp_directory_path() / ("ldb-shared-bench-" + std::to_string(::getpid()) + ".ldb")).string();
  TLDBDiskDatabaseData::CreateDatabaseFile(path, TLDBPassword{});
  ReaderBoard* board = NewReaderBoard();
  if (board == nullptr) {
    state.SkipWithError("no shared memory");
    return;
  }
  std::vector<pid_t> readers;
  std::vector<Window> writerAlone;
  std::vector<Window> readersAlone;
  std::vector<Window> beside;
  std::vector<double> commitMsAlone;
  std::vector<double> commitMsBeside;
  {
    OpenFile owner(path, multiUser);
    ldb::bench::StockTable stock(owner.session);
    owner.session.StartTransaction();
    for (int n = 0; n < kRows; ++n) stock.AddRecord();
    owner.session.Commit(false);

    LetReadersScan(*board);
    for (int n = 0; n < readerCount; ++n) {
      const pid_t reader = ::fork();
      if (reader == 0) ScanUntilStopped(path, multiUser, *board, n);
      readers.push_back(reader);
    }
    // Every reader has opened the file and scanned once before the time runs.
    const auto allScanned = [&] {
      for (int n = 0; n < readerCount; ++n)
        if (board->scans[n].load() == 0) return false;
      return true;
    };
    while (!allScanned() && board->errors.load() == 0) ::usleep(10000);

    // One window: the writer commits through it, or idles, while the readers scan or not.
    const auto runWindow = [&](bool writes, bool readersScan, std::vector<double>& commitMs) {
      if (readersScan)
        LetReadersScan(*board);
      else
        ParkReaders(*board, readerCount);
      const std::int64_t recordsBefore = RecordsReadByAll(*board, readerCount);
      std::int64_t commits = 0;
      const auto started = Clock::now();
      const auto ends = started + kWindow;
      if (!writes) std::this_thread::sleep_until(ends);
      while (writes && Clock::now() < ends) {
        const auto begun = Clock::now();
        owner.session.StartTransaction();
        if (writer == Writer::Sale)
          stock.RecordSale(kSaleLines, kSaleStockChanges);
        else
          stock.ChangeNextRecord();
        owner.session.Commit(false);
        ++commits;
        commitMs.push_back(std::chrono::duration<double, std::milli>(Clock::now() - begun).count());
      }
      const double seconds = std::chrono::duration<double>(Clock::now() - started).count();
      const std::int64_t records = RecordsReadByAll(*board, readerCount) - recordsBefore;
      return Window{static_cast<double>(commits) / seconds, static_cast<double>(records) / readerCount / seconds};
    };
    const auto runAlone = [&] {
      writerAlone.push_back(runWindow(true, false, commitMsAlone));
      readersAlone.push_back(runWindow(false, true, commitMsAlone));
    };
    for (auto _ : state) {
      runAlone();
      for (int n = 0; n < kWindowsBeside; ++n) {
        beside.push_back(runWindow(true, true, commitMsBeside));
        runAlone();
      }
    }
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
  if (!readersScanned) {
    state.SkipWithError("a reader failed");
    return;
  }
  // Each window of both against the alone windows before and after it; where the machine left
  // a side nothing in both of those, that window tells nothing of it.
  std::vector<double> writerShares;
  std::vector<double> readerShares;
  for (std::size_t n = 0; n < beside.size(); ++n) {
    const double commitsAlone = (writerAlone[n].commitsPerSecond + writerAlone[n + 1].commitsPerSecond) / 2;
    const double readAlone = (readersAlone[n].recordsPerSecondEach + readersAlone[n + 1].recordsPerSecondEach) / 2;
    if (commitsAlone > 0) writerShares.push_back(beside[n].commitsPerSecond / commitsAlone);
    if (readAlone > 0) readerShares.push_back(beside[n].recordsPerSecondEach / readAlone);
  }
  if (writerShares.empty() || readerShares.empty()) {
    state.SkipWithError("a side made nothing alone");
    return;
  }
  ShowShares(state, "readers", readerShares);
  ShowShares(state, "writer", writerShares);
  // What the shares are of: each side's rate alone, the median of its alone windows.
  std::vector<double> commitsAlone;
  std::vector<double> readAlone;
  for (std::size_t n = 0; n < writerAlone.size(); ++n) {
    commitsAlone.push_back(writerAlone[n].commitsPerSecond);
    readAlone.push_back(readersAlone[n].recordsPerSecondEach);
  }
  state.counters["commits_per_s_alone"] = Median(commitsAlone);
  state.counters["records_per_s_each_alone"] = Median(readAlone);
  // The longest a commit took, but for one in a hundred: the wait a user of the writer feels.
  state.counters["commit_p99_ms_alone"] = Percentile99(commitMsAlone);
  state.counters["commit_p99_ms_beside"] = Percentile99(commitMsBeside);
  state.counters["reader_errors"] = static_cast<double>(errors);
  state.counters["load"] = LoadLastMinute();
}

void BM_SharedFile(benchmark::State& state) { WriterCommitsWhileOthersRead(state, true); }

void BM_OwnedFileWithReadOnlyReaders(benchmark::State& state) { WriterCommitsWhileOthersRead(state, false); }

void ReaderCounts(benchmark::internal::Benchmark* benchmark) {
  benchmark->ArgNames({"readers", "writer"});
  for (const std::int64_t readers : {1, 2, 4}) {
    for (const Writer writer : {Writer::OneRecord, Writer::Sale})
      benchmark->Args({readers, static_cast<std::int64_t>(writer)});
  }
  benchmark->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();
}

BENCHMARK(BM_SharedFile)->Apply(ReaderCounts);
BENCHMARK(BM_OwnedFileWithReadOnlyReaders)->Apply(ReaderCounts);

}  // namespace
