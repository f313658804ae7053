// The same workload on the engine and on SQLite, each on a database file in a temporary
// folder: a bulk insert of 100,000 rows in one transaction, point lookups by primary key, a
// range scan over the key, ORDER BY a column without an index, GROUP BY with SUM, a join of
// two tables, updates of single rows by primary key and a DELETE of a range of an indexed
// column. Each statement is prepared once and run with its parameters. The report ends with the engine's time over SQLite's for each workload; a
// workload the engine refuses is reported as skipped with the engine's message.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <exception>
#include <functional>
#include <stdexcept>
#include <string>

#include "bench_folder.h"
#include "engine_database.h"
#include "ratio_reporter.h"
#include "sqlite_database.h"

namespace bench {
namespace {

constexpr std::int64_t kRows = 100000;
constexpr std::int64_t kCategories = 100;
constexpr std::int64_t kLookups = 100;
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

std::int64_t QtyOf(std::int64_t id) { return (id * 7919) % 1000; }

template <class Database>
void InsertItem(Database& database, std::int64_t id) {
  database.Execute(kInsertItem, {{"id", id},
                                 {"code", "P" + std::to_string(id)},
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

// The items and categories of the read workloads, loaded once per database kind.
template <class Database>
Database& LoadedDatabase() {
  static BenchFolder folder(std::string("loaded-") + Database::kName);
  static Database database(folder.Path());
  static const bool loaded = [] {
    database.Execute(kCreateItems);
    database.Execute(kCreateCategories);
    InsertItems(database);
    database.Begin();
    for (std::int64_t cat = 0; cat < kCategories; ++cat)
      database.Execute(kInsertCategory, {{"cat", cat}, {"name", "category " + std::to_string(cat)}});
    database.Commit();
    return true;
  }();
  (void)loaded;
  return database;
}

// The items with an index on qty, for the workloads that change rows, loaded once per database
// kind apart from the read workloads' database.
template <class Database>
Database& ChangedDatabase() {
  static BenchFolder folder(std::string("changed-") + Database::kName);
  static Database database(folder.Path());
  static const bool loaded = [] {
    database.Execute(kCreateItems);
    database.Execute(kCreateQtyIndex);
    InsertItems(database);
    return true;
  }();
  (void)loaded;
  return database;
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
  BenchFolder folder(std::string("bulk-") + Database::kName);
  Database database(folder.Path());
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

template <class Database>
void PointLookups(benchmark::State& state) {
  Database* database = nullptr;
  if (!RunChecked(state, [&] { database = &LoadedDatabase<Database>(); })) return;
  std::int64_t seed = 12345;
  for (auto _ : state) {
    const bool ran = RunChecked(state, [&] {
      for (std::int64_t i = 0; i < kLookups; ++i) {
        seed = (seed * 1103515245 + 12345) % 2147483648;
        const std::int64_t id = 1 + seed % kRows;
        const RowsDigest digest =
            database->Query("select id, code, qty, price from items where id = :id", {{"id", id}});
        if (digest.FirstColumnSum != id) throw std::runtime_error("lookup found the wrong row");
      }
    });
    if (!ran) break;
  }
  state.SetItemsProcessed(state.iterations() * kLookups);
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
  Query<Database>(state, "select items.id, cats.name from items inner join cats on items.cat = cats.cat", {},
                  kRows);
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

template <void (*Engine)(benchmark::State&), void (*Sqlite)(benchmark::State&)>
void RegisterWorkload(const std::string& name, std::int64_t iterations) {
  for (auto* benchmark : {benchmark::RegisterBenchmark((name + "/engine").c_str(), Engine),
                          benchmark::RegisterBenchmark((name + "/sqlite").c_str(), Sqlite)})
    benchmark->Unit(benchmark::kMillisecond)->Iterations(iterations);
}

}  // namespace
}  // namespace bench

int main(int argc, char** argv) {
  using namespace bench;
  benchmark::Initialize(&argc, argv);
  RegisterWorkload<BulkInsert<EngineDatabase>, BulkInsert<SqliteDatabase>>("bulk_insert", 2);
  RegisterWorkload<PointLookups<EngineDatabase>, PointLookups<SqliteDatabase>>("point_lookups", 20);
  RegisterWorkload<RangeScan<EngineDatabase>, RangeScan<SqliteDatabase>>("range_scan", 30);
  RegisterWorkload<OrderByUnindexed<EngineDatabase>, OrderByUnindexed<SqliteDatabase>>("order_by_unindexed", 3);
  RegisterWorkload<GroupBySum<EngineDatabase>, GroupBySum<SqliteDatabase>>("group_by_sum", 5);
  RegisterWorkload<JoinTwoTables<EngineDatabase>, JoinTwoTables<SqliteDatabase>>("join_two_tables", 3);
  RegisterWorkload<UpdateByKey<EngineDatabase>, UpdateByKey<SqliteDatabase>>("update_by_key", 3);
  RegisterWorkload<DeleteIndexedRange<EngineDatabase>, DeleteIndexedRange<SqliteDatabase>>("delete_indexed_range", 3);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
