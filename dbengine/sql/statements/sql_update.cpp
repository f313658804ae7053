/*
 * Turns an UPDATE statement into parallel lists of column names and value expressions, then
 * applies them row by row. Parsing runs in the constructor and fills both lists. Execute hands
 * ChangeRows two callbacks: one resolves the names to field numbers and binds the expressions to
 * the table's cursor, the other changes a single row. The i-th name, value, field number and new
 * value belong together throughout.
 */
#include "dbengine/sql/statements/sql_update.h"

#include <strings.h>

#include "dbengine/storage/errors_memory/ldb_exception.h"

namespace ldb {

TLDBSQLUpdate::TLDBSQLUpdate(TLDBLexer& lexer, TLDBSQLContext& context) : TLDBSQLTableChange(lexer, context) {
  Parse();
}

void TLDBSQLUpdate::Parse() {
  GetCurrentToken();
  GetNextToken();
  ParseTarget(EngineError::ChangedTableNameExpected, EngineError::ChangedMemoryTableNameExpected);
  if (IsWord("PASSWORD")) {
    GetNextToken();
    if (Token.TokenType != tktQuotedString)
      RaiseAtToken(EngineError::UpdatePasswordExpected,
                   "Quoted password expected (for PASSWORD \"passwordData\"), but '%s' found at line %d, column %d");
    Password = Token.Text;
    GetNextToken();
  }
  RequireWord("SET", EngineError::SetKeywordExpected);
  // Each pass starts by stepping over SET or a comma, so ParseAssignment begins on the column
  // name.
  do {
    NextTokenRequired(EngineError::UnexpectedEndInAssignment);
    ParseAssignment();
    if (AtEnd()) return;
    if (!IsWord("WHERE") && Token.TokenType != tktComma)
      throw ELDBException::CreateFmt(EngineError::CommaOrWhereExpected, std::string(kTokenExpected) + "%s", ",",
                                     Token.Text, Token.Line, Token.Column, ReservedWordNote(Token));
  } while (Token.TokenType == tktComma);
  ParseWhere();
}

void TLDBSQLUpdate::ParseAssignment() {
  std::string column = Token.Text;
  TToken next;
  // The table's name counts as a qualifier only when a dot follows: in UPDATE t SET t = 5 the next
  // token is "=", so t is the column.
  if (strcasecmp(column.c_str(), TableName.c_str()) == 0 && Lexer.LookNextToken(next) &&
      next.TokenType == tktDot) {
    GetNextToken();
    NextTokenRequired(EngineError::UnexpectedEndInAssignment);
    column = Token.Text;
  }
  NextTokenRequired(EngineError::UnexpectedEndInAssignment);
  if (Token.Text != "=")
    throw ELDBException::CreateFmt(EngineError::AssignmentEqualsExpected, kTokenExpected, "=", Token.Text, Token.Line,
                                   Token.Column);
  NextTokenRequired(EngineError::UnexpectedEndInAssignment);
  auto value = std::make_unique<TLDBExpression>();
  value->InMemory = InMemory || Context.InMemory;
  value->ParseValueExpression(Context.Runner, Lexer);
  FieldNames.push_back(std::move(column));
  Values.push_back(std::move(value));
  // The expression was parsed straight from the lexer, so Token is fetched again before Parse
  // tests it for a comma or WHERE.
  GetCurrentToken();
}

void TLDBSQLUpdate::Execute() {
  ChangeRows(
      [&](TLDBStatementTable& table) {
        fieldNos_.clear();
        for (const std::string& name : FieldNames) fieldNos_.push_back(table.FieldNo(name));
        for (const auto& value : Values) value->BindToCursor(&table.Cursor().RecordSource(), nullptr, nullptr);
      },
      [&](TLDBStatementTable& table) { UpdateRow(table); });
}

void TLDBSQLUpdate::UpdateRow(TLDBStatementTable& table) {
  // The whole row is computed before StartEdit: with a = 1 and b = 2, SET a = b, b = a collects 2
  // and 1, which swaps them. A null pointer raises here, before the edit begins.
  newValues_.resize(Values.size());
  for (std::size_t i = 0; i < Values.size(); ++i) {
    const TLDBVariant* value = Values[i]->GetValue(true);
    if (value == nullptr) throw ELDBException(EngineError::UpdatedValueIsNull, "Value is Null");
    newValues_[i] = *value;
  }
  table.StartEdit();
  for (std::size_t i = 0; i < newValues_.size(); ++i) table.SetValue(fieldNos_[i], newValues_[i]);
  table.Post(false);
}

}  // namespace ldb
