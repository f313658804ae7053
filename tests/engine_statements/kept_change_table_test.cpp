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

namespace ldb::statements_test {
namespace {

class KeptChangeTable : public QueryDatabase {
protected:
  KeptChangeTable() { Create("t", "id integer, name varchar(10), qty integer, primary key (id)"); }

  // A statement of its own on the test's request, prepared once and run with new values.
  std::int64_t RunPrepared(const std::string& sql, const std::vector<std::pair<std::string, std::int32_t>>& params) {
    std::unique_ptr<TLDBSQLProcessor>& prepared = prepared_[sql];
    if (!prepared) {
      prepared = std::make_unique<TLDBSQLProcessor>(context);
      prepared->SetSQLText(sql);
    }
    return RunWith(*prepared, params);
  }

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

private:
  static std::int64_t RunWith(TLDBSQLProcessor& processor,
                              const std::vector<std::pair<std::string, std::int32_t>>& params) {
    processor.Params.Clear();
    for (const auto& [name, value] : params) {
      TLDBSQLParam& param = processor.Params.AddParam();
      param.Name = name;
      param.SetAsInteger(value);
    }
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
    std::vector<std::pair<std::string, std::int32_t>> Params;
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
  // Through another request the index the condition on qty was found through goes, and one on
  // another column takes its place.
  RunElsewhere({"drop index t.t_qty", "create index t_name on t (name)"});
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

INSTANTIATE_TEST_SUITE_P(BothStores, KeptChangeTable, ::testing::Values(Storage::File, Storage::Memory), StorageName);

}  // namespace
}  // namespace ldb::statements_test
