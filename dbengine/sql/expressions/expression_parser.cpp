/*
 * Turns SQL text, read token by token from a shared lexer, into a tree of expression nodes by
 * recursive descent with backtracking. Conditions descend through OR, AND, NOT, IS and the
 * predicates to value expressions, which split into numeric, string and date rules; nested
 * conditions, subqueries and CASE lead back in. token_ mirrors the lexer's current token, and the
 * two must move together. A rule that does not fit returns null, perhaps with tokens consumed, and
 * the caller that tries alternatives goes back to its saved position. A rule that is sure of its
 * construct throws instead, which ends the parse.
 */
#include "dbengine/sql/expressions/expression_parser.h"

#include <array>

#include "dbengine/sql/expressions/expr_node_aggregated.h"
#include "dbengine/sql/expressions/expr_node_arithmetic.h"
#include "dbengine/sql/expressions/expr_node_boolean.h"
#include "dbengine/sql/expressions/expr_node_comparison.h"
#include "dbengine/sql/expressions/expr_node_const.h"
#include "dbengine/sql/expressions/expr_node_field.h"
#include "dbengine/sql/expressions/expr_node_subquery.h"
#include "dbengine/sql/expressions/expression.h"
#include "dbengine/sql/functions/expr_node_blob.h"
#include "dbengine/sql/functions/expr_node_case.h"
#include "dbengine/sql/functions/expr_node_cast.h"
#include "dbengine/sql/functions/expr_node_date_function.h"
#include "dbengine/sql/functions/expr_node_string_function.h"
#include "dbengine/sql/functions/expr_node_system.h"
#include "dbengine/sql/lexer/lexer.h"
#include "dbengine/storage/errors_memory/ldb_exception.h"
#include "dbengine/storage/values/engine_text_format.h"
#include "platform/text/ascii_case.h"

