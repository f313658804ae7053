// The shapes the parser builds and the errors it raises.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dbengine/sql/expressions/expr_node_const.h"
#include "dbengine/sql/expressions/expr_node_field.h"
#include "dbengine/sql/expressions/expression.h"
#include "dbengine/sql/lexer/lexer.h"
#include "support/expression_eval.h"
#include "support/test_table.h"
#include "tests/support/engine_error.h"

namespace ldb {
namespace {

using namespace testing_support;

// A tree written as operator(operands...): fields by name, constants by value; operators
// without a message name (IN, BETWEEN) show as "unknown".
std::string Shape(const TLDBExprNode& node) {
  // The two leaf kinds are tested before the operator case, so they print as bare text without
  // parentheses. A field with a table name prints as "t.a", one without as "a".
  if (const auto* field = dynamic_cast<const TLDBExprNodeField*>(&node))
    return field->TableName.empty() ? field->FieldName : field->TableName + "." + field->FieldName;
  if (const auto* constant = dynamic_cast<const TLDBExprNodeConst*>(&node)) return Show(constant->Value);
  std::string text = std::string(OperatorToName(node.Operator)) + "(";
  for (std::size_t i = 0; i < node.OperandCount(); ++i) text += (i ? "," : "") + Shape(*node.Operand(i));
  return text + ")";
}

// Parses sql as a search condition and returns the shape of its root. No parameters, query runner
// or cursor are supplied, so fields stay mere names and nothing is evaluated. A parse error leaves
// as an exception, which the error cases below rely on.
std::string ConditionShape(const std::string& sql) {
  TLDBLexer lexer(sql, nullptr);
  lexer.NextCommand();
  TLDBExpression expression;
  expression.ParseSearchCondition(nullptr, lexer);
  return Shape(*expression.RootNode);
}

TEST(Parser, ConditionShapes) {
  // A chain of OR nests to the left in pairs, while a chain of AND becomes one node holding all
  // the operands. An AND in parentheses is merged into the outer one: on the right the order is
  // kept, on the left the outer operand c = 3 comes first. Subtraction becomes an addition of
  // negated operands, so a - b - c is +(a,-(b),-(c)). The brackets in [count] let a function name
  // serve as a field, and an IN list needs no commas.
  const std::vector<std::pair<std::string, std::string>> cases{
      {"a = 1 OR b = 2 OR c = 3", "OR(OR(=(a,1),=(b,2)),=(c,3))"},
      {"a = 1 AND b = 2 AND c = 3", "AND(=(a,1),=(b,2),=(c,3))"},
      {"a = 1 AND (b = 2 AND c = 3)", "AND(=(a,1),=(b,2),=(c,3))"},
      {"(a = 1 AND b = 2) AND c = 3", "AND(=(c,3),=(a,1),=(b,2))"},
      {"NOT a = 1", "NOT(=(a,1))"},
      {"a - b - c > 0", ">(+(a,-(b),-(c)),0)"},
      {"2 * 3 / 4 = x", "=(/(*(2,3),4),x)"},
      {"a + b > 5", ">(+(a,b),5)"},
      {"5 < (a + b)", "<(5,+(a,b))"},
      {"x IS NOT UNKNOWN", "IS NOT NULL(x)"},
      {"[count] = 1", "=(count,1)"},
      {"t.a = u.b", "=(t.a,u.b)"},
      {"a || b = 'xy'", "=(||(a,b),xy)"},
      {"x IN (1 2 3)", "unknown(x,1,2,3)"},
      {"x BETWEEN 1 AND 2 OR y LIKE 'a%'", "OR(unknown(x,1,2),LIKE(y,a%))"},
  };
  for (const auto& [sql, shape] : cases) EXPECT_EQ(ConditionShape(sql), shape) << sql;
}

TEST(Parser, ErrorsWhereARuleHasCommitted) {
  // The code tells which rule was at work when the text stopped fitting. MAYBE after a condition
  // in parentheses is TruthValueExpected, but after the plain value x it is the general IS error.
  // Likewise "(1 + 2" never closes, while "(1 + 2 3)" has another token where the parenthesis
  // should be.
  const std::vector<std::pair<std::string, EngineError>> cases{
      {"(a + b) > 5", EngineError::BooleanExpressionExpectedAfterIs},  // a parenthesis here always opens a condition
      {"x IN ()", EngineError::BooleanExpressionExpectedAfterIs},
      {"(a = 1) IS MAYBE", EngineError::TruthValueExpected},
      {"x IS MAYBE", EngineError::BooleanExpressionExpectedAfterIs},
      {"NOT", EngineError::BooleanExpressionExpectedAfterNot},
      {"a = 1 AND", EngineError::BooleanExpressionExpectedAfterAnd},
      {"a = 1 OR", EngineError::BooleanExpressionExpectedAfterOr},
      {"COUNT x", EngineError::OpeningParenthesisExpectedInAggregate},
      {"COUNT(* x) > 1", EngineError::ClosingParenthesisExpectedInCountAll},
      {"SUM() > 1", EngineError::ArgumentExpectedInAggregate},
      {"x = (1 + 2", EngineError::MissingClosingParenthesis},
      {"x = (1 + 2 3)", EngineError::ClosingParenthesisExpected},
  };
  for (const auto& [sql, code] : cases) EXPECT_EQ(ErrorCodeOf([&] { ConditionShape(sql); }), code) << sql;
}

TEST(Parser, EndOfCommandAndBlankFilters) {
  // The first parse uses up the whole command, and the same lexer is then handed on at its end.
  // The error raised there depends on the entry point: one code for a search condition, another
  // for a value expression.
  TLDBLexer lexer("a = 1", nullptr);
  lexer.NextCommand();
  TLDBExpression expression;
  expression.ParseSearchCondition(nullptr, lexer);
  EXPECT_EQ(ErrorCodeOf([&] { expression.ParseSearchCondition(nullptr, lexer); }),
            EngineError::UnexpectedEndOfSearchCondition);
  EXPECT_EQ(ErrorCodeOf([&] { TLDBExpression().ParseValueExpression(nullptr, lexer); }),
            EngineError::UnexpectedEndOfValueExpression);
  // The table has a field a, so in the second filter only :p is left without a meaning;
  // ParseFilter is given no parameters here.
  TestTable table({{"a", aftInteger}});
  table.AddRow({Int(1)});
  EXPECT_EQ(ErrorCodeOf([&] { TLDBExpression().ParseFilter(&table, "   ", false, false); }), EngineError::BlankFilter);
  EXPECT_EQ(ErrorCodeOf([&] { TLDBExpression().ParseFilter(&table, "a = :p", false, false); }),
            EngineError::ParameterValueNotFound);
}

TEST(Parser, ConditionStopsAtTheFirstTokenAfterIt) {
  TLDBLexer lexer("a = 1 ORDER BY a", nullptr);
  lexer.NextCommand();
  TLDBExpression expression;
  // The parser must leave the token it cannot use as the lexer's current one, or a caller could
  // not go on with the ORDER BY clause.
  expression.ParseSearchCondition(nullptr, lexer);
  TToken token;
  ASSERT_TRUE(lexer.GetCurrentToken(token));
  EXPECT_EQ(token.Text, "ORDER");
}

TEST(Parser, ParametersBecomeConstants) {
  TLDBSQLParams params;
  const auto add = [&](const char* name, const TLDBVariant& value) {
    TLDBSQLParam& p = params.AddParam();
    // The cast selects the assignment of the TLDBVariant base, so just the value part of the
    // parameter is replaced and the name is set on its own.
    static_cast<TLDBVariant&>(p) = value;
    p.Name = name;
  };
  add("code", Text("A1"));
  add("qty", Int(3));
  add("none", Null());
  add("yes", Bool(true));
  TestTable table({{"code", aftString, 5}, {"qty", aftInteger}});
  table.AddRow({Text("A1"), Int(3)});
  // The program's own texts write "=:p" and "like:p" without blanks and quote in double quotes.
  const std::vector<std::pair<std::string, std::optional<bool>>> cases{
      {"code=:code", true},   {"code like:code", true}, {"code = \"A1\"", true},
      {"qty = :qty + 0", true}, {"qty = 3.00", true},      {"qty = :none", false},
      {":yes", true}};
  for (const auto& [sql, expected] : cases) {
    // The parameters must have their values by now, because the lexer and the parser work from
    // this set.
    TLDBLexer lexer(sql, &params);
    lexer.NextCommand();
    TLDBExpression expression;
    // These conditions are evaluated, unlike those of ConditionShape, so the fields need a table
    // to read code and qty from.
    expression.Cursor = &table;
    expression.ParseSearchCondition(nullptr, lexer);
    // The comparison with the null parameter gives a plain false, not a third state, and the
    // Boolean parameter :yes is a complete condition by itself.
    EXPECT_EQ(expression.GetBooleanValue(), expected) << sql;
  }
}

}  // namespace
}  // namespace ldb
