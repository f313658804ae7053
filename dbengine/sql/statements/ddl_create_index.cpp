/*
 * Reads a CREATE INDEX statement as the object is built and adds the index to its table when
 * Execute is called. Parse takes the clauses in their written order and leaves the column list to
 * ParseColumns; both move the same current token along, so each step relies on where the one
 * before it stopped. Execute turns the parsed columns into an index definition and hands it to a
 * cursor opened on the table.
 */
#include "dbengine/sql/statements/ddl_create_index.h"

#include "dbengine/sql/session/local_cursor.h"
#include "dbengine/storage/definitions/constraint_defs.h"
#include "dbengine/storage/definitions/field_defs.h"
#include "dbengine/storage/definitions/index_defs.h"
#include "dbengine/storage/errors_memory/ldb_exception.h"

namespace ldb {
namespace {

constexpr std::string_view kCreateIndexKeywordExpected =
    "'INDEX' keyword expected, but '%s' found at line %d, column %d";
constexpr std::string_view kOnExpected = "'ON' keyword expected, but '%s' found at line %d, column %d";

}  // namespace

TLDBDDLCreateIndex::TLDBDDLCreateIndex(TLDBLexer& lexer, TLDBSQLContext& context)
    : TLDBSQLCommand(lexer, context) {
  Parse();
}

void TLDBDDLCreateIndex::Parse() {
  // The lexer already stands on UNIQUE or INDEX, so the current token is read; stepping on first
  // would lose that word.
  if (!GetCurrentToken()) throw ELDBException(EngineError::BlankCreateIndex, "Blank SQL command");
  if (IsWord("UNIQUE")) {
    Unique = true;
    GetNextToken();
    RequireKind(TokenKind(tktReservedWord), EngineError::IndexKeywordExpected, kCreateIndexKeywordExpected);
  }
  if (!IsWord("INDEX")) RaiseAtToken(EngineError::CreateIndexKeywordExpected, kCreateIndexKeywordExpected);
  GetNextToken();
  RequireKind(kNameOrReservedTokens, EngineError::IndexNameExpected,
              "index name expected, but '%s' found at line %d, column %d");
  IndexName = Token.Text;
  GetNextToken();
  // Two checks with two error codes: a token that is no reserved word fails here, a reserved word
  // other than ON fails on the next line.
  RequireKind(TokenKind(tktReservedWord), EngineError::OnKeywordExpected, kOnExpected);
  if (!IsWord("ON")) RaiseAtToken(EngineError::CreateIndexOnKeywordExpected, kOnExpected);
  GetNextToken();
  RequireKind(kNameOrReservedTokens, EngineError::IndexedTableNameExpected,
              "Table name expected, but '%s' found at line %d, column %d");
  TableName = Token.Text;
  GetNextToken();
  if (Token.TokenType != tktLeftParenthesis)
    RaiseAtToken(EngineError::IndexColumnsParenthesisExpected,
                 "'(' symbol expected, but '%s' found at line %d, column %d");
  ParseColumns();
}

// Each pass starts on the opening parenthesis or a comma and ends on a comma or the closing
// parenthesis. For (A DESC, B NOCASE) the first pass stores A as descending and stops at the
// comma; the second stores B as case-insensitive and stops at the parenthesis, which ends the
// loop.
void TLDBDDLCreateIndex::ParseColumns() {
  constexpr std::string_view kCloseOrComma = "')' or ',' symbol expected, but '%s' found at line %d, column %d";
  while (Token.TokenType != tktRightParenthesis) {
    GetNextToken();
    RequireKind(kNameOrReservedTokens, EngineError::IndexColumnNameExpected,
                "Field name expected, but '%s' found at line %d, column %d");
    // Tested before a column is added, so the password clause never becomes an index column. A
    // comma after it lets the list go on.
    if (IsWord("PASSWORD")) {
      GetNextToken();
      if (Token.TokenType != tktQuotedString)
        RaiseAtToken(EngineError::IndexPasswordExpected,
                     "Quoted password expected (for PASSWORD \"passwordData\"), but '%s' found at line %d, column %d");
      Password = Token.Text;
      GetNextToken();
      if (Token.TokenType != tktRightParenthesis && Token.TokenType != tktComma)
        RaiseAtToken(EngineError::IndexColumnSeparatorExpected, kCloseOrComma);
      continue;
    }
    TLDBSQLIndexField& column = Columns.emplace_back();
    column.Name = Token.Text;
    // The first read moves off the column name. Of two opposed words the later one holds, so A ASC
    // DESC is descending. A list that is never closed ends in an error at the end of the text.
    do {
      NextTokenRequired(EngineError::UnexpectedEndInIndexColumns);
      if (IsWord("ASC")) column.Descending = false;
      if (IsWord("DESC")) column.Descending = true;
      if (IsWord("CASE")) column.CaseInsensitive = false;
      if (IsWord("NOCASE")) column.CaseInsensitive = true;
    } while (Token.TokenType != tktComma && Token.TokenType != tktRightParenthesis);
  }
}

void TLDBDDLCreateIndex::Execute() {
  RowsAffected = 0;
  TLDBIndexDef index;
  index.Name = IndexName;
  index.Unique = Unique ? 1 : 0;
  for (const TLDBSQLIndexField& field : Columns) {
    TLDBIndexColumn& column = index.Columns.emplace_back();
    column.FieldName = field.Name;
    column.Descending = field.Descending ? 1 : 0;
    column.CaseInsensitive = field.CaseInsensitive ? 1 : 0;
  }
  TLDBLocalCursor table;
  table.Session = &Context.SessionFor(false);
  table.TableName = TableName;
  table.Open(TLDBFieldDefs(), TLDBIndexDefs(), TLDBConstraintDefs());
  try {
    table.AddIndex(index);
  } catch (...) {
    // The cursor is closed on failure too, and the error goes on to the caller unchanged.
    table.Close();
    throw;
  }
  table.Close();
}

}  // namespace ldb
