// The same workloads on the engine and on SQLite (workloads.h), each on a database file on the
// disk, both set up alike: durable, a page cache of the same size, the file held by this
// program alone: a bulk insert of 100,000 rows in one transaction, single rows inserted and
// committed one by one as a clerk saves them, point lookups by primary key, lookups by a text
// code through its index, a range scan over the key, ORDER BY a column without an index,
// DISTINCT over one, GROUP BY with SUM, a join of two tables, updates of single rows by primary
// key, a DELETE of a range of an indexed column, IN over a subquery of 60,000 keys, CREATE
// INDEX over every row and ALTER TABLE adding a column to every row (SQLite changes only its
// schema for that; the engine rebuilds the table); then point lookups, single-row commits,
// CREATE INDEX and ALTER TABLE again on files
// shared with other programs, where each statement takes and drops the file's lock. Each
// workload runs for half a second or more, five times over on each side in turn (the single-row
// commits time both sides in each round, and each side's median is of all ten); the report
// ends with the settings of each side and, under them, the medians and the engine's time over
// SQLite's for each workload (marking it failed, with the side's message, where a side could
// not run it: the program then ends with status 1) and for the
// mean and 99th percentile of the single-row commits, then the peak memory of each side for
// the bulk insert and the join.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench_folder.h"
#include "engine_database.h"
#include "peak_memory.h"
#include "ratio_reporter.h"
#include "sqlite_database.h"
#include "workloads.h"

