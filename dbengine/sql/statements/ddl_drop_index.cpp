/*
 * Reads a DROP INDEX statement as the object is built and deletes the index through a cursor on
 * its table when Execute is called.
 */
#include "dbengine/sql/statements/ddl_drop_index.h"

#include "dbengine/sql/session/local_cursor.h"
#include "dbengine/storage/definitions/constraint_defs.h"
#include "dbengine/storage/definitions/field_defs.h"
#include "dbengine/storage/definitions/index_defs.h"
#include "dbengine/storage/errors_memory/ldb_exception.h"

namespace ldb {

TLDBDDLDropIndex::TLDBDDLDropIndex(TLDBLexer& lexer, TLDBSQLContext& context)
    : TLDBSQLCommand(lexer, context) {
  Parse();
}

void TLDBDDLDropIndex::Parse() {
  NextTokenRequired(EngineError::UnexpectedEndInDropIndex);
  // The qualified name comes as three tokens: for T.I this is T, then the dot, then I.
  TableName = Token.Text;
  NextTokenRequired(EngineError::UnexpectedEndAfterDropIndexName);
  // Thrown directly because this message takes the expected symbol as an argument ahead of the
  // token and its position.
  if (Token.TokenType != tktDot)
    throw ELDBException::CreateFmt(EngineError::DotAfterDropIndexTableExpected, kTokenExpected, ".", Token.Text,
                                   Token.Line, Token.Column);
  NextTokenRequired(EngineError::UnexpectedEndAfterDropIndexOn);
  IndexName = Token.Text;
  // The statement may end after the index name; the word is tested only if another token was read.
  if (GetNextToken() && IsWord("PASSWORD")) {
    GetNextToken();
    if (Token.TokenType != tktQuotedString)
      RaiseAtToken(EngineError::DropIndexPasswordExpected,
                   "Quoted password expected (for PASSWORD \"passwordData\"), but '%s' found at line %d, column %d");
    Password = Token.Text;
  }
}

void TLDBDDLDropIndex::Execute() {
  RowsAffected = 0;
  TLDBLocalCursor table;
  table.Session = &Context.SessionFor(false);
  table.TableName = TableName;
  table.Open(TLDBFieldDefs(), TLDBIndexDefs(), TLDBConstraintDefs());
  try {
    table.DeleteIndex(IndexName);
  } catch (...) {
    // Closes the table before the error goes on to the caller unchanged.
    table.Close();
    throw;
  }
  table.Close();
}

}  // namespace ldb
