// A unique or primary index built over rows that already break it is refused with the key
// violation an insert of such a row meets, and leaves the table as it was: no index, no rule,
// the rows unchanged, whether the duplicates come first, in the middle or last. Inside a
// transaction the build is refused before it reads a row, and the transaction's other changes
// stay.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dbengine/storage/errors_memory/error_codes.h"
#include "support/earlier_file.h"
#include "support/query_database.h"

namespace ldb::statements_test {
namespace {

constexpr int kUniqueViolated = static_cast<int>(EngineError::UniqueViolatedOrColumnFieldIdUnwritable);

class UniqueIndexOverDuplicates : public QueryDatabase {
protected:
  UniqueIndexOverDuplicates() { Create(t, "id integer, a varchar(10), b integer"); }

  void Fill(const std::vector<std::string>& rows) {
    for (const std::string& row : rows) Run("insert into " + t + " values (" + row + ")");
  }
  Rows Stored() { return Query("select id, a, b from " + t + " order by id"); }
  // The names of the table's indexes, as the table reports them.
  std::vector<std::string> IndexNames() {
    TableCursor cursor(session, t);
    std::vector<std::string> names;
    for (const auto& index : cursor->GetIndexDefs()) names.push_back(index->Name);
    return names;
  }
};

struct BuildCase {
  std::string Name;
  std::vector<std::string> Rows;  // id, a, b
  std::string Columns;            // the index's columns
  bool Primary;                   // a primary index (added by ALTER TABLE), else CREATE UNIQUE INDEX
  int Code;                       // the error, 0 when the index is made
};

// ALTER TABLE rebuilds the table and copies the rows in, whose first duplicate is refused
// as an insert; the statement reports it as its own failure.
constexpr int kAlterRefused = static_cast<int>(EngineError::CannotAlterTable);

const BuildCase kBuildCases[] = {
    {"DuplicateFirst", {"1, 'x', 1", "2, 'x', 2", "3, 'y', 3", "4, 'z', 4"}, "a", false, kUniqueViolated},
    {"DuplicateInTheMiddle", {"1, 'w', 1", "2, 'x', 2", "3, 'x', 3", "4, 'z', 4"}, "a", false, kUniqueViolated},
    {"DuplicateLast", {"1, 'w', 1", "2, 'x', 2", "3, 'y', 3", "4, 'y', 4"}, "a", false, kUniqueViolated},
    {"DuplicateApart", {"1, 'y', 1", "2, 'x', 2", "3, 'z', 3", "4, 'y', 4"}, "a", false, kUniqueViolated},
    {"AllDistinct", {"1, 'w', 1", "2, 'x', 2", "3, 'y', 3"}, "a", false, 0},
    {"TwoColumnsBothEqual", {"1, 'x', 1", "2, 'x', 2", "3, 'y', 1", "4, 'x', 2"}, "a, b", false, kUniqueViolated},
    {"TwoColumnsOneEqual", {"1, 'x', 1", "2, 'x', 2", "3, 'y', 1", "4, 'y', 2"}, "a, b", false, 0},
    {"CaseIgnored", {"1, 'abc', 1", "2, 'ABC', 2"}, "a nocase", false, kUniqueViolated},
    {"CaseKept", {"1, 'abc', 1", "2, 'ABC', 2"}, "a", false, 0},
    {"CaseIgnoredDescending", {"1, 'Abc', 1", "2, 'q', 2", "3, 'aBC', 3"}, "a desc nocase", false, kUniqueViolated},
    {"EmptyTable", {}, "a", false, 0},
    {"PrimaryDuplicate", {"1, 'x', 1", "2, 'y', 1"}, "b", true, kAlterRefused},
    {"PrimaryDistinct", {"1, 'x', 1", "2, 'y', 2"}, "b", true, 0},
    {"PrimaryNull", {"1, 'x', 1", "2, 'y', null"}, "b", true, kAlterRefused},
    {"PrimaryBothNull", {"1, null, 1", "2, null, null"}, "a, b", true, kAlterRefused},
    {"PrimaryOneNull", {"1, null, 1", "2, 'y', null"}, "a, b", true, 0},
};

// The index of the case over the table as it stands; the error code, 0 when it was made.
int AddIndex(UniqueIndexOverDuplicates& test, const BuildCase& c) {
  if (c.Primary) return test.CodeOfRun("alter table " + test.t + " add (primary key pk (" + c.Columns + "))");
  return test.CodeOfRun("create unique index by_key on " + test.t + " (" + c.Columns + ")");
}

TEST_P(UniqueIndexOverDuplicates, DuplicatesRefuseTheIndexAndChangeNothing) {
  for (const BuildCase& c : kBuildCases) {
    SCOPED_TRACE(c.Name);
    Run("delete from " + t);
    for (const std::string& name : IndexNames()) Run("drop index " + t + "." + name);
    Fill(c.Rows);
    const Rows before = Stored();
    const int code = AddIndex(*this, c);
    EXPECT_EQ(Stored(), before);
    EXPECT_EQ(code, c.Code);
    if (c.Code == 0) {
      EXPECT_EQ(IndexNames().size(), 1u);
      continue;
    }
    EXPECT_TRUE(IndexNames().empty());
    // No rule was left behind: the same key goes in once more.
    if (!c.Rows.empty()) {
      EXPECT_EQ(CodeOfRun("insert into " + t + " values (" + c.Rows.front() + ")"), 0);
    }
  }
}

TEST_P(UniqueIndexOverDuplicates, TheRefusalMatchesAnInsertOfTheDuplicate) {
  Fill({"1, 'x', 1", "2, 'y', 2"});
  Run("create unique index by_a on " + t + " (a)");
  const int insertCode = CodeOfRun("insert into " + t + " values (3, 'x', 3)");
  EXPECT_EQ(insertCode, kUniqueViolated);
  Run("drop index " + t + ".by_a");
  Fill({"3, 'x', 3"});
  EXPECT_EQ(CodeOfRun("create unique index by_a on " + t + " (a)"), insertCode);
}

TEST_P(UniqueIndexOverDuplicates, NullKeysCountAsAnInsertCountsThem) {
  // Whatever an insert of a second null key does, building the index over two does alike.
  Run("create unique index by_a on " + t + " (a)");
  Fill({"1, null, 1"});
  const int insertCode = CodeOfRun("insert into " + t + " values (2, null, 2)");
  Run("drop index " + t + ".by_a");
  Run("delete from " + t);
  Fill({"1, null, 1", "2, 'x', 2", "3, null, 3"});
  const Rows before = Stored();
  EXPECT_EQ(CodeOfRun("create unique index by_a on " + t + " (a)"), insertCode);
  EXPECT_EQ(Stored(), before);
  EXPECT_EQ(IndexNames().size(), insertCode == 0 ? 1u : 0u);
}

TEST_P(UniqueIndexOverDuplicates, ARefusalInATransactionKeepsItsOtherChanges) {
  struct Ending {
    std::string Sql;
    bool KeepsInsert;
  };
  for (const Ending& ending : {Ending{"rollback", false}, Ending{"commit", true}}) {
    SCOPED_TRACE(ending.Sql);
    Run("delete from " + t);
    Fill({"1, 'x', 1", "2, 'y', 2"});
    Run("start transaction");
    Fill({"3, 'x', 3"});
    // Refused before it reads a row, as every index change inside a transaction is.
    EXPECT_EQ(CodeOfRun("create unique index by_a on " + t + " (a)"), EngineError::AddIndexInTransaction);
    EXPECT_TRUE(IndexNames().empty());
    Run(ending.Sql);
    EXPECT_TRUE(IndexNames().empty());
    // The in-memory store keeps no undo of a rollback.
    const bool keeps = ending.KeepsInsert || !OnFile();
    EXPECT_EQ(Stored().size(), keeps ? 3u : 2u);
    // Without the duplicate the index is made, and then holds.
    Run("delete from " + t + " where id = 3");
    EXPECT_EQ(CodeOfRun("create unique index by_a on " + t + " (a)"), 0);
    EXPECT_EQ(CodeOfRun("insert into " + t + " values (3, 'x', 3)"), kUniqueViolated);
    Run("drop index " + t + ".by_a");
  }
}

INSTANTIATE_TEST_SUITE_P(BothStores, UniqueIndexOverDuplicates,
                         ::testing::Values(Storage::File, Storage::Memory), StorageName);

// A file an earlier engine wrote, which built the unique index by_a over rows 1 and 2 that
// share the key 'x' (row 3 holds 'y'): it opens and reads as before, and its rule refuses a
// third 'x'.
class SharedKeyUniqueIndexFile : public ::testing::Test, public StatementSession {
protected:
  using StatementSession::Run;
  SharedKeyUniqueIndexFile() : StatementSession(Storage::File) {
    OpenEarlierFile(*this, VELTORENT_SHARED_KEY_UNIQUE_INDEX_FILE, 57724);
  }
};

TEST_F(SharedKeyUniqueIndexFile, OpensAndReadsAsBefore) {
  ExpectQueries({
      {"select id from codes where a = 'x' order by id", {{"1"}, {"2"}}},
      {"select id, a from codes order by a desc, id", {{"3", "y"}, {"1", "x"}, {"2", "x"}}},
  });
  EXPECT_EQ(CodeOfRun("insert into codes values (4, 'x')"), kUniqueViolated);
  EXPECT_EQ(Run("update codes set id = 5 where id = 3"), 1);
  EXPECT_EQ(Query("select id from codes order by id"), (Rows{{"1"}, {"2"}, {"5"}}));
}

}  // namespace
}  // namespace ldb::statements_test