namespace bench {
namespace {

constexpr std::int64_t kRows = 100000;
constexpr std::int64_t kLookups = 100;
constexpr std::int64_t kCodeLookups = 1000;
constexpr std::int64_t kSingleCommits = 1000;
constexpr std::int64_t kUpdates = 1000;

// The database of the read workloads, loaded once per database kind and access.
template <class Database, FileAccess access = FileAccess::Exclusive>
Database& LoadedDatabase() {
  static ScratchDatabase<Database> scratch(access == FileAccess::Exclusive ? "loaded" : "loaded-shared", access);
  static const bool loaded = [] {
    LoadItemsAndCategories(scratch.Data, kRows);
    return true;
  }();
  (void)loaded;
  return scratch.Data;
}

// The items with an index on qty, for the workloads that change rows, loaded once per database
// kind apart from the read workloads' database.
template <class Database>
Database& ChangedDatabase() {
  static ScratchDatabase<Database> scratch("changed", FileAccess::Exclusive);
  static const bool loaded = [] {
    scratch.Data.Execute(kCreateItems);
    scratch.Data.Execute(kCreateQtyIndex);
    InsertItems(scratch.Data, kRows);
    return true;
  }();
  (void)loaded;
  return scratch.Data;
}

// The group keys of the IN workload, loaded once per database kind.
template <class Database>
Database& GroupKeysDatabase() {
  static ScratchDatabase<Database> scratch("group-keys", FileAccess::Exclusive);
  static const bool loaded = [] {
    LoadGroupKeys(scratch.Data);
    return true;
  }();
  (void)loaded;
  return scratch.Data;
}

// Runs one iteration's work; an error of the database (a statement the engine refuses) ends
// the benchmark with the database's message.
bool RunChecked(benchmark::State& state, const std::function<void()>& work) {
  try {
    work();
    return true;
  } catch (const std::exception& e) {
    state.SkipWithError(e.what());
    return false;
  }
}

// A workload that read rows lets go of them once it is done, as a program closes the queries it
// has read, whatever ended it: a result made as it is walked (a join) holds its tables open
// until then, and a statement that changes them after it would be refused.
template <class Database>
class RowsLetGoAtEnd {
public:
  explicit RowsLetGoAtEnd(Database& database) : database_(database) {}
  ~RowsLetGoAtEnd() { database_.LetGoOfRows(); }
  RowsLetGoAtEnd(const RowsLetGoAtEnd&) = delete;
  RowsLetGoAtEnd& operator=(const RowsLetGoAtEnd&) = delete;

private:
  Database& database_;
};

template <class Database>
void BulkInsert(benchmark::State& state) {
  ScratchDatabase<Database> scratch("bulk", FileAccess::Exclusive);
  Database& database = scratch.Data;
  for (auto _ : state) {
    state.PauseTiming();
    const bool created = RunChecked(state, [&] {
      database.Execute("drop table if exists items");
      database.Execute(kCreateItems);
    });
    state.ResumeTiming();
    if (!created || !RunChecked(state, [&] { InsertItems(database, kRows); })) break;
  }
  state.SetItemsProcessed(state.iterations() * kRows);
}

template <class Database, FileAccess access>
void Lookups(benchmark::State& state, std::int64_t count,
             void (*lookUp)(Database&, std::int64_t rows, std::int64_t count, std::int64_t& seed), std::int64_t seed) {
  Database* database = nullptr;
  if (!RunChecked(state, [&] { database = &LoadedDatabase<Database, access>(); })) return;
  const RowsLetGoAtEnd<Database> letGo(*database);
  for (auto _ : state)
    if (!RunChecked(state, [&] { lookUp(*database, kRows, count, seed); })) break;
  state.SetItemsProcessed(state.iterations() * count);
}

template <class Database, FileAccess access = FileAccess::Exclusive>
void PointLookups(benchmark::State& state) {
  Lookups<Database, access>(state, kLookups, workload::PointLookups<Database>, 12345);
}

template <class Database>
void CodeLookups(benchmark::State& state) {
  Lookups<Database, FileAccess::Exclusive>(state, kCodeLookups, workload::CodeLookups<Database>, 2468);
}

// The median, mean and 99th percentile commit of a round, each times the round's count of
// commits: the median in seconds, the round's time; the mean and the 99th percentile in
// milliseconds.
struct RoundFigures {
  double Median;
  double Mean;
  double P99;
};

RoundFigures FiguresOf(std::vector<double>& commitSeconds) {
  double total = 0;
  for (const double seconds : commitSeconds) total += seconds;
  const auto p99 = commitSeconds.begin() + kSingleCommits * 99 / 100;
  std::nth_element(commitSeconds.begin(), p99, commitSeconds.end());
  const auto median = commitSeconds.begin() + kSingleCommits / 2;
  std::nth_element(commitSeconds.begin(), median, p99);
  return {*median * kSingleCommits, total * 1000, *p99 * kSingleCommits * 1000};
}

template <class Database>
double SecondsToInsert(Database& database, std::int64_t id) {
  const auto start = std::chrono::steady_clock::now();
  InsertItem(database, id);
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Each row in a transaction of its own, outside any the program began. A commit waits for the
// disk, which other work shares and slows in bursts of seconds: each commit of the side the
// round is named for is followed by one of the other side, both timed, so that both sides'
// commits meet the disk in the same state and the same bursts. A round counts 1,000 times its
// median commit; the median hides the slow commits: beside it the round gives 1,000 times its
// mean and its 99th percentile commit, in milliseconds, as the counters "mean" and "p99", and
// the other side's figures of the same round as "beside", "beside mean" and "beside p99" (the
// report adds those to the other side's rounds).
template <class Timed, class Other, FileAccess access = FileAccess::Exclusive>
void SingleRowCommits(benchmark::State& state) {
  ScratchDatabase<Timed> timed("commits", access);
  ScratchDatabase<Other> other("commits-beside", access);
  if (!RunChecked(state, [&] {
        timed.Data.Execute(kCreateItems);
        other.Data.Execute(kCreateItems);
      }))
    return;
  std::int64_t id = 0;
  std::vector<double> timedSeconds(kSingleCommits);
  std::vector<double> otherSeconds(kSingleCommits);
  // Sums over the rounds: the timed side's mean and p99, the other side's median, mean and p99.
  RoundFigures besideSum{0, 0, 0};
  double meanSum = 0;
  double p99Sum = 0;
  for (auto _ : state) {
    const bool ran = RunChecked(state, [&] {
      for (std::int64_t commit = 0; commit < kSingleCommits; ++commit) {
        ++id;
        timedSeconds[static_cast<std::size_t>(commit)] = SecondsToInsert(timed.Data, id);
        otherSeconds[static_cast<std::size_t>(commit)] = SecondsToInsert(other.Data, id);
      }
    });
    if (!ran) break;
    const RoundFigures round = FiguresOf(timedSeconds);
    const RoundFigures roundBeside = FiguresOf(otherSeconds);
    state.SetIterationTime(round.Median);
    meanSum += round.Mean;
    p99Sum += round.P99;
    // In the benchmark's unit, as the round's own time is reported.
    besideSum.Median += roundBeside.Median * 1000;
    besideSum.Mean += roundBeside.Mean;
    besideSum.P99 += roundBeside.P99;
  }
  state.SetItemsProcessed(state.iterations() * kSingleCommits);
  const auto perRound = [](double sum) { return benchmark::Counter(sum, benchmark::Counter::kAvgIterations); };
  state.counters["mean"] = perRound(meanSum);
  state.counters["p99"] = perRound(p99Sum);
  state.counters["beside"] = perRound(besideSum.Median);
  state.counters["beside mean"] = perRound(besideSum.Mean);
  state.counters["beside p99"] = perRound(besideSum.P99);
}

// Runs the work each iteration on the read workloads' database, or the one `loaded` gives.
template <class Database, Database& (*loaded)() = LoadedDatabase<Database>>
void OnLoaded(benchmark::State& state, const std::function<void(Database&)>& work) {
  Database* database = nullptr;
  if (!RunChecked(state, [&] { database = &loaded(); })) return;
  const RowsLetGoAtEnd<Database> letGo(*database);
  for (auto _ : state)
    if (!RunChecked(state, [&] { work(*database); })) break;
}

template <class Database>
void RangeScan(benchmark::State& state) {
  OnLoaded<Database>(state, [](Database& database) { workload::RangeScan(database, kRows); });
}

template <class Database>
void OrderByUnindexed(benchmark::State& state) {
  OnLoaded<Database>(state, [](Database& database) { workload::Query(database, kOrderByUnindexed, {}, kRows); });
}

template <class Database>
void DistinctUnindexed(benchmark::State& state) {
  OnLoaded<Database>(state, [](Database& database) { workload::Query(database, kDistinctUnindexed, {}, kRows); });
}

template <class Database>
void InLargeSubquery(benchmark::State& state) {
  OnLoaded<Database, GroupKeysDatabase<Database>>(
      state, [](Database& database) { workload::Query(database, kInLargeSubquery, {}, kRowsOfRepeatedKeys); });
}

template <class Database>
void GroupBySum(benchmark::State& state) {
  OnLoaded<Database>(state, [](Database& database) { workload::Query(database, kGroupBySum, {}, kCategories); });
}

template <class Database>
void JoinTwoTables(benchmark::State& state) {
  OnLoaded<Database>(state, [](Database& database) { workload::Query(database, kJoin, {}, kRows); });
}

template <class Database>
void UpdateByKey(benchmark::State& state) {
  Database* database = nullptr;
  if (!RunChecked(state, [&] { database = &ChangedDatabase<Database>(); })) return;
  std::int64_t seed = 54321;
  std::int64_t round = 0;
  for (auto _ : state)
    if (!RunChecked(state, [&] { workload::UpdateByKey(*database, kRows, kUpdates, seed, ++round); })) break;
  state.SetItemsProcessed(state.iterations() * kUpdates);
}

template <class Database>
void DeleteIndexedRange(benchmark::State& state) {
  Database* database = nullptr;
  if (!RunChecked(state, [&] { database = &ChangedDatabase<Database>(); })) return;
  for (auto _ : state) {
    if (!RunChecked(state, [&] { workload::DeleteQtyRange(*database, kRows); })) break;
    // The deleted rows come back for the next iteration.
    state.PauseTiming();
    const bool restored = RunChecked(state, [&] { workload::RestoreQtyRange(*database, kRows); });
    state.ResumeTiming();
    if (!restored) break;
  }
  state.SetItemsProcessed(state.iterations() * DeletedRows(kRows));
}

// CREATE INDEX on qty over every row of the read workloads' database, dropped again untimed.
template <class Database, FileAccess access = FileAccess::Exclusive>
void CreateIndex(benchmark::State& state) {
  Database* database = nullptr;
  if (!RunChecked(state, [&] { database = &LoadedDatabase<Database, access>(); })) return;
  for (auto _ : state) {
    if (!RunChecked(state, [&] { database->Execute(kCreateQtyIndex); })) break;
    state.PauseTiming();
    const bool dropped = RunChecked(state, [&] { database->Execute(Database::kDropQtyIndex); });
    state.ResumeTiming();
    if (!dropped) break;
  }
  state.SetItemsProcessed(state.iterations() * kRows);
}

// The items (with their code index) of the ALTER TABLE workload, in a database of their own,
// and how many columns it has added to them since they were loaded.
template <class Database>
struct AlteredItems {
  AlteredItems(const std::string& name, FileAccess access) : Scratch(name, access) {}
  ScratchDatabase<Database> Scratch;
  int AddedColumns = 0;
};

// The items loaded anew, in place of those the workload has added columns to.
template <class Database>
void ReloadAlteredItems(AlteredItems<Database>& items) {
  Database& database = items.Scratch.Data;
  database.Execute("drop table if exists items");
  database.Execute(kCreateItems);
  InsertItems(database, kRows);
  database.Execute(kCreateCodeIndex);
  items.AddedColumns = 0;
}

template <class Database, FileAccess access>
AlteredItems<Database>& AlteredDatabase() {
  static AlteredItems<Database> items(access == FileAccess::Exclusive ? "altered" : "altered-shared", access);
  return items;
}

// The most columns one load of the items takes before it is loaded anew: SQLite adds a column
// in its schema alone, and adds hundreds in a round.
constexpr int kColumnsAddedPerLoad = 50;

// ALTER TABLE adding a column to every row of 100,000 items, a column of a new name each time.
// Taking a column away again would rewrite SQLite's table each time, for far longer than the
// addition takes: instead each round, and each run of kColumnsAddedPerLoad additions, starts
// on the items loaded anew, untimed, so that the table altered has at most that many columns
// more than the read workloads' items on either side.
template <class Database, FileAccess access = FileAccess::Exclusive>
void AlterTable(benchmark::State& state) {
  AlteredItems<Database>* items = nullptr;
  if (!RunChecked(state, [&] {
        items = &AlteredDatabase<Database, access>();
        ReloadAlteredItems(*items);
      }))
    return;
  for (auto _ : state) {
    if (items->AddedColumns == kColumnsAddedPerLoad) {
      state.PauseTiming();
      const bool reloaded = RunChecked(state, [&] { ReloadAlteredItems(*items); });
      state.ResumeTiming();
      if (!reloaded) break;
    }
    const std::string column = "added_" + std::to_string(items->AddedColumns);
    if (!RunChecked(state, [&] { items->Scratch.Data.Execute(Database::AddColumn(column)); })) break;
    ++items->AddedColumns;
  }
  state.SetItemsProcessed(state.iterations() * kRows);
}

// Five rounds of half a second or more on each side in turn, so that both sides meet the same
// state of a machine and a disk shared with other work; the report takes the medians. A
// workload that times itself sets each round's time.
enum class Timing { Measured, SetByWorkload };

// Registers the workload's rounds and adds its name to the table's.
template <void (*Engine)(benchmark::State&), void (*Sqlite)(benchmark::State&)>
void RegisterWorkload(RatioReporter::Table& table, const std::string& name, Timing timing = Timing::Measured) {
  constexpr int kRounds = 5;
  table.Workloads.push_back(name);
  for (int round = 0; round < kRounds; ++round)
    for (auto* benchmark : {benchmark::RegisterBenchmark((name + "/engine").c_str(), Engine),
                            benchmark::RegisterBenchmark((name + "/sqlite").c_str(), Sqlite)}) {
      benchmark->Unit(benchmark::kMillisecond)->MinTime(0.5);
      if (timing == Timing::SetByWorkload) benchmark->UseManualTime();
    }
}

RatioReporter::Table TableOf(const std::string& title, FileAccess access) {
  return {title, EngineDatabase::SettingsText(access), SqliteDatabase::SettingsText(access), {}};
}

template <class Database>
std::int64_t BulkInsertPeak() {
  return PeakResidentBytes([] {
    auto scratch = std::make_shared<ScratchDatabase<Database>>("peak-bulk", FileAccess::Exclusive);
    scratch->Data.Execute(kCreateItems);
    return std::function<void()>([scratch] { InsertItems(scratch->Data, kRows); });
  });
}

template <class Database>
std::int64_t JoinPeak() {
  return PeakResidentBytes([] {
    auto scratch = std::make_shared<ScratchDatabase<Database>>("peak-join", FileAccess::Exclusive);
    LoadItemsAndCategories(scratch->Data, kRows);
    return std::function<void()>([scratch] { workload::Query(scratch->Data, kJoin, {}, kRows); });
  });
}

}  // namespace
}  // namespace bench

int main(int argc, char** argv) {
  using namespace bench;
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  // Measured first, while the process holds nothing the children would inherit.
  reporter.AddPeakMemory("bulk_insert", BulkInsertPeak<EngineDatabase>(), BulkInsertPeak<SqliteDatabase>());
  reporter.AddPeakMemory("join_two_tables", JoinPeak<EngineDatabase>(), JoinPeak<SqliteDatabase>());
  RatioReporter::Table alone = TableOf("each database file held by this program alone", FileAccess::Exclusive);
  RegisterWorkload<BulkInsert<EngineDatabase>, BulkInsert<SqliteDatabase>>(alone, "bulk_insert");
  RegisterWorkload<SingleRowCommits<EngineDatabase, SqliteDatabase>, SingleRowCommits<SqliteDatabase, EngineDatabase>>(
      alone, "single_row_commits", Timing::SetByWorkload);
  RegisterWorkload<PointLookups<EngineDatabase>, PointLookups<SqliteDatabase>>(alone, "point_lookups");
  RegisterWorkload<CodeLookups<EngineDatabase>, CodeLookups<SqliteDatabase>>(alone, "code_lookups");
  RegisterWorkload<RangeScan<EngineDatabase>, RangeScan<SqliteDatabase>>(alone, "range_scan");
  RegisterWorkload<OrderByUnindexed<EngineDatabase>, OrderByUnindexed<SqliteDatabase>>(alone, "order_by_unindexed");
  RegisterWorkload<DistinctUnindexed<EngineDatabase>, DistinctUnindexed<SqliteDatabase>>(alone, "distinct_unindexed");
  RegisterWorkload<GroupBySum<EngineDatabase>, GroupBySum<SqliteDatabase>>(alone, "group_by_sum");
  RegisterWorkload<JoinTwoTables<EngineDatabase>, JoinTwoTables<SqliteDatabase>>(alone, "join_two_tables");
  RegisterWorkload<UpdateByKey<EngineDatabase>, UpdateByKey<SqliteDatabase>>(alone, "update_by_key");
  RegisterWorkload<DeleteIndexedRange<EngineDatabase>, DeleteIndexedRange<SqliteDatabase>>(alone,
                                                                                           "delete_indexed_range");
  RegisterWorkload<InLargeSubquery<EngineDatabase>, InLargeSubquery<SqliteDatabase>>(alone, "in_large_subquery");
  // Last on the read workloads' database, whose pages the index leaves behind when dropped.
  RegisterWorkload<CreateIndex<EngineDatabase>, CreateIndex<SqliteDatabase>>(alone, "create_index");
  RegisterWorkload<AlterTable<EngineDatabase>, AlterTable<SqliteDatabase>>(alone, "alter_table");
  reporter.AddTable(alone);
  // Each statement takes and drops the file's lock, as when other programs share the file.
  RatioReporter::Table shared = TableOf("each database file shared with other programs", FileAccess::Shared);
  RegisterWorkload<PointLookups<EngineDatabase, FileAccess::Shared>, PointLookups<SqliteDatabase, FileAccess::Shared>>(
      shared, "shared_point_lookups");
  RegisterWorkload<SingleRowCommits<EngineDatabase, SqliteDatabase, FileAccess::Shared>,
                   SingleRowCommits<SqliteDatabase, EngineDatabase, FileAccess::Shared>>(
      shared, "shared_single_row_commits", Timing::SetByWorkload);
  RegisterWorkload<CreateIndex<EngineDatabase, FileAccess::Shared>, CreateIndex<SqliteDatabase, FileAccess::Shared>>(
      shared, "shared_create_index");
  RegisterWorkload<AlterTable<EngineDatabase, FileAccess::Shared>, AlterTable<SqliteDatabase, FileAccess::Shared>>(
      shared, "shared_alter_table");
  reporter.AddTable(shared);
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return reporter.AnyFailed() ? 1 : 0;
}
