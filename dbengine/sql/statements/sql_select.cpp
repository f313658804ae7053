#include "dbengine/sql/statements/sql_select.h"

#include "dbengine/sql/expressions/expr_node_field.h"
#include "dbengine/sql/operators/ao_sql_top_row_count.h"
#include "dbengine/sql/operators/ao_table.h"
#include "dbengine/sql/operators/ao_table_expr.h"
#include "dbengine/storage/errors_memory/ldb_exception.h"

namespace ldb {
namespace {

constexpr std::string_view kIntegerExpected = "Integer expected, but '%s' found at line %d, column %d";
constexpr std::string_view kTableNameExpected = "Table name expected, but '%s' found at line %d, column %d";
}  // namespace

TLDBSQLSelect::TLDBSQLSelect(TLDBLexer& lexer, TLDBSQLContext& context)
    : TLDBSQLCursorCommand(lexer, context) {
  Parse();
}

void TLDBSQLSelect::Parse() {
  if (!GetCurrentToken()) throw ELDBException(30155, "Blank SQL command");
  if (!IsWord("SELECT")) RaiseAtToken(30156, "SQL token expected, but '%s' found at line %d, column %d");
  NextTokenRequired(30161);
  if (IsWord("ALL") || IsWord("DISTINCT")) {
    Distinct = IsWord("DISTINCT");
    NextTokenRequired(30161);
  }
  if (IsWord("TOP")) {
    GetNextToken();
    if (Token.TokenType != tktInt) RaiseAtToken(30158, kIntegerExpected);
    TopRowCount = std::stoll(Token.Text);
    NextTokenRequired(30161);
    if (Token.TokenType == tktComma) {
      GetNextToken();
      if (Token.TokenType != tktInt) RaiseAtToken(30159, kIntegerExpected);
      TopFirstRow = std::stoll(Token.Text);
      NextTokenRequired(30161);
    }
  }
  ParseSelectList();
  if (!IsWord("FROM"))
    throw ELDBException::CreateFmt(30184, kTokenExpected, "FROM", Token.Text, Token.Line, Token.Column);
  GetNextToken();
  ParseFrom();
  if (IsWord("WHERE")) {
    GetNextToken();
    WhereCondition = std::make_unique<TLDBExpression>();
    WhereCondition->InMemory = InMemory || Context.InMemory;
    WhereCondition->ParseSearchCondition(Context.Runner, Lexer);
    GetCurrentToken();
  }
  if (IsWord("GROUP") || IsWord("HAVING"))
    // Grouping waits for its planning.
    throw ELDBException(30037, "Not implemented yet");
  ParseOrderBy();
}

void TLDBSQLSelect::ParseSelectList() {
  if (Token.Text == "*" && Token.TokenType == tktString) {
    NextTokenRequired(30161);
    return;
  }
  for (;;) {
    ParseSelectItem();
    if (Token.TokenType != tktComma) return;
    NextTokenRequired(30161);
  }
}

void TLDBSQLSelect::ParseSelectItem() {
  TLDBSelectListItem& item = SelectList.emplace_back();
  TToken next, afterNext;
  const std::int32_t position = Lexer.GetPosition();
  // t.* takes every column of one table.
  if (Token.TokenType != tktReservedWord && Lexer.LookNextToken(next) && next.TokenType == tktDot &&
      Lexer.SetPosition(position + 2) && Lexer.GetCurrentToken(afterNext) && afterNext.Text == "*") {
    item.TableName = Token.Text;
    item.AllFields = true;
    NextTokenRequired(30161);
    return;
  }
  Lexer.SetPosition(position);
  const TToken first = Token;
  auto expression = std::make_unique<TLDBExpression>();
  expression->InMemory = InMemory || Context.InMemory;
  expression->ParseValueExpression(Context.Runner, Lexer);
  if (!expression->RootNode)
    throw ELDBException::CreateFmt(30160, "Expression expected, but '%s' found at line %d, column %d", first.Text,
                                   first.Line, first.Column);
  if (const auto* field = dynamic_cast<const TLDBExprNodeField*>(expression->RootNode.get())) {
    item.TableName = field->TableName;
    item.FieldName = field->FieldName;
  } else {
    item.IsExpression = true;
    item.Expression = std::move(expression);
  }
  if (!GetCurrentToken()) return;
  if (IsWord("AS")) {
    GetNextToken();
    RequireKind(kNameTokens, 30162, "Field pseudonym expected, but '%s' found at line %d, column %d");
    item.Alias = Token.Text;
    GetNextToken();
  } else if (IsKind(kNameTokens) && Token.Text != "*") {
    item.Alias = Token.Text;
    GetNextToken();
  }
}

void TLDBSQLSelect::ParseFrom() {
  RequireKind(kNameOrReservedTokens, 30180, kTableNameExpected);
  if (IsWord("MEMORY")) {
    InMemory = true;
    GetNextToken();
    RequireKind(kNameOrReservedTokens, 30180, kTableNameExpected);
  }
  TableName = Token.Text;
  GetNextToken();
  if (IsWord("AS")) {
    GetNextToken();
    RequireKind(kNameTokens, 30177, "Field pseudonym expected, but '%s' found at line %d, column %d");
    Alias = Token.Text;
    GetNextToken();
  } else if (Token.TokenType == tktString || Token.TokenType == tktBracketedString) {
    Alias = Token.Text;
    GetNextToken();
  }
  if (Token.TokenType == tktComma || Token.TokenType == tktDot || IsWord("JOIN") || IsWord("INNER") ||
      IsWord("LEFT") || IsWord("RIGHT") || IsWord("FULL") || IsWord("CROSS") || IsWord("NATURAL"))
    // Several tables, joins and tables of other databases wait for their planning.
    throw ELDBException(30037, "Not implemented yet");
}

std::unique_ptr<TLDBAO> TLDBSQLSelect::BuildOperatorTree() {
  auto table = std::make_unique<TLDBAOTable>(Context.SessionFor(InMemory), TableName, Alias);
  if (WhereCondition) table->AddCondition(std::move(WhereCondition));
  bool computes = false;
  for (const TLDBSelectListItem& item : SelectList) computes = computes || item.IsExpression;
  const bool limited = TopRowCount >= 0;
  std::unique_ptr<TLDBAO> root = std::move(table);
  // A table operator is a live view of the stored rows: computed columns and a row limit
  // need rows of their own.
  if (computes || limited || OwnRows) root = std::make_unique<TLDBAOTableExpr>(std::move(root));
  root->ApplySelectList(SelectList, Distinct);
  if (limited) root = LimitRows(std::move(root));
  ApplyOrderBy(*root);
  return root;
}

std::unique_ptr<TLDBAO> TLDBSQLSelect::LimitRows(std::unique_ptr<TLDBAO> selected) {
  TLDBFields columns;
  for (std::size_t i = 0; i < selected->VisibleLinks.size(); ++i)
    columns.emplace_back().FieldName = selected->GetOrderByPositionName(static_cast<std::int32_t>(i));
  auto limit = std::make_unique<TLDBAOSQLTopRowCount>(std::move(selected));
  limit->ApplySelectList(columns, false);
  limit->SetRowLimit(TopFirstRow, TopRowCount);
  return limit;
}

}  // namespace ldb
