// Random changes to a table with indexes of every kind, in this engine (a database file and
// the in-memory store) and in SQLite, from fixed seeds: after each statement every index of
// the engine's table reaches exactly the rows a scan finds, in its own order, its tree keeps
// its rules on either store, those rows are SQLite's, and a read the index serves (a key, a
// range open or closed or of the nulls, the first rows in its order, the least and greatest,
// groups, a join on it) answers as SQLite does. Keys are texts of Thai (leading vowels, tone
// marks, marks the collation weighs little or not at all), of Latin letters in both cases,
// texts equal for their first 20 characters and far beyond, nulls, integers near zero and far
// from it, money of both signs, floats, smallints to their ends, dates and timestamps;
// indexes unique, composite, descending, case-insensitive, over text kept whole and text kept
// cut, a primary key, made before the rows are loaded and after, outside transactions (inside
// one, either store refuses to make or drop an index, and the transaction goes on). Statements insert single
// rows (loaded in no order, and later under free ids between the rows' ids as well as above
// them, so that the primary key's tree meets inserts between its keys) and the rows of a
// SELECT, update and delete single rows, ranges and most of the table under conditions that
// meet nulls, move keys by their own value (a letter case), by another column and to new ids,
// inside transactions that commit or roll back, with the database opened again now and then
// (a file then walked for its own rules); runs of deleted rows empty record pages whose room
// rows inserted next, in the same transaction and in later ones, take again. Every tenth step
// a table cursor walks an index as a dataset does, deleting rows and changing a column of
// others as it goes (the walked index's own keys too), and meets every row once where its
// changes leave the walked keys as they were.
// Each seed takes, apart from one another, few rows or thousands, a working memory of 16 KB,
// 64 KB or the default (a small one makes an index built over the loaded rows go in many
// sorted batches, and a change of many rows take its held keys out part of the way) and
// pages of 4 KB or 1 KB. Each seed prints the shape it reached and fails where it fell short
// of it (see ExpectReach).
//
// Where the dialects differ:
// - SQLite orders text by the engine's own collation ("engine", "engine_nocase"): which rows a
//   range of Thai text holds, and the order an index gives them, is the engine's rule;
// - a date is written todate('YYYY-MM-DD', 'YYYY-MM-DD') in the engine, as ISO text in SQLite,
//   a timestamp likewise to the second, and read back through tostring;
// - a comparison with a null operand is false but "<>", which is true: SQLite's text adds
//   the nulls to "<>";
// - MIN and MAX of text ignore letter case in the engine: of texts, rows are counted;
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
#include <functional>
#include <iostream>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "dbengine/storage/btree/btree_record_index.h"
#include "dbengine/storage/definitions/index_defs.h"
#include "dbengine/storage/errors_memory/ldb_exception.h"
#include "dbengine/storage/errors_memory/memory_manager.h"
#include "dbengine/storage/indexes/base_index_manager.h"
#include "dbengine/storage/tables/table_data.h"
#include "dbengine/storage/values/engine_code_page.h"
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

Statement Same(const std::string& sql) { return {sql, sql}; }

// The table both databases change. A table of the wide kind has, beyond the columns every
// table has, a float, a smallint, a timestamp, a long text and its ids as its primary key; the
// file of before (the narrow kind) has only the first seven.
const std::vector<std::string> kNarrowColumns{"id", "a", "b", "n", "m", "d", "u"};
const std::vector<std::string> kWideColumns{"id", "a", "b", "n", "m", "d", "u", "f", "s", "t", "w"};
const char* const kNarrowEngineColumns =
    "id integer, a varchar(20), b varchar(40), n integer, m money, d date, u varchar(24)";
const char* const kNarrowSqliteColumns =
    "id INTEGER, a TEXT COLLATE engine, b TEXT COLLATE engine, n INTEGER, m REAL, d TEXT, u TEXT COLLATE engine";
const char* const kWideEngineColumns =
    "id integer, a varchar(20), b varchar(40), n integer, m money, d date, u varchar(24), f float, s smallint, "
    "t timestamp, w varchar(250), primary key r_key (id)";
const char* const kWideSqliteColumns =
    "id INTEGER PRIMARY KEY, a TEXT COLLATE engine, b TEXT COLLATE engine, n INTEGER, m REAL, d TEXT, "
    "u TEXT COLLATE engine, f REAL, s INTEGER, t TEXT, w TEXT COLLATE engine";
// The name of the wide table's primary key.
const char* const kPrimaryKey = "r_key";
// A timestamp as the engine writes it and reads it back.
const char* const kTimestampFormat = "'YYYY-MM-DD HH24:NN:SS'";

// A column as a compared result shows it: a timestamp as text in the engine.
std::string Shown(const std::string& column, const std::string& expression) {
  return column == "t" ? "tostring(" + expression + ", " + kTimestampFormat + ")" : expression;
}

struct IndexKind {
  const char* Engine;  // the columns of the engine's CREATE INDEX
  const char* Order;   // the same order in SQLite
  bool Unique = false;
  const char* SqliteUnique = nullptr;  // SQLite's columns of the same rule, when unique
  // The ORDER BY an index of this kind serves, in both dialects (letter case counted).
  const char* OrderBy = Order;
};

const IndexKind kIndexKinds[] = {
    {"a", "a"},
    {"a desc", "a desc"},
    {"a nocase", "a collate engine_nocase", false, nullptr, "a"},
    {"a desc nocase", "a collate engine_nocase desc", false, nullptr, "a desc"},
    {"b", "b"},
    {"b desc nocase", "b collate engine_nocase desc", false, nullptr, "b desc"},
    {"a, n", "a, n"},
    {"n desc, a", "n desc, a"},
    {"d, b desc", "d, b desc"},
    {"m desc, id", "m desc, id"},
    // The engine's unique keys count nulls as equal.
    {"u", "u", true, "ifnull(u, '') collate engine"},
    {"a, id", "a, id", true, "id"},
    // Over the columns of the wide table alone.
    {"w", "w"},
    {"w desc nocase", "w collate engine_nocase desc", false, nullptr, "w desc"},
    {"f", "f"},
    {"s desc, f", "s desc, f"},
    {"t, a", "t, a"},
    // The wide table's primary key.
    {"id", "id", true, "id"},
};
constexpr std::size_t kIndexKindCount = std::size(kIndexKinds);
// The kinds led by a text column come first; the kinds over the narrow table's columns before
// those over the wide table's.
constexpr std::size_t kTextLedIndexKinds = 6;
constexpr std::size_t kNarrowIndexKinds = 12;

