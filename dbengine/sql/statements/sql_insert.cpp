/*
 * Parsing settles which of two forms the command has: ParseValues fills Values or ParseSource
 * fills Source, and Execute chooses the writer by whether Source is set. The parse methods share
 * the lexer and the current Token, so each starts from where the one before it stopped.
 * InsertValues borrows an open table from the context and gives it back after the row is posted,
 * which lets a repeated INSERT reuse its field numbers. InsertSourceRows collects its rows first
 * and opens the target afterwards.
 */
#include "dbengine/sql/statements/sql_insert.h"

#include "dbengine/sql/statements/statement_messages.h"
#include "dbengine/sql/statements/statement_table.h"
#include "dbengine/storage/errors_memory/ldb_exception.h"
#include "dbengine/storage/values/data_types.h"

namespace ldb {
namespace {

constexpr std::string_view kCountsDiffer =
    "Number of field names doesn't equal to the number of field values: %d <> %d. Found at line %d, column %d";

}  // namespace

TLDBSQLInsert::TLDBSQLInsert(TLDBLexer& lexer, TLDBSQLContext& context)
    : TLDBSQLCommand(lexer, context) {
  Parse();
}

void TLDBSQLInsert::Parse() {
  GetCurrentToken();
  NextTokenRequired(EngineError::UnexpectedEndAfterInsert);
  RequireWord("INTO", EngineError::IntoKeywordExpected);
  GetNextToken();
  RequireKind(kNameOrReservedTokens, EngineError::InsertTableNameExpected, kTableNameExpected);
  if (IsWord("MEMORY")) {
    InMemory = true;
    GetNextToken();
    RequireKind(kNameOrReservedTokens, EngineError::InsertMemoryTableNameExpected, kTableNameExpected);
  }
  TableName = Token.Text;
  NextTokenRequired(EngineError::UnexpectedEndAfterInsertTable);
  if (IsWord("PASSWORD")) {
    GetNextToken();
    if (Token.TokenType != tktQuotedString)
      RaiseAtToken(EngineError::InsertPasswordExpected,
                   "Quoted password expected (for PASSWORD \"passwordData\"), but '%s' found at line %d, column %d");
    Password = Token.Text;
    NextTokenRequired(EngineError::UnexpectedEndAfterInsertPassword);
  }
  // A '(' may open a column list or a SELECT in parentheses, and only the token after it tells
  // which. For t (a, b) VALUES the next token is a, so the names are parsed; for t (SELECT ... it
  // is SELECT, and the '(' is left for ParseSource.
  TToken next;
  const bool selectSource = Lexer.LookNextToken(next) && next.TokenType == tktReservedWord &&
                            SQLReservedWords[next.ReservedWord] == "SELECT";
  if (Token.TokenType == tktLeftParenthesis && !selectSource) ParseFieldNames();
  if (IsWord("VALUES"))
    ParseValues();
  else
    ParseSource();
}

void TLDBSQLInsert::ParseSource() {
  const bool parenthesised = Token.TokenType == tktLeftParenthesis;
  if (parenthesised) GetNextToken();
  Source = std::make_unique<TLDBSQLSelect>(Lexer, Context);
  // The SELECT has moved the shared lexer with a Token of its own. Reading the current token again
  // brings this command's Token up to date before the ')' is checked.
  GetCurrentToken();
  if (!parenthesised) return;
  if (Token.TokenType != tktRightParenthesis)
    throw ELDBException::CreateFmt(EngineError::MissingClosingParenthesisInSource,
                                   "Missing symbol ')' at line %d, column %d", Token.Line, Token.Column);
  GetNextToken();
}

// Each turn starts on the '(' or on a comma, which the first GetNextToken steps over. For (a, b)
// the first turn ends on the comma, the second on the ')', and the last line then moves to the
// token that must follow.
void TLDBSQLInsert::ParseFieldNames() {
  do {
    GetNextToken();
    RequireKind(kNameOrReservedTokens, EngineError::InsertFieldNameExpected,
                "Field name expected, but '%s' found at line %d, column %d");
    FieldNames.push_back(Token.Text);
    GetNextToken();
    if (Token.TokenType != tktComma && Token.TokenType != tktRightParenthesis)
      RaiseAtToken(EngineError::InsertFieldListSeparatorExpected,
                   "')' or ',' symbol expected, but '%s' found at line %d, column %d");
  } while (Token.TokenType == tktComma);
  NextTokenRequired(EngineError::UnexpectedEndInInsertFieldNames);
}

void TLDBSQLInsert::ParseValues() {
  GetNextToken();
  if (Token.TokenType != tktLeftParenthesis)
    RaiseAtToken(EngineError::ValuesParenthesisExpected, "'(' symbol expected, but '%s' found at line %d, column %d");
  do {
    NextTokenRequired(EngineError::UnexpectedEndInValues);
    // The expression parser moves the lexer on, so the first token is copied for the error
    // message, which names where the value began.
    const TToken first = Token;
    auto value = std::make_unique<TLDBExpression>();
    value->InMemory = InMemory || Context.InMemory;
    value->ParseValueExpression(Context.Runner, Lexer);
    if (!value->RootNode)
      throw ELDBException::CreateFmt(EngineError::CannotParseParameter,
                                     "Error parsing parameter '%s' at line %d, column %d", first.Text, first.Line,
                                     first.Column);
    Values.push_back(std::move(value));
    // The expression parser works on the lexer and not on Token, so the separator after the value
    // has to be fetched here.
    if (!GetCurrentToken()) RaiseEnd(EngineError::UnexpectedEndInValues);
    if (Token.TokenType != tktComma && Token.TokenType != tktRightParenthesis)
      RaiseAtToken(EngineError::InsertFieldListSeparatorExpected,
                   "')' or ',' symbol expected, but '%s' found at line %d, column %d");
  } while (Token.TokenType == tktComma);
  // Only a written column list can be checked now: (a, b) VALUES (1) fails with 2 <> 1. Without a
  // list the number of fields is known once the table is open, so InsertValues checks it.
  if (!FieldNames.empty() && FieldNames.size() != Values.size())
    throw ELDBException::CreateFmt(EngineError::KeyFieldCountMismatch, kCountsDiffer,
                                   static_cast<std::int64_t>(FieldNames.size()),
                                   static_cast<std::int64_t>(Values.size()), Token.Line, Token.Column);
}

void TLDBSQLInsert::Execute() {
  RowsAffected = 0;
  if (Source)
    InsertSourceRows();
  else
    InsertValues();
}

void TLDBSQLInsert::InsertValues() {
  // The table is owned here until KeepChangedTable at the end. An exception on the way destroys it
  // instead of giving it back, so a half-filled row is not left for the next statement.
  std::unique_ptr<TLDBStatementTable> opened = Context.TakeChangedTable(Context.SessionFor(InMemory), TableName);
  TLDBStatementTable& table = *opened;
  // More values than the table has fields would write past its last field.
  if (FieldNames.empty() && static_cast<std::int32_t>(Values.size()) > table.FieldCount())
    throw ELDBException::CreateFmt(EngineError::KeyFieldCountMismatch,
                                   "Number of field names doesn't equal to the number of field values: %d <> %d",
                                   table.FieldCount(), static_cast<std::int64_t>(Values.size()));
  // The serial tells one opening of the table from another. While it stays the same the numbers
  // still hold and the name lookup is skipped; a new opening may have other fields, so they are
  // found again.
  if (!FieldNames.empty() && fieldNosSerial_ != table.Serial()) {
    fieldNos_.clear();
    for (const std::string& name : FieldNames) fieldNos_.push_back(table.FindField(name));
    fieldNosSerial_ = table.Serial();
  }
  table.StartInsert();
  for (std::size_t i = 0; i < Values.size(); ++i) {
    // For a table with fields a, b, c and the list (c, a), fieldNos_ is 2, 0, so the first value
    // goes to field 2. Without a list value i goes to field i.
    std::int32_t fieldNo = FieldNames.empty() ? static_cast<std::int32_t>(i) : fieldNos_[i];
    if (fieldNo < 0) fieldNo = table.FieldNo(FieldNames[i]);  // raises the missing field's error
    const TLDBVariant* value = Values[i]->GetValue(true);
    // A null pointer means there is no value to store at all. The throw comes before Post, so the
    // row begun above is not written.
    if (value == nullptr) {
      const TLDBFieldDef& field = table.Field(fieldNo);
      throw ELDBException::CreateFmt(EngineError::ParameterValueUndefined,
                                     "Parameter Value undefined (FieldName='%s', Type='%s')", field.Name,
                                     std::string(AdvancedTypeToName(field.AdvancedType)));
    }
    table.SetValue(fieldNo, *value);
  }
  table.Post(true);
  RowsAffected = 1;
  Context.KeepChangedTable(std::move(opened));
}

// The source is read to its end before the target is opened, so INSERT INTO t SELECT ... FROM t
// cannot meet the rows it is adding. The price is that the whole result is held in memory.
void TLDBSQLInsert::InsertSourceRows() {
  Source->Execute();
  TLDBAO& source = *Source->ResultOperator();
  const std::size_t columnCount = source.VisibleLinks.size();
  std::vector<std::vector<TLDBVariant>> rows;
  TLDBVariant value;
  for (; !source.Eof(); source.Next()) {
    std::vector<TLDBVariant>& row = rows.emplace_back(columnCount);
    for (std::size_t k = 0; k < columnCount; ++k) {
      // VisibleLinks maps an output column to its link in the operator; the position k itself is
      // not a link number.
      source.GetFieldValue(value, source.VisibleLinks[k], false);
      row[k] = value;  // a copy: the value may refer to the source's current record
    }
  }
  TLDBStatementTable table(Context.SessionFor(InMemory), TableName);
  std::vector<std::int32_t> fieldNos;
  // The shorter side decides how many columns are written. Three source columns with the list (a,
  // b) give two field numbers, and the third column is not stored. The numbers are found before
  // the change starts, so an unknown name fails before a row is begun.
  for (std::size_t k = 0; k < columnCount; ++k) {
    if (!FieldNames.empty() && k >= FieldNames.size()) break;
    if (FieldNames.empty() && static_cast<std::int32_t>(k) >= table.FieldCount()) break;
    fieldNos.push_back(FieldNames.empty() ? static_cast<std::int32_t>(k) : table.FieldNo(FieldNames[k]));
  }
  table.RunAsOneChange(EngineError::TableLockedForChange, [&] {
    for (const std::vector<TLDBVariant>& row : rows) {
      table.StartInsert();
      for (std::size_t k = 0; k < fieldNos.size(); ++k) table.SetValue(fieldNos[k], row[k]);
      table.Post(true);
      ++RowsAffected;
    }
  });
}

}  // namespace ldb
