// The FROM list of a SELECT: stored tables, derived tables and joins.

#include "dbengine/sql/statements/sql_select.h"
#include "dbengine/sql/statements/sql_union.h"
#include "dbengine/sql/statements/statement_messages.h"
#include "dbengine/storage/errors_memory/ldb_exception.h"

namespace ldb {

// Each pass reads one comma-separated reference, together with any joins after it, and stops
// without consuming the first token that is not a comma. The `first` flag only selects the error
// code: a missing table right after FROM raises FirstFromTableExpected, one missing after a comma
// raises NextFromTableExpected.
void TLDBSQLSelect::ParseFromList() {
  for (bool first = true;; first = false) {
    if (!IsKind(kNameOrReservedTokens | TokenKind(tktLeftParenthesis)))
      RaiseAtToken(first ? EngineError::FirstFromTableExpected : EngineError::NextFromTableExpected,
                   kTableNameExpected);
    auto reference = std::make_unique<TLDBTableReference>();
    if (!ParseTableReference(*reference))
      RaiseAtToken(first ? EngineError::FirstFromTableReferenceInvalid : EngineError::NextFromTableReferenceInvalid,
                   kTableNameExpected);
    TableReferences.push_back(std::move(reference));
    if (Token.TokenType != tktComma) return;
    GetNextToken();
  }
}

// Joins group from the left. Each ParseJoin call folds what `reference` already holds into the
// left side of a new join, so `a JOIN b JOIN c` becomes `(a JOIN b) JOIN c`.
bool TLDBSQLSelect::ParseTableReference(TLDBTableReference& reference) {
  if (!ParseTablePrimary(reference)) return false;
  while (ParseJoin(reference)) {
  }
  return true;
}

bool TLDBSQLSelect::ParseTablePrimary(TLDBTableReference& reference) {
  // This test has to come before the one for names, which accepts reserved words too and would
  // take SELECT for a table name. A derived table gets here through the parenthesis branch below,
  // whose recursive call finds SELECT as its first token.
  if (IsWord("SELECT")) {
    reference.Kind = TLDBTableReference::trDerived;
    reference.Subquery = std::make_unique<TLDBSQLUnion>(Lexer, Context);
    // The subquery's parser has moved the shared lexer on, so the token held here is read again
    // before the caller looks for the closing parenthesis.
    GetCurrentToken();
    return true;
  }
  if (IsKind(kNameOrReservedTokens)) {
    ParseStoredTable(reference);
    return true;
  }
  if (Token.TokenType != tktLeftParenthesis) return false;
  GetNextToken();
  // The content is read into the same `reference`, so parentheses add no level of their own. An
  // alias after the closing one belongs to whatever was inside and replaces an alias set there:
  // `(orders o) x` ends with the alias x.
  if (!ParseTableReference(reference))
    RaiseAtToken(EngineError::TableReferenceFieldNameExpected,
                 "Field name expected, but '%s' found at line %d, column %d");
  if (Token.TokenType == tktRightParenthesis) GetNextToken();
  if (IsWord("AS")) {
    GetNextToken();
    RequireKind(kNameTokens, EngineError::TableAliasExpected,
                "Field pseudonym expected, but '%s' found at line %d, column %d");
  }
  if (IsKind(kNameTokens)) {
    reference.Alias = Token.Text;
    GetNextToken();
  }
  return true;
}

void TLDBSQLSelect::ParseStoredTable(TLDBTableReference& reference) {
  reference.Kind = TLDBTableReference::trTable;
  // The context supplies the default; the word MEMORY can only switch a single reference to
  // memory, not back to disk.
  reference.InMemory = Context.InMemory;
  if (IsWord("MEMORY")) {
    reference.InMemory = true;
    GetNextToken();
    RequireKind(kNameOrReservedTokens, EngineError::FirstFromTableExpected, kTableNameExpected);
  }
  reference.TableName = Token.Text;
  GetNextToken();
  if (Token.TokenType == tktDot) {
    GetNextToken();
    RequireKind(kNameOrReservedTokens, EngineError::FirstFromTableExpected, kTableNameExpected);
    // Only the dot shows that the name already read was a database file. For `sales.orders`,
    // TableName is first "sales", then that moves to DatabaseFileName and TableName becomes
    // "orders".
    reference.DatabaseFileName = reference.TableName;
    reference.TableName = Token.Text;
    GetNextToken();
  }
  if (IsWord("AS")) {
    GetNextToken();
    RequireKind(kNameTokens, EngineError::TableAliasExpected,
                "Field pseudonym expected, but '%s' found at line %d, column %d");
    reference.Alias = Token.Text;
    // Without AS, reserved words are not accepted as an alias. Otherwise the LEFT in `a LEFT JOIN
    // b` would be swallowed as the alias of a, and ParseJoin would see a plain JOIN.
    GetNextToken();
  } else if (IsKind(kNameTokens)) {
    reference.Alias = Token.Text;
    GetNextToken();
  }
  if (IsWord("PASSWORD")) {
    GetNextToken();
    if (Token.TokenType != tktQuotedString)
      RaiseAtToken(EngineError::TablePasswordExpected,
                   "Quoted password expected (for PASSWORD \"passwordData\"), but '%s' found at line %d, column %d");
    reference.Password = Token.Text;
    GetNextToken();
  }
}

bool TLDBSQLSelect::ParseJoin(TLDBTableReference& reference) {
  using TJoinType = TLDBTableReference::TJoinType;
  // A JOIN with no type word before it, or with NATURAL alone, stays an inner join.
  TJoinType joinType = TLDBTableReference::jtInner;
  bool natural = false;
  bool keyword = false;
  // Steps past a join word and insists on another reserved word after it. It also sets `keyword`,
  // which records that tokens were consumed and that JOIN is now compulsory.
  const auto nextWordRequired = [&](EngineError code) {
    GetNextToken();
    if (Token.TokenType != tktReservedWord) RaiseAtToken(code, kUnexpectedToken);
    keyword = true;
  };
  if (IsWord("CROSS")) {
    joinType = TLDBTableReference::jtCross;
    nextWordRequired(EngineError::UnexpectedEndAfterNatural);
  } else {
    if (IsWord("NATURAL")) {
      natural = true;
      nextWordRequired(EngineError::UnexpectedEndAfterCross);
    }
    const struct {
      std::string_view Word;
      TJoinType Type;
      EngineError Code;
    } kinds[] = {{"INNER", TLDBTableReference::jtInner, EngineError::UnexpectedEndAfterInner},
                 {"LEFT", TLDBTableReference::jtLeft, EngineError::UnexpectedEndAfterLeft},
                 {"RIGHT", TLDBTableReference::jtRight, EngineError::UnexpectedEndAfterRight},
                 {"FULL", TLDBTableReference::jtFull, EngineError::UnexpectedEndAfterFull}};
    for (const auto& kind : kinds)
      if (IsWord(kind.Word)) {
        joinType = kind.Type;
        nextWordRequired(kind.Code);
        break;
      }
    // OUTER leaves joinType unchanged, so LEFT OUTER JOIN and LEFT JOIN both give jtLeft.
    if (IsWord("OUTER")) nextWordRequired(EngineError::UnexpectedEndAfterOuter);
  }
  if (!IsWord("JOIN")) {
    // With no join word consumed, the token is still the caller's and false simply ends its loop.
    // After a word such as LEFT there is no way back, so a missing JOIN is an error.
    if (keyword)
      throw ELDBException::CreateFmt(EngineError::JoinKeywordExpected, kTokenExpected, "JOIN", Token.Text, Token.Line,
                                     Token.Column);
    return false;
  }
  GetNextToken();
  auto right = std::make_unique<TLDBTableReference>();
  // The right side is a primary, not a full reference, which leaves any further JOIN to the loop
  // in ParseTableReference. A nested join on the right therefore needs parentheses.
  if (!ParseTablePrimary(*right)) RaiseAtToken(EngineError::JoinedTableNameExpected, kTableNameExpected);
  std::unique_ptr<TLDBExpression> onCondition;
  std::vector<std::string> usingFields;
  if (IsWord("ON")) {
    GetNextToken();
    onCondition = ParseCondition();
  } else if (IsWord("USING")) {
    GetNextToken();
    if (Token.TokenType != tktLeftParenthesis)
      throw ELDBException::CreateFmt(EngineError::JoinSubqueryParenthesisExpected, kTokenExpected, "(", Token.Text,
                                     Token.Line, Token.Column);
    // The first GetNextToken steps over the opening parenthesis and later ones over a comma, so
    // every round must find a name and an empty `USING ()` raises.
    do {
      GetNextToken();
      RequireKind(kNameOrReservedTokens, EngineError::TableReferenceFieldNameExpected,
                  "Field name expected, but '%s' found at line %d, column %d");
      usingFields.push_back(Token.Text);
      GetNextToken();
    } while (Token.TokenType == tktComma);
    if (Token.TokenType == tktRightParenthesis) GetNextToken();
  }
  reference.MakeJoin(std::move(right), joinType, std::move(onCondition), std::move(usingFields), natural);
  return true;
}

}  // namespace ldb