// The column an index of the kind is led by.
std::string LeadOf(const IndexKind& kind) {
  const std::string columns = kind.Engine;
  return columns.substr(0, columns.find_first_of(" ,"));
}
bool IsText(const std::string& column) { return column == "a" || column == "b" || column == "u" || column == "w"; }

class Generator {
public:
  Generator(std::uint32_t seed, bool wide) : random_(seed), wide_(wide) {}

  std::uint32_t Below(std::uint32_t bound) { return random_() % bound; }
  bool OneIn(std::uint32_t n) { return Below(n) == 0; }
  template <class T>
  const T& Pick(const std::vector<T>& values) {
    return values[Below(static_cast<std::uint32_t>(values.size()))];
  }
  bool Wide() const { return wide_; }
  // The ids from `first` on, `count` of them, in an order drawn from the seed.
  std::vector<std::int32_t> IdsInNoOrder(std::int32_t first, std::int32_t count) {
    std::vector<std::int32_t> ids(static_cast<std::size_t>(count));
    for (std::int32_t i = 0; i < count; ++i) ids[static_cast<std::size_t>(i)] = first + i;
    for (std::size_t i = ids.size(); i > 1; --i) std::swap(ids[i - 1], ids[Below(static_cast<std::uint32_t>(i))]);
    return ids;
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
    // Long texts: shared beginnings repeated, so that many agree far past what an index
    // keeps of them, and Thai words between.
    if (characters > 40 && OneIn(2)) {
      for (std::uint32_t i = 1 + Below(12); i > 0; --i) text = Pick(kSharedBeginnings) + Pick(kWords) + text;
    }
    return "'" + FirstCharacters(text, characters) + "'";
  }
  std::string TextOrNull(std::size_t characters) { return OneIn(20) ? "null" : Text(characters); }
  // Mostly a few values that repeat, now and then one from far out (kept far enough inside the
  // 32 bits that a step's arithmetic never wraps).
  std::string Integer() {
    if (OneIn(15)) return "null";
    if (OneIn(8)) return std::to_string(static_cast<std::int64_t>(Below(2'000'000'001)) - 1'000'000'000);
    return std::to_string(static_cast<int>(Below(21)) - 10);
  }
  std::string Money() {
    if (OneIn(15)) return "null";
    return (OneIn(4) ? "-" : "") + std::to_string(Below(4000)) + "." + std::to_string(Below(4) * 25);
  }
  // Halves and quarters, exact in a double, both signs, and now and then a large one.
  std::string Float() {
    if (OneIn(15)) return "null";
    const double value = (static_cast<double>(Below(81)) - 40) / 4 * (OneIn(10) ? 1e9 : 1);
    return NumberText(value);
  }
  // The whole range of a smallint but its lowest value, which negating would wrap.
  std::string Smallint() {
    if (OneIn(15)) return "null";
    if (OneIn(6)) return Pick(std::vector<std::string>{"32767", "-32767", "0", "-1"});
    return std::to_string(static_cast<int>(Below(41)) - 20);
  }
  // A date as the engine writes it and as SQLite does.
  Statement Date() {
    if (OneIn(15)) return {"null", "null"};
    char iso[16];
    std::snprintf(iso, sizeof iso, "%04u-%02u-%02u", 2020 + Below(8), 1 + Below(12), 1 + Below(28));
    return {std::string("todate('") + iso + "', 'YYYY-MM-DD')", std::string("'") + iso + "'"};
  }
  // A moment of a few days, to the second: many share a day, some the second.
  Statement Timestamp() {
    if (OneIn(15)) return {"null", "null"};
    char iso[24];
    std::snprintf(iso, sizeof iso, "2026-03-%02u %02u:%02u:%02u", 1 + Below(3), Below(24), Below(60), Below(3) * 20);
    return {std::string("todate('") + iso + "', " + kTimestampFormat + ")", std::string("'") + iso + "'"};
  }
  // A value of the unique text column: a word and a small number, so that some repeat.
  std::string UniqueText() { return "'" + Pick(kWords) + std::to_string(Below(60)) + "'"; }

  // A value of the column, in both dialects.
  Statement ValueOf(const std::string& column, std::int32_t topId) {
    if (column == "id") return Same(std::to_string(1 + Below(static_cast<std::uint32_t>(topId))));
    if (column == "a") return Same(TextOrNull(20));
    if (column == "b") return Same(TextOrNull(40));
    if (column == "w") return Same(TextOrNull(250));
    if (column == "u") return Same(OneIn(10) ? "null" : UniqueText());
    if (column == "n") return Same(Integer());
    if (column == "m") return Same(Money());
    if (column == "f") return Same(Float());
    if (column == "s") return Same(Smallint());
    if (column == "d") return Date();
    if (column == "t") return Timestamp();
    throw std::logic_error("no values of column " + column);
  }

  Statement InsertRow(std::int32_t id) {
    const std::vector<std::string>& columns = wide_ ? kWideColumns : kNarrowColumns;
    Statement insert{"insert into r (", ""};
    for (std::size_t i = 0; i < columns.size(); ++i) insert.Engine += (i == 0 ? "" : ", ") + columns[i];
    insert.Engine += ") values (" + std::to_string(id);
    insert.Sqlite = insert.Engine;
    for (std::size_t i = 1; i < columns.size(); ++i) {
      const Statement value = ValueOf(columns[i], id);
      insert.Engine += ", " + value.Engine;
      insert.Sqlite += ", " + value.Sqlite;
    }
    return {insert.Engine + ")", insert.Sqlite + ")"};
  }

  // `column op value`, with the engine's two-valued comparisons written for SQLite: a null
  // operand fails every comparison but "<>", which it passes.
  static Statement Compare(const std::string& column, const std::string& op, const Statement& value) {
    const Statement engine{column + " " + op + " " + value.Engine, column + " " + op + " " + value.Sqlite};
    if (op != "<>") return {engine.Engine, value.Sqlite == "null" ? "0 = 1" : engine.Sqlite};
    return {engine.Engine, value.Sqlite == "null" ? "1 = 1" : "(" + engine.Sqlite + " or " + column + " is null)"};
  }

  // A condition on one column: a key, a range open or closed, the nulls or the rest.
  Statement ConditionOn(const std::string& column, std::int32_t topId) {
    const auto value = [&] { return ValueOf(column, topId); };
    switch (Below(9)) {
      case 0:
      case 1: return Compare(column, "=", value());
      case 2: {
        const Statement low = Compare(column, ">=", value());
        const Statement high = Compare(column, OneIn(2) ? "<=" : "<", value());
        return {low.Engine + " and " + high.Engine, "(" + low.Sqlite + " and " + high.Sqlite + ")"};
      }
      case 3: return Compare(column, ">", value());
      case 4: return Compare(column, "<", value());
      case 5: return Compare(column, OneIn(2) ? ">=" : "<=", value());
      case 6: return Compare(column, "<>", value());
      case 7: return Same(column + (OneIn(2) ? " is null" : " is not null"));
      default: {
        // NOT of a comparison: true for a null operand, whose comparison is false.
        const Statement equal = Compare(column, "=", value());
        return {"not (" + equal.Engine + ")",
                equal.Sqlite == "0 = 1" ? "1 = 1" : "(not (" + equal.Sqlite + ") or " + column + " is null)"};
      }
    }
  }

  // A condition that holds for a part of the table, from a single row to most of it.
  Statement Condition(std::int32_t topId) {
    switch (Below(12)) {
      case 0: return Same("id = " + std::to_string(1 + Below(static_cast<std::uint32_t>(topId))));
      // Found through an index on the text: a row or a few, of a run of equal keys that may
      // span leaves.
      case 1:
      case 2:
      case 3: return ConditionOn("a", topId);
      case 4: return ConditionOn("b", topId);
      case 5: return ConditionOn("n", topId);
      case 6: {
        const Statement either = ConditionOn("n", topId);
        return {"a is null or " + either.Engine, "a is null or " + either.Sqlite};
      }
      case 7: return ConditionOn("d", topId);
      case 8: return ConditionOn("m", topId);
      case 9:
        if (wide_) return ConditionOn(Pick(std::vector<std::string>{"f", "s", "t", "w"}), topId);
        [[fallthrough]];
      default: {
        const std::uint32_t low = 1 + Below(static_cast<std::uint32_t>(topId));
        return Same("id >= " + std::to_string(low) + " and id <= " + std::to_string(low + Below(400)));
      }
    }
  }

  // What an UPDATE sets: literals, arithmetic, and keys moved by their own value (a letter
  // case), by another column, or to ids no row has.
  Statement Settings(std::int32_t& topId) {
    switch (Below(wide_ ? 14 : 11)) {
      case 0: return Same("a = " + TextOrNull(20));
      // A null first operand of "+" takes the value of the second in the engine.
      case 1: {
        const std::string b = "b = " + TextOrNull(40);
        return {b + ", n = n + 1", b + ", n = coalesce(n, 0) + 1"};
      }
      case 2: return Same("a = " + TextOrNull(20) + ", b = " + TextOrNull(40));
      case 3: return Same("u = " + UniqueText());
      case 4: {
        const std::string n = ", n = " + Integer();
        return {"m = m + 0.25" + n, "m = coalesce(m, 0) + 0.25" + n};
      }
      case 5: {
        const Statement date = Date();
        return {"d = " + date.Engine, "d = " + date.Sqlite};
      }
      case 6: return Same(OneIn(2) ? "a = upper(a)" : "a = lower(a), b = upper(b)");
      case 7: return {"a = substring(b, 1, 20), b = a", "a = substr(b, 1, 20), b = a"};
      case 8: return Same("n = -n, m = -m");
      case 9: {
        // Every id the condition meets moves above every id, in order.
        const std::uint32_t low = 1 + Below(static_cast<std::uint32_t>(topId));
        const std::int32_t shift = topId + 1 - static_cast<std::int32_t>(low);
        topId += 401;
        return Same("id = id + " + std::to_string(shift) + " where id >= " + std::to_string(low) +
                    " and id <= " + std::to_string(low + 400));
      }
      case 10: return Same("id = -id");  // each id it meets was never a row's negated id
      case 11: return Same("f = n, s = -s");
      case 12: {
        const Statement t = Timestamp();
        const std::string w = ", w = " + TextOrNull(250);
        return {"t = " + t.Engine + w, "t = " + t.Sqlite + w};
      }
      default:
        return {"w = a + b", "w = nullif(coalesce(a, '') || coalesce(b, ''), '')"};
    }
  }

  // `newId` gives an inserted row an id no row has.
  Statement Change(std::int32_t& topId, const std::function<std::int32_t()>& newId) {
    const std::uint32_t kind = Below(20);
    if (kind < 5) return InsertRow(newId());
    if (kind < 7) {
      // Rows copied under new ids above every id: at most 300 ids further up.
      const std::uint32_t low = 1 + Below(static_cast<std::uint32_t>(topId));
      const std::int32_t shift = topId + 1 - static_cast<std::int32_t>(low);
      const std::string extra = wide_ ? ", f, s, t, w" : "";
      const std::string sql = "insert into r (id, a, b, n, m, d, u" + extra + ") select id + " + std::to_string(shift) +
                              ", a, a, n, m, d, null" + extra + " from r where id >= " + std::to_string(low) +
                              " and id < " + std::to_string(low + 300);
      topId += 300;
      return Same(sql);
    }
    const Statement where = Condition(topId);
    if (kind < 13) {
      const Statement set = Settings(topId);
      // A setting that names its own rows keeps them.
      if (set.Engine.find(" where ") != std::string::npos)
        return {"update r set " + set.Engine, "update r set " + set.Sqlite};
      return {"update r set " + set.Engine + " where " + where.Engine,
              "update r set " + set.Sqlite + " where " + where.Sqlite};
    }
    if (kind == 19 && OneIn(4)) return Same("delete from r");
    return {"delete from r where " + where.Engine, "delete from r where " + where.Sqlite};
  }

  // A run of consecutive ids deleted, which empties the record pages that hold only its rows,
  // and rows to take their room: copies of another run under new ids above every id.
  std::vector<Statement> EmptyAndRefill(std::int32_t& topId) {
    const std::uint32_t run = 100 + Below(300);
    const std::uint32_t low = 1 + Below(static_cast<std::uint32_t>(topId));
    const std::string remove = "delete from r where id >= " + std::to_string(low) + " and id < " +
                               std::to_string(low + run);
    return {Same(remove), CopiesAboveTop(topId, run)};
  }

  // Copies of the rows of a run of `run` ids, under new ids above every id.
  Statement CopiesAboveTop(std::int32_t& topId, std::uint32_t run) {
    const std::uint32_t source = 1 + Below(static_cast<std::uint32_t>(topId));
    const std::string extra = wide_ ? ", f, s, t, w" : "";
    const std::string refill = "insert into r (id, a, b, n, m, d, u" + extra + ") select id + " +
                               std::to_string(topId + 1 - static_cast<std::int32_t>(source)) + ", a, b, n, m, d, null" +
                               extra + " from r where id >= " + std::to_string(source) + " and id < " +
                               std::to_string(source + run);
    topId += static_cast<std::int32_t>(run);
    return Same(refill);
  }

private:
  std::mt19937 random_;
  const bool wide_;
};

// A run's file and rows, kept by SaveTo.
const char* const kKeptFile = "indexed_rows.ldb";
const char* const kKeptRows = "indexed_rows.sql";

std::string TextOfFile(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) throw std::runtime_error("cannot read " + path.string());
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// The shape of a seed's run, each part taken from the seed apart from the others so that
// every pairing comes up within twelve seeds: few rows or thousands loaded before the last
// indexes are built over them; the working memory that the builds' sorted batches, the keys a
// DELETE holds and the queries' sorts take; the pages of a new file.
struct Shape {
  bool ManyRows = false;
  std::int64_t WorkingMemory = 0;  // zero: the engine's default
  std::int32_t PageSize = 0;
};

constexpr std::int64_t kWorkingMemories[] = {16 << 10, 64 << 10, 0};
constexpr std::int32_t kPageSizes[] = {4096, 1024};

// Seeds that differ by 6 differ in the page size alone, so any 12 in a row take every
// pairing; the first three take each working memory, both page sizes, and many rows under the
// smallest working memory.
Shape ShapeOf(std::uint32_t seed) {
  return {seed / 3 % 2 == 1, kWorkingMemories[seed % 3], kPageSizes[(seed + seed / 6) % 2]};
}

// The fewest bytes an index's held entry takes (a key of a few bytes and the row's place): a
// DELETE of more rows than a quarter of the working memory holds of these takes its keys out
// of the indexes part of the way through.
constexpr std::int64_t kFewestHeldEntryBytes = 24;

// Every so many steps a table cursor walks an index, changing rows as it goes.
constexpr int kStepsPerCursorWalk = 10;

// The columns an index of the kind keys.
std::set<std::string> ColumnsOf(const IndexKind& kind) {
  std::set<std::string> columns;
  std::istringstream parts(kind.Engine);
  for (std::string part; std::getline(parts, part, ',');) {
    part.erase(0, part.find_first_not_of(' '));
    columns.insert(part.substr(0, part.find(' ')));
  }
  return columns;
}

// A literal of the generator (a quoted text, an integer or null) as a value a cursor sets.
TLDBVariant CursorValueOf(const std::string& literal) {
  TLDBVariant value;
  if (literal == "null") return value;
  if (literal.front() == '\'')
    value.SetAsString(Utf8ToEngineNarrow(literal.substr(1, literal.size() - 2)));
  else
    value.SetAsInteger(std::stoi(literal));
  return value;
}

// One seed's run on one store: the statements so far, kept to reproduce a failure.
class SeedRun {
public:
  SeedRun(std::uint32_t seed, Storage storage)
      : seed_(seed),
        storage_(storage),
        shape_(ShapeOf(seed)),
        generator_(seed, true),
        engine_(storage, {}, storage == Storage::File ? shape_.PageSize : 0),
        sqlite_({}) {
    sqlite_.AddEngineCollations();
    EngineMemoryManager.SetWorkingMemoryLimit(shape_.WorkingMemory);
  }

  // Starts from a file kept by SaveTo: a copy of its database file, and SQLite given the rows
  // the file held then.
  SeedRun(std::uint32_t seed, const std::filesystem::path& folder)
      : seed_(seed),
        storage_(Storage::File),
        shape_(ShapeOf(seed)),
        generator_(seed, KeptTableIsWide(folder)),
        engine_(folder / kKeptFile),
        sqlite_({}) {
    sqlite_.AddEngineCollations();
    EngineMemoryManager.SetWorkingMemoryLimit(shape_.WorkingMemory);
    sqlite_.Exec(TextOfFile(folder / kKeptRows));
    for (const Row& index : sqlite_.Query("select name, columns from engine_indexes")) {
      const auto kind = std::find_if(std::begin(kIndexKinds), std::end(kIndexKinds),
                                     [&](const IndexKind& each) { return index[1] == each.Engine; });
      if (kind == std::end(kIndexKinds)) throw std::runtime_error("no index kind over " + index[1]);
      if (kind->Unique && index[0] != kPrimaryKey)
        sqlite_.Exec("create unique index " + index[0] + " on r (" + kind->SqliteUnique + ")");
      indexes_[index[0]] = static_cast<std::size_t>(kind - std::begin(kIndexKinds));
      if (index[0] != kPrimaryKey) nextIndexNo_ = std::max(nextIndexNo_, std::stoi(index[0].substr(2)) + 1);
    }
    topId_ = std::stoi(sqlite_.Query("select ifnull(max(id), 0) from r").front().front());
    script_.push_back("-- the file of " + folder.string());
    fromFileOfBefore_ = true;
  }

  void Go(int steps) {
    const bool wide = generator_.Wide();
    Both({std::string("create table r (") + (wide ? kWideEngineColumns : kNarrowEngineColumns) + ")",
          std::string("create table r (") + (wide ? kWideSqliteColumns : kNarrowSqliteColumns) + ")"});
    if (wide) indexes_[kPrimaryKey] = kPrimaryKeyKind;
    for (int i = 0; i < 3; ++i) CreateIndex(IndexKinds());
    // Many rows make indexes built over them fill leaves of several levels.
    Load(shape_.ManyRows ? 2600 + static_cast<std::int32_t>(generator_.Below(2400))
                         : 200 + static_cast<std::int32_t>(generator_.Below(800)));
    if (!Check()) return;
    CreateIndex(kTextLedIndexKinds);
    for (int i = 0; i < 2; ++i) CreateIndex(IndexKinds());
    if (Check()) GoOn(steps);
  }

  // Random steps from the table as it stands.
  void GoOn(int steps) {
    if (!Check() || !DeleteBeyondHeldKeys()) return;
    bool inTransaction = false;
    for (int step = 0; step < steps; ++step) {
      const std::uint32_t what = generator_.Below(30);
      if (step % kStepsPerCursorWalk == kStepsPerCursorWalk - 1) {
        WalkAnIndexChangingRows();
      } else if (!inTransaction && what == 0) {
        Reopen();
      } else if (!inTransaction && what == 1) {
        CreateIndex(IndexKinds());
      } else if (!inTransaction && what == 2 && indexes_.size() > (indexes_.count(kPrimaryKey) != 0 ? 1 : 0)) {
        DropIndex();
      } else if (!inTransaction && what < 6) {
        Both({"start transaction", "begin"});
        inTransaction = true;
        // In the run's first transaction, and now and then after it, an index change that
        // the transaction refuses.
        if (indexChangesRefused_ == 0 || what == 5) ExpectIndexChangeRefused(what % 2 == 0);
      } else if (inTransaction && what < 4) {
        const bool rollback = what < 2 && storage_ == Storage::File;
        Both({rollback ? "rollback" : "commit", rollback ? "rollback" : "commit"});
        inTransaction = false;
      } else if (what == 29) {
        if (!EmptyAndRefill(inTransaction)) return;
      } else {
        Both(generator_.Change(topId_, [this] { return NewId(); }));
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
    rows << "create table r (" << (generator_.Wide() ? kWideSqliteColumns : kNarrowSqliteColumns) << ");\n";
    std::string quoted;
    for (const std::string& column : Columns()) quoted += (quoted.empty() ? "quote(" : ", quote(") + column + ")";
    for (const Row& row : sqlite_.Query("select " + quoted + " from r order by id")) {
      rows << "insert into r values (";
      for (std::size_t i = 0; i < row.size(); ++i) rows << (i == 0 ? "" : ", ") << row[i];
      rows << ");\n";
    }
    rows << "create table engine_indexes (name text, columns text);\n";
    for (const auto& [name, kind] : indexes_)
      rows << "insert into engine_indexes values ('" << name << "', '" << kIndexKinds[kind].Engine << "');\n";
  }

  // What the run reached, in a line.
  std::string Reached() const {
    std::ostringstream line;
    line << "seed " << seed_ << " on " << (storage_ == Storage::File ? "a file" : "MEMORY") << ": "
         << (fromFileOfBefore_ ? std::string("the file of before") : std::to_string(loadedRows_) + " rows loaded")
         << ", at most " << mostRows_ << " rows, working memory "
         << (shape_.WorkingMemory == 0 ? std::string("default") : std::to_string(shape_.WorkingMemory >> 10) + " KB")
         << ", pages of " << (storage_ == Storage::File ? std::to_string(PageSizeOfFile()) : std::string("memory"))
         << ", " << partialRemovals_ << " deletes took out keys part of the way, " << reads_
         << " reads through indexes, " << cursorWalks_ << " walks of a cursor on an index that deleted "
         << cursorDeletes_ << " rows and changed " << cursorChanges_ << ", " << insertsBetween_
         << " rows inserted between ids, " << indexChangesRefused_ << " index changes refused inside a transaction";
    return line.str();
  }

  // Fails the seed where it fell short of what it is for (a seed that failed stopped early):
  // rows enough to fill trees of several levels, a DELETE that took keys out part of the way
  // wherever the table held more rows than the working memory holds keys of, reads compared
  // after every step, cursor walks that deleted and changed rows, and rows inserted between
  // the primary key's keys, and an index change refused inside a transaction.
  void ExpectReach(int steps) const {
    if (FailuresSoFar() != failuresAtStart_) return;
    const std::string reached = Reached();
    EXPECT_GE(mostRows_, shape_.ManyRows && !fromFileOfBefore_ ? 2000u : 150u) << reached;
    if (heldKeysOutgrown_) {
      EXPECT_GE(partialRemovals_, 1) << reached;
    }
    EXPECT_GE(reads_, steps) << reached;
    EXPECT_GE(cursorWalks_, steps / kStepsPerCursorWalk) << reached;
    EXPECT_GE(cursorDeletes_, 1) << reached;
    EXPECT_GE(cursorChanges_, 1) << reached;
    EXPECT_GE(insertsBetween_, 1) << reached;
    EXPECT_GE(indexChangesRefused_, 1) << reached;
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
  static constexpr std::size_t kPrimaryKeyKind = kIndexKindCount - 1;

  static bool KeptTableIsWide(const std::filesystem::path& folder) {
    return TextOfFile(folder / kKeptRows).find(kWideSqliteColumns) != std::string::npos;
  }

  const std::vector<std::string>& Columns() const { return generator_.Wide() ? kWideColumns : kNarrowColumns; }
  std::size_t IndexKinds() const { return generator_.Wide() ? kIndexKindCount : kNarrowIndexKinds; }
  std::int32_t PageSizeOfFile() const { return const_cast<EngineDatabase&>(engine_).Session().PageSize; }

  // Rows under the next ids, inserted in no order.
  void Load(std::int32_t rows) {
    Both({"start transaction", "begin"});
    for (const std::int32_t id : generator_.IdsInNoOrder(topId_ + 1, rows))
      loadedRows_ += Both(generator_.InsertRow(id)) ? 1 : 0;
    topId_ += rows;
    Both({"commit", "commit"});
  }

  // An id no row has: the first free one from an id drawn below the top, so that the primary
  // key's tree meets inserts between its keys and not only after them.
  std::int32_t NewId() {
    const std::int32_t from = 1 + static_cast<std::int32_t>(generator_.Below(static_cast<std::uint32_t>(topId_)));
    const Rows free = sqlite_.Query("select min(id) + 1 from r where id >= " + std::to_string(from) +
                                    " and id + 1 not in (select id from r)");
    const std::int32_t id = free.front().front() == "null" ? topId_ + 1 : std::stoi(free.front().front());
    if (id > topId_) return topId_ = id;
    ++insertsBetween_;
    return id;
  }

  // How many keys the working memory holds, of the fewest bytes each.
  std::int64_t HeldKeys() const {
    const std::int64_t memory =
        shape_.WorkingMemory == 0 ? TLDBMemoryManager::kDefaultWorkingMemoryLimit : shape_.WorkingMemory;
    return memory / 4 / kFewestHeldEntryBytes;
  }

  // A DELETE of one row more than the working memory holds keys of, which takes its keys out
  // of the indexes part of the way through, on every table that holds that many; copies of
  // other rows take their place.
  bool DeleteBeyondHeldKeys() {
    const Rows ids = sqlite_.Query("select id from r order by id");
    const std::int64_t held = HeldKeys();
    if (static_cast<std::int64_t>(ids.size()) <= held) return true;
    heldKeysOutgrown_ = true;
    const auto count = static_cast<std::size_t>(held + 1);
    const std::size_t first = generator_.Below(static_cast<std::uint32_t>(ids.size() - count + 1));
    Both(Same("delete from r where id >= " + ids[first].front() + " and id <= " + ids[first + count - 1].front()));
    if (!Check()) return false;
    Both(generator_.CopiesAboveTop(topId_, static_cast<std::uint32_t>(count)));
    return Check();
  }

  // Rows changed through a table cursor walking an index, as a dataset walks one: of the rows
  // it meets, some deleted, some given a new value of one column, the rest passed by; SQLite
  // takes the same changes by id. After a delete the cursor stands on the row that followed,
  // else on the one before. A walk whose changes leave the walked keys as they were meets every
  // row once; one that changes them meets a row moved ahead again (and passes it by) and may
  // jump over rows with a row it moves.
  void WalkAnIndexChangingRows() {
    if (indexes_.empty()) return;
    std::vector<std::string> names;
    for (const auto& [name, kind] : indexes_) names.push_back(name);
    const std::string name = generator_.Pick(names);
    const std::string column = generator_.Pick(generator_.Wide() ? std::vector<std::string>{"a", "b", "n", "w"}
                                                                 : std::vector<std::string>{"a", "b", "n"});
    const bool movesKeys = ColumnsOf(kIndexKinds[indexes_.at(name)]).contains(column);
    std::set<std::int32_t> present;
    for (const Row& row : sqlite_.Query("select id from r")) present.insert(std::stoi(row.front()));
    script_.push_back("-- a cursor walks index " + name + " deleting rows and setting " + column + " as follows");
    ++cursorWalks_;
    std::set<std::int32_t> met;
    TableCursor cursor(engine_.Session(), "r");
    cursor->SetIndexName(name);
    cursor->SetToBegin();
    // Of the rows met, one drawn is deleted and another changed, and of the rest some eight
    // more each (a quarter of a table of few rows): each change through a cursor outside a
    // transaction is a commit of its own.
    const auto rows = static_cast<std::uint32_t>(present.size());
    const std::uint32_t deletedAt = rows < 2 ? 0 : generator_.Below(rows);
    const std::uint32_t changedAt = rows < 2 ? 1 : (deletedAt + 1 + generator_.Below(rows - 1)) % rows;
    const std::uint32_t oneIn = std::max<std::uint32_t>(4, rows / 8);
    std::size_t reads = 0;
    std::size_t changed = 0;
    for (std::int32_t result = cursor->GetRecord(grmNext); result == grDone;) {
      // A row moved back makes the walk read again up to where it was, at most once for each
      // row changed; a walk that reads more fails rather than hangs.
      if (++reads > (present.size() + 1) * (changed + 1)) {
        ADD_FAILURE() << "a walk of index " << name << " read " << reads << " rows of " << present.size() << " with "
                      << changed << " changed";
        break;
      }
      const std::int32_t id = cursor.Integer("id").value_or(0);
      const std::string where = " where id = " + std::to_string(id);
      const auto nth = static_cast<std::uint32_t>(met.size());
      const std::uint32_t what = !met.insert(id).second ? 2
                                 : nth == deletedAt     ? 0
                                 : nth == changedAt     ? 1
                                                        : generator_.Below(oneIn);
      if (what == 0) {
        EXPECT_EQ(cursor.Delete(), crDone) << "deleting row " << id << " through index " << name;
        ChangedThroughCursor("delete from r" + where);
        ++cursorDeletes_;
        result = cursor->Bof ? cursor->GetRecord(grmNext) : cursor->GetRecord(grmCurrent);
        continue;
      }
      if (what == 1) {
        const std::string value = column == "n" ? generator_.Integer()
                                                : generator_.TextOrNull(column == "a" ? 20 : column == "b" ? 40 : 250);
        EXPECT_EQ(cursor.Update({{column, CursorValueOf(value)}}), crDone) << "changing row " << id << " through index "
                                                                          << name;
        ChangedThroughCursor("update r set " + column + " = " + value + where);
        ++cursorChanges_;
        ++changed;
      }
      result = cursor->GetRecord(grmNext);
    }
    if (!movesKeys) {
      EXPECT_EQ(met, present) << "the rows a walk of index " << name << " met";
    }
    treesToWalk_ = true;
  }

  // A change a cursor made, made in SQLite by the same statement.
  void ChangedThroughCursor(const std::string& sql) {
    script_.push_back(sql + ";");
    sqlite_.Exec(sql);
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
              sqliteSql})) {
      indexes_[name] = kind;
      treesToWalk_ = true;
    }
  }

  // One of the indexes made by CREATE INDEX; the primary key stays.
  void DropIndex() {
    std::vector<std::string> names;
    for (const auto& [name, kind] : indexes_)
      if (name != kPrimaryKey) names.push_back(name);
    const std::string& name = generator_.Pick(names);
    const IndexKind& kind = kIndexKinds[indexes_.at(name)];
    Both({"drop index r." + name, kind.Unique ? "drop index " + name : "select 1"});
    indexes_.erase(name);
  }

  // Inside a transaction an index is neither made nor dropped, on either store: the statement
  // is refused and the transaction goes on with its trees as they were (the next check
  // compares them).
  void ExpectIndexChangeRefused(bool create) {
    std::string name = kPrimaryKey;
    for (const auto& [made, kind] : indexes_)
      if (made != kPrimaryKey) name = made;
    if (!create && name == kPrimaryKey) return;
    const std::string statement = create ? "create index r_refused on r (" + std::string(kIndexKinds[0].Engine) + ")"
                                          : "drop index r." + name;
    script_.push_back(statement + "; -- refused inside the transaction");
    try {
      engine_.Run(statement);
      ADD_FAILURE() << statement << " was taken inside a transaction";
    } catch (const ELDBException& error) {
      EXPECT_EQ(error.Error(), create ? EngineError::AddIndexInTransaction : EngineError::DeleteIndexInTransaction)
          << error.Message();
    }
    EXPECT_TRUE(engine_.Session().InTransaction) << statement;
    ++indexChangesRefused_;
  }

  void Reopen() {
    treesToWalk_ = true;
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
        if (statement.Engine.rfind("delete", 0) == 0) CountPartialRemoval(changed);
      }
      return true;
    } catch (const std::exception& error) {
      if (sqliteError.empty()) ADD_FAILURE() << "the engine refused it: " << error.what();
      script_.back() += " -- refused";
      return false;
    }
  }

