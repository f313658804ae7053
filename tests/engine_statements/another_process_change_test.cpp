// A file shared with another process that changes rows between two lookups of this one: the
// lookup run again, prepared or as a new statement, finds the row as the other process
// committed it, although this process keeps the pages it read before in its cache. A join
// being walked holds no lock the other process waits for, and gives its rows as they were
// when it ran.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "support/other_process.h"
#include "support/statement_fixture.h"

namespace ldb::statements_test {
namespace {

constexpr std::string_view kErrorMark = "error: ";

// The columns of the first row of a prepared query with one parameter, run again with the
// same text; a run that fails gives its message after kErrorMark.
std::string FirstRow(TLDBSQLProcessor& query, const std::string& name, const TLDBVariant& value) {
  query.Params.Clear();
  TLDBSQLParam& param = query.Params.AddParam();
  param.Name = name;
  static_cast<TLDBVariant&>(param) = value;
  try {
    TLDBAO* rows = query.Execute();
    if (rows == nullptr) return "no result";
    return StatementSession::FirstRowText(*rows);
  } catch (const std::exception& error) {
    return std::string(kErrorMark) + error.what();
  }
}

// The name of the row with the key by a prepared lookup, run again with the same text.
std::string LookUp(TLDBSQLProcessor& lookup, std::int32_t key = 150) {
  TLDBVariant id;
  id.SetAsInteger(key);
  return FirstRow(lookup, "id", id);
}

// A table of ids 1 to 300, qty 0, keyed by id, over several index and record pages; a note of
// `noteLength` characters a row, when given, spreads the rows over many more record pages.
void AddKeyedRows(StatementSession& file, std::size_t noteLength = 0) {
  const std::string note = noteLength > 0 ? ", '" + std::string(noteLength, 'n') + "'" : "";
  const std::string noteColumn = noteLength > 0 ? ", note" : "";
  file.Run("create table " + file.t + " (id integer, qty integer" +
           (noteLength > 0 ? ", note varchar(" + std::to_string(noteLength) + ")" : "") + ", primary key (id))");
  file.Run("start transaction");
  for (std::int32_t id = 1; id <= 300; ++id)
    file.Run("insert into " + file.t + " (id, qty" + noteColumn + ") values (" + std::to_string(id) + ", 0" + note + ")");
  file.Run("commit");
}

TEST(AnotherProcessChange, ALookupRunAgainFindsTheRowAsTheOtherProcessCommittedIt) {
  OtherProcess other;
  ASSERT_TRUE(other.Started());
  StatementSession file(Storage::File, "", true);
  file.Run("create table " + file.t + " (id integer, name varchar(20), primary key (id))");
  // Keys over several index and record pages, all of them read into the cache below.
  for (std::int32_t id = 1; id <= 300; ++id)
    file.Run("insert into " + file.t + " (id, name) values (" + std::to_string(id) + ", 'start')");
  ASSERT_EQ(file.Query("select count(*) from " + file.t + " where name = 'start'"), (Rows{{"300"}}));

  TLDBSQLProcessor lookup{file.context};
  lookup.SetSQLText("select name from " + file.t + " where id = :id");
  EXPECT_EQ(LookUp(lookup), "start");
  const std::string& path = file.session.DatabaseFileName;
  ASSERT_TRUE(other.Run(path, "update " + file.t + " set name = 'changed once' where id = 150"));
  EXPECT_EQ(LookUp(lookup), "changed once") << "the same prepared statement";
  ASSERT_TRUE(other.Run(path, "update " + file.t + " set name = 'changed twice' where id = 150"));
  EXPECT_EQ(file.Query("select name from " + file.t + " where id = 150"), (Rows{{"changed twice"}}))
      << "a new statement";
  ASSERT_TRUE(other.Run(path, "delete from " + file.t + " where id = 150"));
  EXPECT_EQ(LookUp(lookup), "no row") << "the prepared statement after a delete";
  EXPECT_EQ(file.Query("select count(*) from " + file.t), (Rows{{"299"}}));
}

// Between its runs a prepared statement of a shared file holds nothing of its table: the other
// process may give it a new index, and the next run reads the table as the other left it.
TEST(AnotherProcessChange, ThePreparedStatementLeavesItsTableFreeForAnIndexBetweenRuns) {
  OtherProcess other;
  ASSERT_TRUE(other.Started());
  StatementSession file(Storage::File, "", true);
  file.Run("create table " + file.t + " (id integer, name varchar(20), primary key (id))");
  file.Run("insert into " + file.t + " (id, name) values (150, 'start')");
  TLDBSQLProcessor lookup{file.context};
  lookup.SetSQLText("select name from " + file.t + " where id = :id");
  ASSERT_EQ(LookUp(lookup), "start");
  ASSERT_EQ(LookUp(lookup), "start");
  const std::string& path = file.session.DatabaseFileName;
  other.Run(path, "create unique index " + file.t + "_name on " + file.t + " (name)");  // affects no row
  ASSERT_FALSE(other.Run(path, "insert into " + file.t + " (id, name) values (2, 'start')")) << "the index is there";
  ASSERT_TRUE(other.Run(path, "update " + file.t + " set name = 'indexed' where id = 150"));
  EXPECT_EQ(LookUp(lookup), "indexed");
}

// A run of the prepared lookup that fails leaves its table free all the same: the other
// process writes it at once afterwards.
TEST(AnotherProcessChange, AFailedRunOfAPreparedLookupLeavesItsTableFreeForTheOtherProcess) {
  OtherProcess other;
  ASSERT_TRUE(other.Started());
  StatementSession file(Storage::File, "", true);
  file.Run("create table " + file.t + " (id integer, name varchar(20), primary key (id))");
  file.Run("insert into " + file.t + " (id, name) values (150, 'start')");
  TLDBSQLProcessor lookup{file.context};
  lookup.SetSQLText("select name, 300 / :id from " + file.t + " where id = 150 or id = :id");
  TLDBVariant divisor;
  divisor.SetAsInteger(2);
  ASSERT_EQ(FirstRow(lookup, "id", divisor), "start, 150");
  ASSERT_EQ(FirstRow(lookup, "id", divisor), "start, 150");
  divisor.SetAsInteger(0);
  ASSERT_THAT(FirstRow(lookup, "id", divisor), testing::StartsWith(std::string(kErrorMark)));
  const std::string& path = file.session.DatabaseFileName;
  EXPECT_TRUE(other.Run(path, "update " + file.t + " set name = 'changed' where id = 150"));
  divisor.SetAsInteger(2);
  EXPECT_EQ(FirstRow(lookup, "id", divisor), "changed, 150");
}

TEST(AnotherProcessChange, AJoinBeingWalkedGivesItsRowsAsTheyWereWhenItRan) {
  OtherProcess other;
  ASSERT_TRUE(other.Started());
  StatementSession file(Storage::File, "", true);
  file.Run("create table " + file.t + " (id integer, grp integer, primary key (id))");
  file.Run("create table " + file.u + " (grp integer, label varchar(20), primary key (grp))");
  for (std::int32_t grp = 0; grp < 3; ++grp)
    file.Run("insert into " + file.u + " values (" + std::to_string(grp) + ", 'group " + std::to_string(grp) + "')");
  for (std::int32_t id = 1; id <= 300; ++id)
    file.Run("insert into " + file.t + " values (" + std::to_string(id) + ", " + std::to_string(id % 3) + ")");
  const std::string join = "select " + file.t + ".id, " + file.u + ".label from " + file.t + " inner join " +
                           file.u + " on " + file.t + ".grp = " + file.u + ".grp";
  const Rows before = file.Query(join);
  ASSERT_EQ(before.size(), 300u);

  TLDBSQLProcessor walk{file.context};
  walk.SetSQLText(join);
  TLDBAO& rows = *walk.Execute();
  ASSERT_FALSE(rows.Eof());
  const std::string& path = file.session.DatabaseFileName;
  ASSERT_TRUE(other.Run(path, "delete from " + file.t + " where id = 250"));
  ASSERT_TRUE(other.Run(path, "update " + file.u + " set label = 'renamed' where grp = 1"));
  Rows walked;
  TLDBVariant value;
  for (; !rows.Eof(); rows.Next()) {
    Row& row = walked.emplace_back();
    for (std::int32_t linkNo : rows.VisibleLinks) {
      rows.GetFieldValue(value, linkNo, false);
      row.push_back(value.AsString());
    }
  }
  EXPECT_EQ(walked, before);
  walk.ReleaseRows();
  EXPECT_EQ(file.Query(join).size(), 299u);
}

// A prepared lookup through an index finds its row again after the other process dropped
// that index, and after it made another in its place.
TEST(AnotherProcessChange, ALookupRunAgainFindsItsRowWhenTheOtherProcessDropsOrMakesItsIndex) {
  OtherProcess other;
  ASSERT_TRUE(other.Started());
  StatementSession file(Storage::File, "", true);
  file.Run("create table " + file.t + " (id integer, code varchar(20), primary key (id))");
  file.Run("create index " + file.t + "_code on " + file.t + " (code)");
  for (std::int32_t id = 1; id <= 50; ++id)
    file.Run("insert into " + file.t + " (id, code) values (" + std::to_string(id) + ", 'c" + std::to_string(id) + "')");
  TLDBSQLProcessor lookup{file.context};
  lookup.SetSQLText("select id from " + file.t + " where code = :code");
  TLDBVariant code;
  code.SetAsString("c17");
  ASSERT_EQ(FirstRow(lookup, "code", code), "17");
  const std::string& path = file.session.DatabaseFileName;
  other.Run(path, "drop index " + file.t + "." + file.t + "_code");  // affects no row
  code.SetAsString("c18");
  EXPECT_EQ(FirstRow(lookup, "code", code), "18") << "the index dropped";
  other.Run(path, "create index " + file.t + "_other on " + file.t + " (code)");  // affects no row
  ASSERT_TRUE(other.Run(path, "update " + file.t + " set code = 'moved' where id = 19"));
  code.SetAsString("moved");
  EXPECT_EQ(FirstRow(lookup, "code", code), "19") << "another index made";
  code.SetAsString("c20");
  EXPECT_EQ(FirstRow(lookup, "code", code), "20");
}

// This process keeps a table's definitions between its statements while the file stays in
// the committed state they were read in: a unique index the other process added is kept up
// by the next change of this one, and refuses its duplicate.
TEST(AnotherProcessChange, TheNextChangeKeepsUpTheIndexTheOtherProcessAdded) {
  OtherProcess other;
  ASSERT_TRUE(other.Started());
  StatementSession file(Storage::File, "", true);
  file.Run("create table " + file.t + " (id integer, code varchar(20), primary key (id))");
  file.Run("insert into " + file.t + " (id, code) values (1, 'one')");
  ASSERT_EQ(file.Query("select code from " + file.t + " where id = 1"), (Rows{{"one"}}));
  ASSERT_EQ(file.Query("select code from " + file.t + " where id = 1"), (Rows{{"one"}}));
  const std::string& path = file.session.DatabaseFileName;
  other.Run(path, "create unique index " + file.t + "_code on " + file.t + " (code)");
  ASSERT_FALSE(other.Run(path, "insert into " + file.t + " (id, code) values (2, 'one')")) << "the index is there";
  file.Run("insert into " + file.t + " (id, code) values (3, 'three')");
  EXPECT_ANY_THROW(file.Run("insert into " + file.t + " (id, code) values (4, 'one')"));
  ASSERT_FALSE(other.Run(path, "insert into " + file.t + " (id, code) values (5, 'three')"))
      << "this process's row reached the index";
  EXPECT_EQ(file.Query("select id from " + file.t + " where code = 'three'"), (Rows{{"3"}}));
}

// Turns of both processes at the same rows: each change of this process reads them as the
// other last committed them, although it checked their pages under its own earlier changes, and
// the undo of a change whose writer was killed while committing leaves only the changes made.
TEST(AnotherProcessChange, TurnsOfBothProcessesAtTheSameRowsLoseNoChangeOfEither) {
  struct Case {
    const char* what;
    std::vector<std::string> myTurn;  // `{t}` stands for the table, `{n}` for the turn's number
    std::int32_t myAddition;          // what my turn adds to each row of the range
    std::int32_t myNewRows;           // the rows my turn adds
    bool otherKilledInSecondTurn = false;
  };
  const std::string kAddToRange = "update {t} set qty = qty + 1 where id >= 140 and id <= 160";
  const Case cases[] = {
      {"a statement a turn", {kAddToRange}, 1, 0},
      {"two statements in a transaction a turn",
       {"start transaction", kAddToRange, "update {t} set qty = qty + 10 where id >= 140 and id <= 160", "commit"},
       11,
       0},
      {"a row added a turn", {"insert into {t} (id, qty) values (100{n}, 0)"}, 0, 1},
      {"a statement a turn, the other killed committing its second", {kAddToRange}, 1, 0, true},
  };
  constexpr std::int32_t kTurns = 3;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    OtherProcess other;
    ASSERT_TRUE(other.Started());
    StatementSession file(Storage::File, "", true);
    AddKeyedRows(file);
    const std::string& path = file.session.DatabaseFileName;
    std::int32_t otherAdditions = 0;
    for (std::int32_t turn = 1; turn <= kTurns; ++turn) {
      const std::string othersChange = WithTable("update {t} set qty = qty + 1 where id = 150", file.t);
      if (c.otherKilledInSecondTurn && turn == 2) {
        ASSERT_TRUE(other.KillWhileCommitting(path, othersChange));
        break;
      }
      ASSERT_TRUE(other.Run(path, othersChange));
      ++otherAdditions;
      for (const std::string& step : c.myTurn) {
        std::string sql = WithTable(step, file.t);
        if (const std::size_t at = sql.find("{n}"); at != std::string::npos) sql.replace(at, 3, std::to_string(turn));
        file.Run(sql);
      }
    }
    const std::int32_t myTurns = c.otherKilledInSecondTurn ? 1 : kTurns;
    EXPECT_EQ(file.Query("select qty from " + file.t + " where id = 150"),
              (Rows{{std::to_string(otherAdditions + myTurns * c.myAddition)}}));
    EXPECT_EQ(file.Query("select sum(qty) from " + file.t + " where id >= 140 and id <= 160"),
              (Rows{{std::to_string(otherAdditions + 21 * myTurns * c.myAddition)}}));
    EXPECT_EQ(file.Query("select count(*) from " + file.t), (Rows{{std::to_string(300 + myTurns * c.myNewRows)}}));
  }
}

// Changes by key of this process, one statement after another, keep what they learnt of the
// table's pages while only this process commits; a commit of the other process in between
// (rows added on pages beyond the last, the last pages emptied, a row deleted and added again)
// is seen by the next change as by a new lookup.
TEST(AnotherProcessChange, ChangesByKeyAfterTheOtherProcessCommittedReachItsRows) {
  struct Case {
    const char* what;
    std::vector<std::string> othersChanges;  // `{t}` stands for the table; what they did, the rows left tell
    std::string myChange;
    std::int64_t rowsChanged;
    std::string rowsLeft;
    std::string changedQty;  // the rows of qty 7 left
  };
  const std::string kAddPages = "insert into {t} (id, qty, note) select id + 1000, qty, note from {t} where id <= 250";
  const std::string kEmptyLastPages = "delete from {t} where id >= 200";
  const Case cases[] = {
      {"rows added on new pages, one deleted", {kAddPages}, "delete from {t} where id = 1250", 1, "544", "0"},
      {"rows added on new pages, one updated", {kAddPages}, "update {t} set qty = 7 where id = 1250", 1, "545", "1"},
      {"the last pages emptied, a row before them deleted", {kEmptyLastPages}, "delete from {t} where id = 199", 1,
       "196", "0"},
      {"the last pages emptied, a row of them deleted", {kEmptyLastPages}, "delete from {t} where id = 250", 0, "197",
       "0"},
      {"a row deleted and added again",
       {"delete from {t} where id = 150", "insert into {t} (id, qty, note) values (150, 5, 'again')"},
       "update {t} set qty = 7 where id = 150", 1, "297", "1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    OtherProcess other;
    ASSERT_TRUE(other.Started());
    StatementSession file(Storage::File, "", true);
    AddKeyedRows(file, 200);
    // Changes by key one after another, which keep what they found of the pages.
    ASSERT_EQ(file.Run("delete from " + file.t + " where id = 10"), 1);
    ASSERT_EQ(file.Run("delete from " + file.t + " where id = 290"), 1);
    ASSERT_EQ(file.Run("update " + file.t + " set qty = 1 where id = 295"), 1);
    ASSERT_EQ(file.Run("delete from " + file.t + " where id = 11"), 1);
    const std::string& path = file.session.DatabaseFileName;
    for (const std::string& change : c.othersChanges) other.Run(path, WithTable(change, file.t));
    EXPECT_EQ(file.Run(WithTable(c.myChange, file.t)), c.rowsChanged);
    EXPECT_EQ(file.Query("select count(*) from " + file.t), (Rows{{c.rowsLeft}}));
    EXPECT_EQ(file.Query("select count(*) from " + file.t + " where qty = 7"), (Rows{{c.changedQty}}));
  }
}

// Rows added one statement at a time by both processes, and in a transaction of this one, take
// the autoincrement values one after the other: each insert counts on from the last value given,
// whichever process gave it.
TEST(AnotherProcessChange, AutoincrementValuesFollowOnOverTheInsertsOfBothProcesses) {
  OtherProcess other;
  ASSERT_TRUE(other.Started());
  StatementSession file(Storage::File, "", true);
  file.Run("create table " + file.t + " (id autoinc, n integer)");
  const std::string& path = file.session.DatabaseFileName;
  const auto insert = [&](std::int32_t n) {
    return "insert into " + file.t + " (n) values (" + std::to_string(n) + ")";
  };
  file.Run(insert(1));
  file.Run(insert(2));
  ASSERT_TRUE(other.Run(path, insert(3)));
  file.Run(insert(4));
  file.Run("start transaction");
  file.Run(insert(5));
  file.Run(insert(6));
  file.Run("commit");
  ASSERT_TRUE(other.Run(path, insert(7)));
  EXPECT_EQ(file.Query("select id, n from " + file.t + " order by n"),
            (Rows{{"1", "1"}, {"2", "2"}, {"3", "3"}, {"4", "4"}, {"5", "5"}, {"6", "6"}, {"7", "7"}}));
}

// Who runs a step between two runs of the lookup: the other process, this one (on the
// lookup's session), or the other process killed in the middle of the step's commit.
enum class RunBy { Other, ThisProcess, OtherKilledCommitting };

struct StepBetweenRuns {
  RunBy by;
  std::string sql;  // `{t}` stands for the table
};

// What is done to the table between two runs of a prepared lookup of this process, which ran
// twice before and so keeps its table set up between runs, and what the lookup finds after.
struct ChangeBetweenRuns {
  const char* what;
  std::vector<StepBetweenRuns> steps;
  std::int32_t key;
  std::string expected;
  std::string columns = "name";  // what the lookup selects
  std::string before = "start";  // what it finds of row 150 before the change
};

TEST(AnotherProcessChange, APreparedLookupKeptSetUpBetweenRunsSeesWhatWasDoneMeanwhile) {
  using enum RunBy;
  const std::vector<ChangeBetweenRuns> cases = {
      {"a row changed", {{Other, "update {t} set name = 'changed' where id = 150"}}, 150, "changed"},
      {"a row added", {{Other, "insert into {t} (id, name) values (900, 'added')"}}, 900, "added"},
      {"a row deleted", {{Other, "delete from {t} where id = 150"}}, 150, "no row"},
      {"an index added, then a row changed",
       {{Other, "create index {t}_name on {t} (name)"}, {Other, "update {t} set name = 'indexed' where id = 150"}},
       150,
       "indexed"},
      {"the table dropped and made again",
       {{Other, "drop table {t}"},
        {Other, "create table {t} (id integer, name varchar(20), primary key (id))"},
        {Other, "insert into {t} (id, name) values (150, 'made again')"}},
       150,
       "made again"},
      // What the lookup was planned on changed: it answers as a new statement would.
      {"the table made again with its columns in another order",
       {{Other, "drop table {t}"},
        {Other, "create table {t} (name varchar(20), id integer, primary key (id))"},
        {Other, "insert into {t} (id, name) values (150, 'reordered')"}},
       150,
       "reordered"},
      {"the table made again with another type of column",
       {{Other, "drop table {t}"},
        {Other, "create table {t} (id integer, name memo, primary key (id))"},
        {Other, "insert into {t} (id, name) values (150, 'a memo')"}},
       150,
       "a memo"},
      {"a column made wider",
       {{Other, "alter table {t} modify (name varchar(40))"},
        {Other, "update {t} set name = 'longer than the twenty of before' where id = 150"}},
       150,
       "longer than the twenty of before"},
      {"a column added, every column read",
       {{Other, "alter table {t} add (extra integer)"}},
       150,
       "150, start, null",
       "*",
       "150, start"},
      {"the column read dropped",
       {{Other, "alter table {t} drop (name)"}},
       150,
       "error: Cannot find field name - Native error: 10305"},
      {"a change whose writer was killed while committing",
       {{OtherKilledCommitting, "update {t} set name = 'never committed' where id = 150"}},
       150,
       "start"},
      // This process's own commits leave what it keeps standing only while no other program
      // committed in between.
      {"a row of this process, then an index of the other",
       {{ThisProcess, "insert into {t} (id, name) values (500, 'here')"},
        {Other, "create index {t}_name on {t} (name)"}},
       500,
       "here"},
      {"an index of the other, then a row of this process",
       {{Other, "create index {t}_name on {t} (name)"},
        {ThisProcess, "insert into {t} (id, name) values (500, 'here')"}},
       500,
       "here"},
  };
  for (const ChangeBetweenRuns& change : cases) {
    SCOPED_TRACE(change.what);
    OtherProcess other;
    ASSERT_TRUE(other.Started());
    StatementSession file(Storage::File, "", true);
    file.Run("create table " + file.t + " (id integer, name varchar(20), primary key (id))");
    file.Run("start transaction");
    for (std::int32_t id = 1; id <= 300; ++id)
      file.Run("insert into " + file.t + " (id, name) values (" + std::to_string(id) + ", 'start')");
    file.Run("commit");
    TLDBSQLProcessor lookup{file.context};
    const std::string query = "select " + change.columns + " from " + file.t + " where id = :id";
    lookup.SetSQLText(query);
    ASSERT_EQ(LookUp(lookup, 150), change.before);
    ASSERT_EQ(LookUp(lookup, 150), change.before);
    const std::string& path = file.session.DatabaseFileName;
    bool killed = false;
    for (const StepBetweenRuns& step : change.steps) {
      const std::string sql = WithTable(step.sql, file.t);
      if (step.by == ThisProcess) {
        file.Run(sql);
      } else if (step.by == OtherKilledCommitting) {
        ASSERT_TRUE(other.KillWhileCommitting(path, sql));
        killed = true;
      } else {
        other.Run(path, sql);
      }
    }
    EXPECT_EQ(LookUp(lookup, change.key), change.expected);
    EXPECT_EQ(LookUp(lookup, change.key), change.expected) << "run once more";
    TLDBSQLProcessor fresh{file.context};
    fresh.SetSQLText(query);
    EXPECT_EQ(LookUp(fresh, change.key), change.expected) << "a new statement";
    if (killed || change.expected.starts_with(kErrorMark)) continue;
    // The lookup keeps nothing between runs that holds off a writer of the other process.
    EXPECT_TRUE(other.Run(path, "insert into " + file.t + " (id, name) values (901, 'after')"));
    EXPECT_THAT(LookUp(lookup, 901), testing::HasSubstr("after"));
    // A row of this process reaches every index the other process finds it by.
    file.Run("insert into " + file.t + " (id, name) values (902, 'here after')");
    EXPECT_TRUE(other.Run(path, "update " + file.t + " set name = 'found' where name = 'here after'"));
  }
}

}  // namespace
}  // namespace ldb::statements_test
