/*
 * Makes the seed databases for the damage and killed-writer runs and judges what is left of a copy
 * afterwards. MakeSeedDatabase records the rows that a fixed list of queries and table reads gives
 * on the undamaged file. ReadAndCompare replays that list on a damaged copy, and WalkAndRepair
 * holds a repaired copy against the same rows. The repair leaves its result under the path it was
 * given, so the plain read has to come first. For killed writers, AddItemsInOneCommit is the work
 * that gets interrupted, then WalkKilled looks at the file before ItemIds opens it.
 */
#include "damage_fuzz_database.h"

#include <algorithm>
#include <exception>
#include <filesystem>
#include <set>
#include <stdexcept>

#include "dbengine/components/ldb_database.h"
#include "dbengine/components/ldb_query.h"
#include "dbengine/components/ldb_table.h"
#include "dbengine/storage/errors_memory/ldb_exception.h"
#include "dbengine/storage/file/rollback_journal.h"
#include "dbengine/storage/integrity/file_integrity_walk.h"
#include "platform/data/field.h"
#include "tests/support/noise_text.h"

namespace damage_fuzz {
namespace {

using testsupport::NoiseText;

// Also the modulus for an item's cust, which therefore runs from 0 to 59 while customer ids run
// from 1 to 60. Items 60, 120 and so on up to 360 get cust 0, so the check "cust >= 1" expects 394
// of the 400 items.
constexpr int kCustomers = 60;
// The killed-writer run compares against a literal 400 as both row count and last id, so the two
// must change together.
constexpr int kItems = 400;

// The components find a database by its alias, so each one opened in this process gets a fresh
// name: damage_1, damage_2 and so on. A forked child counts on from its own copy of the counter.
std::string NextAlias() {
  static int counter = 0;
  return "damage_" + std::to_string(++counter);
}

// An open database under an alias of its own, closed at the end of the scope.
class OpenDatabase {
 public:
  OpenDatabase(const std::string& path, const std::string& password, bool multiUser = false) : alias_(NextAlias()) {
    database_.SetDatabaseName(alias_);
    database_.SetMultiUser(multiUser);
    database_.SetDatabaseFileName(path);
    database_.SetPassword(password);
    database_.SetSilentMode(true);
    database_.Open();
  }
  // A destructor must not let an exception out, and closing a damaged file may raise one, possibly
  // while another error is already unwinding the stack.
  ~OpenDatabase() {
    try {
      database_.Close();
    } catch (...) {
    }
  }
  ldb::TLDBDatabase& Database() { return database_; }
  const std::string& Alias() const { return alias_; }
  void Run(const std::string& statement) {
    ldb::TLDBQuery query;
    query.SetDatabaseName(alias_);
    query.SQL().Add(statement);
    query.ExecSQL();
  }
  // Rows keyed by the first column; a second row of one id counts as wrong rows.
  // `lenient`: a table read gives a value that cannot be read as "<unreadable>".
  Rows Select(const std::string& sql, bool& twice, bool lenient = false) {
    // For "table:items:by_code" the search from position 6 finds the colon at 11, which gives the
    // table "items" and the index "by_code".
    if (sql.rfind("table:", 0) == 0) {
      const std::size_t colon = sql.find(':', 6);
      return ReadTable(sql.substr(6, colon - 6), sql.substr(colon + 1), twice, lenient);
    }
    ldb::TLDBQuery query;
    query.SetDatabaseName(alias_);
    query.SQL().Add(sql);
    query.Open();
    Rows rows;
    twice = false;
    const int columns = query.FieldCount();
    for (; !query.Eof(); query.Next()) {
      Row row;
      // Column 0 is the key and is left out of the row. A check that selects the id alone thus has
      // empty rows and compares ids only.
      for (int i = 1; i < columns; ++i) {
        data::TField* field = query.Fields()[i];
        row.push_back(field->IsNull() ? "<null>" : field->AsString());
      }
      const std::int64_t id = query.Fields()[0]->AsInteger();
      // emplace keeps the first row of an id and drops the later one, so the flag is the one trace
      // of a duplicate.
      if (!rows.emplace(id, std::move(row)).second) twice = true;
    }
    query.Close();
    return rows;
  }

