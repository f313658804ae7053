// Random changes to a table with indexes of every kind, in this engine (a database file and
// the in-memory store) and in SQLite, from fixed seeds: after each statement every index of
// the engine's table reaches exactly the rows a scan finds, in its own order, and those rows
// are SQLite's. Keys are texts of Thai (leading vowels, tone marks, marks the collation weighs
// little or not at all), of Latin letters in both cases, texts equal for their first 20
// characters and more, nulls, integers, money and dates; indexes unique, composite,
// descending, case-insensitive, over text kept whole and text kept cut, made before the rows
// are loaded and after. Statements insert single rows and the rows of a SELECT, update and
// delete single rows, ranges and most of the table, inside transactions that commit or roll
// back, with the database opened again now and then (a file then walked for its own rules);
// runs of deleted rows empty record pages whose room rows inserted next, in the same
// transaction and in later ones, take again.
// A small working memory on some seeds makes an index built over loaded rows go in many
// sorted batches.
//
// Where the dialects differ:
// - SQLite orders text by the engine's own collation ("engine", "engine_nocase"): which rows a
//   range of Thai text holds, and the order an index gives them, is the engine's rule;
// - a date is written todate('YYYY-MM-DD', 'YYYY-MM-DD') in the engine, as ISO text in SQLite;
// - the in-memory store keeps no undo: its transactions end with COMMIT.
//
// VELTORENT_INDEX_DIFFERENTIAL_SEEDS ("first,count") and VELTORENT_INDEX_DIFFERENTIAL_STEPS
// run other seeds and longer by hand. A seed that fails prints the statements that reproduce
// it and stops. VELTORENT_INDEX_DIFFERENTIAL_KEEP names a folder where a run on a file keeps
// the file its last seed ends with, and SQLite's rows, for a test of the files of before.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "dbengine/storage/errors_memory/memory_manager.h"
#include "engine_database.h"
#include "sqlite_database.h"
#include "support/table_cursor.h"

namespace ldb::differential {
namespace {

using session_test::TableCursor;

// The seeds and statements a run takes: a few in CI, more by hand.
struct RunSize {
  std::uint32_t FirstSeed = 1;
  std::uint32_t Seeds = 3;
  int Steps = 50;
};

RunSize RunSizeFromEnvironment() {
  RunSize size;
  if (const char* seeds = std::getenv("VELTORENT_INDEX_DIFFERENTIAL_SEEDS")) {
    char comma = 0;
    std::istringstream(seeds) >> size.FirstSeed >> comma >> size.Seeds;
  }
  if (const char* steps = std::getenv("VELTORENT_INDEX_DIFFERENTIAL_STEPS")) size.Steps = std::atoi(steps);
  return size;
}

// Words the texts are made of: Thai words that differ in a leading vowel or a tone mark alone,
// with marks the collation weighs at a lower level or not at all; Latin words in three cases
// and with punctuation.
const std::vector<std::string> kWords{
    "เก่ง", "เก้ง", "เกง", "แก่", "แก", "ไก่", "ไก", "โก้", "ใก", "กา", "ก้า", "ก่า", "ขาว", "ข่าว",
    "น้ำ", "นำ", "การ์ด", "การด", "กรุงเทพฯ", "ๆ", "ก็", "กํ", "ก๎", "๎กา", "alpha", "Alpha", "ALPHA", "alpha-",
    "a b", "a-b", "beta", "Beta", "zeta", "Zulu", "0", "9"};

// Beginnings of 19 characters that many texts share, followed by one that tells them apart.
const std::vector<std::string> kSharedBeginnings{"Contract-2567-00001", "contract-2567-00001", "สัญญาเช่าเลขที่2567"};
const std::vector<std::string> kLastCharacters{"A", "a", "B", "b", "0", "9", "-", "_", " ", "Z", "z",
                                               "ก", "ข", "เ", "แ", "่", "้", "์"};

// The first `characters` characters of a UTF-8 text.
std::string FirstCharacters(const std::string& utf8, std::size_t characters) {
  std::size_t at = 0;
  for (std::size_t count = 0; at < utf8.size(); ++at) {
    if ((static_cast<unsigned char>(utf8[at]) & 0xC0) != 0x80 && count++ == characters) break;
  }
  return utf8.substr(0, at);
}

// One statement in both dialects.
struct Statement {
  std::string Engine;
  std::string Sqlite;
};

// The table both databases change, and the indexes the engine's may have.
const char* const kEngineColumns =
    "id integer, a varchar(20), b varchar(40), n integer, m money, d date, u varchar(24)";
const char* const kSqliteColumns =
    "id INTEGER, a TEXT COLLATE engine, b TEXT COLLATE engine, n INTEGER, m REAL, d TEXT, u TEXT COLLATE engine";

struct IndexKind {
  const char* Engine;  // the columns of the engine's CREATE INDEX
  const char* Order;   // the same order in SQLite
  bool Unique = false;
  const char* SqliteUnique = nullptr;  // SQLite's columns of the same rule, when unique
};

const IndexKind kIndexKinds[] = {
    {"a", "a"},
    {"a desc", "a desc"},
    {"a nocase", "a collate engine_nocase"},
    {"a desc nocase", "a collate engine_nocase desc"},
    {"b", "b"},
    {"b desc nocase", "b collate engine_nocase desc"},
    {"a, n", "a, n"},
    {"n desc, a", "n desc, a"},
    {"d, b desc", "d, b desc"},
    {"m desc, id", "m desc, id"},
    // The engine's unique keys count nulls as equal.
    {"u", "u", true, "ifnull(u, '') collate engine"},
    {"a, id", "a, id", true, "id"},
};
constexpr std::size_t kIndexKindCount = std::size(kIndexKinds);
// The kinds led by a text column come first.
constexpr std::size_t kTextLedIndexKinds = 6;

class Generator {
public:
  explicit Generator(std::uint32_t seed) : random_(seed) {}

