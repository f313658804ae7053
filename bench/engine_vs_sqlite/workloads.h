#pragma once
// The workloads the engine and SQLite both run, for a table of any number of rows (a multiple
// of 1,000): the items (id, a text code, qty, price, a category) and their categories, loaded
// in one transaction; lookups of random rows by primary key or by code; a range scan over the
// key; ORDER BY a column without an index; DISTINCT over a column without an index; GROUP BY
// with SUM; a join of the two tables; updates of single rows by key; a DELETE of a range of an
// indexed column and its rows put back; and, over a table of group keys of its own, IN over a
// subquery of tens of thousands of keys. Each statement is prepared once and run with its parameters; a wrong answer throws.

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>

#include "bench_folder.h"
#include "bench_value.h"
#include "file_access.h"

namespace bench {

inline constexpr std::int64_t kCategories = 100;
// qty runs over 0..999, rows / 1,000 rows each: the range holds a tenth of the rows.
inline constexpr std::int64_t kDeleteQtyLow = 100;
inline constexpr std::int64_t kDeleteQtyHigh = 200;

inline constexpr const char* kCreateItems =
    "create table items (id integer primary key, code varchar(20), qty integer, price float, cat integer)";
inline constexpr const char* kCreateCategories = "create table cats (cat integer primary key, name varchar(20))";
inline constexpr const char* kInsertItem =
    "insert into items (id, code, qty, price, cat) values (:id, :code, :qty, :price, :cat)";
inline constexpr const char* kInsertCategory = "insert into cats (cat, name) values (:cat, :name)";
inline constexpr const char* kCreateQtyIndex = "create index items_qty on items (qty)";
inline constexpr const char* kCreateCodeIndex = "create index items_code on items (code)";
inline constexpr const char* kPointLookup = "select id, code, qty, price from items where id = :id";
inline constexpr const char* kCodeLookup = "select id, code, qty, price from items where code = :code";
inline constexpr const char* kRangeScan = "select id, qty from items where id >= :low and id < :high";
inline constexpr const char* kOrderByUnindexed = "select id, price from items order by price";
inline constexpr const char* kDistinctUnindexed = "select distinct price from items";
inline constexpr const char* kGroupBySum = "select cat, sum(qty) from items group by cat";
inline constexpr const char* kJoin = "select items.id, cats.name from items inner join cats on items.cat = cats.cat";
inline constexpr const char* kUpdateByKey = "update items set price = :price where id = :id";
inline constexpr const char* kDeleteQtyRange = "delete from items where qty >= :low and qty < :high";

// The group keys: 200,000 rows whose key g runs over 70,000 values, 60,000 of them on three rows
// and the rest on two, so that the subquery gives 60,000 keys and the query 180,000 rows.
inline constexpr std::int64_t kGroupKeyRows = 200000;
inline constexpr std::int64_t kGroupKeys = 70000;
inline constexpr std::int64_t kRowsOfRepeatedKeys = 180000;
inline constexpr const char* kCreateGroupKeys = "create table gk (id integer primary key, g integer)";
inline constexpr const char* kInsertGroupKey = "insert into gk (id, g) values (:id, :g)";
inline constexpr const char* kInLargeSubquery =
    "select id, g from gk where g in (select g from gk group by g having count(*) > 2)";

inline std::int64_t QtyOf(std::int64_t id) { return (id * 7919) % 1000; }

inline std::string CodeOf(std::int64_t id) { return "P" + std::to_string(id); }

inline std::int64_t DeletedRows(std::int64_t rows) { return (kDeleteQtyHigh - kDeleteQtyLow) * (rows / 1000); }

// A database in a folder of its own, the folder removed after the database is closed.
template <class Database>
struct ScratchDatabase {
  ScratchDatabase(const std::string& name, FileAccess access)
      : Folder(name + "-" + Database::kName), Data(Folder.Path(), access) {}
  BenchFolder Folder;
  Database Data;
};

inline void ExpectCount(const char* what, std::int64_t got, std::int64_t expected) {
  if (got != expected)
    throw std::runtime_error("expected " + std::to_string(expected) + " " + what + ", got " + std::to_string(got));
}

template <class Database>
void InsertItem(Database& database, std::int64_t id) {
  database.Execute(kInsertItem, {{"id", id},
                                 {"code", CodeOf(id)},
                                 {"qty", QtyOf(id)},
                                 {"price", static_cast<double>((id * 104729) % 100000) / 100.0},
                                 {"cat", id % kCategories}});
}

template <class Database>
void InsertItems(Database& database, std::int64_t rows) {
  database.Begin();
  for (std::int64_t id = 1; id <= rows; ++id) InsertItem(database, id);
  database.Commit();
}

// The items with an index on code, and the categories, of the read workloads.
template <class Database>
void LoadItemsAndCategories(Database& database, std::int64_t rows) {
  database.Execute(kCreateItems);
  database.Execute(kCreateCategories);
  InsertItems(database, rows);
  database.Execute(kCreateCodeIndex);
  database.Begin();
  for (std::int64_t cat = 0; cat < kCategories; ++cat)
    database.Execute(kInsertCategory, {{"cat", cat}, {"name", "category " + std::to_string(cat)}});
  database.Commit();
}

template <class Database>
void LoadGroupKeys(Database& database) {
  database.Execute(kCreateGroupKeys);
  database.Begin();
  for (std::int64_t id = 1; id <= kGroupKeyRows; ++id)
    database.Execute(kInsertGroupKey, {{"id", id}, {"g", (id * 7919) % kGroupKeys}});
  database.Commit();
}

namespace workload {

// The next of a series of random ids in 1..rows.
inline std::int64_t NextId(std::int64_t& seed, std::int64_t rows) {
  seed = (seed * 1103515245 + 12345) % 2147483648;
  return 1 + seed % rows;
}

// `count` queries for rows of random ids, each query's parameters made from its id; the
// query's first column is the id of the row it finds.
template <class Database>
void LookUp(Database& database, const std::string& sql, std::int64_t rows, std::int64_t count, std::int64_t& seed,
            const std::function<BenchParams(std::int64_t id)>& paramsOf) {
  for (std::int64_t i = 0; i < count; ++i) {
    const std::int64_t id = NextId(seed, rows);
    if (database.Query(sql, paramsOf(id)).FirstColumnSum != id) throw std::runtime_error("lookup found the wrong row");
  }
}

template <class Database>
void PointLookups(Database& database, std::int64_t rows, std::int64_t count, std::int64_t& seed) {
  LookUp(database, kPointLookup, rows, count, seed, [](std::int64_t id) { return BenchParams{{"id", id}}; });
}

template <class Database>
void CodeLookups(Database& database, std::int64_t rows, std::int64_t count, std::int64_t& seed) {
  LookUp(database, kCodeLookup, rows, count, seed, [](std::int64_t id) { return BenchParams{{"code", CodeOf(id)}}; });
}

template <class Database>
void Query(Database& database, const char* sql, const BenchParams& params, std::int64_t rows) {
  ExpectCount("rows", database.Query(sql, params).Rows, rows);
}

// The ids from four tenths of the rows up to half of them: a tenth of the table.
template <class Database>
void RangeScan(Database& database, std::int64_t rows) {
  Query(database, kRangeScan, {{"low", rows * 4 / 10}, {"high", rows / 2}}, rows / 2 - rows * 4 / 10);
}

// `count` rows of random ids in one transaction, each priced from the round and its place.
template <class Database>
void UpdateByKey(Database& database, std::int64_t rows, std::int64_t count, std::int64_t& seed, std::int64_t round) {
  database.Begin();
  for (std::int64_t i = 0; i < count; ++i) {
    const std::int64_t id = NextId(seed, rows);
    ExpectCount("rows changed",
                database.Execute(kUpdateByKey, {{"price", static_cast<double>(round * 1000 + i) / 100.0}, {"id", id}}),
                1);
  }
  database.Commit();
}

template <class Database>
void DeleteQtyRange(Database& database, std::int64_t rows) {
  ExpectCount("rows changed", database.Execute(kDeleteQtyRange, {{"low", kDeleteQtyLow}, {"high", kDeleteQtyHigh}}),
              DeletedRows(rows));
}

// The rows DeleteQtyRange removed, inserted again in one transaction.
template <class Database>
void RestoreQtyRange(Database& database, std::int64_t rows) {
  database.Begin();
  for (std::int64_t id = 1; id <= rows; ++id)
    if (QtyOf(id) >= kDeleteQtyLow && QtyOf(id) < kDeleteQtyHigh) InsertItem(database, id);
  database.Commit();
}

}  // namespace workload
}  // namespace bench