 private:
  Rows ReadTable(const std::string& name, const std::string& index, bool& twice, bool lenient) {
    ldb::TLDBTable table;
    table.SetDatabaseName(alias_);
    table.SetTableName(name);
    table.SetIndexName(index);
    table.Open();
    Rows rows;
    twice = false;
    for (; !table.Eof(); table.Next()) {
      Row row;
      for (int i = 1; i < table.FieldCount(); ++i) {
        data::TField* field = table.Fields()[i];
        try {
          row.push_back(field->IsNull() ? "<null>" : field->AsString());
        } catch (const std::exception&) {
          // The strict read passes the error on, so one bad value fails the whole read. The
          // lenient read goes on with the next column; errors from Open or Next still leave this
          // method in both cases.
          if (!lenient) throw;
          row.push_back("<unreadable>");
        }
      }
      if (!rows.emplace(table.Fields()[0]->AsInteger(), std::move(row)).second) twice = true;
    }
    table.Close();
    return rows;
  }

  std::string alias_;
  ldb::TLDBDatabase database_;
};

// Statements, and table reads written "table:<name>:<index>" (MEMO and BLOB values are read
// through the table component).
const std::vector<std::string> kCheckQueries = {
    "table:customers:",
    "table:items:by_code",
    "table:items:by_cust",
    "select id, cust, code from items",
    "select id from items where cust >= 1",
    "select id, code from items where code >= 'c2'",
    "select id, name from customers where name >= 'name3'",
};

// Appends items firstId .. firstId + count - 1 through the table component.
void AppendItems(const std::string& alias, std::int64_t firstId, int count) {
  // Starts no transaction itself. Both callers start one before the call and commit after it,
  // which is what puts the rows into a single commit.
  ldb::TLDBTable items;
  items.SetDatabaseName(alias);
  items.SetTableName("items");
  items.Open();
  for (std::int64_t id = firstId; id < firstId + count; ++id) {
    items.Append();
    items.FieldByName("id")->SetAsInteger(id);
    items.FieldByName("cust")->SetAsInteger(id % kCustomers);
    items.FieldByName("code")->SetAsString("c" + std::to_string(id));
    // Every fifth item gets a doc of 100 to under 6100 characters, the others leave it unset. Item
    // 5 gets 285 characters, item 160 gets 6020, and item 165 wraps round to 205.
    if (id % 5 == 0)
      items.FieldByName("doc")->SetAsString(NoiseText(static_cast<std::size_t>(100 + (id * 37) % 6000), static_cast<std::uint32_t>(id)));
    items.Post();
  }
  items.Close();
}

}  // namespace

// The expected rows are what the engine itself reads back from the finished file, not the values
// written. The checks at the end therefore refuse a seed that already reads wrong, since later
// comparisons would be measured against it.
SeedDatabase MakeSeedDatabase(const std::string& path, const std::string& password) {
  {
    ldb::TLDBDatabase creator;
    creator.SetDatabaseName(NextAlias());
    creator.SetDatabaseFileName(path);
    creator.SetPassword(password);
    creator.CreateDatabase();
  }
  {
    OpenDatabase database(path, password);
    database.Run("create table customers (id integer, name varchar(20), note memo blobcompressionalgorithm zlib blobcompressionmode 6)");
    database.Run("create index by_name on customers (name)");
    database.Run("create table items (id integer, cust integer, code varchar(10), doc blob)");
    database.Run("create index by_cust on items (cust)");
    database.Run("create unique index by_code on items (code)");
    // Customers and items go in under one transaction, after the tables and indexes have been
    // created.
    database.Database().StartTransaction();
    ldb::TLDBTable customers;
    customers.SetDatabaseName(database.Alias());
    customers.SetTableName("customers");
    customers.Open();
    for (int id = 1; id <= kCustomers; ++id) {
      customers.Append();
      customers.FieldByName("id")->SetAsInteger(id);
      customers.FieldByName("name")->SetAsString("name" + std::to_string(id));
      // Every third customer gets a note, in two sizes: customer 3 gets 341 characters, while
      // customer 9, divisible by nine, gets 9450.
      if (id % 3 == 0)
        customers.FieldByName("note")->SetAsString(
            NoiseText(static_cast<std::size_t>(id % 9 == 0 ? 9000 + id * 50 : 200 + id * 47), static_cast<std::uint32_t>(id) + 7));
      customers.Post();
    }
    customers.Close();
    AppendItems(database.Alias(), 1, kItems);
    database.Database().Commit(true);
  }
  SeedDatabase seed{path, password, {}};
  // The writing database was closed at the end of the block above, so these rows are read through
  // a fresh open, as the damaged copies will be.
  OpenDatabase database(path, password);
  for (const std::string& sql : kCheckQueries) {
    bool twice = false;
    seed.checks.push_back({sql, database.Select(sql, twice)});
    if (twice || seed.checks.back().expected.empty()) throw std::runtime_error("the seed database reads wrong: " + sql);
  }
  // Goes by position: the first two entries of kCheckQueries must stay the full reads of customers
  // and of items.
  if (seed.checks[0].expected.size() != kCustomers || seed.checks[1].expected.size() != kItems)
    throw std::runtime_error("the seed database lacks rows");
  return seed;
}

// Missing, extra or doubled ids end the comparison at once. A changed value is only remembered,
// because a later check may still find wrong rows or raise an error, and either of those outranks
// it.
ReadOutcome ReadAndCompare(const SeedDatabase& seed, const std::string& path, std::string& detail) {
  try {
    OpenDatabase database(path, seed.password);
    bool valuesChanged = false;
    for (const QueryCheck& check : seed.checks) {
      bool twice = false;
      const Rows rows = database.Select(check.sql, twice);
      std::set<std::int64_t> got;
      std::set<std::int64_t> wanted;
      for (const auto& [id, row] : rows) got.insert(id);
      for (const auto& [id, row] : check.expected) wanted.insert(id);
      if (twice || got != wanted) {
        detail = check.sql + ": " + std::to_string(rows.size()) + " rows of " + std::to_string(check.expected.size());
        return ReadOutcome::kWrongRows;
      }
      for (const auto& [id, row] : rows) {
        // The id sets are equal by now, so at() finds the id.
        if (row != check.expected.at(id)) {
          valuesChanged = true;
          detail = check.sql + ": row " + std::to_string(id) + " changed";
        }
      }
    }
    return valuesChanged ? ReadOutcome::kChangedValues : ReadOutcome::kRightRows;
  } catch (const ldb::ELDBException& error) {
    detail = error.what();
    return ReadOutcome::kEngineError;
  } catch (const std::exception& error) {
    // The components report some engine failures through the class library's errors.
    detail = error.what();
    return ReadOutcome::kEngineError;
  } catch (...) {
    detail = "unknown exception";
    return ReadOutcome::kOtherError;
  }
}

// Repairs the file at `path` itself, so the caller passes a copy. The walk comes first to describe
// the file as it was found, and a failure is added after the text gathered so far.
std::string Explain(const std::string& path, const std::string& password) {
  std::string text = "walk:\n";
  try {
    for (const std::string& sentence : ldb::WalkFileIntegrity(path, ldb::TLDBPassword{password}).Sentences())
      text += "  " + sentence + "\n";
    ldb::TLDBDatabase database;
    database.SetDatabaseName(NextAlias());
    database.SetDatabaseFileName(path);
    database.SetPassword(password);
    database.SetSilentMode(true);
    text += "repair:\n" + database.RepairDatabase() + "\n";
  } catch (const std::exception& error) {
    text += std::string("failed: ") + error.what() + "\n";
  }
  return text;
}

// Works in a fixed order: walk, read the damaged tables, repair, compare. The damaged rows must be
// collected before the repair, because afterwards the path leads to the repaired copy.
CheckAndRepair WalkAndRepair(const SeedDatabase& seed, const std::string& path) {
  CheckAndRepair result;
  try {
    result.sound = ldb::WalkFileIntegrity(path, ldb::TLDBPassword{seed.password}).Damage.empty();
  } catch (const std::exception&) {
    result.sound = false;  // a file the walk cannot open is no sound file
  }
  // What the damaged file itself reads, table by table, as far as it can.
  std::map<std::string, Rows> said;
  for (const QueryCheck& check : seed.checks) {
    if (check.sql.rfind("table:", 0) != 0) continue;
    try {
      // Opened anew for each table read, so that a failure in one does not cost the others. A read
      // that fails leaves no rows here, and then nothing in that table can pass as read from the
      // damaged file.
      OpenDatabase damaged(path, seed.password);
      bool twice = false;
      said[check.sql] = damaged.Select(check.sql, twice, true);
    } catch (const std::exception&) {
    }
  }
  try {
    ldb::TLDBDatabase database;
    database.SetDatabaseName(NextAlias());
    database.SetDatabaseFileName(path);
    database.SetPassword(seed.password);
    database.SetSilentMode(true);
    const std::string log = database.RepairDatabase();
    // The .bak file is the sign that a repaired copy was put in place. One left from an earlier
    // run would count as a repair, so the caller removes it beforehand.
    if (!std::filesystem::exists(path + ".bak")) {
      result.detail = "no copy: " + log;
      return result;
    }
    result.repaired = true;
    OpenDatabase copy(path, seed.password);
    for (const QueryCheck& check : seed.checks) {
      if (check.sql.rfind("table:", 0) != 0) continue;
      bool twice = false;
      // Judges the rows the copy holds; rows it lacks are not reported.
      for (const auto& [id, row] : copy.Select(check.sql, twice)) {
        const auto expected = check.expected.find(id);
        if (expected != check.expected.end() && expected->second == row) continue;
        // A BLOB or MEMO value (each table's last column) that could not be read is copied
        // empty, and the log says so.
        if (expected != check.expected.end() && row.back() == "<null>" &&
            std::equal(row.begin(), row.end() - 1, expected->second.begin()) &&
            log.find("cannot be read and is left empty") != std::string::npos)
          continue;
        // Not a seed row, but the damaged file gave exactly the same values before the repair, so
        // the repair copied the change and did not invent it.
        const auto read = said[check.sql].find(id);
        if (read != said[check.sql].end() && read->second == row) {
          result.unruledRows = true;
          continue;
        }
        result.foreignRows = true;
        result.detail = check.sql + ": row " + std::to_string(id) + (expected == check.expected.end() ? " is new" : " differs");
        return result;
      }
    }
  } catch (const std::exception& error) {
    result.detail = std::string("repair failed: ") + error.what();
  }
  return result;
}

// Must run before the file is opened for writing, since such an open puts back the journal. With a
// journal left over the walk is skipped and the batch is reported as unfinished.
KilledWalk WalkKilled(const std::string& path, const std::string& password) {
  if (ldb::TLDBRollbackJournal::LeftOver(path)) return KilledWalk::kUnfinishedBatch;
  try {
    const ldb::FileIntegrityFindings findings = ldb::WalkFileIntegrity(path, ldb::TLDBPassword{password});
    if (!findings.Damage.empty()) return KilledWalk::kDamage;
    // Findings that are not damage still produce sentences, and these stand for what a stopped
    // writer leaves behind.
    return findings.Sentences().empty() ? KilledWalk::kSound : KilledWalk::kLeftByAStop;
  } catch (const std::exception&) {
    return KilledWalk::kDamage;
  }
}

void AddItemsInOneCommit(const std::string& path, const std::string& password, std::int64_t firstId, int count,
                         bool multiUser) {
  OpenDatabase database(path, password, multiUser);
  database.Database().StartTransaction();
  AppendItems(database.Alias(), firstId, count);
  database.Database().Commit(true);
}

std::optional<std::vector<std::int64_t>> ItemIds(const std::string& path, const std::string& password,
                                                 std::string& detail) {
  try {
    OpenDatabase database(path, password);
    bool twice = false;
    const Rows rows = database.Select("select id from items", twice);
    std::vector<std::int64_t> ids;
    for (const auto& [id, row] : rows) ids.push_back(id);
    // The caller tests the number of ids and the last one. With -1 at the end, 400 rows read with
    // a duplicate become 401 ids ending in -1, which matches neither accepted state.
    if (twice) ids.push_back(-1);
    return ids;
  } catch (const std::exception& error) {
    detail = error.what();
    return std::nullopt;
  }
}

}  // namespace damage_fuzz
