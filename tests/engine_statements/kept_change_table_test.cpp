// Changes prepared side by side on one request and run again and again inside a transaction,
// as a program keeps its statements: they share the table the request keeps open between
// them, each run changes the rows of its own values, and a table made again, or an index
// made or dropped between two runs, is found anew.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "support/query_database.h"
#include "support/statement_params.h"

namespace ldb::statements_test {
namespace {

class KeptChangeTable : public QueryDatabase {
protected:
  KeptChangeTable() { Create("t", "id integer, name varchar(10), qty integer, primary key (id)"); }

  // A statement of its own on the test's request, prepared once and run with new values.
  std::int64_t RunPrepared(const std::string& sql, const NamedParams& params) {
    std::unique_ptr<TLDBSQLProcessor>& prepared = prepared_[sql];
    if (!prepared) {
      prepared = std::make_unique<TLDBSQLProcessor>(context);
      prepared->SetSQLText(sql);
    }
    return RunWith(*prepared, params);
  }

  // Lets go of the statement of that text; the next run of it prepares it anew.
  void Forget(const std::string& sql) { prepared_.erase(sql); }

  // Runs the statements through another request of the session.
  void RunElsewhere(const std::vector<std::string>& statements) {
    for (const std::string& sql : statements) {
      elsewhere_.SetSQLText(sql);
      RunWith(elsewhere_, {});
    }
  }

  static constexpr const char* kInsert = "insert into t (id, qty) values (:id, :qty)";
  static constexpr const char* kSetQtyById = "update t set qty = :qty where id = :id";
  static constexpr const char* kAddQtyById = "update t set qty = qty + :add where id = :id";
  static constexpr const char* kSetQtyByQty = "update t set qty = :to where qty = :qty";
  static constexpr const char* kDeleteById = "delete from t where id = :id";
  static constexpr const char* kMoveById = "update t set id = :to where id = :id";

private:
  static std::int64_t RunWith(TLDBSQLProcessor& processor, const NamedParams& params) {
    SetParams(processor.Params, params);
    processor.ExecSQL();
    return processor.RowsAffected;
  }

