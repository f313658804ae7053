// The FROM list of a SELECT: stored tables, derived tables and joins.

#include "dbengine/sql/statements/sql_select.h"
#include "dbengine/sql/statements/sql_union.h"
#include "dbengine/sql/statements/statement_messages.h"
#include "dbengine/storage/errors_memory/ldb_exception.h"

namespace ldb {

void TLDBSQLSelect::ParseFromList() {
  for (bool first = true;; first = false) {
    if (!IsKind(kNameOrReservedTokens | TokenKind(tktLeftParenthesis)))
      RaiseAtToken(first ? 30180 : 30181, kTableNameExpected);
    auto reference = std::make_unique<TLDBTableReference>();
    if (!ParseTableReference(*reference)) RaiseAtToken(first ? 30183 : 30182, kTableNameExpected);
    TableReferences.push_back(std::move(reference));
    if (Token.TokenType != tktComma) return;
    GetNextToken();
  }
}

bool TLDBSQLSelect::ParseTableReference(TLDBTableReference& reference) {
  if (!ParseTablePrimary(reference)) return false;
  while (ParseJoin(reference)) {
  }
  return true;
}

bool TLDBSQLSelect::ParseTablePrimary(TLDBTableReference& reference) {
  if (IsWord("SELECT")) {
    reference.Kind = TLDBTableReference::trDerived;
    reference.Subquery = std::make_unique<TLDBSQLUnion>(Lexer, Context);
    GetCurrentToken();
    return true;
  }
  if (IsKind(kNameOrReservedTokens)) {
    ParseStoredTable(reference);
    return true;
  }
  if (Token.TokenType != tktLeftParenthesis) return false;
  GetNextToken();
  if (!ParseTableReference(reference))
    RaiseAtToken(30179, "Field name expected, but '%s' found at line %d, column %d");
  if (Token.TokenType == tktRightParenthesis) GetNextToken();
  if (IsWord("AS")) {
    GetNextToken();
    RequireKind(kNameTokens, 30177, "Field pseudonym expected, but '%s' found at line %d, column %d");
  }
  if (IsKind(kNameTokens)) {
    reference.Alias = Token.Text;
    GetNextToken();
  }
  return true;
}

void TLDBSQLSelect::ParseStoredTable(TLDBTableReference& reference) {
  reference.Kind = TLDBTableReference::trTable;
  reference.InMemory = Context.InMemory;
  if (IsWord("MEMORY")) {
    reference.InMemory = true;
    GetNextToken();
    RequireKind(kNameOrReservedTokens, 30180, kTableNameExpected);
  }
  reference.TableName = Token.Text;
  GetNextToken();
  if (Token.TokenType == tktDot) {
    GetNextToken();
    RequireKind(kNameOrReservedTokens, 30180, kTableNameExpected);
    reference.DatabaseFileName = reference.TableName;
    reference.TableName = Token.Text;
    GetNextToken();
  }
  if (IsWord("AS")) {
    GetNextToken();
    RequireKind(kNameTokens, 30177, "Field pseudonym expected, but '%s' found at line %d, column %d");
    reference.Alias = Token.Text;
    GetNextToken();
  } else if (IsKind(kNameTokens)) {
    reference.Alias = Token.Text;
    GetNextToken();
  }
  if (IsWord("PASSWORD")) {
    GetNextToken();
    if (Token.TokenType != tktQuotedString)
      RaiseAtToken(30178,
                   "Quoted password expected (for PASSWORD \"passwordData\"), but '%s' found at line %d, column %d");
    reference.Password = Token.Text;
    GetNextToken();
  }
}

bool TLDBSQLSelect::ParseJoin(TLDBTableReference& reference) {
  using TJoinType = TLDBTableReference::TJoinType;
  TJoinType joinType = TLDBTableReference::jtInner;
  bool natural = false;
  bool keyword = false;
  const auto nextWordRequired = [&](std::int32_t code) {
    GetNextToken();
    if (Token.TokenType != tktReservedWord) RaiseAtToken(code, kUnexpectedToken);
    keyword = true;
  };
  if (IsWord("CROSS")) {
    joinType = TLDBTableReference::jtCross;
    nextWordRequired(30168);
  } else {
    if (IsWord("NATURAL")) {
      natural = true;
      nextWordRequired(30169);
    }
    const struct {
      std::string_view Word;
      TJoinType Type;
      std::int32_t Code;
    } kinds[] = {{"INNER", TLDBTableReference::jtInner, 30170},
                 {"LEFT", TLDBTableReference::jtLeft, 30171},
                 {"RIGHT", TLDBTableReference::jtRight, 30172},
                 {"FULL", TLDBTableReference::jtFull, 30173}};
    for (const auto& kind : kinds)
      if (IsWord(kind.Word)) {
        joinType = kind.Type;
        nextWordRequired(kind.Code);
        break;
      }
    if (IsWord("OUTER")) nextWordRequired(30174);
  }
  if (!IsWord("JOIN")) {
    if (keyword) throw ELDBException::CreateFmt(30175, kTokenExpected, "JOIN", Token.Text, Token.Line, Token.Column);
    return false;
  }
  GetNextToken();
  auto right = std::make_unique<TLDBTableReference>();
  if (!ParseTablePrimary(*right)) RaiseAtToken(30176, kTableNameExpected);
  std::unique_ptr<TLDBExpression> onCondition;
  std::vector<std::string> usingFields;
  if (IsWord("ON")) {
    GetNextToken();
    onCondition = ParseCondition();
  } else if (IsWord("USING")) {
    GetNextToken();
    if (Token.TokenType != tktLeftParenthesis)
      throw ELDBException::CreateFmt(30167, kTokenExpected, "(", Token.Text, Token.Line, Token.Column);
    do {
      GetNextToken();
      RequireKind(kNameOrReservedTokens, 30179, "Field name expected, but '%s' found at line %d, column %d");
      usingFields.push_back(Token.Text);
      GetNextToken();
    } while (Token.TokenType == tktComma);
    if (Token.TokenType == tktRightParenthesis) GetNextToken();
  }
  reference.MakeJoin(std::move(right), joinType, std::move(onCondition), std::move(usingFields), natural);
  return true;
}

}  // namespace ldb
