/*
 * Parses and runs a TRUNCATE statement: construction reads the text, and Execute empties the table
 * through a local cursor, leaving the table itself in place.
 */
#include "dbengine/sql/statements/ddl_truncate_table.h"

#include "dbengine/sql/session/local_cursor.h"
#include "dbengine/storage/errors_memory/ldb_exception.h"

namespace ldb {

TLDBDDLTruncateTable::TLDBDDLTruncateTable(TLDBLexer& lexer, TLDBSQLContext& context)
    : TLDBDDLTableManipulation(lexer, context) {
  Parse();
}

void TLDBDDLTruncateTable::Parse() {
  if (!GetNextToken()) throw ELDBException(EngineError::BlankTruncateTable, "Blank SQL command");
  // TABLE is optional, so the word after TRUNCATE may already be MEMORY or the name.
  if (IsWord("TABLE")) GetNextToken();
  ParseTableName();
  if (!AtEnd()) RaiseAtToken(EngineError::UnexpectedTokenAtEnd, kUnexpectedToken);
}

void TLDBDDLTruncateTable::Execute() {
  RowsAffected = 0;
  try {
    TLDBLocalSession& session = TableSession();
    // Returning early leaves RowsAffected at the 0 set above.
    if (!session.TableExists(TableName)) return;
    TLDBLocalCursor emptier;
    emptier.Session = &session;
    emptier.TableName = TableName;
    emptier.EmptyTable();
  } catch (const ELDBException& e) {
    throw ELDBException::CreateFmt(EngineError::CannotTruncateTable, "Error truncating table: '%s'", e.Message());
  }
}

}  // namespace ldb