  std::uint32_t Below(std::uint32_t bound) { return random_() % bound; }
  bool OneIn(std::uint32_t n) { return Below(n) == 0; }
  template <class T>
  const T& Pick(const std::vector<T>& values) {
    return values[Below(static_cast<std::uint32_t>(values.size()))];
  }

  // A text of at most `characters` characters, as a quoted literal.
  std::string Text(std::size_t characters) {
    std::string text;
    switch (Below(4)) {
      case 0:
      case 1: text = Pick(kSharedBeginnings) + Pick(kLastCharacters); break;
      case 2: text = Pick(kWords); break;
      default: text = Pick(kWords) + Pick(kWords); break;
    }
    if (characters > 20 && OneIn(2)) text += "-" + Pick(kWords) + Pick(kLastCharacters);
    return "'" + FirstCharacters(text, characters) + "'";
  }
  std::string TextOrNull(std::size_t characters) { return OneIn(20) ? "null" : Text(characters); }
  std::string Integer() { return OneIn(15) ? "null" : std::to_string(static_cast<int>(Below(21)) - 10); }
  std::string Money() { return OneIn(15) ? "null" : std::to_string(Below(4000)) + "." + std::to_string(Below(4) * 25); }
  // A date as the engine writes it and as SQLite does.
  Statement Date() {
    if (OneIn(15)) return {"null", "null"};
    char iso[16];
    std::snprintf(iso, sizeof iso, "%04u-%02u-%02u", 2020 + Below(8), 1 + Below(12), 1 + Below(28));
    return {std::string("todate('") + iso + "', 'YYYY-MM-DD')", std::string("'") + iso + "'"};
  }
  // A value of the unique text column: a word and a small number, so that some repeat.
  std::string UniqueText() { return "'" + Pick(kWords) + std::to_string(Below(60)) + "'"; }

  Statement InsertRow(std::int32_t id) {
    const Statement date = Date();
    const std::string head = "insert into r (id, a, b, n, m, d, u) values (" + std::to_string(id) + ", " +
                             TextOrNull(20) + ", " + TextOrNull(40) + ", " + Integer() + ", " + Money() + ", ";
    const std::string tail = ", " + (OneIn(10) ? std::string("null") : UniqueText()) + ")";
    return {head + date.Engine + tail, head + date.Sqlite + tail};
  }

