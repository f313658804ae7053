// Subqueries through a query runner that returns fixed rows.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dbengine/sql/expressions/expression.h"
#include "dbengine/sql/lexer/lexer.h"
#include "support/expression_eval.h"
#include "support/fake_query.h"
#include "support/test_table.h"
#include "tests/support/engine_error.h"

namespace ldb {
namespace {

using namespace testing_support;

class Subqueries : public ::testing::Test {
protected:
  Subqueries() : table({{"x", aftInteger}, {"a", aftInteger}}) {
    runner.Rows = {{"empty", {}},        {"one", {Int(1)}},           {"one_two", {Int(1), Int(2)}},
                   {"nulls", {Null()}},  {"names", {Text("abc")}},    {"two_fields", {Int(1)}}};
    runner.FieldCounts = {{"two_fields", 2}};
    for (int x : {1, 2, 3}) table.AddRow({Int(x), Int(x == 2 ? 2 : 0)});
  }
  std::optional<bool> Condition(const std::string& sql, std::int32_t row = 0) {
    return EvalCondition(sql, &table, row, &runner);
  }
  FakeQueryRunner runner;
  TestTable table;
};

TEST_F(Subqueries, ScalarSubqueryNeedsOneFieldAndOneRow) {
  EXPECT_EQ(Show(EvalValue("(SELECT one) + 1", &table, 0, &runner)), "2");
  EXPECT_EQ(Condition("x = (SELECT one)"), true);
  EXPECT_EQ(ErrorCodeOf([&] { Condition("x = (SELECT empty)"); }), EngineError::SubqueryMustHaveOneRow);
  EXPECT_EQ(ErrorCodeOf([&] { Condition("x = (SELECT one_two)"); }), EngineError::SubqueryHasManyRows);
  EXPECT_EQ(ErrorCodeOf([&] { Condition("x = (SELECT two_fields)"); }), EngineError::SubqueryHasManyFields);
}

TEST_F(Subqueries, QuantifiedComparisons) {
  struct Case {
    std::string Sql;
    std::vector<std::int32_t> Rows;  // of x = 1, 2, 3
  };
  const std::vector<Case> cases{
      {"x > ALL (SELECT empty)", {0, 1, 2}},  // nothing to fail: holds for every row
      {"x > ANY (SELECT empty)", {}},
      {"x > ALL (SELECT one_two)", {2}},
      {"x >= ALL (SELECT one_two)", {1, 2}},
      {"x < SOME (SELECT one_two)", {0}},
      {"x = ANY (SELECT one_two)", {0, 1}},
      {"x IN (SELECT one_two)", {0, 1}},
      {"x NOT IN (SELECT one_two)", {2}},
      {"x <> ALL (SELECT one_two)", {2}},
      {"EXISTS (SELECT one)", {0, 1, 2}},
      {"NOT EXISTS ((SELECT empty))", {0, 1, 2}},
  };
  for (const Case& c : cases) EXPECT_EQ(MatchingRows(c.Sql, table, &runner), c.Rows) << c.Sql;
}

TEST_F(Subqueries, CorrelatedSubqueryReadsTheOuterRow) {
  // outer_a gives the outer row's a: the rows where x equals a.
  EXPECT_EQ(MatchingRows("x IN (SELECT outer_a)", table, &runner), (std::vector<std::int32_t>{1}));
  EXPECT_EQ(runner.Runs, 3);
  EXPECT_EQ(table.CurrentRecordBuffer(), table.Row(table.RowCount() - 1));  // the cursor's buffer is put back
}

TEST_F(Subqueries, SubqueryOfItsOwnRunsOnceAndReadsItsRowsOnce) {
  FakeOperator rows({{"t", "x"}, {"t", "a"}});
  TLDBLexer lexer("x IN (SELECT one_two) AND x IN (SELECT outer_a)", nullptr);
  lexer.NextCommand();
  TLDBExpression expression;
  expression.ParseSearchCondition(&runner, lexer);
  ASSERT_TRUE(expression.RootNode->CanResolveIn(&rows, nullptr, nullptr));
  expression.BindToOperators(&rows, nullptr, nullptr);
  std::vector<bool> results;
  for (int x : {1, 1, 2, 3}) {
    rows.Row = {Int(x), Int(x)};
    results.push_back(expression.GetBooleanValue());
  }
  EXPECT_EQ(results, (std::vector<bool>{true, true, true, false}));
  // one_two ran once; outer_a, which depends on the row, ran for each row that got as far
  // as it (AND stops at the first false operand, so not for x = 3).
  EXPECT_EQ(runner.Runs, 1 + 3);
  // one_two's rows were read once, into the values every test looks up (two reads); outer_a's
  // were read for each row (one per row).
  EXPECT_EQ(runner.RowReads, 2 + 3);
}

TEST_F(Subqueries, InSubqueryComparesExactly) {
  TestTable names({{"s", aftString, 5}});
  names.AddRow({Text("ABC")});
  EXPECT_EQ(EvalCondition("s IN (SELECT names)", &names, 0, &runner), false);
  EXPECT_EQ(EvalCondition("s IN ('abc')", &names, 0, &runner), true);  // a list ignores case
}

}  // namespace
}  // namespace ldb
