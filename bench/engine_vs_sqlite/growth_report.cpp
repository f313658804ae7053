// How the cost of the engine and of SQLite grows with the table: the workloads of the bench
// (workloads.h) at 10,000 and 100,000 rows, and with --with-million at 1,000,000 as well,
// each database in a process of its own on a file on the disk, both set up alike (CREATE INDEX
// also on a file shared with other programs, loaded apart for it). For each
// size and workload the report gives the time per row or per lookup on each side, the
// engine's over SQLite's, and the peak resident size of each side's process while the
// workload ran (its data loaded; a workload before it may have left its own memory behind);
// then the size of each side's files once loaded, and for the queries whose memory could grow
// with the table the peak of a process over loading the data and running that query alone.
// A time per row that grows from one size to the next by more than the logarithm of the sizes
// shows a cost that grows worse than n log n. Last for each size, how the memory of a DELETE
// and of an idle program follows the work (alone with --memory-only).
#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "engine_database.h"
#include "peak_memory.h"
#include "platform/process/resident_memory.h"
#include "sqlite_database.h"
#include "workloads.h"

namespace bench {
namespace {

constexpr std::int64_t kLookups = 1000;
constexpr std::int64_t kUpdates = 1000;
// Each workload is timed this many times and its best time kept: a small table takes little
// time, and a commit meets a disk that other work shares.
constexpr int kRepeats = 3;

struct Workload {
  const char* Name;
  const char* Unit;  // what the time is per
};

const std::vector<Workload> kWorkloads = {
    {"load", "row"},          {"point_lookups", "lookup"}, {"code_lookups", "lookup"},
    {"range_scan", "row"},    {"order_by_unindexed", "row"}, {"group_by_sum", "row"},
    {"join_two_tables", "row"}, {"update_by_key", "row"},  {"create_index", "row"},
    {"delete_indexed_range", "row"}, {"shared_create_index", "row"},
};

double SecondsOf(const std::function<void()>& work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The best time of the work, `between` run untimed after each time.
double BestSecondsOf(const std::function<void()>& work, const std::function<void()>& between = [] {}) {
  double best = 0;
  for (int i = 0; i < kRepeats; ++i) {
    const double seconds = SecondsOf(work);
    best = i == 0 ? seconds : std::min(best, seconds);
    between();
  }
  return best;
}

// Per workload, in the order of kWorkloads: the seconds per item, then the peak bytes; last
// the bytes of the files once the data is loaded.
template <class Database>
std::vector<double> MeasureSide(std::int64_t rows) {
  ScratchDatabase<Database> scratch("growth", FileAccess::Exclusive);
  Database& database = scratch.Data;
  std::vector<double> numbers;
  const auto measure = [&](std::int64_t items, const std::function<double()>& timed) {
    ForgetPeakResident();
    const double seconds = timed();
    numbers.push_back(seconds / static_cast<double>(items));
    numbers.push_back(static_cast<double>(PeakResidentSoFar()));
  };
  // Each workload lets go of the rows it read once it is done, as a program closes its queries.
  const auto repeated = [&](std::int64_t items, const std::function<void()>& work) {
    measure(items, [&] { return BestSecondsOf(work); });
    database.LetGoOfRows();
  };
  std::int64_t seed = 12345;
  std::int64_t round = 0;
  measure(rows, [&] { return SecondsOf([&] { LoadItemsAndCategories(database, rows); }); });
  const auto loadedBytes = static_cast<double>(scratch.Folder.Bytes());
  repeated(kLookups, [&] { workload::PointLookups(database, rows, kLookups, seed); });
  repeated(kLookups, [&] { workload::CodeLookups(database, rows, kLookups, seed); });
  repeated(rows / 10, [&] { workload::RangeScan(database, rows); });
  repeated(rows, [&] { workload::Query(database, kOrderByUnindexed, {}, rows); });
  repeated(rows, [&] { workload::Query(database, kGroupBySum, {}, kCategories); });
  repeated(rows, [&] { workload::Query(database, kJoin, {}, rows); });
  repeated(kUpdates, [&] { workload::UpdateByKey(database, rows, kUpdates, seed, ++round); });
  const auto createIndex = [&](Database& on) {
    measure(rows, [&] {
      return BestSecondsOf([&] { on.Execute(kCreateQtyIndex); }, [&] { on.Execute(Database::kDropQtyIndex); });
    });
  };
  createIndex(database);
  database.Execute(kCreateQtyIndex);
  measure(DeletedRows(rows), [&] {
    return BestSecondsOf([&] { workload::DeleteQtyRange(database, rows); },
                         [&] { workload::RestoreQtyRange(database, rows); });
  });
  {
    // The same build on a file shared with other programs.
    ScratchDatabase<Database> shared("growth-shared", FileAccess::Shared);
    shared.Data.Execute(kCreateItems);
    InsertItems(shared.Data, rows);
    createIndex(shared.Data);
  }
  numbers.push_back(loadedBytes);
  return numbers;
}

void PrintMegabytes(double bytes) {
  if (bytes < 0)
    std::printf(" %10s", "-");
  else
    std::printf(" %10.1f", bytes / (1024.0 * 1024.0));
}

void PrintRatio(double engine, double sqlite) {
  if (engine > 0 && sqlite > 0)
    std::printf(" %7.2f", engine / sqlite);
  else
    std::printf(" %7s", "-");
}

// A line of sizes alone, without times: the engine's over SQLite's, then each side's.
void PrintBytesLine(std::int64_t rows, const char* name, const char* unit, double engine, double sqlite) {
  std::printf("%9lld  %-22s %-7s %12s %12s", static_cast<long long>(rows), name, unit, "-", "-");
  PrintRatio(engine, sqlite);
  PrintMegabytes(engine);
  PrintMegabytes(sqlite);
  std::printf("\n");
}

void PrintSize(std::int64_t rows, const std::vector<double>& engine, const std::vector<double>& sqlite) {
  const std::size_t expected = kWorkloads.size() * 2 + 1;
  const bool haveEngine = engine.size() == expected;
  const bool haveSqlite = sqlite.size() == expected;
  for (std::size_t i = 0; i < kWorkloads.size(); ++i) {
    std::printf("%9lld  %-22s %-7s", static_cast<long long>(rows), kWorkloads[i].Name, kWorkloads[i].Unit);
    const double engineTime = haveEngine ? engine[2 * i] * 1e6 : -1;
    const double sqliteTime = haveSqlite ? sqlite[2 * i] * 1e6 : -1;
    for (const double time : {engineTime, sqliteTime}) {
      if (time < 0)
        std::printf(" %12s", "failed");
      else
        std::printf(" %12.3f", time);
    }
    PrintRatio(engineTime, sqliteTime);
    PrintMegabytes(haveEngine ? engine[2 * i + 1] : -1);
    PrintMegabytes(haveSqlite ? sqlite[2 * i + 1] : -1);
    std::printf("\n");
  }
  PrintBytesLine(rows, "file_size", "-", haveEngine ? engine.back() : -1, haveSqlite ? sqlite.back() : -1);
}

// The bytes of each side's files once the items alone are inserted with their code index in
// place, in a process of its own, the ids in one order of no pattern for both sides: each
// index then takes its keys between others rather than at its end. -1 when it failed.
template <class Database>
double ScatteredLoadBytes(std::int64_t rows) {
  const std::vector<double> bytes = NumbersFromChild([rows] {
    std::vector<std::int64_t> ids(static_cast<std::size_t>(rows));
    for (std::int64_t id = 1; id <= rows; ++id) ids[static_cast<std::size_t>(id - 1)] = id;
    std::shuffle(ids.begin(), ids.end(), std::mt19937_64(12345));
    ScratchDatabase<Database> scratch("scattered", FileAccess::Exclusive);
    scratch.Data.Execute(kCreateItems);
    scratch.Data.Execute(kCreateCodeIndex);
    scratch.Data.Begin();
    for (const std::int64_t id : ids) InsertItem(scratch.Data, id);
    scratch.Data.Commit();
    return std::vector<double>{static_cast<double>(scratch.Folder.Bytes())};
  });
  return bytes.size() == 1 ? bytes.front() : -1;
}

// The peak resident size of a process of its own over loading the data and running the
// query once, which gives `expected` rows; -1 when it failed.
template <class Database>
double ProcessPeak(const char* sql, std::int64_t rows, std::int64_t expected) {
  const std::vector<double> peak = NumbersFromChild([&] {
    ScratchDatabase<Database> scratch("peak", FileAccess::Exclusive);
    LoadItemsAndCategories(scratch.Data, rows);
    workload::Query(scratch.Data, sql, {}, expected);
    return std::vector<double>{static_cast<double>(PeakResidentSoFar())};
  });
  return peak.size() == 1 ? peak.front() : -1;
}

// The queries whose memory could grow with the table, each in a process that loads the data
// and runs it alone: the process's peak, with nothing another workload left behind. Answers
// how many could not be measured.
int PrintQueryPeaks(std::int64_t rows) {
  int failures = 0;
  struct Peaked {
    const char* Name;
    const char* Sql;
    std::int64_t Rows;
  };
  for (const Peaked& query : {Peaked{"order_by_unindexed", kOrderByUnindexed, rows},
                              Peaked{"group_by_sum", kGroupBySum, kCategories}, Peaked{"join_two_tables", kJoin, rows}}) {
    const double engine = ProcessPeak<EngineDatabase>(query.Sql, rows, query.Rows);
    const double sqlite = ProcessPeak<SqliteDatabase>(query.Sql, rows, query.Rows);
    if (engine < 0 || sqlite < 0) ++failures;
    PrintBytesLine(rows, query.Name, "alone", engine, sqlite);
  }
  return failures;
}

// The memory a DELETE of a tenth of the rows takes through the qty index, in a process of its
// own, both from the memory the process held before it: how far the process's resident size
// rose, and how far the side's own count of its memory rose (what its rules about memory see).
template <class Database>
std::vector<double> DeleteMemory(std::int64_t rows) {
  return NumbersFromChild([rows] {
    ScratchDatabase<Database> scratch("delete", FileAccess::Exclusive);
    LoadItemsAndCategories(scratch.Data, rows);
    scratch.Data.Execute(kCreateQtyIndex);
    // What the heap kept of the loading is not the DELETE's.
    malloc_trim(0);
    const std::int64_t resident = process::ResidentBytesNow();
    const std::int64_t counted = Database::CountedBytes();
    ForgetPeakResident();
    Database::ForgetCountedPeak();
    workload::DeleteQtyRange(scratch.Data, rows);
    return std::vector<double>{static_cast<double>(PeakResidentSoFar() - resident),
                               static_cast<double>(Database::CountedPeakBytes() - counted)};
  });
}

// The memory a process holds once an ORDER BY of every row has been read and let go and the
// program has gone idle for a while, in a process of its own: above what it held before the
// query, and in all.
template <class Database>
std::vector<double> HeldWhenIdle(std::int64_t rows) {
  return NumbersFromChild([rows] {
    ScratchDatabase<Database> scratch("idle", FileAccess::Exclusive);
    LoadItemsAndCategories(scratch.Data, rows);
    malloc_trim(0);
    const std::int64_t resident = process::ResidentBytesNow();
    workload::Query(scratch.Data, kOrderByUnindexed, {}, rows);
    scratch.Data.LetGoOfRows();
    Database::IdleAsAProgram();
    const std::int64_t idle = process::ResidentBytesNow();
    return std::vector<double>{static_cast<double>(idle - resident), static_cast<double>(idle)};
  });
}

// The lines of DeleteMemory and HeldWhenIdle; answers how many could not be measured.
int PrintMemoryFollowsTheWork(std::int64_t rows) {
  int failures = 0;
  const auto print = [&](const char* name, const char* const (&units)[2], const std::vector<double>& engine,
                         const std::vector<double>& sqlite) {
    if (engine.size() != 2 || sqlite.size() != 2) ++failures;
    for (std::size_t i = 0; i < 2; ++i)
      PrintBytesLine(rows, name, units[i], engine.size() == 2 ? engine[i] : -1, sqlite.size() == 2 ? sqlite[i] : -1);
  };
  print("delete_tenth", {"added", "counted"}, DeleteMemory<EngineDatabase>(rows), DeleteMemory<SqliteDatabase>(rows));
  print("order_by_unindexed", {"idle+", "idle"}, HeldWhenIdle<EngineDatabase>(rows), HeldWhenIdle<SqliteDatabase>(rows));
  return failures;
}

}  // namespace
}  // namespace bench

int main(int argc, char** argv) {
  using namespace bench;
  std::vector<std::int64_t> sizes = {10000, 100000};
  bool memoryOnly = false;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--with-million") == 0) {
      sizes.push_back(1000000);
    } else if (std::strcmp(argv[i], "--memory-only") == 0) {
      memoryOnly = true;
    } else {
      std::fprintf(stderr, "usage: %s [--with-million] [--memory-only]\n", argv[0]);
      return 2;
    }
  }
  std::printf("engine: %s\nsqlite: %s\n\n", EngineDatabase::SettingsText(FileAccess::Exclusive).c_str(),
              SqliteDatabase::SettingsText(FileAccess::Exclusive).c_str());
  std::printf("%9s  %-22s %-7s %12s %12s %7s %10s %10s\n", "rows", "workload", "per", "engine us", "sqlite us",
              "ratio", "engine MB", "sqlite MB");
  int failures = 0;
  for (const std::int64_t rows : sizes) {
    if (memoryOnly) {
      failures += PrintMemoryFollowsTheWork(rows);
      std::fflush(stdout);
      continue;
    }
    const std::vector<double> engine = NumbersFromChild([rows] { return MeasureSide<EngineDatabase>(rows); });
    const std::vector<double> sqlite = NumbersFromChild([rows] { return MeasureSide<SqliteDatabase>(rows); });
    if (engine.empty() || sqlite.empty()) ++failures;
    PrintSize(rows, engine, sqlite);
    const double engineScattered = ScatteredLoadBytes<EngineDatabase>(rows);
    const double sqliteScattered = ScatteredLoadBytes<SqliteDatabase>(rows);
    if (engineScattered < 0 || sqliteScattered < 0) ++failures;
    PrintBytesLine(rows, "file_size", "scatter", engineScattered, sqliteScattered);
    failures += PrintQueryPeaks(rows);
    failures += PrintMemoryFollowsTheWork(rows);
    std::fflush(stdout);
  }
  std::printf("(time per row or per lookup in microseconds, the best of %d runs but for the load; peak resident\n"
              " size of each side's own process while it ran the workload, its data loaded; file_size: the size\n"
              " of each side's files once loaded, scatter: of the items alone with their code index inserted in\n"
              " no order; alone: the peak of a process over loading the data and running\n"
              " that query alone; delete_tenth: a DELETE of a tenth of the rows through an index in a process of\n"
              " its own, added: how far its resident size rose, counted: how far the side's own count of its\n"
              " memory rose; order_by_unindexed idle: the resident size of a process of its own once the query's\n"
              " rows were read and let go and the program idled until the engine's kept memory was due, idle+:\n"
              " the part of it above the size before the query; ratio = engine / sqlite)\n",
              kRepeats);
  return failures == 0 ? 0 : 1;
}