  // A DELETE whose rows' keys outgrow what the working memory lets it hold.
  void CountPartialRemoval(std::int64_t changed) {
    if (indexes_.size() > 0 && changed > HeldKeys()) {
      ++partialRemovals_;
      treesToWalk_ = true;
    }
  }

  // The whole table against SQLite; through every index the rows of the scan, in the index's
  // order, its tree keeping its rules (now and then), and a read served by it against SQLite's
  // answer. False, with the statements so far printed, once anything of the seed failed.
  bool Check() {
    std::string engineAll = "select ";
    std::string sqliteAll = "select ";
    for (const std::string& column : Columns()) {
      engineAll += (column == "id" ? "" : ", ") + Shown(column, column);
      sqliteAll += (column == "id" ? "" : ", ") + column;
    }
    try {
      const Rows scanned = Sorted(engine_.Query(engineAll + " from r"));
      ExpectSameRows(scanned, Sorted(sqlite_.Query(sqliteAll + " from r")));
      mostRows_ = std::max(mostRows_, scanned.size());
      std::vector<std::int32_t> scannedIds;
      for (const Row& row : scanned) scannedIds.push_back(std::stoi(row[0]));
      std::sort(scannedIds.begin(), scannedIds.end());
      if (std::exchange(treesToWalk_, false)) ExpectTreesKeepTheirRules();
      for (const auto& [name, kind] : indexes_) {
        CheckIndex(name, kIndexKinds[kind], scannedIds);
        CheckRead(kIndexKinds[kind]);
      }
    } catch (const std::exception& error) {
      ADD_FAILURE() << "reading the table: " << error.what();
    }
    if (FailuresSoFar() != failuresAtStart_) {
      std::string script;
      for (const std::string& line : script_) script += line + "\n";
      ADD_FAILURE() << Reached() << "; failed after these statements (the engine takes them in its code page, 874):\n"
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

  // Every index's tree, on either store: each page's keys in order and under their
  // separators, each level linked.
  void ExpectTreesKeepTheirRules() {
    TableCursor cursor(engine_.Session(), "r");
    const TLDBIndexDefs& definitions = cursor->GetIndexDefs();
    for (std::int32_t i = 0; i < definitions.GetCount(); ++i) {
      const TLDBIndexDef& definition = definitions.GetIndexDef(i);
      try {
        dynamic_cast<TLDBBTreeRecordIndex&>(cursor->TableData->IndexManager->GetIndex(definition.ObjectID))
            .CheckIntegrity(engine_.Session().SessionID);
      } catch (const ELDBException& error) {
        ADD_FAILURE() << "the tree of index " << EngineNarrowToUtf8(definition.Name) << ": " << error.Message();
      }
    }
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
    const std::map<std::int32_t, std::int64_t> rank = RanksOf(kind.Order, "");
    for (std::size_t i = 1; i < reached.size(); ++i)
      if (rank.at(reached[i - 1]) > rank.at(reached[i])) {
        ADD_FAILURE() << "index " << name << " (" << kind.Engine << ") puts row " << reached[i - 1] << " before row "
                      << reached[i];
        break;
      }
  }

  // Each row's place in SQLite's `order`, rows that tie sharing one; of the rows `where` meets.
  std::map<std::int32_t, std::int64_t> RanksOf(const std::string& order, const std::string& where) {
    std::map<std::int32_t, std::int64_t> rank;
    for (const Row& row : sqlite_.Query("select id, dense_rank() over (order by " + order + ") from r" +
                                        (where.empty() ? "" : " where " + where)))
      rank[std::stoi(row[0])] = std::stoll(row[1]);
    return rank;
  }

  // A query an index of the kind serves: rows found by a key or a range of its first column,
  // the first rows in its order, the least and greatest of its first column, groups of it, a
  // join on it; its answer is SQLite's.
  void CheckRead(const IndexKind& kind) {
    const std::string lead = LeadOf(kind);
    const std::string lead2 = Shown(lead, "y." + lead);
    ++reads_;
    switch (generator_.Below(6)) {
      case 0:
      case 1: {
        const Statement where = generator_.ConditionOn(lead, topId_);
        ExpectSameAnswer({"select id from r where " + where.Engine, "select id from r where " + where.Sqlite});
        break;
      }
      case 2: CheckFirstRowsInOrder(kind); break;
      case 3:
        // Texts that the collation weighs alike group together in either, shown as either.
        if (IsText(lead))
          ExpectSameAnswer(Same("select count(*) from r group by " + lead));
        else
          ExpectSameAnswer({"select " + Shown(lead, lead) + ", count(*) from r group by " + lead,
                            "select " + lead + ", count(*) from r group by " + lead});
        break;
      case 4: {
        // The least and greatest text ignore letter case in the engine: texts are counted.
        const Statement where = generator_.ConditionOn(lead, topId_);
        const std::string what = IsText(lead) ? "count(*), count(" + lead + ")"
                                              : "min(" + lead + "), max(" + lead + "), count(" + lead + ")";
        const std::string shown = IsText(lead) ? what
                                               : Shown(lead, "min(" + lead + ")") + ", " + Shown(lead, "max(" + lead + ")") +
                                                     ", count(" + lead + ")";
        ExpectSameAnswer({"select " + shown + " from r where " + where.Engine, "select " + what + " from r where " + where.Sqlite});
        break;
      }
      default: {
        const std::int32_t from = 1 + static_cast<std::int32_t>(generator_.Below(static_cast<std::uint32_t>(topId_)));
        const std::string sql = "select x.id, y.id from r x join r y on x." + lead + " = y." + lead + " where x.id >= " +
                                std::to_string(from) + " and x.id < " + std::to_string(from + 4);
        ExpectSameAnswer(Same(sql));
      }
    }
  }

  void ExpectSameAnswer(const Statement& read) {
    SCOPED_TRACE("the read " + read.Engine);
    ExpectSameRows(Sorted(engine_.Query(read.Engine)), Sorted(sqlite_.Query(read.Sqlite)));
  }

  // The first rows in the order the index keeps, of the table or of a range of it: rows that
  // tie may come in any order, and any of them may be the last taken.
  void CheckFirstRowsInOrder(const IndexKind& kind) {
    const Statement where = generator_.OneIn(2) ? generator_.ConditionOn(LeadOf(kind), topId_) : Same("");
    const std::uint32_t top = 1 + generator_.Below(40);
    const std::string engineSql = "select top " + std::to_string(top) + " id from r" +
                                  (where.Engine.empty() ? "" : " where " + where.Engine) + " order by " + kind.OrderBy;
    SCOPED_TRACE("the read " + engineSql);
    const std::map<std::int32_t, std::int64_t> rank = RanksOf(kind.OrderBy, where.Sqlite);
    std::vector<std::int64_t> expected;
    for (const auto& [id, place] : rank) expected.push_back(place);
    std::sort(expected.begin(), expected.end());
    expected.resize(std::min<std::size_t>(expected.size(), top));
    std::vector<std::int64_t> reached;
    for (const Row& row : engine_.Query(engineSql)) {
      const auto found = rank.find(std::stoi(row[0]));
      if (found == rank.end()) {
        ADD_FAILURE() << "row " << row[0] << " is not among SQLite's";
        return;
      }
      reached.push_back(found->second);
    }
    EXPECT_EQ(reached, expected) << "the places of the rows in SQLite's order";
  }

  const std::uint32_t seed_;
  const Storage storage_;
  const Shape shape_;
  Generator generator_;
  EngineDatabase engine_;
  SqliteDatabase sqlite_;
  std::vector<std::string> script_;
  std::map<std::string, std::size_t> indexes_;  // name, kind
  std::int32_t topId_ = 0;
  int nextIndexNo_ = 1;
  const int failuresAtStart_ = FailuresSoFar();
  // Each tree is walked for its rules after an index is built, after a DELETE that took keys
  // out part of the way and after the database is opened again: a tree a step breaks stays
  // broken until then.
  bool treesToWalk_ = true;
  // What the run reached: the rows loaded that no unique key refused, the most rows the table
  // held, the deletes that took keys out part of the way, the reads compared.
  bool fromFileOfBefore_ = false;
  std::int32_t loadedRows_ = 0;
  std::size_t mostRows_ = 0;
  int partialRemovals_ = 0;
  int reads_ = 0;
  // Whether the table held more rows than the working memory holds keys of, when the run
  // deleted one row more.
  bool heldKeysOutgrown_ = false;
  int cursorWalks_ = 0;
  int cursorDeletes_ = 0;
  int cursorChanges_ = 0;
  int insertsBetween_ = 0;
  int indexChangesRefused_ = 0;
};

class IndexUpkeepDifferential : public ::testing::TestWithParam<Storage> {};

TEST_P(IndexUpkeepDifferential, EveryIndexReachesTheRowsOfAScanAndOfSQLite) {
  const RunSize size = RunSizeFromEnvironment();
  for (std::uint32_t seed = size.FirstSeed; seed < size.FirstSeed + size.Seeds; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    SeedRun run(seed, GetParam());
    run.Go(size.Steps);
    std::cout << run.Reached() << "\n";
    run.ExpectReach(size.Steps);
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
    SeedRun run(seed, std::filesystem::path(VELTORENT_DIFFERENTIAL_FIXTURES) / "2026-12");
    run.GoOn(size.Steps);
    std::cout << run.Reached() << "\n";
    run.ExpectReach(size.Steps);
  }
}

INSTANTIATE_TEST_SUITE_P(BothStores, IndexUpkeepDifferential, ::testing::Values(Storage::File, Storage::Memory),
                         [](const ::testing::TestParamInfo<Storage>& info) {
                           return info.param == Storage::File ? "File" : "Memory";
                         });

}  // namespace
}  // namespace ldb::differential
