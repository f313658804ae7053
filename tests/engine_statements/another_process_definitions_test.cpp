// A shared file whose table another process changes the definitions of between two runs of a
// prepared statement of this process: the run writes what the same statement parsed anew
// writes, or fails with its error, and the file keeps its own rules (checked as the fixture
// closes it). A table dropped for good fails the run with the error of a new statement; the
// statement runs again once the table is made again.

#include <gtest/gtest.h>

#include <cstdint>
#include <exception>
#include <functional>
#include <string>
#include <vector>

#include "support/other_process.h"
#include "support/statement_fixture.h"

namespace ldb::statements_test {
namespace {

// The text with every `{id}` in place of the key, so that what two runs on different keys
// left can be compared.
std::string WithoutKey(std::string text, std::int32_t key) {
  const std::string digits = std::to_string(key);
  const std::string mark = "{id}";
  for (std::size_t at = text.find(digits); at != std::string::npos; at = text.find(digits, at + mark.size()))
    text.replace(at, digits.size(), mark);
  return text;
}

// Runs the prepared statement with :id = key and :name = a text longer than twenty that
// starts with the key (its first twenty characters "<key>: written by this"): its first row
// for a query, the rows it changed for the others, or the error it failed with.
std::string RunOn(TLDBSQLProcessor& statement, std::int32_t key) {
  statement.Params.Clear();
  TLDBSQLParam& id = statement.Params.AddParam();
  id.Name = "id";
  id.SetAsInteger(key);
  TLDBSQLParam& name = statement.Params.AddParam();
  name.Name = "name";
  name.SetAsString(std::to_string(key) + ": written by this process");
  try {
    TLDBAO* rows = statement.Execute();
    if (rows == nullptr) return std::to_string(statement.RowsAffected) + " changed";
    return StatementSession::FirstRowText(*rows);
  } catch (const std::exception& error) {
    return std::string("error: ") + error.what();
  }
}

// The row of the key as this process reads it now, every column.
std::string RowOf(StatementSession& file, std::int32_t key) {
  const Rows rows = file.Query("select * from " + file.t + " where id = " + std::to_string(key));
  std::string text;
  for (const Row& row : rows)
    for (const std::string& value : row) text += (text.empty() ? "" : ", ") + value;
  return rows.empty() ? "no row" : text;
}

// A statement of this process with :id and :name, run twice on `before` keys so that it is
// kept set up, then once on `key` after the other process's change.
struct PreparedStatement {
  const char* what;
  std::string sql;  // `{t}` stands for the table
  std::vector<std::int32_t> before;
  std::int32_t key;
};

const std::vector<PreparedStatement>& PreparedStatements() {
  static const std::vector<PreparedStatement> statements = {
      {"an insert naming its columns", "insert into {t} (id, name) values (:id, :name)", {601, 602}, 900},
      {"an insert filling the columns in order", "insert into {t} values (:id, :name)", {601, 602}, 900},
      {"an update of one row", "update {t} set name = :name where id = :id", {10, 11}, 150},
      {"an update testing the column written",
       "update {t} set name = :name where id = :id and name is not null",
       {10, 11},
       150},
      {"a delete of one row", "delete from {t} where id = :id", {10, 11}, 150},
  };
  return statements;
}

// The table every case starts from: rows 1 to 300 named "n<id>", an index on the name.
void MakeTable(StatementSession& file) {
  file.Run("create table " + file.t + " (id integer, name varchar(20), primary key (id))");
  file.Run("create index " + file.t + "_name on " + file.t + " (name)");
  file.Run("start transaction");
  for (std::int32_t id = 1; id <= 300; ++id)
    file.Run("insert into " + file.t + " (id, name) values (" + std::to_string(id) + ", 'n" + std::to_string(id) + "')");
  file.Run("commit");
}

// What the other process does to the table between the runs, and row 150 as this process
// then reads it with a new statement (that the change took).
struct DefinitionChange {
  const char* what;
  std::vector<std::string> steps;
  std::string row150;
  bool refusesNames = false;  // a run that writes its name fails
};

TEST(AnotherProcessDefinitions, APreparedChangeWritesWhatANewStatementWritesAfterTheOtherChangedTheTable) {
  const std::vector<DefinitionChange> changes = {
      {"the table dropped and made again alike",
       {"drop table {t}", "create table {t} (id integer, name varchar(20), primary key (id))",
        "create index {t}_name on {t} (name)", "insert into {t} (id, name) values (150, 'n150')",
        "insert into {t} (id, name) values (151, 'n151')"},
       "150, n150"},
      {"the table made again with its columns in another order",
       {"drop table {t}", "create table {t} (name varchar(20), id integer, primary key (id))",
        "insert into {t} (id, name) values (150, 'n150')", "insert into {t} (id, name) values (151, 'n151')"},
       "n150, 150"},
      {"the table made again with the column written a memo",
       {"drop table {t}", "create table {t} (id integer, name memo, primary key (id))",
        "insert into {t} (id, name) values (150, 'n150')", "insert into {t} (id, name) values (151, 'n151')"},
       "150, n150"},
      {"the column written made wider",
       {"alter table {t} modify (name varchar(40))", "update {t} set name = 'n150, now longer than twenty' where id = 150"},
       "150, n150, now longer than twenty"},
      {"a column added", {"alter table {t} add (extra integer)"}, "150, n150, null"},
      {"the column written dropped", {"drop index {t}.{t}_name", "alter table {t} drop (name)"}, "150", true},
      {"a unique index added", {"create unique index {t}_unique on {t} (name)"}, "150, n150"},
      {"a unique index added, then the names this process writes taken",
       {"create unique index {t}_unique on {t} (name)", "update {t} set name = '150: written by this' where id = 1",
        "update {t} set name = '151: written by this' where id = 2",
        "update {t} set name = '900: written by this' where id = 3",
        "update {t} set name = '901: written by this' where id = 4"},
       "150, n150",
       true},
      {"the index dropped", {"drop index {t}.{t}_name"}, "150, n150"},
  };
  // The runs of this process on their own, or each in a transaction it commits, which keeps
  // the table written open from one change to the next until the commit.
  for (const bool inTransactions : {false, true}) {
    for (const DefinitionChange& change : changes) {
      for (const PreparedStatement& statement : PreparedStatements()) {
        SCOPED_TRACE(std::string(change.what) + ", " + statement.what + (inTransactions ? ", in transactions" : ""));
        OtherProcess other;
        ASSERT_TRUE(other.Started());
        StatementSession file(Storage::File, "", true);
        MakeTable(file);
        const auto inTransaction = [&](const std::function<void()>& runs) {
          if (inTransactions) file.Run("start transaction");
          runs();
          if (inTransactions) file.Run("commit");
        };
        const std::string sql = WithTable(statement.sql, file.t);
        TLDBSQLProcessor prepared{file.context};
        prepared.SetSQLText(sql);
        inTransaction([&] {
          for (std::int32_t key : statement.before) EXPECT_EQ(RunOn(prepared, key), "1 changed");
        });
        const std::string& path = file.session.DatabaseFileName;
        for (const std::string& step : change.steps) other.Run(path, WithTable(step, file.t));
        ASSERT_EQ(RowOf(file, 150), change.row150) << "the other process changed the table";

        std::string ran;
        inTransaction([&] { ran = RunOn(prepared, statement.key); });
        TLDBSQLProcessor fresh{file.context};
        fresh.SetSQLText(sql);
        std::string freshRan;
        inTransaction([&] { freshRan = RunOn(fresh, statement.key + 1); });
        EXPECT_EQ(ran, freshRan) << "what a new statement does";
        if (change.refusesNames && statement.sql.find(":name") != std::string::npos) {
          EXPECT_TRUE(ran.starts_with("error: ")) << ran;
        }
        EXPECT_EQ(WithoutKey(RowOf(file, statement.key), statement.key),
                  WithoutKey(RowOf(file, statement.key + 1), statement.key + 1))
            << "what a new statement wrote";
      }
    }
  }
}

// A table the other process dropped for good: each run of a prepared statement fails as a
// new statement fails and writes nothing; once the table is made again it runs as new.
TEST(AnotherProcessDefinitions, APreparedStatementOfATableDroppedMeanwhileFailsAsANewOneAndRunsOnceItIsBack) {
  std::vector<PreparedStatement> statements = PreparedStatements();
  statements.push_back({"a lookup", "select * from {t} where id = :id", {10, 11}, 150});
  for (const PreparedStatement& statement : statements) {
    SCOPED_TRACE(statement.what);
    OtherProcess other;
    ASSERT_TRUE(other.Started());
    StatementSession file(Storage::File, "", true);
    MakeTable(file);
    const std::string sql = WithTable(statement.sql, file.t);
    TLDBSQLProcessor prepared{file.context};
    prepared.SetSQLText(sql);
    for (std::int32_t key : statement.before) ASSERT_NE(RunOn(prepared, key).substr(0, 6), "error:");
    const std::string& path = file.session.DatabaseFileName;
    other.Run(path, "drop table " + file.t);

    TLDBSQLProcessor fresh{file.context};
    fresh.SetSQLText(sql);
    const std::string failed = RunOn(fresh, statement.key + 1);
    EXPECT_TRUE(failed.starts_with("error: ") && failed.find(file.t) != std::string::npos) << failed;
    EXPECT_EQ(RunOn(prepared, statement.key), failed);
    EXPECT_EQ(RunOn(prepared, statement.key), failed) << "run once more";
    EXPECT_NE(file.CodeOfRun("select count(*) from " + file.t), 0) << "nothing made the table again";

    other.Run(path, "create table " + file.t + " (id integer, name varchar(20), primary key (id))");
    ASSERT_TRUE(other.Run(path, "insert into " + file.t + " (id, name) values (150, 'n150')"));
    ASSERT_TRUE(other.Run(path, "insert into " + file.t + " (id, name) values (151, 'n151')"));
    EXPECT_EQ(WithoutKey(RunOn(prepared, statement.key), statement.key),
              WithoutKey(RunOn(fresh, statement.key + 1), statement.key + 1))
        << "the table made again";
    EXPECT_EQ(WithoutKey(RowOf(file, statement.key), statement.key),
              WithoutKey(RowOf(file, statement.key + 1), statement.key + 1));
    EXPECT_EQ(file.Query("select count(*) from " + file.t + " where id < 150 or id > 151"),
              (Rows{{statement.key == 900 ? "2" : "0"}}))
        << "no row of the failed runs";
  }
}

}  // namespace
}  // namespace ldb::statements_test
