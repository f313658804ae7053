// What query planning takes from a condition: parts pushed down to the operators that can
// evaluate them, and the equalities that join two operators.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dbengine/sql/expressions/expression.h"
#include "dbengine/sql/lexer/lexer.h"
#include "support/expression_eval.h"
#include "support/fake_query.h"
#include "tests/support/engine_error.h"

namespace ldb {
namespace {

using namespace testing_support;
using FieldPairs = std::vector<std::pair<std::string, std::string>>;

// The lexer ends with this call while the expression goes on to the caller, whose tests then take
// it apart.
std::unique_ptr<TLDBExpression> Condition(const std::string& sql) {
  TLDBLexer lexer(sql, nullptr);
  lexer.NextCommand();
  auto expression = std::make_unique<TLDBExpression>();
  expression->ParseSearchCondition(nullptr, lexer);
  return expression;
}

// A join over t1 (x, c, a) and t2 (y, b). Tests change the flags and field lists freely, since
// GoogleTest builds a new fixture for each test.
class Join : public ::testing::Test {
protected:
  Join() : t1({{"t1", "x"}, {"t1", "c"}, {"t1", "a"}}), t2({{"t2", "y"}, {"t2", "b"}}), join({}) {
    // The join's fields are t1's followed by t2's, so its rows have five values: x, c, a, y, b.
    // This is a copy, and a field added to t1 or t2 later does not appear in the join.
    join.Fields = t1.Fields;
    join.Fields.insert(join.Fields.end(), t2.Fields.begin(), t2.Fields.end());
    join.Left = &t1;
    join.Right = &t2;
  }
  FakeOperator t1, t2, join;
};

TEST_F(Join, ConditionsGoToTheDeepestOperatorThatCanTestThem) {
  // The first part needs t1 alone and the second t2 alone; the third needs both sides and can be
  // tested no deeper than the join.
  auto where = Condition("t1.x = 1 AND t2.y = 2 AND t1.x = t2.y");
  where->MoveConditionsToOperators(&join, nullptr, nullptr);
  // The parts are moved, not copied, so nothing is left to test a second time.
  EXPECT_TRUE(where->IsEmptyCondition());
  ASSERT_EQ(t1.Conditions.size(), 1u);
  ASSERT_EQ(t2.Conditions.size(), 1u);
  ASSERT_EQ(join.Conditions.size(), 1u);
  t1.Row = {Int(1), Null(), Null()};
  t2.Row = {Int(2), Null()};
  // Positions 0 and 3 are t1.x and t2.y. Both are 2 although t1's own row holds 1, because each
  // condition is tested against its own operator's row.
  join.Row = {Int(2), Null(), Null(), Int(2), Null()};
  for (auto* op : {&t1, &t2, &join}) {
    // Parsed fields are names until they are bound, so binding has to come before the evaluation.
    op->Conditions[0]->BindToOperators(op, nullptr, nullptr);
    EXPECT_TRUE(op->Conditions[0]->GetBooleanValue());
  }
}

TEST_F(Join, OuterJoinsKeepConditionsAboveThem) {
  // Filtering one side before an outer join could turn a removed match into a row filled with
  // nulls. Both parts therefore stay at the join, together as one condition.
  join.OuterJoin = true;
  auto where = Condition("t2.y = 2 AND t1.x = 1");
  where->MoveConditionsToOperators(&join, nullptr, nullptr);
  EXPECT_TRUE(t1.Conditions.empty());
  EXPECT_TRUE(t2.Conditions.empty());
  ASSERT_EQ(join.Conditions.size(), 1u);
}

TEST_F(Join, AggregatesGoOnlyToGrouping) {
  auto having = Condition("SUM(t1.x) > 1");
  // Without grouping t1 cannot take the SUM, and the refused condition must stay whole, because
  // the same expression is offered again below.
  having->MoveConditionsToOperators(&t1, nullptr, nullptr);
  EXPECT_FALSE(having->IsEmptyCondition());
  t1.GroupBy = true;
  having->MoveConditionsToOperators(&t1, nullptr, nullptr);
  EXPECT_TRUE(having->IsEmptyCondition());
}

TEST_F(Join, EqualitiesBetweenTheSidesBecomeJoinKeys) {
  auto on = Condition("t1.a = t2.b AND t1.c = 5");
  FieldPairs left, right;
  EXPECT_EQ(on->ExtractJoinFields(&t1, &t2, left, right), 1);
  EXPECT_EQ(left, (FieldPairs{{"t1", "a"}}));
  EXPECT_EQ(right, (FieldPairs{{"t2", "b"}}));
  ASSERT_NE(on->RootNode, nullptr);
  // A lone "=" would have two operands; a count of 1 means the AND node stays, with t1.c = 5 as
  // its single operand.
  EXPECT_EQ(on->RootNode->OperandCount(), 1u);

  auto reversed = Condition("t2.b = t1.a");
  left.clear();
  right.clear();
  EXPECT_EQ(reversed->ExtractJoinFields(&t1, &t2, left, right), 1);
  EXPECT_EQ(left, (FieldPairs{{"t2", "b"}}));  // as written; the join pairs the lists by position
  EXPECT_TRUE(reversed->IsEmptyCondition());

  // Both fields belong to t1, so the equality joins nothing and yields no key.
  EXPECT_EQ(Condition("t1.a = t1.c")->ExtractJoinFields(&t1, &t2, left, right), 0);
  // From here the unqualified a fits t1.a as well as t2.a, so its side cannot be decided.
  t2.Fields.push_back({"t2", "a"});
  EXPECT_EQ(ErrorCodeOf([&] { Condition("a = t2.b")->ExtractJoinFields(&t1, &t2, left, right); }),
            EngineError::AmbiguousLeftJoinField);
}

TEST_F(Join, FieldsBindToTheOneMatchingField) {
  auto where = Condition("x = 1");
  where->BindToOperators(&t1, nullptr, nullptr);
  // The row is set after the binding: a bound field reads the operator's row at evaluation time.
  t1.Row = {Int(1), Null(), Null()};
  EXPECT_TRUE(where->GetBooleanValue());
  t1.Fields.push_back({"t3", "x"});  // now two fields named x
  EXPECT_EQ(ErrorCodeOf([&] { Condition("x = 1")->BindToOperators(&t1, nullptr, nullptr); }),
            EngineError::FieldNotFoundInOperators);
}

TEST(Aliases, SelectListAliasesNameTableFields) {
  auto where = Condition("total > 1 AND t.qty = 2");
  where->ResolveAliases({{"o", "amount", false, "total"}, {"o", "n", true, "qty"}}, 1);
  std::string table, field;
  // Operand 0 of the AND is the comparison, and its operand 0 is the field total. The node is
  // moved out into an expression of its own to ask for its name, so where must not be evaluated
  // after this.
  TLDBExpression first(std::move(where->RootNode->Operands[0]->Operands[0]));
  first.GetFieldName(table, field);
  EXPECT_EQ(table + "." + field, "o.amount");
}

}  // namespace
}  // namespace ldb
