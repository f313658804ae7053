// Peak memory and file size of the engine and of SQLite, each on a database file on the disk
// with a page cache of the same size, at 10,000 and 100,000 rows (and 1,000,000 with
// --million, which takes minutes): for each workload the peak resident size of a process that
// loads the items and categories and then runs it, and what the workload added to the size the
// process had after loading; then the size of the loaded files. The workloads are those of the
// speed comparison whose memory could grow with the table: a sort of a column without an
// index, a join of two tables and a grouping.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench_folder.h"
#include "engine_database.h"
#include "peak_memory.h"
#include "sqlite_database.h"

namespace bench {
namespace {

constexpr std::int64_t kCategories = 100;

struct Workload {
  const char* Name;
  const char* Sql;  // empty: the load alone
  std::int64_t (*ExpectedRows)(std::int64_t rows);
};

const Workload kWorkloads[] = {
    {"load", "", [](std::int64_t) { return std::int64_t{0}; }},
    {"order_by_unindexed", "select id, price from items order by price", [](std::int64_t rows) { return rows; }},
    {"join_two_tables", "select items.id, cats.name from items inner join cats on items.cat = cats.cat",
     [](std::int64_t rows) { return rows; }},
    {"group_by_sum", "select cat, sum(qty) from items group by cat", [](std::int64_t) { return kCategories; }},
};

// The items (with an index on code) and the categories, as the speed comparison loads them.
template <class Database>
void Load(Database& database, std::int64_t rows) {
  database.Execute("create table items (id integer primary key, code varchar(20), qty integer, price float, cat integer)");
  database.Execute("create table cats (cat integer primary key, name varchar(20))");
  database.Begin();
  for (std::int64_t id = 1; id <= rows; ++id)
    database.Execute("insert into items (id, code, qty, price, cat) values (:id, :code, :qty, :price, :cat)",
                     {{"id", id},
                      {"code", "P" + std::to_string(id)},
                      {"qty", (id * 7919) % 1000},
                      {"price", static_cast<double>((id * 104729) % 100000) / 100.0},
                      {"cat", id % kCategories}});
  database.Commit();
  database.Execute("create index items_code on items (code)");
  database.Begin();
  for (std::int64_t cat = 0; cat < kCategories; ++cat)
    database.Execute("insert into cats (cat, name) values (:cat, :name)",
                     {{"cat", cat}, {"name", "category " + std::to_string(cat)}});
  database.Commit();
}

std::int64_t FolderBytes(const std::filesystem::path& folder) {
  std::int64_t bytes = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
    if (entry.is_regular_file()) bytes += static_cast<std::int64_t>(entry.file_size());
  return bytes;
}

// A size the system reports for this process ("VmRSS:", "VmHWM:"), in bytes; -1 if absent.
std::int64_t StatusBytes(const char* key) {
  std::FILE* status = std::fopen("/proc/self/status", "r");
  if (!status) return -1;
  char line[256];
  std::int64_t kilobytes = -1;
  while (std::fgets(line, sizeof line, status))
    if (std::strncmp(line, key, std::strlen(key)) == 0) kilobytes = std::strtoll(line + std::strlen(key), nullptr, 10);
  std::fclose(status);
  return kilobytes < 0 ? -1 : kilobytes * 1024;
}

struct Figures {
  std::int64_t Peak = -1;   // of the whole process, its load included
  std::int64_t Added = -1;  // by the workload over the resident size after the load
  std::int64_t FileBytes = -1;
};

// Runs in a child process of its own (see PeakResidentBytes), which reports through a pipe;
// the load's own peak and the sizes go back through a small file in the folder.
template <class Database>
Figures Measure(const Workload& workload, std::int64_t rows) {
  const std::string name = std::string(workload.Name) + "-" + Database::kName + "-" + std::to_string(rows);
  BenchFolder folder(name);
  const std::filesystem::path sizes = folder.Path().parent_path() / (folder.Path().filename().string() + ".sizes");
  Figures figures;
  const std::int64_t workPeak = PeakResidentBytes([&] {
    auto database = std::make_shared<Database>(folder.Path(), FileAccess::Exclusive);
    Load(*database, rows);
    const std::int64_t loaded[] = {StatusBytes("VmHWM:"), StatusBytes("VmRSS:"), FolderBytes(folder.Path())};
    std::FILE* out = std::fopen(sizes.c_str(), "wb");
    if (!out || std::fwrite(loaded, sizeof loaded, 1, out) != 1) throw std::runtime_error("cannot write " + sizes.string());
    std::fclose(out);
    const std::string sql = workload.Sql;
    const std::int64_t expected = workload.ExpectedRows(rows);
    return std::function<void()>([database, sql, expected] {
      if (sql.empty()) return;
      if (database->Query(sql).Rows != expected) throw std::runtime_error("wrong rows for " + sql);
    });
  });
  std::int64_t loaded[3] = {-1, -1, -1};
  if (std::FILE* in = std::fopen(sizes.c_str(), "rb")) {
    if (std::fread(loaded, sizeof loaded, 1, in) != 1) loaded[0] = loaded[1] = loaded[2] = -1;
    std::fclose(in);
  }
  std::filesystem::remove(sizes);
  if (workPeak < 0 || loaded[0] < 0) return figures;
  figures.Peak = std::max(workPeak, loaded[0]);
  figures.Added = workPeak - loaded[1];
  figures.FileBytes = loaded[2];
  return figures;
}

double Megabytes(std::int64_t bytes) { return static_cast<double>(bytes) / 1e6; }

void Report(std::int64_t rows) {
  std::printf("\n%lld rows: peak of the process / added by the workload, MB (engine, SQLite, engine/SQLite)\n",
              static_cast<long long>(rows));
  std::printf("%-20s %9s %9s %6s %9s %9s\n", "workload", "engine", "sqlite", "ratio", "+engine", "+sqlite");
  Figures engineLoad, sqliteLoad;
  for (const Workload& workload : kWorkloads) {
    const Figures engine = Measure<EngineDatabase>(workload, rows);
    const Figures sqlite = Measure<SqliteDatabase>(workload, rows);
    if (workload.Sql[0] == '\0') {
      engineLoad = engine;
      sqliteLoad = sqlite;
    }
    std::printf("%-20s %9.1f %9.1f %6.2f %9.1f %9.1f\n", workload.Name, Megabytes(engine.Peak), Megabytes(sqlite.Peak),
                static_cast<double>(engine.Peak) / static_cast<double>(sqlite.Peak), Megabytes(engine.Added),
                Megabytes(sqlite.Added));
    std::fflush(stdout);
  }
  std::printf("%-20s %9.1f %9.1f %6.2f\n", "file size", Megabytes(engineLoad.FileBytes),
              Megabytes(sqliteLoad.FileBytes),
              static_cast<double>(engineLoad.FileBytes) / static_cast<double>(sqliteLoad.FileBytes));
}

}  // namespace
}  // namespace bench

int main(int argc, char** argv) {
  const bool million = argc > 1 && std::strcmp(argv[1], "--million") == 0;
  if (argc > 2 || (argc == 2 && !million)) {
    std::fprintf(stderr, "usage: %s [--million]\n", argv[0]);
    return 2;
  }
  std::vector<std::int64_t> sizes{10000, 100000};
  if (million) sizes.push_back(1000000);
  for (std::int64_t rows : sizes) bench::Report(rows);
  return 0;
}