  std::map<std::string, std::unique_ptr<TLDBSQLProcessor>> prepared_;
  TLDBSQLContext elsewhereContext_{session};
  TLDBSQLProcessor elsewhere_{elsewhereContext_};
};

TEST_P(KeptChangeTable, EachRunChangesTheRowsOfItsOwnValuesBetweenTheOtherStatements) {
  Run("start transaction");
  for (std::int32_t id = 1; id <= 300; ++id) EXPECT_EQ(RunPrepared(kInsert, {{"id", id}, {"qty", id % 10}}), 1);
  struct Step {
    const char* Sql;
    NamedParams Params;
    std::int64_t Changed;
  };
  const Step steps[] = {
      {kSetQtyById, {{"qty", 100}, {"id", 1}}, 1},      {kAddQtyById, {{"add", 300}, {"id", 300}}, 1},
      {kDeleteById, {{"id", 150}}, 1},                  {kSetQtyById, {{"qty", 0}, {"id", 150}}, 0},
      {kInsert, {{"id", 301}, {"qty", 7}}, 1},          {kSetQtyById, {{"qty", 301}, {"id", 301}}, 1},
      {kSetQtyByQty, {{"to", 70}, {"qty", 7}}, 30},     {kSetQtyByQty, {{"to", 50}, {"qty", 5}}, 30},
      {kSetQtyById, {{"qty", 7}, {"id", 17}}, 1},       {kSetQtyByQty, {{"to", 71}, {"qty", 7}}, 1},
      {kDeleteById, {{"id", 301}}, 1},                  {kSetQtyById, {{"qty", 2}, {"id", 301}}, 0},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.Sql);
    EXPECT_EQ(RunPrepared(step.Sql, step.Params), step.Changed);
  }
  Run("commit");
  // The next transaction opens the table anew.
  Run("start transaction");
  EXPECT_EQ(RunPrepared(kAddQtyById, {{"add", 2700}, {"id", 300}}), 1);
  EXPECT_EQ(RunPrepared(kSetQtyByQty, {{"to", 1000}, {"qty", 100}}), 1);
  Run("commit");
  ExpectQueries({
      {"select id, qty from t where id in (1, 17, 150, 300, 301) order by id", {{"1", "1000"}, {"17", "71"}, {"300", "3000"}}},
      {"select count(*) from t where qty = 70", {{"29"}}},
      {"select count(*) from t where qty = 50", {{"30"}}},
      {"select count(*) from t", {{"299"}}},
  });
}

TEST_P(KeptChangeTable, ARunAfterTheTableIsMadeAgainOrItsIndexGoesFindsItAnew) {
  Run("create index t_qty on t (qty)");
  for (std::int32_t id = 1; id <= 40; ++id) RunPrepared(kInsert, {{"id", id}, {"qty", id % 4}});
  Run("start transaction");
  EXPECT_EQ(RunPrepared(kSetQtyByQty, {{"to", 10}, {"qty", 1}}), 10);
  EXPECT_EQ(RunPrepared(kSetQtyById, {{"qty", 20}, {"id", 2}}), 1);
  Run("commit");
  // Through another request the index the condition on qty was found through goes, and one on
  // another column takes its place (between two transactions, as an index changes only there).
  RunElsewhere({"drop index t.t_qty", "create index t_name on t (name)"});
  Run("start transaction");
  EXPECT_EQ(RunPrepared(kSetQtyByQty, {{"to", 30}, {"qty", 3}}), 10);
  EXPECT_EQ(RunPrepared(kSetQtyByQty, {{"to", 11}, {"qty", 10}}), 10);
  EXPECT_EQ(RunPrepared("update t set qty = 12 where qty = 11", {}), 10);
  Run("commit");
  // The table made again with its fields the other way round, through another request.
  RunElsewhere({"drop table t", "create table t (qty integer, name varchar(10), id integer, primary key (id))"});
  for (std::int32_t id = 1; id <= 5; ++id) RunPrepared(kInsert, {{"id", id}, {"qty", id}});
  Run("start transaction");
  EXPECT_EQ(RunPrepared(kSetQtyById, {{"qty", 40}, {"id", 4}}), 1);
  EXPECT_EQ(RunPrepared(kSetQtyByQty, {{"to", 50}, {"qty", 5}}), 1);
  Run("commit");
  EXPECT_EQ(Query("select id, qty from t order by id"),
            (Rows{{"1", "1"}, {"2", "2"}, {"3", "3"}, {"4", "40"}, {"5", "50"}}));
}

TEST_P(KeptChangeTable, AChangeByKeyRunAgainFindsTheRowOfEachRunsKey) {
  // Each change finds its row through what its run before kept: after that run changed, moved
  // or deleted the row it found, after runs of the other statements sharing the table, after a
  // value that cannot be a key, after the statement that ran last went, and after an index
  // was made meanwhile.
  Run("start transaction");
  for (std::int32_t id = 1; id <= 300; ++id) RunPrepared(kInsert, {{"id", id}, {"qty", id % 10}});
  constexpr std::int64_t kPastInteger = 4294967298;  // 2 once cut to the column's width
  struct Step {
    const char* Sql;
    NamedParams Params;
    std::int64_t Changed;
    bool ThenGoes = false;  // the statement is let go of after its run
  };
  const auto runSteps = [&](const std::vector<Step>& steps) {
    for (const Step& step : steps) {
      SCOPED_TRACE(step.Sql);
      EXPECT_EQ(RunPrepared(step.Sql, step.Params), step.Changed);
      if (step.ThenGoes) Forget(step.Sql);
    }
  };
  runSteps({
      {kSetQtyById, {{"qty", 1000}, {"id", 5}}, 1},
      {kSetQtyById, {{"qty", 1001}, {"id", 6}}, 1},
      {kSetQtyById, {{"qty", 1002}, {"id", std::int64_t{kPastInteger}}}, 0},
      {kSetQtyById, {{"qty", 1003}, {"id", ParamValue{}}}, 0},
      {kSetQtyById, {{"qty", 1004}, {"id", 300}}, 1},
      {kSetQtyById, {{"qty", 1005}, {"id", 301}}, 0},
      {kAddQtyById, {{"add", 10}, {"id", 5}}, 1},
      {kMoveById, {{"to", 1000}, {"id", 8}}, 1},
      {kMoveById, {{"to", 1001}, {"id", 8}}, 0},
      {kSetQtyById, {{"qty", 1006}, {"id", 1000}}, 1, true},
      {kAddQtyById, {{"add", 1}, {"id", 1000}}, 1},
      {kMoveById, {{"to", 8}, {"id", 1000}}, 1},
      {kDeleteById, {{"id", 9}}, 1},
      {kDeleteById, {{"id", 9}}, 0},
      {kDeleteById, {{"id", 10}}, 1},
      {kSetQtyById, {{"qty", 1008}, {"id", 9}}, 0},
      {kSetQtyById, {{"qty", 1009}, {"id", 8}}, 1},
      {kSetQtyByQty, {{"to", 2000}, {"qty", 1}}, 30},
  });
  // Between two transactions, as an index is made only there.
  Run("commit");
  RunElsewhere({"create index t_qty on t (qty)"});
  Run("start transaction");
  runSteps({
      {kSetQtyById, {{"qty", 3000}, {"id", 11}}, 1},
      {kSetQtyById, {{"qty", 3001}, {"id", 12}}, 1},
      {kSetQtyByQty, {{"to", 2001}, {"qty", 2000}}, 29},
      {kDeleteById, {{"id", 12}}, 1},
  });
  Run("commit");
  // A deletion rolled back under the kept table: on a file the row is back for the next run;
  // the in-memory store keeps no undo.
  Run("start transaction");
  EXPECT_EQ(RunPrepared(kDeleteById, {{"id", 13}}), 1);
  Run("rollback");
  Run("start transaction");
  EXPECT_EQ(RunPrepared(kSetQtyById, {{"qty", 4000}, {"id", 13}}), OnFile() ? 1 : 0);
  EXPECT_EQ(RunPrepared(kDeleteById, {{"id", 14}}), 1);
  Run("commit");
  Rows changed = {{"2", "2"}, {"5", "1010"}, {"6", "1001"}, {"8", "1009"}, {"11", "3000"}, {"300", "1004"}};
  if (OnFile()) changed.insert(changed.begin() + 5, {"13", "4000"});
  ExpectQueries({
      {"select id, qty from t where id in (2, 5, 6, 8, 9, 10, 11, 12, 13, 14, 300, 1000, 1001) order by id", changed},
      {"select count(*) from t where qty = 2001", {{"29"}}},
      {"select count(*) from t", {{OnFile() ? "296" : "295"}}},
  });
}

INSTANTIATE_TEST_SUITE_P(BothStores, KeptChangeTable, ::testing::Values(Storage::File, Storage::Memory), StorageName);

}  // namespace
}  // namespace ldb::statements_test
