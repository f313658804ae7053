/*
 * Parses a SELECT clause by clause in its constructor, then turns it into operators on request.
 * Parse fills the select list, the INTO target, the grouping keys and the conditions, with Token
 * standing on the next clause's first word after each step. BuildOperatorTree hands the whole
 * statement to the planner and adds the ordering. AllConditionsApplied is meaningful only after
 * that, since planning is what takes the conditions away.
 */
#include "dbengine/sql/statements/sql_select.h"

#include "dbengine/sql/expressions/expr_node_field.h"
#include "dbengine/sql/statements/select_planner.h"
#include "dbengine/sql/statements/statement_messages.h"
#include "dbengine/storage/errors_memory/ldb_exception.h"

namespace ldb {
namespace {

constexpr std::string_view kSelectIntegerExpected = "Integer expected, but '%s' found at line %d, column %d";
}  // namespace

TLDBSQLSelect::TLDBSQLSelect(TLDBLexer& lexer, TLDBSQLContext& context)
    : TLDBSQLCursorCommand(lexer, context) {
  Parse();
}

TLDBSQLSelect::~TLDBSQLSelect() = default;

void TLDBSQLSelect::Parse() {
  if (!GetCurrentToken()) throw ELDBException(EngineError::BlankSelect, "Blank SQL command");
  if (!IsWord("SELECT"))
    RaiseAtToken(EngineError::SelectKeywordExpected, "SQL token expected, but '%s' found at line %d, column %d");
  NextTokenRequired(EngineError::UnexpectedEndInSelect);
  if (IsWord("ALL") || IsWord("DISTINCT")) {
    Distinct = IsWord("DISTINCT");
    NextTokenRequired(EngineError::UnexpectedEndInSelect);
  }
  if (IsWord("TOP")) {
    GetNextToken();
    if (Token.TokenType != tktInt) RaiseAtToken(EngineError::SelectTopCountExpected, kSelectIntegerExpected);
    // TOP 10, 5 stores 10 as TopRowCount and 5 as TopFirstRow; without the comma TopFirstRow keeps
    // its default.
    TopRowCount = std::stoll(Token.Text);
    NextTokenRequired(EngineError::UnexpectedEndInSelect);
    if (Token.TokenType == tktComma) {
      GetNextToken();
      if (Token.TokenType != tktInt) RaiseAtToken(EngineError::SelectSkipCountExpected, kSelectIntegerExpected);
      TopFirstRow = std::stoll(Token.Text);
      NextTokenRequired(EngineError::UnexpectedEndInSelect);
    }
  }
  // The select list has to come before WHERE and HAVING, because ParseCondition resolves the
  // aliases they use against it. INTO MEMORY likewise sets InMemory before those conditions copy
  // it.
  ParseSelectList();
  if (IsWord("INTO")) ParseInto();
  if (!IsWord("FROM"))
    throw ELDBException::CreateFmt(EngineError::FromKeywordExpected, std::string(kTokenExpected) + "%s", "FROM",
                                   Token.Text, Token.Line, Token.Column, ReservedWordNote(Token));
  GetNextToken();
  ParseFromList();
  if (IsWord("WHERE")) {
    GetNextToken();
    WhereCondition = ParseCondition();
  }
  if (IsWord("GROUP")) {
    GetNextToken();
    if (!IsWord("BY"))
      throw ELDBException::CreateFmt(EngineError::GroupByKeywordExpected, kTokenExpected, "BY", Token.Text, Token.Line,
                                     Token.Column);
    // A key is first taken as a bare column name. In GROUP BY t.a, t goes into FieldName; the dot
    // then moves it to TableName and a takes its place.
    do {
      GetNextToken();
      RequireKind(kNameOrReservedTokens, EngineError::FieldNameExpected,
                  "Field name expected, but '%s' found at line %d, column %d");
      TLDBSelectListItem& key = GroupBy.emplace_back();
      key.FieldName = Token.Text;
      GetNextToken();
      if (Token.TokenType == tktDot) {
        GetNextToken();
        RequireKind(kNameOrReservedTokens, EngineError::FieldNameExpected,
                    "Field name expected, but '%s' found at line %d, column %d");
        key.TableName = key.FieldName;
        key.FieldName = Token.Text;
        GetNextToken();
      }
    } while (Token.TokenType == tktComma);
  }
  if (IsWord("HAVING")) {
    GetNextToken();
    HavingCondition = ParseCondition();
  }
  ParseOrderBy();
}

// Used for both WHERE and HAVING. The caller has already stepped past the keyword, and on return
// Token is the first token after the condition.
std::unique_ptr<TLDBExpression> TLDBSQLSelect::ParseCondition() {
  auto condition = std::make_unique<TLDBExpression>();
  condition->InMemory = InMemory || Context.InMemory;
  condition->ParseSearchCondition(Context.Runner, Lexer);
  GetCurrentToken();
  // SELECT * leaves the list empty, so there are no aliases to resolve. The second argument is the
  // last index and not the count: three items give 2.
  if (!SelectList.empty())
    condition->ResolveAliases(AliasItems(), static_cast<std::int32_t>(SelectList.size()) - 1);
  return condition;
}

// Gives one entry for each select item, t.* included, so that positions here match positions in
// SelectList.
std::vector<TLDBAliasItem> TLDBSQLSelect::AliasItems() const {
  std::vector<TLDBAliasItem> items;
  for (const TLDBSelectListItem& item : SelectList)
    items.push_back({item.TableName, item.FieldName, item.IsExpression, item.Alias});
  return items;
}

void TLDBSQLSelect::ParseInto() {
  GetNextToken();
  RequireKind(kNameOrReservedTokens, EngineError::SelectIntoTableNameExpected, kTableNameExpected);
  if (IsWord("MEMORY")) {
    InMemory = true;
    GetNextToken();
    if (IsWord("IMMEDIATE")) {
      IntoImmediate = true;
      GetNextToken();
    }
    RequireKind(kNameOrReservedTokens, EngineError::SelectIntoTableNameExpected, kTableNameExpected);
  }
  IntoTableName = Token.Text;
  GetNextToken();
  // The name read so far is the table unless a dot follows. For INTO d.t the first name d becomes
  // the database and t the table.
  if (Token.TokenType != tktDot) return;
  GetNextToken();
  RequireKind(kNameOrReservedTokens, EngineError::SelectIntoMemoryTableNameExpected, kTableNameExpected);
  IntoDatabaseName = IntoTableName;
  IntoTableName = Token.Text;
  GetNextToken();
}

void TLDBSQLSelect::ParseSelectList() {
  // Returning with SelectList empty is how a plain * is recorded. The token kind is tested too, so
  // a quoted "*" is not taken for it.
  if (Token.Text == "*" && Token.TokenType == tktString) {
    NextTokenRequired(EngineError::UnexpectedEndInSelect);
    return;
  }
  for (;;) {
    ParseSelectItem();
    if (Token.TokenType != tktComma) return;
    NextTokenRequired(EngineError::UnexpectedEndInSelect);
  }
}

void TLDBSQLSelect::ParseSelectItem() {
  TLDBSelectListItem& item = SelectList.emplace_back();
  TToken next, afterNext;
  // The look ahead for t.* moves the lexer, so the start is remembered. With t at position 4, the
  // dot is at 5 and the star at 6, which is position + 2. If the test fails, the lexer is set back
  // and the item is parsed as an expression from its first token.
  const std::int32_t position = Lexer.GetPosition();
  // t.* takes every column of one table.
  if (Token.TokenType != tktReservedWord && Lexer.LookNextToken(next) && next.TokenType == tktDot &&
      Lexer.SetPosition(position + 2) && Lexer.GetCurrentToken(afterNext) && afterNext.Text == "*") {
    // The look ahead read into its own variables, so Token still holds the table name, while the
    // lexer already stands on the star and the next step goes past it.
    item.TableName = Token.Text;
    item.AllFields = true;
    NextTokenRequired(EngineError::UnexpectedEndInSelect);
    return;
  }
  Lexer.SetPosition(position);
  const TToken first = Token;
  auto expression = std::make_unique<TLDBExpression>();
  expression->InMemory = InMemory || Context.InMemory;
  expression->ParseValueExpression(Context.Runner, Lexer);
  if (!expression->RootNode)
    throw ELDBException::CreateFmt(EngineError::ExpressionExpected,
                                   "Expression expected, but '%s' found at line %d, column %d%s", first.Text,
                                   first.Line, first.Column, ReservedWordNote(first));
  // A plain column is kept by its names alone, and its parsed expression is dropped when the
  // method ends. Only a computed item has IsExpression set and owns an Expression, so code using
  // Expression must test for that first.
  if (const auto* field = expression->RootNode->AsField()) {
    item.TableName = field->TableName;
    item.FieldName = field->FieldName;
  } else {
    item.IsExpression = true;
    item.Expression = std::move(expression);
  }
  if (!GetCurrentToken()) return;
  if (IsWord("AS")) {
    GetNextToken();
    RequireKind(kNameTokens, EngineError::SelectItemAliasExpected,
                "Field pseudonym expected, but '%s' found at line %d, column %d");
    item.Alias = Token.Text;
    GetNextToken();
  } else if (IsKind(kNameTokens) && Token.Text != "*") {
    // An alias may follow without AS. Only name tokens are accepted here, which leaves a reserved
    // word such as FROM to Parse as the start of the next clause.
    item.Alias = Token.Text;
    GetNextToken();
  }
}

// The order of steps matters: the planner's tree has no ordering, so ORDER BY is applied to it
// next, and the copy for OwnRows is made last to take the rows as ordered. The copy passes false
// for DISTINCT because the planner has already dealt with it.
std::unique_ptr<TLDBAO> TLDBSQLSelect::BuildOperatorTree() {
  std::unique_ptr<TLDBAO> root = TLDBSelectPlanner(*this).Build();
  ApplyOrderBy(*root);
  if (OwnRows) root = TLDBSelectPlanner::OutputTable(std::move(root), false);
  return root;
}

// A reference that names a database file gets the session for that file, opened with the
// reference's password. Otherwise the request's own session or its in-memory one serves, as
// InMemory says.
TLDBLocalSession& TLDBSQLSelect::SessionOf(const TLDBTableReference& reference) {
  if (reference.DatabaseFileName.empty()) return Context.SessionFor(reference.InMemory);
  return Context.SessionForFile(reference.DatabaseFileName, reference.Password);
}

// A condition counts as applied when it was never written or when planning has left it empty. The
// two pending flags cover conditions outside WHERE and HAVING, those of derived tables and of
// joins, and one of them set is enough to give false.
bool TLDBSQLSelect::AllConditionsApplied() const {
  return !DerivedConditionsPending && !JoinConditionsPending &&
         (!WhereCondition || WhereCondition->IsEmptyCondition()) &&
         (!HavingCondition || HavingCondition->IsEmptyCondition());
}

}  // namespace ldb