  // A condition that holds for a part of the table, from a single row to most of it. A null
  // meets no comparison in SQLite and is kept out of every one here.
  Statement Condition(std::int32_t topId) {
    const auto same = [](const std::string& sql) { return Statement{sql, sql}; };
    const auto number = [&] { return std::to_string(static_cast<int>(Below(21)) - 10); };
    switch (Below(12)) {
      case 0: return same("id = " + std::to_string(1 + Below(static_cast<std::uint32_t>(topId))));
      // Found through an index on the text: a row or a few, of a run of equal keys that may
      // span leaves.
      case 11: return same("a is not null and a = " + Text(20));
      case 1:
      case 9: return same("a is not null and a >= " + Text(20) + " and a <= " + Text(20));
      case 2: return same("a is not null and a > " + Text(20));
      case 10: return same("a is not null and a < " + Text(20));
      case 3: return same("b is not null and b >= " + Text(40) + " and b < " + Text(40));
      case 4: return same("n is not null and n <> " + number());
      case 5: return same("a is null or (n is not null and n = " + number() + ")");
      case 6: {
        const Statement date = Date();
        if (date.Engine == "null") return same("d is null");
        return {"d is not null and d < " + date.Engine, "d is not null and d < " + date.Sqlite};
      }
      case 7: return same("m is not null and m >= " + std::to_string(Below(4000)));
      default: {
        const std::uint32_t low = 1 + Below(static_cast<std::uint32_t>(topId));
        return same("id >= " + std::to_string(low) + " and id <= " + std::to_string(low + Below(400)));
      }
    }
  }

  Statement Change(std::int32_t& topId) {
    const std::uint32_t kind = Below(20);
    if (kind < 5) return InsertRow(++topId);
    if (kind < 7) {
      // Rows copied under new ids above every id: at most 300 ids further up.
      const std::uint32_t low = 1 + Below(static_cast<std::uint32_t>(topId));
      const std::int32_t shift = topId + 1 - static_cast<std::int32_t>(low);
      const std::string sql = "insert into r (id, a, b, n, m, d, u) select id + " + std::to_string(shift) +
                              ", a, a, n, m, d, null from r where id >= " + std::to_string(low) + " and id < " +
                              std::to_string(low + 300);
      topId += 300;
      return {sql, sql};
    }
    const Statement where = Condition(topId);
    if (kind < 13) {
      // A null first operand of "+" takes the value of the second in the engine.
      Statement set;
      switch (Below(6)) {
        case 0: set = {"a = " + TextOrNull(20), ""}; break;
        case 1: {
          const std::string b = "b = " + TextOrNull(40);
          set = {b + ", n = n + 1", b + ", n = coalesce(n, 0) + 1"};
          break;
        }
        case 2: set = {"a = " + TextOrNull(20) + ", b = " + TextOrNull(40), ""}; break;
        case 3: set = {"u = " + UniqueText(), ""}; break;
        case 4: {
          const std::string n = ", n = " + Integer();
          set = {"m = m + 0.25" + n, "m = coalesce(m, 0) + 0.25" + n};
          break;
        }
        default: {
          const Statement date = Date();
          set = {"d = " + date.Engine, "d = " + date.Sqlite};
        }
      }
      if (set.Sqlite.empty()) set.Sqlite = set.Engine;
      return {"update r set " + set.Engine + " where " + where.Engine,
              "update r set " + set.Sqlite + " where " + where.Sqlite};
    }
    if (kind == 19 && OneIn(4)) return {"delete from r", "delete from r"};
    return {"delete from r where " + where.Engine, "delete from r where " + where.Sqlite};
  }

  // A run of consecutive ids deleted, which empties the record pages that hold only its rows,
  // and rows to take their room: copies of another run under new ids above every id.
  std::vector<Statement> EmptyAndRefill(std::int32_t& topId) {
    const std::uint32_t run = 100 + Below(300);
    const std::uint32_t low = 1 + Below(static_cast<std::uint32_t>(topId));
    const std::uint32_t source = 1 + Below(static_cast<std::uint32_t>(topId));
    const std::string remove = "delete from r where id >= " + std::to_string(low) + " and id < " +
                               std::to_string(low + run);
    const std::string refill = "insert into r (id, a, b, n, m, d, u) select id + " +
                               std::to_string(topId + 1 - static_cast<std::int32_t>(source)) +
                               ", a, b, n, m, d, null from r where id >= " + std::to_string(source) + " and id < " +
                               std::to_string(source + run);
    topId += static_cast<std::int32_t>(run);
    return {{remove, remove}, {refill, refill}};
  }

private:
  std::mt19937 random_;
};

// A run's file and rows, kept by SaveTo.
const char* const kKeptFile = "indexed_rows.ldb";
const char* const kKeptRows = "indexed_rows.sql";

std::string TextOfFile(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) throw std::runtime_error("cannot read " + path.string());
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// One seed's run on one store: the statements so far, kept to reproduce a failure.
class SeedRun {
public:
  SeedRun(std::uint32_t seed, Storage storage) : seed_(seed), storage_(storage), generator_(seed), engine_(storage, {}), sqlite_({}) {
    sqlite_.AddEngineCollations();
  }

