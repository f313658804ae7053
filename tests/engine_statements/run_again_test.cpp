// A request run again with the same text and new parameter values, as a prepared query runs:
// each run works with its own values, whatever the types of the values and whether the run
// before it failed.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "dbengine/sql/session/local_cursor.h"
#include "dbengine/sql/statements/sql_union.h"
#include "support/query_database.h"
#include "support/statement_params.h"
#include "tests/support/engine_error.h"

namespace ldb::statements_test {
namespace {

class RunAgain : public QueryDatabase {
protected:
  RunAgain() { Create("t", "id integer, name varchar(10), primary key (id)"); }

  void SetParams(const NamedParams& params) { statements_test::SetParams(processor.Params, params); }
  std::int64_t RunWith(const std::string& sql, const std::vector<std::pair<std::string, ParamValue>>& params) {
    SetParams(params);
    return Run(sql);
  }
  void Insert(std::int32_t id, const ParamValue& name) {
    EXPECT_EQ(RunWith(kInsert, {{"id", id}, {"name", name}}), 1);
  }

  static constexpr const char* kInsert = "insert into t (id, name) values (:id, :name)";
};

TEST_P(RunAgain, EachRunOfAChangeUsesItsOwnValues) {
  for (std::int32_t id = 1; id <= 4; ++id) Insert(id, "n" + std::to_string(id));
  const std::string update = "update t set name = :name where id = :id";
  EXPECT_EQ(RunWith(update, {{"name", "two"}, {"id", 2}}), 1);
  EXPECT_EQ(RunWith(update, {{"name", "three"}, {"id", 3}}), 1);
  const std::string remove = "delete from t where id = :id";
  EXPECT_EQ(RunWith(remove, {{"id", 1}}), 1);
  EXPECT_EQ(RunWith(remove, {{"id", 4}}), 1);
  EXPECT_EQ(RunWith(remove, {{"id", 4}}), 0);
  EXPECT_EQ(Query("select id, name from t order by id"), (Rows{{"2", "two"}, {"3", "three"}}));
}

TEST_P(RunAgain, AnUpdateByKeyChangesTheRowOfItsKeyAtEachRun) {
  // Keys over several index pages, changed in a transaction and outside one: keys at both
  // ends, keys never held, a key whose row is gone and keys the update itself moves.
  Run("start transaction");
  for (std::int32_t id = 1; id <= 2000; ++id) Insert(id, "n");
  Run("commit");
  const std::string update = "update t set name = :name where id = :id";
  const std::string move = "update t set id = :to where id = :id";
  for (const bool inTransaction : {true, false}) {
    SCOPED_TRACE(inTransaction ? "in a transaction" : "alone");
    if (inTransaction) Run("start transaction");
    EXPECT_EQ(RunWith(update, {{"name", "first"}, {"id", 1}}), 1);
    EXPECT_EQ(RunWith(update, {{"name", "last"}, {"id", 2000}}), 1);
    EXPECT_EQ(RunWith(update, {{"name", "none"}, {"id", 0}}), 0);
    EXPECT_EQ(RunWith(update, {{"name", "none"}, {"id", 2001}}), 0);
    EXPECT_EQ(RunWith("delete from t where id = :id", {{"id", 700}}), 1);
    EXPECT_EQ(RunWith(update, {{"name", "gone"}, {"id", 700}}), 0);
    EXPECT_EQ(RunWith(move, {{"to", 5000}, {"id", 900}}), 1);
    EXPECT_EQ(RunWith(update, {{"name", "moved"}, {"id", 900}}), 0);
    EXPECT_EQ(RunWith(update, {{"name", "moved"}, {"id", 5000}}), 1);
    EXPECT_EQ(RunWith(move, {{"to", 700}, {"id", 5000}}), 1);
    EXPECT_EQ(RunWith(update, {{"name", "back"}, {"id", 700}}), 1);
    if (inTransaction) Run("commit");
    EXPECT_EQ(Query("select id, name from t where name <> 'n' order by id"),
              (Rows{{"1", "first"}, {"700", "back"}, {"2000", "last"}}));
    EXPECT_EQ(Query("select count(*) from t"), (Rows{{"1999"}}));
    // The second round starts from the rows as they were.
    RunWith("update t set name = 'n' where id = :id or id = :to", {{"id", 1}, {"to", 2000}});
    RunWith("update t set id = :to, name = 'n' where id = :id", {{"to", 900}, {"id", 700}});
    RunWith("insert into t (id, name) values (:id, 'n')", {{"id", 700}});
  }
}

TEST_P(RunAgain, AValueOfAnotherTypeOrANullTakesItsOwnMeaning) {
  // A number, then text, then null, then text again: each run as if parsed anew.
  Insert(1, 5);
  Insert(2, "five");
  Insert(3, ParamValue{});
  Insert(4, "six");
  EXPECT_EQ(Query("select id, name from t order by id"),
            (Rows{{"1", "5"}, {"2", "five"}, {"3", "null"}, {"4", "six"}}));
  const std::string update = "update t set name = 'x' where name = :name";
  EXPECT_EQ(RunWith(update, {{"name", "five"}}), 1);
  EXPECT_EQ(RunWith(update, {{"name", 5}}), 1);
  EXPECT_EQ(RunWith(update, {{"name", ParamValue{}}}), 0);
  EXPECT_EQ(Query("select count(*) from t where name = 'x'"), (Rows{{"2"}}));
}

TEST_P(RunAgain, EachRunFindsItsParametersByTheNamesTheyHaveThen) {
  // The same text run with its parameters in another order, named in other letter case, or
  // with a second parameter of a name, which the first of that name answers.
  const std::vector<std::vector<std::pair<std::string, ParamValue>>> runs = {
      {{"id", 1}, {"name", "a"}},
      {{"name", "b"}, {"id", 2}},
      {{"ID", 3}, {"Name", "c"}},
      {{"id", 4}, {"name", "d"}, {"id", 9}},
      {{"name", "e"}, {"NAME", "x"}, {"iD", 5}},
      {{"nAme", "f"}, {"name", "y"}, {"id", 6}},
      {{"id", 7}, {"name", "g"}},
      // Values of one type: only the names tell which value goes where.
      {{"id", 8}, {"name", 80}},
      {{"name", 90}, {"id", 9}},
      {{"Id", 10}, {"id", 11}, {"name", 100}},
      {{"name", 110}, {"ID", 11}, {"id", 12}},
  };
  for (const auto& params : runs) EXPECT_EQ(RunWith(kInsert, params), 1);
  EXPECT_EQ(Query("select id, name from t order by id"),
            (Rows{{"1", "a"},
                  {"2", "b"},
                  {"3", "c"},
                  {"4", "d"},
                  {"5", "e"},
                  {"6", "f"},
                  {"7", "g"},
                  {"8", "80"},
                  {"9", "90"},
                  {"10", "100"},
                  {"11", "110"}}));
}

TEST_P(RunAgain, AMissingParameterIsReportedOnEveryRun) {
  Insert(1, "a");
  processor.Params.Clear();
  EXPECT_EQ(CodeOfRun(kInsert), EngineError::ParameterValueNotFound);
  Insert(2, "b");
  EXPECT_EQ(Query("select count(*) from t"), (Rows{{"2"}}));
}

TEST_P(RunAgain, ARunAfterARefusedRowWritesItsOwnRow) {
  Insert(1, "a");
  processor.Params.Clear();
  EXPECT_NE(session_test::CodeOf([&] { RunWith(kInsert, {{"id", 1}, {"name", "twice"}}); }), 0);
  Insert(2, "b");
  EXPECT_EQ(Query("select id, name from t order by id"), (Rows{{"1", "a"}, {"2", "b"}}));
}

// A change that fails part of the way through the rows it picked leaves nothing of them to the
// next run of its text, which changes the rows of its own values alone.
TEST_P(RunAgain, AChangeRunAfterOneThatFailedPartWayChangesItsOwnRowsAlone) {
  for (std::int32_t id = 1; id <= 4; ++id) Insert(id, "n" + std::to_string(id));
  const std::string shift = "update t set id = id + :step, name = 'moved' where id >= :low";
  // Row 2 moves onto row 3, which is still there: the run fails after picking rows 2 to 4.
  EXPECT_NE(session_test::CodeOf([&] { RunWith(shift, {{"step", 1}, {"low", 2}}); }), 0);
  EXPECT_EQ(RunWith(shift, {{"step", 10}, {"low", 4}}), 1);
  EXPECT_EQ(Query("select id, name from t order by id"),
            (Rows{{"1", "n1"}, {"2", "n2"}, {"3", "n3"}, {"14", "moved"}}));
}

TEST_P(RunAgain, ASubqueryReadsTheRowsAsTheyAreAtEachRun) {
  Create("u", "id integer");
  for (std::int32_t id = 1; id <= 4; ++id) Insert(id, "n");
  const std::string remove = "delete from t where id in (select id from u) and name = :name";
  Run("insert into u values (1)");
  EXPECT_EQ(RunWith(remove, {{"name", "n"}}), 1);
  Run("insert into u values (3)");
  EXPECT_EQ(RunWith(remove, {{"name", "n"}}), 1);
  EXPECT_EQ(Query("select id from t order by id"), (Rows{{"2"}, {"4"}}));
}

TEST_P(RunAgain, AnInsertIntoATableMadeAgainFindsItsFieldsAnew) {
  Insert(1, "a");
  // Another request of the session makes the table again with its fields the other way round.
  TLDBSQLContext otherContext{session};
  TLDBSQLProcessor other{otherContext};
  for (const char* sql : {"drop table t", "create table t (name varchar(10), id integer, primary key (id))"}) {
    other.SetSQLText(sql);
    other.ExecSQL();
  }
  Insert(2, "b");
  Run("start transaction");
  Insert(3, "c");
  Insert(4, "d");
  Run("commit");
  EXPECT_EQ(Query("select name, id from t order by id"), (Rows{{"b", "2"}, {"c", "3"}, {"d", "4"}}));
}

// A query run again with the same text: each run reads the rows its own values select, as
// the table holds them then, and a change of the table's definitions in between is planned
// on afresh.
class QueryRunAgain : public RunAgain {
protected:
  QueryRunAgain() {
    Run("start transaction");
    for (std::int32_t id = 1; id <= 300; ++id) Insert(id, "n" + std::to_string(id % 7));
    Run("commit");
  }

