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
  NextTokenRequired(30278);
  TableName = Token.Text;
  NextTokenRequired(30279);
  if (Token.TokenType != tktDot)
    throw ELDBException::CreateFmt(30280, kTokenExpected, ".", Token.Text, Token.Line, Token.Column);
  NextTokenRequired(30281);
  IndexName = Token.Text;
  if (GetNextToken() && IsWord("PASSWORD")) {
    GetNextToken();
    if (Token.TokenType != tktQuotedString)
      RaiseAtToken(30282,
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
    table.Close();
    throw;
  }
  table.Close();
}

}  // namespace ldb