  // Starts from a file kept by SaveTo: a copy of its database file, and SQLite given the rows
  // the file held then.
  SeedRun(std::uint32_t seed, const std::filesystem::path& folder)
      : seed_(seed), storage_(Storage::File), generator_(seed), engine_(folder / kKeptFile), sqlite_({}) {
    sqlite_.AddEngineCollations();
    sqlite_.Exec(TextOfFile(folder / kKeptRows));
    for (const Row& index : sqlite_.Query("select name, columns from engine_indexes")) {
      const auto kind = std::find_if(std::begin(kIndexKinds), std::end(kIndexKinds),
                                     [&](const IndexKind& each) { return index[1] == each.Engine; });
      if (kind == std::end(kIndexKinds)) throw std::runtime_error("no index kind over " + index[1]);
      if (kind->Unique)
        sqlite_.Exec("create unique index " + index[0] + " on r (" + kind->SqliteUnique + ")");
      indexes_[index[0]] = static_cast<std::size_t>(kind - std::begin(kIndexKinds));
      nextIndexNo_ = std::max(nextIndexNo_, std::stoi(index[0].substr(2)) + 1);
    }
    topId_ = std::stoi(sqlite_.Query("select ifnull(max(id), 0) from r").front().front());
    script_.push_back("-- the file of " + folder.string());
  }

  void Go(int steps) {
    // Every other seed builds indexes in batches far smaller than the table.
    EngineMemoryManager.SetWorkingMemoryLimit(seed_ % 2 == 0 ? 16 << 10 : 0);
    Both({std::string("create table r (") + kEngineColumns + ")", std::string("create table r (") + kSqliteColumns + ")"});
    for (int i = 0; i < 3; ++i) CreateIndex(kIndexKindCount);
    // Odd seeds load enough rows for indexes built over them to fill leaves of several levels.
    Load(seed_ % 2 == 1 ? 2600 + static_cast<std::int32_t>(generator_.Below(1400))
                        : 200 + static_cast<std::int32_t>(generator_.Below(800)));
    if (!Check()) return;
    CreateIndex(kTextLedIndexKinds);
    for (int i = 0; i < 2; ++i) CreateIndex(kIndexKindCount);
    if (Check()) GoOn(steps);
  }

  // Random steps from the table as it stands.
  void GoOn(int steps) {
    if (!Check()) return;
    bool inTransaction = false;
    for (int step = 0; step < steps; ++step) {
      const std::uint32_t what = generator_.Below(30);
      if (!inTransaction && what == 0) {
        Reopen();
      } else if (!inTransaction && what == 1) {
        CreateIndex(kIndexKindCount);
      } else if (!inTransaction && what == 2 && !indexes_.empty()) {
        DropIndex();
      } else if (!inTransaction && what < 6) {
        Both({"start transaction", "begin"});
        inTransaction = true;
      } else if (inTransaction && what < 4) {
        const bool rollback = what < 2 && storage_ == Storage::File;
        Both({rollback ? "rollback" : "commit", rollback ? "rollback" : "commit"});
        inTransaction = false;
      } else if (what == 29) {
        if (!EmptyAndRefill(inTransaction)) return;
      } else {
        Both(generator_.Change(topId_));
      }
      if (!Check()) return;
    }
    if (inTransaction) Both({"commit", "commit"});
    Reopen();
    Check();
  }
  // Keeps the database file as it stands in `folder`, and SQLite's rows and the engine's
  // indexes as statements a run started from the file gives SQLite.
  void SaveTo(const std::filesystem::path& folder) {
    engine_.CopyFileTo(folder / kKeptFile);
    std::ofstream rows(folder / kKeptRows, std::ios::binary);
    rows << "create table r (" << kSqliteColumns << ");\n";
    for (const Row& row : sqlite_.Query("select quote(id), quote(a), quote(b), quote(n), quote(m), quote(d), quote(u) "
                                        "from r order by id")) {
      rows << "insert into r values (";
      for (std::size_t i = 0; i < row.size(); ++i) rows << (i == 0 ? "" : ", ") << row[i];
      rows << ");\n";
    }
    rows << "create table engine_indexes (name text, columns text);\n";
    for (const auto& [name, kind] : indexes_)
      rows << "insert into engine_indexes values ('" << name << "', '" << kIndexKinds[kind].Engine << "');\n";
  }