  // Runs the statements through another request of the session.
  void RunElsewhere(const std::vector<std::string>& statements) {
    TLDBSQLContext otherContext{session};
    TLDBSQLProcessor other{otherContext};
    for (const std::string& sql : statements) {
      other.SetSQLText(sql);
      other.ExecSQL();
    }
  }
  // A second session of the test's database, connected while it lives.
  struct AnotherSession {
    explicit AnotherSession(const TLDBLocalSession& first) {
      Session.DatabaseName = first.DatabaseName;
      Session.DatabaseFileName = first.DatabaseFileName;
      Session.SetConnected(true);
    }
    ~AnotherSession() { Session.SetConnected(false); }
    void Run(const std::string& sql) {
      Processor.SetSQLText(sql);
      Processor.ExecSQL();
    }
    TLDBLocalSession Session;
    TLDBSQLContext Context{Session};
    TLDBSQLProcessor Processor{Context};
  };
  // Runs the statements through another request of the session, or through another session
  // connected for them alone.
  void RunFrom(bool anotherSession, const std::vector<std::string>& statements) {
    if (!anotherSession) {
      RunElsewhere(statements);
      return;
    }
    AnotherSession other(session);
    for (const std::string& sql : statements) other.Run(sql);
  }
  // The error of opening the table for one cursor alone, of the query's session or of another
  // (none when it opens); the cursor closes again at once.
  auto CodeOfExclusiveOpen(bool anotherSession) {
    std::optional<AnotherSession> other;
    if (anotherSession) other.emplace(session);
    TLDBLocalCursor exclusive;
    exclusive.Session = other ? &other->Session : &session;
    exclusive.TableName = "t";
    exclusive.Exclusive = true;
    const auto code =
        session_test::CodeOf([&] { exclusive.Open(TLDBFieldDefs(), TLDBIndexDefs(), TLDBConstraintDefs()); });
    exclusive.Close();
    return code;
  }
  // The rows of the query, run again and again by one request, for each set of values in turn.
  std::vector<Rows> RunsOf(const std::string& sql,
                           const std::vector<std::vector<std::pair<std::string, ParamValue>>>& runs) {
    std::vector<Rows> found;
    for (const auto& params : runs) {
      SetParams(params);
      found.push_back(Query(sql));
    }
    return found;
  }
};

TEST_P(QueryRunAgain, EachRunReadsTheRowsOfItsOwnValues) {
  Run("create index t_name on t (name)");
  Run("update t set name = 'only' where id = 8");
  Run("update t set name = 'twin' where id = 20 or id = 299");
  struct Case {
    std::string Sql;
    std::vector<std::vector<std::pair<std::string, ParamValue>>> Runs;
    std::vector<Rows> Expected;
  };
  const std::vector<Case> cases = {
      {"select id, name from t where id = :id",
       {{{"id", 5}}, {{"id", 300}}, {{"id", 301}}, {{"id", 1}}, {{"id", ParamValue{}}}, {{"id", "7"}}},
       {{{"5", "n5"}}, {{"300", "n6"}}, {}, {{"1", "n1"}}, {}, {{"7", "n0"}}}},
      // A large number is the key only where the column holds it: one that would wrap to a
      // stored key finds nothing.
      {"select id, name from t where id = :id",
       {{{"id", std::int64_t{7}}}, {{"id", std::int64_t{4294967301}}}, {{"id", std::int64_t{-4294967289}}}},
       {{{"7", "n0"}}, {}, {}}},
      // An index entry of the key alone, or followed by another, at either end of the index.
      {"select id, name from t where name = :name",
       {{{"name", "only"}}, {{"name", "twin"}}, {{"name", "none"}}, {{"name", ""}}, {{"name", "only"}}},
       {{{"8", "only"}}, {{"20", "twin"}, {"299", "twin"}}, {}, {}, {{"8", "only"}}}},
      {"select id from t where name = :name and id < :below",
       {{{"name", "n3"}, {"below", 20}}, {{"name", "n4"}, {"below", 12}}, {{"name", "x"}, {"below", 20}}},
       {{{"3"}, {"10"}, {"17"}}, {{"4"}, {"11"}}, {}}},
      {"select id from t where id >= :low and id < :high order by id desc",
       {{{"low", 10}, {"high", 13}}, {{"low", 298}, {"high", 400}}, {{"low", 5}, {"high", 5}}},
       {{{"12"}, {"11"}, {"10"}}, {{"300"}, {"299"}, {"298"}}, {}}},
      {"select distinct name from t where id <= :last",
       {{{"last", 2}}, {{"last", 3}}, {{"last", 1}}},
       {{{"n1"}, {"n2"}}, {{"n1"}, {"n2"}, {"n3"}}, {{"n1"}}}},
      {"select top 2 id * 10 as ten from t where name = :name",
       {{{"name", "n2"}}, {{"name", "n5"}}},
       {{{"20"}, {"90"}}, {{"50"}, {"120"}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Sql);
    EXPECT_EQ(RunsOf(c.Sql, c.Runs), c.Expected);
  }
}

// The rows a run holds are copied field by field where every column is a field of the table,
// and value by value where one is not: both read each run's own values, a null, text short
// enough for its cell and text longer than it alike, in rows the run before held too.
TEST_P(QueryRunAgain, EveryWayOfHoldingARunsRowsGivesItsOwnValues) {
  Run("update t set name = null where id = 1");
  Run("update t set name = 'abcdefghij' where id = 2");
  Run("update t set name = 'ab' where id = 3");
  const std::vector<std::vector<std::pair<std::string, ParamValue>>> runs = {
      {{"low", 1}, {"high", 4}}, {{"low", 2}, {"high", 2}}, {{"low", 3}, {"high", 3}},
      {{"low", 1}, {"high", 1}}, {{"low", 2}, {"high", 3}}};
  const std::vector<Rows> names = {{{"1", "null"}, {"2", "abcdefghij"}, {"3", "ab"}, {"4", "n4"}},
                                   {{"2", "abcdefghij"}},
                                   {{"3", "ab"}},
                                   {{"1", "null"}},
                                   {{"2", "abcdefghij"}, {"3", "ab"}}};
  EXPECT_EQ(RunsOf("select id, name from t where id >= :low and id <= :high", runs), names);
  std::vector<Rows> withExpression = names;
  for (Rows& rows : withExpression)
    for (Row& row : rows) row.push_back(std::to_string(std::stoi(row.front()) + 1));
  EXPECT_EQ(RunsOf("select id, name, id + 1 from t where id >= :low and id <= :high", runs), withExpression);
}

TEST_P(QueryRunAgain, ScansOfOneIndexTakingTurnsEachReadTheirOwnRange) {
  // One index searched by turns in scans of other shapes: a run of one key over several
  // leaves, a scan left after its first row, a range between two keys, and lookups by the
  // primary key; each scan begins where the one before it left nothing of its own.
  Run("create index t_name on t (name)");
  Run("start transaction");
  for (std::int32_t id = 1001; id <= 1600; ++id) Insert(id, "many");
  Run("commit");
  Rows many;
  for (std::int32_t id = 1001; id <= 1600; ++id) many.push_back({std::to_string(id)});
  Rows sixes;
  for (std::int32_t id = 6; id <= 300; id += 7) sixes.push_back({std::to_string(id)});
  struct Case {
    std::string Sql;
    std::vector<std::pair<std::string, ParamValue>> Params;
    Rows Expected;
  };
  const std::vector<Case> cases = {
      {"select id from t where name = :name", {{"name", "many"}}, many},
      {"select top 1 id from t where name = :name", {{"name", "many"}}, {{"1001"}}},
      {"select id from t where name > :low and name <= :high", {{"low", "n5"}, {"high", "n6"}}, sixes},
      {"select id, name from t where id = :id", {{"id", 1500}}, {{"1500", "many"}}},
      {"select id from t where name = :name", {{"name", "n9"}}, {}},
      {"select id, name from t where id = :id", {{"id", 777}}, {}},
  };
  for (std::int32_t round = 0; round < 3; ++round)
    for (const Case& c : cases) {
      SCOPED_TRACE(c.Sql);
      EXPECT_EQ(RunsOf(c.Sql, {c.Params}), std::vector<Rows>{c.Expected});
    }
}

TEST_P(QueryRunAgain, AKeyOfATwoColumnIndexEndsWhereItsRowsEndAtEachRun) {
  // The rows of one name lie inside a leaf, or run over several; between runs they shrink onto
  // one leaf and grow past it again.
  Run("create index t_name_id on t (name, id)");
  Run("start transaction");
  for (std::int32_t id = 1001; id <= 1600; ++id) Insert(id, "many");
  Run("commit");
  const auto ids = [](std::int32_t first, std::int32_t last, std::int32_t step) {
    Rows rows;
    for (std::int32_t id = first; id <= last; id += step) rows.push_back({std::to_string(id)});
    return rows;
  };
  const std::string sql = "select id from t where name = :name order by id";
  const auto runs = [&] { return RunsOf(sql, {{{"name", "many"}}, {{"name", "n3"}}, {{"name", "n"}}}); };
  EXPECT_EQ(runs(), (std::vector<Rows>{ids(1001, 1600, 1), ids(3, 300, 7), {}}));
  RunElsewhere({"delete from t where name = 'many' and id > 1003", "update t set name = 'many' where id = 10"});
  Rows threes = ids(3, 300, 7);
  threes.erase(threes.begin() + 1);  // 10
  EXPECT_EQ(runs(), (std::vector<Rows>{{{"10"}, {"1001"}, {"1002"}, {"1003"}}, threes, {}}));
  RunElsewhere({"update t set name = 'many' where name = 'n3'"});
  Rows grown = ids(3, 300, 7);
  grown.insert(grown.end(), {{"1001"}, {"1002"}, {"1003"}});
  EXPECT_EQ(runs(), (std::vector<Rows>{grown, {}, {}}));
}

TEST_P(QueryRunAgain, ARunAgainKeepsItsOperatorsAndReadsTheRowsAsTheyAreThen) {
  const std::string lookup = "select id, name from t where id = :id";
  EXPECT_EQ(RunsOf(lookup, {{{"id", 4}}}), (std::vector<Rows>{{{"4", "n4"}}}));
  const TLDBAO* kept = processor.Execute();
  // The table was let go with the rows read: others may change it before the next run.
  RunElsewhere({"update t set name = 'four' where id = 4", "delete from t where id = 5"});
  EXPECT_EQ(processor.Execute(), kept);
  EXPECT_EQ(RunsOf(lookup, {{{"id", 4}}, {{"id", 5}}}), (std::vector<Rows>{{{"4", "four"}}, {}}));
}

TEST_P(QueryRunAgain, LookupsAfterWholePagesOfRowsLeaveAndComeBackReadTheRowsAsTheyAreThen) {
  const std::string lookup = "select id, name from t where id = :id";
  const auto lookups = [&] { return RunsOf(lookup, {{{"id", 5}}, {{"id", 150}}, {{"id", 290}}}); };
  EXPECT_EQ(lookups(), (std::vector<Rows>{{{"5", "n5"}}, {{"150", "n3"}}, {{"290", "n3"}}}));
  // The pages of the first rows are emptied and leave the table.
  RunElsewhere({"delete from t where id <= 200"});
  EXPECT_EQ(lookups(), (std::vector<Rows>{{}, {}, {{"290", "n3"}}}));
  RunElsewhere({"insert into t (id, name) values (5, 'back')"});
  EXPECT_EQ(lookups(), (std::vector<Rows>{{{"5", "back"}}, {}, {{"290", "n3"}}}));
}

TEST_P(QueryRunAgain, AChangeOfTheTablesDefinitionsBetweenRunsIsPlannedAnew) {
  const std::string sql = "select id, name from t where name = :name and id < 10";
  const std::vector<std::pair<std::string, ParamValue>> params = {{"name", "n3"}};
  const Rows before = {{"3", "n3"}};
  struct Change {
    std::string Name;
    std::vector<std::string> Statements;
    Rows After;
  };
  const std::vector<Change> changes = {
      {"an index made", {"create index t_name on t (name)"}, before},
      {"the index dropped", {"drop index t.t_name"}, before},
      {"a column added",
       {"alter table t add (extra varchar(5))", "update t set extra = 'e' where id = 3"},
       before},
      {"a column renamed", {"alter table t rename column name to label", "alter table t rename column label to name"},
       before},
      {"the table made again with its columns the other way round",
       {"drop table t", "create table t (name varchar(10), id integer, primary key (id))",
        "insert into t (id, name) values (3, 'n3')", "insert into t (id, name) values (4, 'n3')"},
       {{"3", "n3"}, {"4", "n3"}}},
  };
  EXPECT_EQ(RunsOf(sql, {params}), std::vector<Rows>{before});
  for (const Change& change : changes) {
    SCOPED_TRACE(change.Name);
    RunElsewhere(change.Statements);
    EXPECT_EQ(RunsOf(sql, {params, params}), (std::vector<Rows>{change.After, change.After}));
  }
  // The database closed and opened again between runs.
  session.SetConnected(false);
  session.SetConnected(true);
  EXPECT_EQ(RunsOf(sql, {params, params}), (std::vector<Rows>{changes.back().After, changes.back().After}));
  // A table gone is reported, and a table of the name made again is read.
  RunElsewhere({"drop table t"});
  EXPECT_NE(session_test::CodeOf([&] { RunsOf(sql, {params}); }), 0);
  RunElsewhere({"create table t (id integer, name varchar(10))", "insert into t values (9, 'n3')"});
  EXPECT_EQ(RunsOf(sql, {params}), (std::vector<Rows>{{{"9", "n3"}}}));
}

// A query statement run again on its own, without the processor first asking whether its
// plan still fits, plans anew: the table made again in between is read as it is then.
TEST_P(QueryRunAgain, AStatementRunAgainUnaskedPlansOnTheTablesAsTheyAre) {
  TLDBSQLParams none;
  TLDBLexer lexer("select id, name from t where id = 4", &none);
  lexer.NextCommand();
  TLDBSQLUnion statement(lexer, context);
  const auto rows = [&] {
    statement.Execute();
    return Read(*statement.ResultOperator());
  };
  EXPECT_EQ(rows(), (Rows{{"4", "n4"}}));
  RunElsewhere({"drop table t", "create table t (name varchar(10), id integer, primary key (id))",
                "insert into t (id, name) values (4, 'made')"});
  EXPECT_EQ(rows(), (Rows{{"4", "made"}}));
  EXPECT_TRUE(statement.PlanStillFits());
  EXPECT_EQ(rows(), (Rows{{"4", "made"}}));
}

// Between two runs the query's table is free for whatever needs it alone, asked for by the
// query's own session or by another one: each change goes through, and the next run reads
// the table as it is then, or reports a table gone.
TEST_P(QueryRunAgain, BetweenRunsTheTableIsFreeForChangesThatNeedItAlone) {
  const std::string lookup = "select id, name from t where id = :id";
  const std::vector<std::pair<std::string, ParamValue>> four = {{"id", 4}};
  struct Change {
    std::string Name;
    std::vector<std::string> Statements;
    Rows After;
  };
  const std::vector<Change> changes = {
      {"renamed and back", {"rename table t to t_away", "alter table t_away rename to t"}, {{"4", "n4"}}},
      {"a column added", {"alter table t add (extra integer)", "update t set name = 'four' where id = 4"},
       {{"4", "four"}}},
      {"emptied", {"truncate table t", "insert into t (id, name) values (4, 'anew')"}, {{"4", "anew"}}},
      {"made again with its columns the other way round",
       {"drop table t", "create table t (name varchar(10), id integer, primary key (id))",
        "insert into t (id, name) values (4, 'made')"},
       {{"4", "made"}}},
  };
  for (const bool anotherSession : {false, true}) {
    SCOPED_TRACE(anotherSession ? "another session" : "the same session");
    for (const Change& change : changes) {
      SCOPED_TRACE(change.Name);
      RunsOf(lookup, {four});
      RunFrom(anotherSession, change.Statements);
      EXPECT_EQ(RunsOf(lookup, {four, four}), (std::vector<Rows>{change.After, change.After}));
    }
    for (const char* away : {"drop table t", "rename table t to t_away"}) {
      SCOPED_TRACE(away);
      RunsOf(lookup, {four});
      RunFrom(anotherSession, {away});
      EXPECT_EQ(session_test::CodeOf([&] { RunsOf(lookup, {four}); }), EngineError::CannotOpenEngineTable);
      RunFrom(anotherSession, {"drop table t_away"});
      RunFrom(anotherSession, {"create table t (id integer, name varchar(10), primary key (id))",
                               "insert into t (id, name) values (4, 'n4')"});
      EXPECT_EQ(RunsOf(lookup, {four}), (std::vector<Rows>{{{"4", "n4"}}}));
    }
  }
}

// A cursor opening the table for itself alone between two runs, of the query's session or of
// another, has it; the next run reads the table again.
TEST_P(QueryRunAgain, BetweenRunsTheTableCanBeOpenedExclusively) {
  const std::string lookup = "select id, name from t where id = :id";
  for (const bool anotherSession : {false, true}) {
    SCOPED_TRACE(anotherSession ? "another session" : "the same session");
    EXPECT_EQ(RunsOf(lookup, {{{"id", 4}}}), (std::vector<Rows>{{{"4", "n4"}}}));
    EXPECT_EQ(CodeOfExclusiveOpen(anotherSession), 0);
    RunElsewhere({"update t set name = 'n4x' where id = 4"});
    EXPECT_EQ(RunsOf(lookup, {{{"id", 4}}}), (std::vector<Rows>{{{"4", "n4x"}}}));
    RunElsewhere({"update t set name = 'n4' where id = 4"});
  }
}

// An INSERT, UPDATE or DELETE run again outside a transaction keeps its table between runs
// only while nobody needs it: a change of the table that needs it alone, from the same
// session or another, goes through, and the next run writes to the table as it is then.
TEST_P(QueryRunAgain, BetweenRunsOfAChangeTheTableIsFreeForChangesThatNeedItAlone) {
  const std::string rename = "update t set name = :name where id = :id";
  const std::string remove = "delete from t where id = :id";
  const std::vector<std::vector<std::string>> changes = {
      {"rename table t to t_away", "alter table t_away rename to t"},
      {"alter table t add (extra integer)"},
      {"truncate table t"},
      {"drop table t", "create table t (name varchar(10), id integer, primary key (id))"},
  };
  std::int32_t id = 1000;
  for (const bool anotherSession : {false, true}) {
    SCOPED_TRACE(anotherSession ? "another session" : "the same session");
    for (const std::vector<std::string>& change : changes) {
      SCOPED_TRACE(change.front());
      Insert(++id, "a");
      EXPECT_EQ(RunWith(rename, {{"name", "b"}, {"id", id}}), 1);
      EXPECT_EQ(RunWith(remove, {{"id", id}}), 1);
      RunFrom(anotherSession, change);
      Insert(++id, "c");
      EXPECT_EQ(RunWith(rename, {{"name", "d"}, {"id", id}}), 1);
      EXPECT_EQ(Query("select name from t where id = " + std::to_string(id)), (Rows{{"d"}}));
      EXPECT_EQ(RunWith(remove, {{"id", id}}), 1);
      EXPECT_EQ(Query("select count(*) from t where id = " + std::to_string(id)), (Rows{{"0"}}));
    }
    // A cursor opening the table for itself alone has it between two runs.
    Insert(++id, "e");
    EXPECT_EQ(CodeOfExclusiveOpen(anotherSession), 0);
    Insert(++id, "f");
    EXPECT_EQ(Query("select name from t where id = " + std::to_string(id)), (Rows{{"f"}}));
  }
}

// A query run again keeps which of its comparisons may lead a key of which index, and makes
// the keys from each run's values: every run answers as the statement parsed anew would, for
// values that cannot be keys of their column (too long, of a kind the column does not hold,
// outside its range) as for those that can, for keys of one column or two, and with indexes
// made or dropped between runs.
TEST_P(QueryRunAgain, EachRunAnswersAsTheStatementParsedAnew) {
  Run("update t set name = 'only' where id = 8");
  Run("create index t_name_id on t (name, id)");
  using Params = std::vector<std::pair<std::string, ParamValue>>;
  struct Case {
    std::string Sql;
    std::vector<Params> Runs;
  };
  const std::vector<Case> cases = {
      {"select id, name from t where name = :name",
       {{{"name", "only"}}, {{"name", "a name longer than its column"}}, {{"name", "n3"}}, {{"name", "ONLY"}},
        {{"name", ""}}, {{"name", "only"}}}},
      {"select id, name from t where id = :id",
       {{{"id", std::int64_t{7}}}, {{"id", std::int64_t{4294967303}}}, {{"id", std::int64_t{-1}}},
        {{"id", std::int64_t{300}}}}},
      {"select id, name from t where id = :id", {{{"id", "7"}}, {{"id", "seven"}}, {{"id", " 8"}}, {{"id", "300"}}}},
      {"select id from t where name = :name and id = :id",
       {{{"name", "n3"}, {"id", std::int64_t{10}}}, {{"name", "n3"}, {"id", std::int64_t{4294967303}}},
        {{"name", "n3"}, {"id", std::int64_t{17}}}, {{"name", "a name longer than its column"}, {"id", std::int64_t{17}}},
        {{"name", "n3"}, {"id", std::int64_t{11}}}, {{"name", "n3"}, {"id", std::int64_t{24}}}}},
      {"select id from t where id <= :high", {{{"high", 3}}, {{"high", 0}}, {{"high", -5}}, {{"high", 2}}}},
      {"select id from t where name = :name and id >= :low",
       {{{"name", "n2"}, {"low", 250}}, {{"name", "twelve chars"}, {"low", 250}}, {{"name", "only"}, {"low", 9}},
        {{"name", "only"}, {"low", 8}}}},
  };
  // Each run follows the run of the values before it: with the definitions as they were, then
  // with an index on a compared column made or dropped in between.
  const std::vector<std::vector<std::string>> changes = {
      {"create index t_name on t (name)"}, {"drop index t.t_name"}, {"create unique index t_id on t (id)"},
      {"drop index t.t_id"}};
  std::size_t turn = 0;
  for (const bool changing : {false, true})
    for (const Case& c : cases) {
      SCOPED_TRACE(c.Sql);
      RunsOf(c.Sql, {c.Runs.front()});
      for (std::size_t run = 1; run < c.Runs.size(); ++run) {
        SCOPED_TRACE("run " + std::to_string(run) + (changing ? " after a change" : ""));
        if (changing) RunElsewhere(changes[turn++ % changes.size()]);
        const Rows again = RunsOf(c.Sql, {c.Runs[run]}).front();
        processor.ReleaseRows();
        EXPECT_EQ(again, RunsOf(c.Sql, {c.Runs[run]}).front());
      }
    }
}

// A query run again keeps the keys its comparisons made and puts each run's values into
// them: a value that cannot be a key of its column (too large for it, too long, null) between
// values that can finds what it would find in a statement parsed anew, on keys of one column
// and of two, unique or not, in the table's order or an index's, with the comparisons no key
// takes tested at every run, also with an index made or dropped between two runs by another
// request of the session or by another session.
TEST_P(QueryRunAgain, KeptKeysTakeEachRunsValuesAndAValueThatCannotBeAKeyIsSeen) {
  Create("k", "id integer, code varchar(4), grp integer, primary key (id)");
  Run("start transaction");
  // Each (code, grp) pair once: code from the last digit of the id, grp from the others.
  for (std::int32_t id = 1; id <= 40; ++id)
    Run("insert into k (id, code, grp) values (" + std::to_string(id) + ", 'c" + std::to_string(id % 10) + "', " +
        std::to_string(id / 10) + ")");
  Run("commit");
  Run("create index k_grp on k (grp)");
  Run("create unique index k_code_grp on k (code, grp)");
  const auto ids = [](std::int32_t from, std::int32_t to) {
    Rows rows;
    for (std::int32_t id = from; id <= to; ++id) rows.push_back({std::to_string(id)});
    return rows;
  };
  constexpr std::int64_t kPastInteger = 4294967298;  // 2 once cut to the column's width
  using Params = std::vector<std::pair<std::string, ParamValue>>;
  struct Case {
    std::string Sql;
    std::vector<std::pair<Params, Rows>> Runs;
  };
  // Two runs of values that can be keys stand between each two that cannot: the second of
  // them takes its values into what the first kept.
  const std::vector<Case> cases = {
      {"select id from k where id = :id",
       {{{{"id", 5}}, {{"5"}}},
        {{{"id", 6}}, {{"6"}}},
        {{{"id", std::int64_t{kPastInteger}}}, {}},
        {{{"id", 2}}, {{"2"}}},
        {{{"id", 40}}, {{"40"}}},
        {{{"id", ParamValue{}}}, {}},
        {{{"id", 41}}, {}},
        {{{"id", 1}}, {{"1"}}}}},
      {"select id from k where grp = :grp",
       {{{{"grp", 2}}, ids(20, 29)},
        {{{"grp", 3}}, ids(30, 39)},
        {{{"grp", std::int64_t{kPastInteger}}}, {}},
        {{{"grp", 4}}, {{"40"}}},
        {{{"grp", 0}}, ids(1, 9)},
        {{{"grp", ParamValue{}}}, {}},
        {{{"grp", 5}}, {}},
        {{{"grp", 2}}, ids(20, 29)}}},
      {"select id from k where code = :code and grp = :grp",
       {{{{"code", "c3"}, {"grp", 1}}, {{"13"}}},
        {{{"code", "c4"}, {"grp", 2}}, {{"24"}}},
        {{{"code", "c3 and more"}, {"grp", 1}}, {}},
        {{{"code", "c0"}, {"grp", 4}}, {{"40"}}},
        {{{"code", "c5"}, {"grp", 0}}, {{"5"}}},
        {{{"code", "c4"}, {"grp", std::int64_t{kPastInteger}}}, {}},
        {{{"code", "c9"}, {"grp", 3}}, {{"39"}}},
        {{{"code", "c3"}, {"grp", 1}}, {{"13"}}},
        {{{"code", ParamValue{}}, {"grp", 2}}, {}},
        {{{"code", "c1"}, {"grp", 0}}, {{"1"}}},
        {{{"code", "c1"}, {"grp", 4}}, {}}}},
      {"select id from k where grp = :grp and code = :code order by id desc",
       {{{{"grp", 3}, {"code", "c5"}}, {{"35"}}},
        {{{"grp", 1}, {"code", "c6"}}, {{"16"}}},
        {{{"grp", 3}, {"code", "c55555"}}, {}},
        {{{"grp", 0}, {"code", "c7"}}, {{"7"}}},
        {{{"grp", 2}, {"code", "c2"}}, {{"22"}}},
        {{{"grp", std::int64_t{kPastInteger}}, {"code", "c7"}}, {}},
        {{{"grp", 3}, {"code", "c5"}}, {{"35"}}},
        {{{"grp", 4}, {"code", "c0"}}, {{"40"}}}}},
      {"select id from k where grp = :grp and id <> :other order by id",
       {{{{"grp", 1}, {"other", 12}}, {{"10"}, {"11"}, {"13"}, {"14"}, {"15"}, {"16"}, {"17"}, {"18"}, {"19"}}},
        {{{"grp", 0}, {"other", 1}}, ids(2, 9)},
        {{{"grp", std::int64_t{kPastInteger}}, {"other", 12}}, {}},
        {{{"grp", 4}, {"other", 12}}, {{"40"}}},
        {{{"grp", 4}, {"other", 40}}, {}}}},
      // The primary key finds the row, the other comparison tests it at every run.
      {"select id from k where id = :id and grp = :grp",
       {{{{"id", 5}, {"grp", 0}}, {{"5"}}},
        {{{"id", 6}, {"grp", 1}}, {}},
        {{{"id", 15}, {"grp", 1}}, {{"15"}}},
        {{{"id", 15}, {"grp", 2}}, {}},
        {{{"id", std::int64_t{kPastInteger}}, {"grp", 0}}, {}},
        {{{"id", 2}, {"grp", 0}}, {{"2"}}},
        {{{"id", 40}, {"grp", 3}}, {}}}},
      {"select id, code from k where id = :id and code <> :code order by code",
       {{{{"id", 13}, {"code", "c1"}}, {{"13", "c3"}}},
        {{{"id", 13}, {"code", "c3"}}, {}},
        {{{"id", 24}, {"code", "c3"}}, {{"24", "c4"}}},
        {{{"id", 24}, {"code", "c4"}}, {}},
        {{{"id", 7}, {"code", "c7 and more"}}, {{"7", "c7"}}}}},
  };
  // Made and dropped in turn, the indexes are as at the start after every sixth change.
  const std::vector<std::string> changes = {
      "create index k_grp_code on k (grp, code)", "drop index k.k_grp",  "drop index k.k_code_grp",
      "create index k_grp on k (grp)",            "create unique index k_code_grp on k (code, grp)",
      "drop index k.k_grp_code"};
  std::size_t turn = 0;
  for (const char* between : {"nothing", "another request", "another session"}) {
    SCOPED_TRACE(std::string("between runs: ") + between);
    for (const Case& c : cases) {
      SCOPED_TRACE(c.Sql);
      for (std::size_t run = 0; run < c.Runs.size(); ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        if (run > 0 && std::string(between) != "nothing")
          RunFrom(std::string(between) == "another session", {changes[turn++ % changes.size()]});
        EXPECT_EQ(RunsOf(c.Sql, {c.Runs[run].first}), std::vector<Rows>{c.Runs[run].second});
      }
    }
  }
}

// Each run reads what another session committed before it; of a change its own session makes
// in a transaction, what the transaction holds until the rollback takes it back. The
// in-memory store keeps no undo and shows every change at once.
TEST_P(QueryRunAgain, EachRunReadsWhatIsCommittedAndItsOwnTransaction) {
  const std::string lookup = "select id, name from t where id = :id or id = 301 order by id";
  const std::vector<std::pair<std::string, ParamValue>> four = {{"id", 4}};
  EXPECT_EQ(RunsOf(lookup, {four}), (std::vector<Rows>{{{"4", "n4"}}}));
  const Rows committed = {{"4", "other"}, {"301", "new"}};
  const Rows afterOthersRollback = OnFile() ? committed : Rows{{"4", "gone"}, {"301", "new"}};
  {
    AnotherSession other(session);
    other.Run("start transaction");
    other.Run("update t set name = 'other' where id = 4");
    other.Run("insert into t (id, name) values (301, 'new')");
    EXPECT_EQ(RunsOf(lookup, {four}), (std::vector<Rows>{OnFile() ? Rows{{"4", "n4"}} : committed}));
    other.Run("commit");
    EXPECT_EQ(RunsOf(lookup, {four, four}), (std::vector<Rows>{committed, committed}));
    other.Run("start transaction");
    other.Run("update t set name = 'gone' where id = 4");
    other.Run("rollback");
    EXPECT_EQ(RunsOf(lookup, {four}), (std::vector<Rows>{afterOthersRollback}));
  }

  Run("start transaction");
  RunElsewhere({"update t set name = 'own' where id = 4", "delete from t where id = 301"});
  EXPECT_EQ(RunsOf(lookup, {four, four}), (std::vector<Rows>{{{"4", "own"}}, {{"4", "own"}}}));
  Run("rollback");
  EXPECT_EQ(RunsOf(lookup, {four}), (std::vector<Rows>{OnFile() ? afterOthersRollback : Rows{{"4", "own"}}}));
}

INSTANTIATE_TEST_SUITE_P(BothStores, QueryRunAgain, ::testing::Values(Storage::File, Storage::Memory), StorageName);

INSTANTIATE_TEST_SUITE_P(BothStores, RunAgain, ::testing::Values(Storage::File, Storage::Memory), StorageName);

}  // namespace
}  // namespace ldb::statements_test
