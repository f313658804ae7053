#pragma once
// TLDBExpressionParser: the recursive-descent parser that turns the tokens of a search
// condition or a value expression into a node tree. Most rules try their alternatives one
// after another from a remembered token position, restoring it before the next, so that a
// failing alternative consumes nothing; a rule that fails without an error gives no node.
// Errors (ELDBException) are raised only where a rule has committed, after a word that only
// it accepts.

#include <cstdint>
#include <memory>
#include <string_view>

#include "dbengine/sql/expressions/expr_node.h"
#include "dbengine/sql/lexer/token.h"
#include "dbengine/storage/errors_memory/error_codes.h"

namespace ldb {

class TLDBExpression;
class TLDBLexer;

class TLDBExpressionParser {
public:
  // Reads the expression's switches (case, partial compare, nulls), its cursor (field nodes
  // are bound to it as they are made), its query runner and its LASTAUTOINC reader.
  TLDBExpressionParser(TLDBExpression& expression, TLDBLexer& lexer);

  std::unique_ptr<TLDBExprNode> SearchCondition();
  std::unique_ptr<TLDBExprNode> ValueExpression();

private:
  using Node = std::unique_ptr<TLDBExprNode>;

  // Token movement.
  void Advance();
  void Reread();
  std::int32_t Save() const;
  void Restore(std::int32_t position);
  bool Is(std::uint16_t reservedWord) const;
  bool IsText(std::string_view text) const;
  bool IsType(TTokenType type) const;

  [[noreturn]] void ThrowExpected(EngineError code, std::string_view expected) const;
  [[noreturn]] void ThrowBooleanExpected(EngineError code) const;
  [[noreturn]] void ThrowArgumentExpected(EngineError code, std::string_view function) const;
  [[noreturn]] void ThrowFound(EngineError code, std::string_view format) const;
  [[noreturn]] void ThrowFunctionFound(EngineError code, std::string_view function) const;
  // Consumes the token when it is `text` (or a parenthesis or comma of that text), else
  // raises `code` naming it.
  void Expect(std::string_view text, EngineError code);
  bool IsPunctuation(std::string_view text) const;

  // Search conditions.
  Node OrLevel();
  Node AndLevel();
  Node NotLevel();
  Node IsLevel();
  Node BooleanElement();
  Node Predicate();
  Node BooleanLiteral();
  Node QuantifiedComparison();
  Node Comparison();
  Node LikePredicate();
  Node IsNullPredicate();
  Node BetweenPredicate();
  Node InPredicate();
  Node ExistsPredicate();
  Node ComparisonOperand();
  std::uint8_t ComparisonOperator();
  Node NullLiteral();
  Node Subquery(bool requireOneField, bool requireOneRow);
  // A subquery of one field and one row.
  Node ScalarSubquery();
  // A subquery node at the current SELECT; none without a query runner.
  Node SubqueryHere(bool requireOneField, bool requireOneRow);
  void MarkPartialCompare(TLDBExprNode& comparison);

  // Value expressions.
  Node NumericExpression();
  Node Term();
  Node Factor();
  Node NumericElement();
  Node Element();
  Node Literal();
  Node FieldReference();
  Node Aggregate();
  Node ParenthesisedValue();
  Node FunctionCall();
  Node MathFunction();
  Node PositionFunction();
  Node LengthFunction();
  Node LastAutoincFunction();
  Node StringExpression();
  Node Concatenation();
  Node StringElement();
  Node StringFunction();
  Node CaseOrTrimFunction(std::uint8_t op);
  Node SubstringFunction();
  Node ToStringFunction();
  Node DateExpression();
  Node ToDateFunction();
  Node CastExpression();
  Node CaseExpression();
  Node SimpleCase();
  Node SearchedCase();
  Node MimeToBin();
  // The quoted format argument of TODATE and TOSTRING.
  std::string FormatLiteral(EngineError code);

  TLDBExpression& expression_;
  TLDBLexer& lexer_;
  TToken token_;
};

}  // namespace ldb