  ~SeedRun() {
    EngineMemoryManager.SetWorkingMemoryLimit(0);
    // The in-memory store outlives the run.
    try {
      if (engine_.Session().InTransaction) engine_.Run("rollback");
      engine_.Run("drop table r");
    } catch (const std::exception& error) {
      ADD_FAILURE() << "dropping the table: " << error.what();
    }
  }

private:
  void Load(std::int32_t rows) {
    Both({"start transaction", "begin"});
    for (std::int32_t i = 0; i < rows; ++i) Both(generator_.InsertRow(++topId_));
    Both({"commit", "commit"});
  }

  // Record pages emptied and their room taken again, the table checked between: inside the
  // transaction under way, or in one of their own that commits or rolls back.
  bool EmptyAndRefill(bool inTransaction) {
    if (!inTransaction) Both({"start transaction", "begin"});
    for (const Statement& statement : generator_.EmptyAndRefill(topId_)) {
      Both(statement);
      if (!Check()) return false;
    }
    if (inTransaction) return true;
    const bool rollback = generator_.OneIn(2) && storage_ == Storage::File;
    Both({rollback ? "rollback" : "commit", rollback ? "rollback" : "commit"});
    return true;
  }

  // An index of one of the first `kinds` kinds.
  void CreateIndex(std::size_t kinds) {
    const std::size_t kind = generator_.Below(static_cast<std::uint32_t>(kinds));
    const IndexKind& index = kIndexKinds[kind];
    const std::string name = "r_" + std::to_string(nextIndexNo_++);
    const std::string sqliteSql = index.Unique ? std::string("create unique index ") + name + " on r (" + index.SqliteUnique + ")"
                                               : std::string("select 1");
    if (Both({std::string("create ") + (index.Unique ? "unique " : "") + "index " + name + " on r (" + index.Engine + ")",
              sqliteSql}))
      indexes_[name] = kind;
  }

  void DropIndex() {
    auto index = indexes_.begin();
    std::advance(index, generator_.Below(static_cast<std::uint32_t>(indexes_.size())));
    const IndexKind& kind = kIndexKinds[index->second];
    Both({"drop index r." + index->first, kind.Unique ? "drop index " + index->first : "select 1"});
    indexes_.erase(index);
  }

  void Reopen() {
    script_.push_back("-- the database closed and opened again");
    for (const std::string& finding : engine_.Reopen()) ADD_FAILURE() << "the file breaks a rule: " << finding;
  }

  // Runs the statement in both; either both take it or both refuse it. True when taken.
  bool Both(const Statement& statement) {
    script_.push_back(statement.Engine + ";");
    std::string sqliteError;
    std::int64_t expected = 0;
    try {
      expected = statement.Sqlite == "select 1" ? 0 : sqlite_.Exec(statement.Sqlite);
    } catch (const std::exception& error) {
      sqliteError = error.what();
    }
    try {
      const std::int64_t changed = engine_.Run(statement.Engine);
      if (!sqliteError.empty()) {
        ADD_FAILURE() << "SQLite refused it (" << sqliteError << "), the engine took it";
      } else if (statement.Engine.rfind("insert", 0) == 0 || statement.Engine.rfind("update", 0) == 0 ||
                 statement.Engine.rfind("delete", 0) == 0) {
        EXPECT_EQ(changed, expected) << "rows changed by " << statement.Engine;
      }
      return true;
    } catch (const std::exception& error) {
      if (sqliteError.empty()) ADD_FAILURE() << "the engine refused it: " << error.what();
      script_.back() += " -- refused";
      return false;
    }
  }

  // Every index against the scan, the scan against SQLite; false, with the statements so far
  // printed, once anything of the seed failed.
  bool Check() {
    const std::string all = "select id, a, b, n, m, d, u from r";
    try {
      const Rows scanned = Sorted(engine_.Query(all));
      ExpectSameRows(scanned, Sorted(sqlite_.Query(all)));
      std::vector<std::int32_t> scannedIds;
      for (const Row& row : scanned) scannedIds.push_back(std::stoi(row[0]));
      std::sort(scannedIds.begin(), scannedIds.end());
      for (const auto& [name, kind] : indexes_) CheckIndex(name, kIndexKinds[kind], scannedIds);
    } catch (const std::exception& error) {
      ADD_FAILURE() << "reading the table: " << error.what();
    }
    if (FailuresSoFar() != failuresAtStart_) {
      std::string script;
      for (const std::string& line : script_) script += line + "\n";
      ADD_FAILURE() << "seed " << seed_ << " on " << (storage_ == Storage::File ? "a file" : "MEMORY")
                    << " failed after these statements (the engine takes them in its code page, 874):\n"
                    << script;
      return false;
    }
    return true;
  }

