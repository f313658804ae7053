// The same workload on the engine and on SQLite, each on a database file on the disk, both
// durable and with a page cache of the same size: a bulk insert of 100,000 rows in one
// transaction, single rows inserted and committed one by one as a clerk saves them, point
// lookups by primary key, lookups by a text code through its index, a range scan over the key,
// ORDER BY a column without an index, GROUP BY with SUM, a join of two tables, updates of single
// rows by primary key and a DELETE of a range of an indexed column. Each statement is prepared
// once and run with its parameters. Each workload runs for half a second or more, five times
// over on each side in turn; the report ends with the medians and the engine's time over
// SQLite's for each workload (naming the engine's message where it refused one), then the peak
// memory of each side for the bulk insert and the join.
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

namespace bench {
namespace {

constexpr std::int64_t kRows = 100000;
constexpr std::int64_t kCategories = 100;
constexpr std::int64_t kLookups = 100;
constexpr std::int64_t kCodeLookups = 1000;
constexpr std::int64_t kSingleCommits = 1000;
constexpr std::int64_t kRangeLow = 40000;
constexpr std::int64_t kRangeHigh = 50000;
constexpr std::int64_t kUpdates = 1000;
// qty runs over 0..999, a hundred rows each: the range holds 10,000 rows.
constexpr std::int64_t kDeleteQtyLow = 100;
constexpr std::int64_t kDeleteQtyHigh = 200;
constexpr std::int64_t kDeletedRows = (kDeleteQtyHigh - kDeleteQtyLow) * (kRows / 1000);

constexpr const char* kCreateItems =
    "create table items (id integer primary key, code varchar(20), qty integer, price float, cat integer)";
constexpr const char* kCreateCategories = "create table cats (cat integer primary key, name varchar(20))";
constexpr const char* kInsertItem =
    "insert into items (id, code, qty, price, cat) values (:id, :code, :qty, :price, :cat)";
constexpr const char* kInsertCategory = "insert into cats (cat, name) values (:cat, :name)";
constexpr const char* kCreateQtyIndex = "create index items_qty on items (qty)";
constexpr const char* kCreateCodeIndex = "create index items_code on items (code)";
constexpr const char* kJoin = "select items.id, cats.name from items inner join cats on items.cat = cats.cat";

std::int64_t QtyOf(std::int64_t id) { return (id * 7919) % 1000; }

std::string CodeOf(std::int64_t id) { return "P" + std::to_string(id); }

template <class Database>
void InsertItem(Database& database, std::int64_t id) {
  database.Execute(kInsertItem, {{"id", id},
                                 {"code", CodeOf(id)},
                                 {"qty", QtyOf(id)},
                                 {"price", static_cast<double>((id * 104729) % 100000) / 100.0},
                                 {"cat", id % kCategories}});
}

template <class Database>
void InsertItems(Database& database) {
  database.Begin();
  for (std::int64_t id = 1; id <= kRows; ++id) InsertItem(database, id);
  database.Commit();
}

// A database in a folder of its own, the folder removed after the database is closed.
template <class Database>
struct ScratchDatabase {
  explicit ScratchDatabase(const std::string& name) : Folder(name + "-" + Database::kName), Data(Folder.Path()) {}
  BenchFolder Folder;
  Database Data;
};

// The items with an index on code, and the categories, of the read workloads.
template <class Database>
void LoadItemsAndCategories(Database& database) {
  database.Execute(kCreateItems);
  database.Execute(kCreateCategories);
  InsertItems(database);
  database.Execute(kCreateCodeIndex);
  database.Begin();
  for (std::int64_t cat = 0; cat < kCategories; ++cat)
    database.Execute(kInsertCategory, {{"cat", cat}, {"name", "category " + std::to_string(cat)}});
  database.Commit();
}

// The database of the read workloads, loaded once per database kind.
template <class Database>
Database& LoadedDatabase() {
  static ScratchDatabase<Database> scratch("loaded");
  static const bool loaded = [] {
    LoadItemsAndCategories(scratch.Data);
    return true;
  }();
  (void)loaded;
  return scratch.Data;
}

// The items with an index on qty, for the workloads that change rows, loaded once per database
// kind apart from the read workloads' database.
template <class Database>
Database& ChangedDatabase() {
  static ScratchDatabase<Database> scratch("changed");
  static const bool loaded = [] {
    scratch.Data.Execute(kCreateItems);
    scratch.Data.Execute(kCreateQtyIndex);
    InsertItems(scratch.Data);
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

void ExpectRows(benchmark::State& state, const RowsDigest& digest, std::int64_t rows) {
  if (digest.Rows != rows)
    state.SkipWithError(("expected " + std::to_string(rows) + " rows, got " + std::to_string(digest.Rows)).c_str());
}

template <class Database>
void BulkInsert(benchmark::State& state) {
  ScratchDatabase<Database> scratch("bulk");
  Database& database = scratch.Data;
  for (auto _ : state) {
    state.PauseTiming();
    const bool created = RunChecked(state, [&] {
      database.Execute("drop table if exists items");
      database.Execute(kCreateItems);
    });
    state.ResumeTiming();
    if (!created || !RunChecked(state, [&] { InsertItems(database); })) break;
  }
  state.SetItemsProcessed(state.iterations() * kRows);
}

// `count` queries a round for rows of random ids, each query's parameters made from its id;
// the query's first column is the id of the row it finds.
template <class Database>
void Lookups(benchmark::State& state, const std::string& sql, std::int64_t count, std::int64_t seed,
             const std::function<BenchParams(std::int64_t id)>& paramsOf) {
  Database* database = nullptr;
  if (!RunChecked(state, [&] { database = &LoadedDatabase<Database>(); })) return;
  for (auto _ : state) {
    const bool ran = RunChecked(state, [&] {
      for (std::int64_t i = 0; i < count; ++i) {
        seed = (seed * 1103515245 + 12345) % 2147483648;
        const std::int64_t id = 1 + seed % kRows;
        if (database->Query(sql, paramsOf(id)).FirstColumnSum != id)
          throw std::runtime_error("lookup found the wrong row");
      }
    });
    if (!ran) break;
  }
  state.SetItemsProcessed(state.iterations() * count);
}

template <class Database>
void PointLookups(benchmark::State& state) {
  Lookups<Database>(state, "select id, code, qty, price from items where id = :id", kLookups, 12345,
                    [](std::int64_t id) { return BenchParams{{"id", id}}; });
}

template <class Database>
void CodeLookups(benchmark::State& state) {
  Lookups<Database>(state, "select id, code, qty, price from items where code = :code", kCodeLookups, 2468,
                    [](std::int64_t id) { return BenchParams{{"code", CodeOf(id)}}; });
}

// Each row in a transaction of its own, outside any the program began. A commit waits for the
// disk, which other work shares and slows in bursts of seconds: each commit of the side timed
// is followed by one of the other side, untimed, so that both sides' commits meet the disk in
// the same state, and a round counts 1,000 times its median commit.
template <class Timed, class Other>
void SingleRowCommits(benchmark::State& state) {
  ScratchDatabase<Timed> timed("commits");
  ScratchDatabase<Other> other("commits-beside");
  if (!RunChecked(state, [&] {
        timed.Data.Execute(kCreateItems);
        other.Data.Execute(kCreateItems);
      }))
    return;
  std::int64_t id = 0;
  std::vector<double> commitSeconds(kSingleCommits);
  for (auto _ : state) {
    const bool ran = RunChecked(state, [&] {
      for (double& seconds : commitSeconds) {
        const auto start = std::chrono::steady_clock::now();
        InsertItem(timed.Data, ++id);
        seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        InsertItem(other.Data, id);
      }
    });
    if (!ran) break;
    const auto median = commitSeconds.begin() + kSingleCommits / 2;
    std::nth_element(commitSeconds.begin(), median, commitSeconds.end());
    state.SetIterationTime(*median * kSingleCommits);
  }
  state.SetItemsProcessed(state.iterations() * kSingleCommits);
}

template <class Database>
void Query(benchmark::State& state, const std::string& sql, const BenchParams& params, std::int64_t rows) {
  Database* database = nullptr;
  if (!RunChecked(state, [&] { database = &LoadedDatabase<Database>(); })) return;
  for (auto _ : state) {
    RowsDigest digest;
    if (!RunChecked(state, [&] { digest = database->Query(sql, params); })) break;
    ExpectRows(state, digest, rows);
  }
}

template <class Database>
void RangeScan(benchmark::State& state) {
  Query<Database>(state, "select id, qty from items where id >= :low and id < :high",
                  {{"low", kRangeLow}, {"high", kRangeHigh}}, kRangeHigh - kRangeLow);
}

template <class Database>
void OrderByUnindexed(benchmark::State& state) {
  Query<Database>(state, "select id, price from items order by price", {}, kRows);
}

template <class Database>
void GroupBySum(benchmark::State& state) {
  Query<Database>(state, "select cat, sum(qty) from items group by cat", {}, kCategories);
}

template <class Database>
void JoinTwoTables(benchmark::State& state) {
  Query<Database>(state, kJoin, {}, kRows);
}

void ExpectChanged(std::int64_t changed, std::int64_t expected) {
  if (changed != expected)
    throw std::runtime_error("expected " + std::to_string(expected) + " rows changed, got " + std::to_string(changed));
}

template <class Database>
void UpdateByKey(benchmark::State& state) {
  Database* database = nullptr;
  if (!RunChecked(state, [&] { database = &ChangedDatabase<Database>(); })) return;
  std::int64_t seed = 54321;
  std::int64_t round = 0;
  for (auto _ : state) {
    ++round;
    const bool ran = RunChecked(state, [&] {
      database->Begin();
      for (std::int64_t i = 0; i < kUpdates; ++i) {
        seed = (seed * 1103515245 + 12345) % 2147483648;
        const std::int64_t id = 1 + seed % kRows;
        ExpectChanged(database->Execute("update items set price = :price where id = :id",
                                        {{"price", static_cast<double>(round * 1000 + i) / 100.0}, {"id", id}}),
                      1);
      }
      database->Commit();
    });
    if (!ran) break;
  }
  state.SetItemsProcessed(state.iterations() * kUpdates);
}

template <class Database>
void DeleteIndexedRange(benchmark::State& state) {
  Database* database = nullptr;
  if (!RunChecked(state, [&] { database = &ChangedDatabase<Database>(); })) return;
  for (auto _ : state) {
    const bool ran = RunChecked(state, [&] {
      ExpectChanged(database->Execute("delete from items where qty >= :low and qty < :high",
                                      {{"low", kDeleteQtyLow}, {"high", kDeleteQtyHigh}}),
                    kDeletedRows);
    });
    if (!ran) break;
    // The deleted rows come back for the next iteration.
    state.PauseTiming();
    const bool restored = RunChecked(state, [&] {
      database->Begin();
      for (std::int64_t id = 1; id <= kRows; ++id)
        if (QtyOf(id) >= kDeleteQtyLow && QtyOf(id) < kDeleteQtyHigh) InsertItem(*database, id);
      database->Commit();
    });
    state.ResumeTiming();
    if (!restored) break;
  }
  state.SetItemsProcessed(state.iterations() * kDeletedRows);
}

// Five rounds of half a second or more on each side in turn, so that both sides meet the same
// state of a machine and a disk shared with other work; the report takes the medians. A
// workload that times itself sets each round's time.
enum class Timing { Measured, SetByWorkload };

template <void (*Engine)(benchmark::State&), void (*Sqlite)(benchmark::State&)>
void RegisterWorkload(const std::string& name, Timing timing = Timing::Measured) {
  constexpr int kRounds = 5;
  for (int round = 0; round < kRounds; ++round)
    for (auto* benchmark : {benchmark::RegisterBenchmark((name + "/engine").c_str(), Engine),
                            benchmark::RegisterBenchmark((name + "/sqlite").c_str(), Sqlite)}) {
      benchmark->Unit(benchmark::kMillisecond)->MinTime(0.5);
      if (timing == Timing::SetByWorkload) benchmark->UseManualTime();
    }
}

template <class Database>
std::int64_t BulkInsertPeak() {
  return PeakResidentBytes([] {
    auto scratch = std::make_shared<ScratchDatabase<Database>>("peak-bulk");
    scratch->Data.Execute(kCreateItems);
    return std::function<void()>([scratch] { InsertItems(scratch->Data); });
  });
}

template <class Database>
std::int64_t JoinPeak() {
  return PeakResidentBytes([] {
    auto scratch = std::make_shared<ScratchDatabase<Database>>("peak-join");
    LoadItemsAndCategories(scratch->Data);
    return std::function<void()>([scratch] {
      if (scratch->Data.Query(kJoin).Rows != kRows) throw std::runtime_error("the join gave the wrong rows");
    });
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
  RegisterWorkload<BulkInsert<EngineDatabase>, BulkInsert<SqliteDatabase>>("bulk_insert");
  RegisterWorkload<SingleRowCommits<EngineDatabase, SqliteDatabase>, SingleRowCommits<SqliteDatabase, EngineDatabase>>(
      "single_row_commits", Timing::SetByWorkload);
  RegisterWorkload<PointLookups<EngineDatabase>, PointLookups<SqliteDatabase>>("point_lookups");
  RegisterWorkload<CodeLookups<EngineDatabase>, CodeLookups<SqliteDatabase>>("code_lookups");
  RegisterWorkload<RangeScan<EngineDatabase>, RangeScan<SqliteDatabase>>("range_scan");
  RegisterWorkload<OrderByUnindexed<EngineDatabase>, OrderByUnindexed<SqliteDatabase>>("order_by_unindexed");
  RegisterWorkload<GroupBySum<EngineDatabase>, GroupBySum<SqliteDatabase>>("group_by_sum");
  RegisterWorkload<JoinTwoTables<EngineDatabase>, JoinTwoTables<SqliteDatabase>>("join_two_tables");
  RegisterWorkload<UpdateByKey<EngineDatabase>, UpdateByKey<SqliteDatabase>>("update_by_key");
  RegisterWorkload<DeleteIndexedRange<EngineDatabase>, DeleteIndexedRange<SqliteDatabase>>("delete_indexed_range");
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