namespace ldb {
namespace {

// The expected text is set between quotes, so a caller that allows two tokens passes text that
// closes and reopens them: ,' or 'IN comes out as Token ',' or 'IN' expected.
constexpr std::string_view kTokenExpected = "Token '%s' expected, but '%s' found at line %d, column %d";
// The comparison with this limit is strict: 2147483646 is the largest literal kept as a 32-bit
// integer, and 2147483647 itself already becomes a large integer.
constexpr std::int32_t kIntegerLiteralLimit = 2147483647;

// Operator words are plain words of the lexer; they never name a field.
bool IsOperatorWord(std::string_view text) {
  // The list has to cover the operators that the rules test with IsText. One left out would be
  // accepted by FieldReference as a field name.
  static constexpr std::array<std::string_view, 11> words{"=", "<>", "<", ">", "<=", ">=", "+", "-", "*", "/", "||"};
  for (std::string_view word : words)
    if (text == word) return true;
  return false;
}

std::unique_ptr<TLDBExprNode> Constant(const TLDBVariant& value) { return std::make_unique<TLDBExprNodeConst>(value); }

// Answers whether a node may enter arithmetic, not whether it is a constant. Nodes other than
// constants pass, as their type is not judged here; only a constant with a non-numeric value is
// refused.
bool IsNumericConstant(const TLDBExprNode& node) {
  const auto* constant = node.AsConst();
  return constant == nullptr || constant->Value.IsNumeric();
}

}  // namespace

// Starts at the lexer's current token instead of fetching the next one, so the lexer must already
// stand on the first token of the expression.
TLDBExpressionParser::TLDBExpressionParser(TLDBExpression& expression, TLDBLexer& lexer)
    : expression_(expression), lexer_(lexer) {
  Reread();
}

// ---- token movement ----

void TLDBExpressionParser::Advance() { lexer_.GetNextToken(token_); }
// Copies the current token without moving on, for use after something else has been given the
// shared lexer.
void TLDBExpressionParser::Reread() { lexer_.GetCurrentToken(token_); }
std::int32_t TLDBExpressionParser::Save() const { return lexer_.GetPosition(); }
// Moves the lexer back and refreshes token_ in one call. Is, IsType and IsText look only at
// token_, so a bare change of position would leave them judging a stale token.
void TLDBExpressionParser::Restore(std::int32_t position) { lexer_.SetPositionAndGetToken(position, token_); }
bool TLDBExpressionParser::Is(std::uint16_t reservedWord) const { return IsReservedWord(token_, reservedWord); }
bool TLDBExpressionParser::IsType(TTokenType type) const { return token_.TokenType == type; }

// Only plain words match, so a quoted '+' is text and not the operator.
bool TLDBExpressionParser::IsText(std::string_view text) const {
  return token_.TokenType == tktString && token_.Text == text;
}

// Parentheses and commas have token types of their own and would fail the plain word test in
// IsText, so they are matched by type.
bool TLDBExpressionParser::IsPunctuation(std::string_view text) const {
  if (text == "(") return IsType(tktLeftParenthesis);
  if (text == ")") return IsType(tktRightParenthesis);
  if (text == ",") return IsType(tktComma);
  return IsText(text);
}

// Reports the current token as the one found, so it has to be called before the parser moves past
// the offending token.
void TLDBExpressionParser::ThrowExpected(EngineError code, std::string_view expected) const {
  throw ELDBException::CreateFmt(code, std::string(kTokenExpected) + "%s", expected, token_.Text, token_.Line,
                                 token_.Column, ReservedWordNote(token_));
}

void TLDBExpressionParser::ThrowBooleanExpected(EngineError code) const {
  ThrowFound(code, "Boolean expression expected, but '%s' found at line %d, column %d");
}

void TLDBExpressionParser::ThrowArgumentExpected(EngineError code, std::string_view function) const {
  throw ELDBException::CreateFmt(code, "Argument expected for function '%s' at line %d, column %d%s", function,
                                 token_.Line, token_.Column, ReservedWordNote(token_));
}

// The format must use the token text, line and column in that order, because one more %s is
// appended here for the reserved word note.
void TLDBExpressionParser::ThrowFound(EngineError code, std::string_view format) const {
  throw ELDBException::CreateFmt(code, std::string(format) + "%s", token_.Text, token_.Line, token_.Column,
                                 ReservedWordNote(token_));
}

void TLDBExpressionParser::ThrowFunctionFound(EngineError code, std::string_view function) const {
  throw ELDBException::CreateFmt(code,
                                 "String argument expected for function '%s', but '%s' found at line %d, column %d%s",
                                 function, token_.Text, token_.Line, token_.Column, ReservedWordNote(token_));
}

// Consumes the token if it matches and throws otherwise. The exception passes straight through the
// loops that try alternatives, so this belongs only where no other rule could still read the text.
void TLDBExpressionParser::Expect(std::string_view text, EngineError code) {
  if (!IsPunctuation(text)) ThrowExpected(code, text);
  Advance();
}

// ---- search conditions ----

std::unique_ptr<TLDBExprNode> TLDBExpressionParser::SearchCondition() { return OrLevel(); }

// Builds a left-leaning chain of two-operand nodes: a OR b OR c becomes Or(Or(a, b), c). AND is
// read one level below and so binds tighter. A null result means that the command ended before a
// condition was found.
std::unique_ptr<TLDBExprNode> TLDBExpressionParser::OrLevel() {
  Node node = AndLevel();
  if (!node) return nullptr;
  while (Is(rw::Or)) {
    Advance();
    Node right = AndLevel();
    // Reached only at the end of the command; any other token that cannot start a condition has
    // already thrown in IsLevel.
    if (!right) ThrowBooleanExpected(EngineError::BooleanExpressionExpectedAfterOr);
    auto orNode = std::make_unique<TLDBExprNodeBoolean>(opOr, false, false);
    orNode->AddOperand(std::move(node));
    orNode->AddOperand(std::move(right));
    node = std::move(orNode);
  }
  return node;
}

std::unique_ptr<TLDBExprNode> TLDBExpressionParser::AndLevel() {
  Node node = NotLevel();
  // A single condition is passed up without a wrapper. Otherwise the operands are gathered in one
  // flat node, so a AND b AND c gives And(a, b, c), unlike the nested nodes of OrLevel.
  if (!node || !Is(rw::And)) return node;
  auto andNode = std::make_unique<TLDBExprNodeBoolean>(opAnd, false, false);
  andNode->AddOperand(std::move(node));
  while (Is(rw::And)) {
    Advance();
    Node next = NotLevel();
    if (!next) ThrowBooleanExpected(EngineError::BooleanExpressionExpectedAfterAnd);
    andNode->AddOperand(std::move(next));
  }
  return andNode;
}

// Applies to the whole result of IsLevel, so NOT a = 1 IS TRUE negates the truth test. Only one
// NOT is read: a second one directly after it cannot start a predicate and throws, while NOT (NOT
// a = 1) works through the nested condition.
std::unique_ptr<TLDBExprNode> TLDBExpressionParser::NotLevel() {
  const bool negated = Is(rw::Not);
  if (negated) Advance();
  Node node = IsLevel();
  if (!negated) return node;
  if (!node) ThrowBooleanExpected(EngineError::BooleanExpressionExpectedAfterNot);
  auto notNode = std::make_unique<TLDBExprNodeBoolean>(opNot, false, false);
  notNode->AddOperand(std::move(node));
  return notNode;
}

// Handles a truth test behind a complete condition, as in (a > 1) IS UNKNOWN. A value followed by
// IS NULL does not get this far, because IsNullPredicate has already consumed both words.
std::unique_ptr<TLDBExprNode> TLDBExpressionParser::IsLevel() {
  Node node = BooleanElement();
  if (!node) {
    // At the end of the command the rule that asked for a condition names what is missing.
    if (IsType(tktNone)) return nullptr;
    ThrowBooleanExpected(EngineError::BooleanExpressionExpectedAfterIs);
  }
  if (!Is(rw::Is)) return node;
  Advance();
  const bool negated = Is(rw::Not);
  if (negated) Advance();
  // Stays without a value only on the last branch, where ThrowExpected does not return.
  std::uint8_t op;
  if (Is(rw::True))
    op = negated ? opNot : opNone;
  else if (Is(rw::False))
    op = negated ? opNone : opNot;
  else if (Is(rw::Unknown))
    op = negated ? opIsNotNull : opIsNull;
  else
    ThrowExpected(EngineError::TruthValueExpected, "TRUE, FALSE or UNKNOWN");
  Advance();
  // IS TRUE adds nothing to the tree: a > 1 IS TRUE hands up the comparison node itself.
  if (op == opNone) return node;
  auto wrapper = std::make_unique<TLDBExprNodeBoolean>(op, false, false);
  wrapper->AddOperand(std::move(node));
  return wrapper;
}

std::unique_ptr<TLDBExprNode> TLDBExpressionParser::BooleanElement() {
  if (!IsType(tktLeftParenthesis)) return Predicate();
  // A parenthesis here always opens a nested search condition.
  Advance();
  Node node = SearchCondition();
  Advance();
  return node;
}

std::unique_ptr<TLDBExprNode> TLDBExpressionParser::Predicate() {
  using Alternative = Node (TLDBExpressionParser::*)();
  // The first form that yields a node wins. Most forms begin with the same operand, and each
  // attempt parses it anew: for a BETWEEN 1 AND 5, BetweenPredicate is the fifth to read a. A
  // subquery used as operand is likewise built again for each attempt.
  static constexpr std::array<Alternative, 8> alternatives{
      &TLDBExpressionParser::BooleanLiteral,   &TLDBExpressionParser::QuantifiedComparison,
      &TLDBExpressionParser::Comparison,       &TLDBExpressionParser::LikePredicate,
      &TLDBExpressionParser::IsNullPredicate,  &TLDBExpressionParser::BetweenPredicate,
      &TLDBExpressionParser::InPredicate,      &TLDBExpressionParser::ExistsPredicate};
  const std::int32_t start = Save();
  for (Alternative alternative : alternatives) {
    Restore(start);
    if (Node node = (this->*alternative)()) return node;
  }
  // The last attempt may have moved on. IsLevel reports the current token, so going back makes its
  // message name the first token of the text that could not be read.
  Restore(start);
  return nullptr;
}

// Reads TRUE, FALSE or a parameter that holds a logical value at parse time. The two words become
// constants, while the parameter keeps a parameter node.
std::unique_ptr<TLDBExprNode> TLDBExpressionParser::BooleanLiteral() {
  TLDBVariant value(bdtLogical);
  if (Is(rw::True) || Is(rw::False)) {
    value.SetAsBoolean(Is(rw::True));
  } else if (IsType(tktParameter) && token_.ParamValue->Value.DataType() == bdtLogical) {
    Node parameter = std::make_unique<TLDBExprNodeParam>(token_.ParamValue);
    Advance();
    return parameter;
  } else {
    return nullptr;
  }
  Advance();
  return Constant(value);
}

// The result is the position in the list plus one, so < at index 3 gives 4, and the list has to
// keep the order of the comparison operator codes. Without a match nothing is consumed.
std::uint8_t TLDBExpressionParser::ComparisonOperator() {
  static constexpr std::array<std::string_view, 6> words{"=", "<>", ">", "<", ">=", "<="};
  for (std::size_t i = 0; i < words.size(); ++i) {
    if (IsText(words[i])) {
      Advance();
      return static_cast<std::uint8_t>(i + 1);
    }
  }
  return opNone;
}

// Reads forms such as a > ALL (SELECT ...), with SOME as a synonym for ANY. If no quantifier
// follows the operator it returns null, and Predicate reads the same text again as an ordinary
// comparison.
std::unique_ptr<TLDBExprNode> TLDBExpressionParser::QuantifiedComparison() {
  Node first = ComparisonOperand();
  if (!first) return nullptr;
  const std::uint8_t op = ComparisonOperator();
  if (op == opNone) return nullptr;
  std::uint8_t quantifier;
  if (Is(rw::All))
    quantifier = qtAll;
  else if (Is(rw::Any) || Is(rw::Some))
    quantifier = qtAny;
  else
    return nullptr;
  Advance();
  // One field is demanded but not one row, since the quantifier ranges over many rows.
  Node subquery = Subquery(true, false);
  if (!subquery) return nullptr;
  return std::make_unique<TLDBExprNodeComparison>(op, expression_.CaseInsensitive, false, expression_.StrictNulls,
                                                  std::move(first), std::move(subquery), quantifier);
}

// Turns a trailing asterisk in a string constant into a partial comparison: name = 'Sm*' keeps the
// constant Sm, sets PartialCompare and leaves KeyIsFirst false, because the constant is operand 1.
// If both operands qualify, the second one decides KeyIsFirst. The cast relies on the caller
// passing a TLDBExprNodeComparison.
void TLDBExpressionParser::MarkPartialCompare(TLDBExprNode& comparison) {
  if (!expression_.PartialCompare) return;
  auto& node = static_cast<TLDBExprNodeComparison&>(comparison);
  for (std::size_t i = 0; i < 2; ++i) {
    auto* constant = node.Operand(i)->AsConst();
    if (constant == nullptr || constant->Value.IsNull() || !constant->Value.IsString()) continue;
    if (constant->Value.IsWideString()) {
      std::u16string text = constant->Value.AsWideString();
      if (text.back() != u'*') continue;
      text.pop_back();
      constant->Value.SetAsWideString(text);
    } else {
      std::string text = constant->Value.AsString();
      if (text.back() != '*') continue;
      text.pop_back();
      constant->Value.Clear(constant->Value.DataType());
      constant->Value.SetAsString(text);
    }
    node.PartialCompare = true;
    node.KeyIsFirst = i == 0;
  }
}

std::unique_ptr<TLDBExprNode> TLDBExpressionParser::Comparison() {
  Node first = ComparisonOperand();
  if (!first) return nullptr;
  const std::uint8_t op = ComparisonOperator();
  if (op == opNone) return nullptr;
  Node second = ComparisonOperand();
  if (!second) return nullptr;
  auto node = std::make_unique<TLDBExprNodeComparison>(op, expression_.CaseInsensitive, false,
                                                       expression_.StrictNulls, std::move(first), std::move(second));
  // Works through the finished node, as first and second have been moved into it and are empty by
  // now.
  MarkPartialCompare(*node);
  return node;
}

// NOT is consumed before the word behind it is known. If that word is not LIKE, the null result
// makes Predicate start over, so that BETWEEN and IN can read the same NOT again.
std::unique_ptr<TLDBExprNode> TLDBExpressionParser::LikePredicate() {
  Node value = ComparisonOperand();
  if (!value) return nullptr;
  const bool negated = Is(rw::Not);
  if (negated) Advance();
  if (!Is(rw::Like)) return nullptr;
  Advance();
  Node pattern = ComparisonOperand();
  if (!pattern) return nullptr;
  auto node = std::make_unique<TLDBExprNodeBoolean>(negated ? opNotLike : opLike, false, false);
  node->AddOperand(std::move(value));
  node->AddOperand(std::move(pattern));
  return node;
}

std::unique_ptr<TLDBExprNode> TLDBExpressionParser::IsNullPredicate() {
  Node value = ComparisonOperand();
  if (!value || !Is(rw::Is)) return nullptr;
  Advance();
  const bool negated = Is(rw::Not);
  if (negated) Advance();
  // UNKNOWN is the null of a truth value: x IS NOT UNKNOWN is x IS NOT NULL.
  if (!Is(rw::Null) && !Is(rw::Unknown)) return nullptr;
  Advance();
  auto node = std::make_unique<TLDBExprNodeBoolean>(negated ? opIsNotNull : opIsNull, false, false);
  node->AddOperand(std::move(value));
  return node;
}

// Consumes the AND between the bounds itself, so AndLevel does not take it for a conjunction. In a
// BETWEEN 1 AND 5 AND b = 2 the operands are a, 1 and 5, and the second AND is left for AndLevel.
std::unique_ptr<TLDBExprNode> TLDBExpressionParser::BetweenPredicate() {
  Node value = ComparisonOperand();
  if (!value) return nullptr;
  const bool negated = Is(rw::Not);
  if (negated) Advance();
  if (!Is(rw::Between)) return nullptr;
  Advance();
  Node low = ComparisonOperand();
  if (!low || !Is(rw::And)) return nullptr;
  Advance();
  Node high = ComparisonOperand();
  if (!high) return nullptr;
  auto node = std::make_unique<TLDBExprNodeBoolean>(negated ? opNotBetween : opBetween, false, false);
  node->AddOperand(std::move(value));
  node->AddOperand(std::move(low));
  node->AddOperand(std::move(high));
  return node;
}

// Operand 0 is the tested value, followed by one subquery or by the listed items, so a IN (1, 2,
// 3) gives four operands. An empty list does not match, because ValueExpression finds no item in
// it.
std::unique_ptr<TLDBExprNode> TLDBExpressionParser::InPredicate() {
  Node value = ComparisonOperand();
  if (!value) return nullptr;
  const bool negated = Is(rw::Not);
  if (negated) Advance();
  if (!Is(rw::In)) return nullptr;
  Advance();
  if (!IsType(tktLeftParenthesis)) return nullptr;
  Advance();
  auto node = std::make_unique<TLDBExprNodeBoolean>(negated ? opNotIn : opIn, false, false);
  node->AddOperand(std::move(value));
  if (Is(rw::Select)) {
    // The opening parenthesis is already consumed, so SELECT is expected right here and a single
    // closing one is taken below. Subquery would also take those that belong to an enclosing
    // condition.
    Node subquery = SubqueryHere(true, false);
    if (!subquery) return nullptr;
    node->AddOperand(std::move(subquery));
    if (IsType(tktRightParenthesis)) Advance();
    return node;
  }
  // Items may be separated by commas or just by blanks.
  while (true) {
    // Fails at the end of the command too, which is what ends the loop for a list that is never
    // closed.
    Node item = ValueExpression();
    if (!item) return nullptr;
    node->AddOperand(std::move(item));
    if (IsType(tktComma)) {
      Advance();
    } else if (IsType(tktRightParenthesis)) {
      Advance();
      return node;
    }
  }
}

// Neither one field nor one row is demanded of the subquery, since EXISTS asks only whether there
// are rows.
std::unique_ptr<TLDBExprNode> TLDBExpressionParser::ExistsPredicate() {
  if (!Is(rw::Exists)) return nullptr;
  Advance();
  while (IsType(tktLeftParenthesis)) Advance();
  Node subquery = SubqueryHere(false, false);
  if (!subquery) return nullptr;
  while (IsType(tktRightParenthesis)) Advance();
  auto node = std::make_unique<TLDBExprNodeBoolean>(opExists, false, false);
  node->AddOperand(std::move(subquery));
  return node;
}

std::unique_ptr<TLDBExprNode> TLDBExpressionParser::ScalarSubquery() { return Subquery(true, true); }

std::unique_ptr<TLDBExprNode> TLDBExpressionParser::ComparisonOperand() {
  // A scalar subquery is tried first, even behind several opening parentheses, then NULL, and only
  // then the general value rules.
  const std::int32_t start = Save();
  if (Node subquery = ScalarSubquery()) return subquery;
  Restore(start);
  if (Node null = NullLiteral()) return null;
  Restore(start);
  return ValueExpression();
}

// A parameter whose value is null at parse time also becomes a constant, so no parameter node for
// it remains in the tree. The null carries the integer type in both cases.
std::unique_ptr<TLDBExprNode> TLDBExpressionParser::NullLiteral() {
  if (!Is(rw::Null) && !(IsType(tktParameter) && token_.ParamValue->Value.IsNull())) return nullptr;
  Advance();
  return Constant(TLDBVariant(bdtInteger));
}

// Expects SELECT as the current token and leaves parentheses to the caller. Without a query in the
// expression there is nothing to attach a subquery to, and the rule does not match.
std::unique_ptr<TLDBExprNode> TLDBExpressionParser::SubqueryHere(bool requireOneField, bool requireOneRow) {
  if (expression_.Query == nullptr || !Is(rw::Select)) return nullptr;
  auto node = std::make_unique<TLDBExprNodeSubquery>(requireOneField, lexer_, *expression_.Query, requireOneRow);
  // Like a field, it reads the outer rows of the expression's cursor from the start.
  if (expression_.Cursor != nullptr) node->BindToCursor(expression_.Cursor, nullptr, nullptr);
  // The node was given the same lexer and may have moved it, so token_ is brought back in step
  // before the caller tests what follows.
  Reread();
  return node;
}

// Skips opening parentheses until something else appears, so ((SELECT ...)) is recognised. Text
// such as (a + b) enters here as well, and going back to the start returns its parenthesis to the
// next alternative.
std::unique_ptr<TLDBExprNode> TLDBExpressionParser::Subquery(bool requireOneField, bool requireOneRow) {
  const std::int32_t start = Save();
  while (IsType(tktLeftParenthesis)) Advance();
  Node node = SubqueryHere(requireOneField, requireOneRow);
  if (!node) {
    Restore(start);
    return nullptr;
  }
  // Every right parenthesis that follows is taken, also one of an enclosing construct.
  while (IsType(tktRightParenthesis)) Advance();
  return node;
}

// ---- value expressions ----

std::unique_ptr<TLDBExprNode> TLDBExpressionParser::ValueExpression() {
  using Alternative = Node (TLDBExpressionParser::*)();
  // The numeric rule must come before the string rule, because + serves both. Two fields in a + b
  // form a sum, whereas 'x' + b fails in NumericElement and is then read as a concatenation. In
  // the reverse order a + b would be a concatenation too.
  static constexpr std::array<Alternative, 6> alternatives{
      &TLDBExpressionParser::NumericExpression, &TLDBExpressionParser::StringExpression,
      &TLDBExpressionParser::DateExpression,    &TLDBExpressionParser::BooleanLiteral,
      &TLDBExpressionParser::NullLiteral,       &TLDBExpressionParser::MimeToBin};
  const std::int32_t start = Save();
  for (Alternative alternative : alternatives) {
    Restore(start);
    if (Node node = (this->*alternative)()) return node;
  }
  Restore(start);
  return nullptr;
}

// Collects the terms of a sum in one flat node: a - b + c becomes Add(a, Negate(b), c). The loop
// must not step over the sign itself, because Factor needs to see it to build the negation.
std::unique_ptr<TLDBExprNode> TLDBExpressionParser::NumericExpression() {
  Node node = Term();
  if (!node) return nullptr;
  if (IsText("+") || IsText("-")) {
    auto addition = std::make_unique<TLDBExprNodeArithmetic>(opAdd);
    addition->AddOperand(std::move(node));
    // The sign of each further term is read by the term itself: a - b adds -b.
    while (IsText("+") || IsText("-")) {
      Node next = Term();
      // Fails without an exception, so that a + 'x' can still be read by the string rule.
      if (!next) return nullptr;
      addition->AddOperand(std::move(next));
    }
    node = std::move(addition);
  }
  if (IsText("||")) return nullptr;  // a concatenation: the string rule takes it
  return node;
}

// Folds from the left, so 8 / 4 * 2 becomes Multiply(Divide(8, 4), 2), which is 4 and not 1. A
// sign belongs to the factor behind it: -a * b is Multiply(Negate(a), b).
std::unique_ptr<TLDBExprNode> TLDBExpressionParser::Term() {
  Node node = Factor();
  if (!node) return nullptr;
  while (IsText("*") || IsText("/")) {
    const std::uint8_t op = IsText("*") ? opMultiply : opDivide;
    Advance();
    Node next = Factor();
    if (!next) return nullptr;
    auto product = std::make_unique<TLDBExprNodeArithmetic>(op);
    product->AddOperand(std::move(node));
    product->AddOperand(std::move(next));
    node = std::move(product);
  }
  return node;
}

// Reads at most one sign. A plus leaves no node, while a minus token wraps the element in a Negate
// node, even if that element is a literal.
std::unique_ptr<TLDBExprNode> TLDBExpressionParser::Factor() {
  const bool negative = IsText("-");
  if (negative || IsText("+")) Advance();
  Node element = NumericElement();
  if (!element || !negative) return element;
  auto negation = std::make_unique<TLDBExprNodeArithmetic>(opNegate);
  negation->AddOperand(std::move(element));
  return negation;
}

std::unique_ptr<TLDBExprNode> TLDBExpressionParser::NumericElement() {
  const std::int32_t start = Save();
  if (Node element = Element()) {
    if (IsNumericConstant(*element)) return element;
    Restore(start);  // string literals never enter arithmetic
    return nullptr;
  }
  Restore(start);
  // Gets the text that Element cannot read, such as numeric functions, whose names are reserved
  // words that FieldReference turns down.
  return FunctionCall();
}

std::unique_ptr<TLDBExprNode> TLDBExpressionParser::Element() {
  using Alternative = Node (TLDBExpressionParser::*)();
  // ScalarSubquery has to stand before ParenthesisedValue. For (SELECT ...) the latter would take
  // the opening parenthesis, the subquery inside would take the closing one, and Expect would
  // throw.
  static constexpr std::array<Alternative, 7> alternatives{
      &TLDBExpressionParser::Literal,           &TLDBExpressionParser::FieldReference,
      &TLDBExpressionParser::Aggregate,         &TLDBExpressionParser::ScalarSubquery,
      &TLDBExpressionParser::CaseExpression,    &TLDBExpressionParser::ParenthesisedValue,
      &TLDBExpressionParser::CastExpression};
  const std::int32_t start = Save();
  for (Alternative alternative : alternatives) {
    // FieldReference moves past a keyword before it gives up, so this step is what lets Aggregate,
    // CaseExpression and CastExpression see their own word.
    Restore(start);
    if (Node node = (this->*alternative)()) return node;
  }
  Restore(start);
  return nullptr;
}

// A number whose text does not convert makes the rule fail without consuming it. Constants share
// the Advance at the end, while a parameter moves on by itself and keeps its own node type.
std::unique_ptr<TLDBExprNode> TLDBExpressionParser::Literal() {
  TLDBVariant value;
  switch (token_.TokenType) {
    case tktInt: {
      const std::optional<std::int64_t> number = ParseInt64(token_.Text);
      if (!number) return nullptr;
      if (*number < kIntegerLiteralLimit) {
        value.Clear(bdtInteger);
        value.SetAsInteger(static_cast<std::int32_t>(*number));
      } else {
        value.Clear(bdtLargeInt);
        value.SetAsLargeInt(*number);
      }
      break;
    }
    case tktFloat: {
      const std::optional<long double> number = ParseFloat(token_.Text);
      if (!number) return nullptr;
      value.Clear(bdtFloat);
      value.SetAsDouble(static_cast<double>(*number));
      break;
    }
    case tktQuotedString:
      value.Clear(bdtString);
      value.SetAsString(token_.Text);
      break;
    case tktParameter: {
      const TLDBVariant& param = token_.ParamValue->Value;
      // Other kinds are turned down here; BooleanLiteral accepts logical values, and
      // DateExpression accepts dates.
      if (!param.IsNumeric() && !param.IsString() && !param.IsBlob()) return nullptr;
      Node parameter = std::make_unique<TLDBExprNodeParam>(token_.ParamValue);
      Advance();
      return parameter;
    }
    default: return nullptr;
  }
  Advance();
  return Constant(value);
}

// Reads name or table.name. A parenthesis behind the name shows a function call, which can only be
// seen once the name is consumed, so a refusal leaves the lexer moved on and Element has to undo
// that.
std::unique_ptr<TLDBExprNode> TLDBExpressionParser::FieldReference() {
  if (!IsType(tktString) && !IsType(tktBracketedString) && !IsType(tktReservedWord)) return nullptr;
  if (IsType(tktString) && IsOperatorWord(token_.Text)) return nullptr;
  // Noted now, because the next Advance replaces token_.
  const bool startsWithKeyword = IsType(tktReservedWord);
  std::string tableName;
  std::string fieldName = token_.Text;
  Advance();
  if (IsType(tktDot)) {
    tableName = std::move(fieldName);
    Advance();
    // The word behind the dot is taken whatever its type, so t.Count names a field although Count
    // is a keyword.
    fieldName = token_.Text;
    Advance();
  }
  // Function names and keywords are not fields; a name in brackets may spell a keyword.
  if (IsType(tktLeftParenthesis) || startsWithKeyword) return nullptr;
  return std::make_unique<TLDBExprNodeField>(expression_.Cursor, std::move(tableName), std::move(fieldName));
}

// Once the aggregate's name is recognised, this rule either returns a node or throws, so no later
// alternative sees the text.
std::unique_ptr<TLDBExprNode> TLDBExpressionParser::Aggregate() {
  std::uint8_t op;
  if (Is(rw::Count))
    op = opCount;
  else if (Is(rw::Avg))
    op = opAvg;
  else if (Is(rw::Max))
    op = opMax;
  else if (Is(rw::Min))
    op = opMin;
  else if (Is(rw::Sum))
    op = opSum;
  else
    return nullptr;
  Advance();
  Expect("(", EngineError::OpeningParenthesisExpectedInAggregate);
  // Tested before ValueExpression, which cannot read an asterisk. COUNT(*) gets an operator of its
  // own and a null argument, while SUM(*) ends in the error for a missing argument.
  if (op == opCount && IsText("*")) {
    Advance();
    Expect(")", EngineError::ClosingParenthesisExpectedInCountAll);
    return std::make_unique<TLDBExprNodeAggregated>(opCountAll, nullptr, false);
  }
  const bool distinct = Is(rw::Distinct);
  if (distinct) Advance();
  Node argument = ValueExpression();
  if (!argument) ThrowArgumentExpected(EngineError::ArgumentExpectedInAggregate, OperatorToName(op));
  Expect(")", EngineError::ClosingParenthesisExpectedInAggregate);
  return std::make_unique<TLDBExprNodeAggregated>(op, std::move(argument), distinct);
}

// Grouping leaves no node of its own: in (a + b) * c the sum becomes a direct operand of the
// product. Once a value has been read, a missing closing parenthesis throws.
std::unique_ptr<TLDBExprNode> TLDBExpressionParser::ParenthesisedValue() {
  if (!IsType(tktLeftParenthesis)) return nullptr;
  Advance();
  Node value = ValueExpression();
  if (!value) return nullptr;
  Expect(")", EngineError::ClosingParenthesisExpected);
  return value;
}

// ---- numeric functions ----

std::unique_ptr<TLDBExprNode> TLDBExpressionParser::FunctionCall() {
  if (Is(rw::Position) || Is(rw::Pos)) return PositionFunction();
  if (Is(rw::Length)) return LengthFunction();
  if (Is(rw::LastAutoinc)) return LastAutoincFunction();
  // Takes neither parentheses nor an argument.
  if (Is(rw::RowNum)) {
    Advance();
    return std::make_unique<TLDBExprNodeSystem>();
  }
  return MathFunction();
}

std::unique_ptr<TLDBExprNode> TLDBExpressionParser::MathFunction() {
  // The operator is found by offset: the word at rw::Zor + 2 gives opZor + 2. Reserved words and
  // operator codes must keep the same order from Zor to Sqrt, so a new function in this range has
  // to go into both at the same place.
  if (!IsType(tktReservedWord) || token_.ReservedWord < rw::Zor || token_.ReservedWord > rw::Zor + (opSqrt - opZor))
    return nullptr;
  const auto op = static_cast<std::uint8_t>(opZor + (token_.ReservedWord - rw::Zor));
  // Copied before Advance replaces the token, so that later errors can still name the function.
  const std::string name = token_.Text;
  Advance();
  auto node = std::make_unique<TLDBExprNodeArithmetic>(op);
  // The only operator here read with two arguments, the base as operand 0 and the exponent as
  // operand 1.
  if (op == opPower) {
    Expect("(", EngineError::OpeningParenthesisExpectedInPower);
    Node base = NumericExpression();
    if (!base) ThrowArgumentExpected(EngineError::BaseExpectedInPower, name);
    if (!IsType(tktComma))
      throw ELDBException::CreateFmt(EngineError::CommaExpectedInPower,
                                     "comma (\",\") expected but not found at line %d, column %d", token_.Line,
                                     token_.Column);
    Advance();
    Node exponent = NumericExpression();
    if (!exponent) ThrowArgumentExpected(EngineError::ExponentExpectedInPower, name);
    Expect(")", EngineError::ClosingParenthesisExpectedInPower);
    node->AddOperand(std::move(base));
    node->AddOperand(std::move(exponent));
    return node;
  }
  Expect("(", EngineError::OpeningParenthesisExpectedInMathFunction);
  Node argument = NumericExpression();
  if (!argument) ThrowArgumentExpected(EngineError::ArgumentExpectedInMathFunction, name);
  Expect(")", EngineError::ClosingParenthesisExpectedInMathFunction);
  node->AddOperand(std::move(argument));
  return node;
}

// Both names of the function accept a comma or IN as separator. The text to find becomes operand 0
// and the text to search operand 1.
std::unique_ptr<TLDBExprNode> TLDBExpressionParser::PositionFunction() {
  Advance();
  Expect("(", EngineError::OpeningParenthesisExpectedInPositionFunction);
  Node needle = StringExpression();
  if (!needle) ThrowArgumentExpected(EngineError::TextToFindExpectedInPosition, "POS");
  if (!IsType(tktComma) && !Is(rw::In)) ThrowExpected(EngineError::CommaOrInExpected, ",' or 'IN");
  Advance();
  Node haystack = StringExpression();
  if (!haystack) ThrowArgumentExpected(EngineError::TextToSearchExpectedInPosition, "POS");
  Expect(")", EngineError::ClosingParenthesisExpectedInPositionFunction);
  auto node = std::make_unique<TLDBExprNodeStringFunction>(opPos);
  node->AddOperand(std::move(needle));
  node->AddOperand(std::move(haystack));
  return node;
}

std::unique_ptr<TLDBExprNode> TLDBExpressionParser::LengthFunction() {
  Advance();
  Expect("(", EngineError::OpeningParenthesisExpectedInLengthFunction);
  Node argument = StringExpression();
  if (!argument) ThrowArgumentExpected(EngineError::ArgumentExpectedInLengthFunction, "LENGTH");
  Expect(")", EngineError::ClosingParenthesisExpectedInLengthFunction);
  auto node = std::make_unique<TLDBExprNodeStringFunction>(opLength);
  node->AddOperand(std::move(argument));
  return node;
}

// Table and field are taken as raw token text and not parsed as expressions. MEMORY behind the
// table name, as in (Orders MEMORY, Id), overrides the expression's own setting for this call
// alone.
std::unique_ptr<TLDBExprNode> TLDBExpressionParser::LastAutoincFunction() {
  Advance();
  Expect("(", EngineError::OpeningParenthesisExpectedInLastAutoincFunction);
  const std::string tableName = token_.Text;
  Advance();
  bool inMemory = expression_.InMemory;
  if (Is(rw::Memory)) {
    inMemory = true;
    Advance();
  }
  Expect(",", EngineError::CommaExpectedInLastAutoincFunction);
  const std::string fieldName = token_.Text;
  Advance();
  Expect(")", EngineError::ClosingParenthesisExpectedInLastAutoincFunction);
  // Checked after the syntax, so a malformed call reports its syntax error first.
  if (expression_.AutoincReader == nullptr)
    throw ELDBException::CreateFmt(EngineError::FieldNotFound, "Field '%s' not found", fieldName);
  return std::make_unique<TLDBExprNodeSystem>(*expression_.AutoincReader, expression_.DatabaseName, tableName,
                                              inMemory, fieldName);
}

// ---- string expressions ----

std::unique_ptr<TLDBExprNode> TLDBExpressionParser::StringExpression() {
  // A lone element makes Concatenation return null and is then read a second time as a simple
  // string element.
  const std::int32_t start = Save();
  if (Node node = Concatenation()) return node;
  Restore(start);
  return StringElement();
}

// Both || and + join strings here, and a chain becomes one flat node, so a || b || c has three
// operands.
std::unique_ptr<TLDBExprNode> TLDBExpressionParser::Concatenation() {
  Node first = StringElement();
  if (!first || !(IsText("||") || IsText("+"))) return nullptr;
  auto node = std::make_unique<TLDBExprNodeStringFunction>(opConcat);
  node->AddOperand(std::move(first));
  while (IsText("||") || IsText("+")) {
    Advance();
    if (Node next = StringElement()) node->AddOperand(std::move(next));
  }
  return node;
}

// Uses Element without the numeric check, so fields, numbers and subqueries are accepted where a
// string may stand; their types are not tested at this point.
std::unique_ptr<TLDBExprNode> TLDBExpressionParser::StringElement() {
  const std::int32_t start = Save();
  if (Node element = Element()) return element;
  Restore(start);
  if (Node function = StringFunction()) return function;
  Restore(start);
  return DateExpression();
}

std::unique_ptr<TLDBExprNode> TLDBExpressionParser::StringFunction() {
  if (Is(rw::Upper)) return CaseOrTrimFunction(opUpper);
  if (Is(rw::Lower)) return CaseOrTrimFunction(opLower);
  if (Is(rw::Trim)) return CaseOrTrimFunction(opTrim);
  if (Is(rw::Ltrim)) return CaseOrTrimFunction(opLTrim);
  if (Is(rw::Rtrim)) return CaseOrTrimFunction(opRTrim);
  if (Is(rw::Substring)) return SubstringFunction();
  if (Is(rw::ToString)) return ToStringFunction();
  return nullptr;
}

// Shared by five functions that differ only in the operator code, which also supplies the name for
// the error text.
std::unique_ptr<TLDBExprNode> TLDBExpressionParser::CaseOrTrimFunction(std::uint8_t op) {
  Advance();
  Expect("(", EngineError::OpeningParenthesisExpectedInCaseOrTrimFunction);
  Node argument = StringExpression();
  if (!argument) ThrowFunctionFound(EngineError::StringArgumentExpectedInCaseOrTrimFunction, OperatorToName(op));
  Expect(")", EngineError::ClosingParenthesisExpectedInCaseOrTrimFunction);
  auto node = std::make_unique<TLDBExprNodeStringFunction>(op);
  node->AddOperand(std::move(argument));
  return node;
}

// Accepts SUBSTRING(s, 2, 3) and SUBSTRING(s FROM 2 FOR 3). The operands are text, start and
// length; without a length the node has just two, and no default is added here.
std::unique_ptr<TLDBExprNode> TLDBExpressionParser::SubstringFunction() {
  Advance();
  Expect("(", EngineError::OpeningParenthesisExpectedInSubstringFunction);
  Node text = StringExpression();
  if (!text) ThrowArgumentExpected(EngineError::TextExpectedInSubstring, OperatorToName(opSubstring));
  if (!IsType(tktComma) && !Is(rw::From)) ThrowExpected(EngineError::CommaOrFromExpected, ",' or 'from");
  Advance();
  Node start = NumericExpression();
  if (!start) ThrowArgumentExpected(EngineError::StartOrLengthExpectedInSubstring, OperatorToName(opSubstring));
  auto node = std::make_unique<TLDBExprNodeStringFunction>(opSubstring);
  node->AddOperand(std::move(text));
  node->AddOperand(std::move(start));
  if (IsType(tktComma) || Is(rw::For)) {
    Advance();
    Node length = NumericExpression();
    if (!length) ThrowArgumentExpected(EngineError::StartOrLengthExpectedInSubstring, OperatorToName(opSubstring));
    node->AddOperand(std::move(length));
  } else if (!IsType(tktRightParenthesis)) {
    // Expect below would reject this token too, but its message would mention only the
    // parenthesis, although a length could also follow.
    ThrowExpected(EngineError::SubstringEndExpected, ")' or ',' or 'FOR");
  }
  Expect(")", EngineError::ClosingParenthesisExpectedInSubstringFunction);
  return node;
}

// The format is handed to the node as fixed text and not as an operand, so it must be a quoted
// constant; a field name in its place throws.
std::string TLDBExpressionParser::FormatLiteral(EngineError code) {
  if (!IsType(tktQuotedString)) ThrowFound(code, "Const DateFormat string expected, but '%s' found at line %d, column %d");
  std::string format = token_.Text;
  Advance();
  return format;
}

std::unique_ptr<TLDBExprNode> TLDBExpressionParser::ToStringFunction() {
  Advance();
  Expect("(", EngineError::OpeningParenthesisExpectedInToStringFunction);
  // Any value may be converted, so the general rule is used and not the string rule.
  Node argument = ValueExpression();
  if (!argument) ThrowArgumentExpected(EngineError::ArgumentExpectedInToStringFunction, OperatorToName(opToString));
  if (!IsType(tktComma) && !Is(rw::From)) ThrowExpected(EngineError::CommaExpectedInToStringFunction, ",");
  Advance();
  const std::string format = FormatLiteral(EngineError::FormatExpectedInToString);
  Expect(")", EngineError::ClosingParenthesisExpectedInToStringFunction);
  return std::make_unique<TLDBExprNodeDateFunction>(opToString, std::move(argument), format);
}

// ---- date expressions ----

std::unique_ptr<TLDBExprNode> TLDBExpressionParser::DateExpression() {
  // The words for the current date and time take no parentheses; their nodes get a null argument
  // and an empty format.
  std::uint8_t op = opNone;
  if (Is(rw::Sysdate) || Is(rw::Now) || Is(rw::CurrentTimestamp))
    op = opNow;
  else if (Is(rw::CurrentTime))
    op = opCurrentTime;
  else if (Is(rw::CurrentDate))
    op = opCurrentDate;
  if (op != opNone) {
    Advance();
    return std::make_unique<TLDBExprNodeDateFunction>(op, nullptr, "");
  }
  if (Is(rw::ToDate)) return ToDateFunction();
  // Decided by the value that the parameter holds at parse time.
  if (IsType(tktParameter) && token_.ParamValue->Value.IsDateTime()) {
    Node parameter = std::make_unique<TLDBExprNodeParam>(token_.ParamValue);
    Advance();
    return parameter;
  }
  return nullptr;
}

// Counterpart of ToStringFunction: the argument is read by the string rule, and only a comma
// separates it from the format, where ToStringFunction also takes FROM.
std::unique_ptr<TLDBExprNode> TLDBExpressionParser::ToDateFunction() {
  Advance();
  Expect("(", EngineError::OpeningParenthesisExpectedInToDateFunction);
  Node argument = StringExpression();
  if (!argument) ThrowArgumentExpected(EngineError::ArgumentExpectedInToDateFunction, "ToDate");
  Expect(",", EngineError::CommaExpectedInToDateFunction);
  const std::string format = FormatLiteral(EngineError::FormatExpectedInToDate);
  Expect(")", EngineError::ClosingParenthesisExpectedInToDateFunction);
  return std::make_unique<TLDBExprNodeDateFunction>(opToDate, std::move(argument), format);
}

// ---- CAST, CASE, MIMETOBIN ----

std::unique_ptr<TLDBExprNode> TLDBExpressionParser::CastExpression() {
  // Up to the value this rule gives up with null, apart from errors thrown inside the value; from
  // the type name on it throws.
  if (!Is(rw::Cast)) return nullptr;
  Advance();
  if (!IsType(tktLeftParenthesis)) return nullptr;
  Advance();
  Node value = NullLiteral();
  if (value) {
    Advance();  // the separator after NULL
  } else {
    value = ValueExpression();
    if (!value) return nullptr;
    if (IsType(tktComma) || Is(rw::As)) Advance();
  }
  const std::string typeName = token_.Text;
  std::uint8_t type = 0;
  const auto table = DataTypeTable();
  // Ignores letter case and stops at the first match. A name that is not found leaves type at 0,
  // which goes through the same range check as the others.
  for (std::size_t i = 0; i < table.size() && i < 60; ++i)
    if (text::SameText(table[i].Name, typeName)) {
      type = table[i].AdvancedType;
      break;
    }
  // Two ranges pass, with their ends included: aftChar to aftTimeStamp, and aftMemo to
  // aftWideMemo.
  if (type < aftChar || (type > aftTimeStamp && type < aftMemo) || type > aftWideMemo)
    throw ELDBException::CreateFmt(EngineError::CannotConvertExpression,
                                   "Cannot convert an expression to specified type: '%s'", typeName);
  Advance();
  // Stays null for a type without a length in parentheses and is passed to the node that way.
  Node length;
  if (IsType(tktLeftParenthesis)) {
    Advance();
    length = NumericExpression();
    Advance();  // its closing parenthesis
    // The inner parenthesis has just been passed, so this looks at the one that closes CAST, the
    // last in CAST(a AS CHAR(10)). Expect below then consumes it.
    if (!IsType(tktRightParenthesis)) ThrowExpected(EngineError::ClosingParenthesisExpectedInCastLength, ")");
  }
  Expect(")", EngineError::ClosingParenthesisExpectedInCast);
  return std::make_unique<TLDBExprNodeCast>(std::move(value), type, std::move(length));
}

std::unique_ptr<TLDBExprNode> TLDBExpressionParser::CaseExpression() {
  if (!Is(rw::Case)) return nullptr;
  Advance();
  // WHEN directly behind CASE marks the form whose branches are conditions; otherwise an input
  // value has to come first.
  return Is(rw::When) ? SearchedCase() : SimpleCase();
}

// Reads CASE x WHEN 1 THEN 'a' ELSE 'b' END. The WHEN parts are plain values, so WHEN x > 1 does
// not fit: ValueExpression stops at the > and the missing THEN throws.
std::unique_ptr<TLDBExprNode> TLDBExpressionParser::SimpleCase() {
  constexpr std::string_view whenMessage =
      "When Expression for CASE function expected, but '%s' found at line %d, column %d";
  auto node = std::make_unique<TLDBExprNodeCase>();
  Node input = ValueExpression();
  if (!input)
    ThrowFound(EngineError::CaseInputExpressionExpected,
               "Input expression for CASE function expected, but '%s' found at line %d, column %d");
  node->SetInput(std::move(input));
  // Makes sure of at least one branch, which the loop alone would not demand.
  if (!Is(rw::When)) ThrowExpected(EngineError::WhenExpected, "WHEN");
  while (Is(rw::When)) {
    Advance();
    Node when = ValueExpression();
    if (!when) ThrowFound(EngineError::CaseBranchValueExpected, whenMessage);
    if (!Is(rw::Then)) ThrowExpected(EngineError::ThenExpectedInSimpleCase, "THEN");
    Advance();
    Node then = ValueExpression();
    if (!then) ThrowFound(EngineError::CaseBranchValueExpected, whenMessage);
    node->AddBranch(std::move(when), std::move(then));
  }
  // ELSE is optional; without it SetElse is not called and the node keeps its initial state.
  if (Is(rw::Else)) {
    Advance();
    Node elseValue = ValueExpression();
    if (!elseValue)
      ThrowFound(EngineError::ElseExpressionExpectedInSimpleCase,
                 "'Else Result Expression' for CASE function expected, but '%s' found at line %d, column %d");
    node->SetElse(std::move(elseValue));
  }
  if (!Is(rw::End)) ThrowExpected(EngineError::EndExpectedInSimpleCase, "END");
  Advance();
  return node;
}

// Called with WHEN as the current token, so the loop runs at least once. Each branch starts again
// at SearchCondition, which allows AND, OR and NOT in it, and no input is set on the node.
std::unique_ptr<TLDBExprNode> TLDBExpressionParser::SearchedCase() {
  auto node = std::make_unique<TLDBExprNodeCase>();
  while (Is(rw::When)) {
    Advance();
    Node condition = SearchCondition();
    if (!condition)
      ThrowFound(EngineError::CaseSearchConditionExpected,
                 "Search Condition for CASE function expected, but '%s' found at line %d, column %d");
    if (!Is(rw::Then)) ThrowExpected(EngineError::ThenExpectedInSearchedCase, "THEN");
    Advance();
    Node then = ValueExpression();
    if (!then)
      ThrowFound(EngineError::CaseWhenExpressionExpected,
                 "When Expression for CASE function expected, but '%s' found at line %d, column %d");
    node->AddBranch(std::move(condition), std::move(then));
  }
  if (Is(rw::Else)) {
    Advance();
    Node elseValue = ValueExpression();
    if (!elseValue)
      ThrowFound(EngineError::ElseExpressionExpectedInSearchedCase,
                 "'Else Result Expression' for CASE function expected, but '%s' found at line %d, column %d");
    node->SetElse(std::move(elseValue));
  }
  // END is required with or without ELSE, and consuming it leaves the caller on the token behind
  // the whole CASE.
  if (!Is(rw::End)) ThrowExpected(EngineError::EndExpectedInSearchedCase, "END");
  Advance();
  return node;
}

// Accepts one quoted string and no other expression. Once the keyword matches, a wrong argument
// throws and does not fall back to another rule.
std::unique_ptr<TLDBExprNode> TLDBExpressionParser::MimeToBin() {
  if (!Is(rw::MimeToBin)) return nullptr;
  Advance();
  Expect("(", EngineError::OpeningParenthesisExpectedInMimeToBin);
  if (!IsType(tktQuotedString)) ThrowFunctionFound(EngineError::StringArgumentExpectedInMimeToBin, "MimeToBin()");
  // Filled before Advance, because token_ holds the text only until then.
  TLDBVariant literal(bdtString);
  literal.SetAsString(token_.Text);
  Advance();
  Expect(")", EngineError::ClosingParenthesisExpectedInMimeToBin);
  return std::make_unique<TLDBExprNodeBlob>(Constant(literal));
}

}  // namespace ldb