  static int FailuresSoFar() {
    return ::testing::UnitTest::GetInstance()->current_test_info()->result()->total_part_count();
  }

  // Rows only one side holds, a few of them.
  static void ExpectSameRows(const Rows& engine, const Rows& sqlite) {
    if (engine == sqlite) return;
    Rows engineOnly;
    Rows sqliteOnly;
    std::set_difference(engine.begin(), engine.end(), sqlite.begin(), sqlite.end(), std::back_inserter(engineOnly));
    std::set_difference(sqlite.begin(), sqlite.end(), engine.begin(), engine.end(), std::back_inserter(sqliteOnly));
    const auto some = [](const Rows& rows) {
      std::string text;
      for (std::size_t i = 0; i < rows.size() && i < 8; ++i) {
        for (const std::string& value : rows[i]) text += value + " | ";
        text += "\n";
      }
      return text;
    };
    ADD_FAILURE() << "the engine holds " << engine.size() << " rows, SQLite " << sqlite.size() << "; only the engine's ("
                  << engineOnly.size() << "):\n"
                  << some(engineOnly) << "only SQLite's (" << sqliteOnly.size() << "):\n"
                  << some(sqliteOnly);
  }

  // The rows reached through the index are the scan's, in the order SQLite gives the index's
  // columns (rows whose columns tie in any order).
  void CheckIndex(const std::string& name, const IndexKind& kind, const std::vector<std::int32_t>& scannedIds) {
    TableCursor cursor(engine_.Session(), "r");
    cursor->SetIndexName(name);
    const std::vector<std::int32_t> reached = cursor.Integers("id");
    std::vector<std::int32_t> sorted = reached;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, scannedIds) << "through index " << name << " (" << kind.Engine << ")";
    std::map<std::int32_t, std::int64_t> rank;
    for (const Row& row :
         sqlite_.Query(std::string("select id, dense_rank() over (order by ") + kind.Order + ") from r"))
      rank[std::stoi(row[0])] = std::stoll(row[1]);
    for (std::size_t i = 1; i < reached.size(); ++i)
      if (rank[reached[i - 1]] > rank[reached[i]]) {
        ADD_FAILURE() << "index " << name << " (" << kind.Engine << ") puts row " << reached[i - 1] << " before row "
                      << reached[i];
        break;
      }
  }

  const std::uint32_t seed_;
  const Storage storage_;
  Generator generator_;
  EngineDatabase engine_;
  SqliteDatabase sqlite_;
  std::vector<std::string> script_;
  std::map<std::string, std::size_t> indexes_;  // name, kind
  std::int32_t topId_ = 0;
  int nextIndexNo_ = 1;
  const int failuresAtStart_ = FailuresSoFar();
};

class IndexUpkeepDifferential : public ::testing::TestWithParam<Storage> {};

TEST_P(IndexUpkeepDifferential, EveryIndexReachesTheRowsOfAScanAndOfSQLite) {
  const RunSize size = RunSizeFromEnvironment();
  for (std::uint32_t seed = size.FirstSeed; seed < size.FirstSeed + size.Seeds; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    SeedRun run(seed, GetParam());
    run.Go(size.Steps);
    if (const char* folder = std::getenv("VELTORENT_INDEX_DIFFERENTIAL_KEEP"); folder && GetParam() == Storage::File)
      run.SaveTo(folder);
  }
}

// A file an engine of before wrote (kept by a run of the test above, on Thai and Latin texts
// with indexes of several kinds, rows deleted and updated) is read as it was written, and every
// index of it is kept through the seeds' statements.
TEST(IndexUpkeepOfAnEarlierFile, EveryIndexReachesTheRowsOfAScanAndOfSQLite) {
  const RunSize size = RunSizeFromEnvironment();
  for (std::uint32_t seed = size.FirstSeed; seed < size.FirstSeed + size.Seeds; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    SeedRun(seed, std::filesystem::path(VELTORENT_DIFFERENTIAL_FIXTURES) / "2026-12").GoOn(size.Steps);
  }
}

INSTANTIATE_TEST_SUITE_P(BothStores, IndexUpkeepDifferential, ::testing::Values(Storage::File, Storage::Memory),
                         [](const ::testing::TestParamInfo<Storage>& info) {
                           return info.param == Storage::File ? "File" : "Memory";
                         });

}  // namespace
}  // namespace ldb::differential
