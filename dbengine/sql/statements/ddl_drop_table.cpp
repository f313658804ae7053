/*
 * Parses and runs a DROP TABLE statement in two phases. Construction reads the whole text, so a
 * syntax error is raised before any table is touched. Execute then finds the table's session and
 * deletes the table through a local cursor.
 */
#include "dbengine/sql/statements/ddl_drop_table.h"

#include "dbengine/sql/session/local_cursor.h"
#include "dbengine/storage/errors_memory/ldb_exception.h"

namespace ldb {

TLDBDDLDropTable::TLDBDDLDropTable(TLDBLexer& lexer, TLDBSQLContext& context)
    : TLDBDDLTableManipulation(lexer, context) {
  Parse();
}

void TLDBDDLDropTable::Parse() {
  if (!GetNextToken()) throw ELDBException(EngineError::BlankDropTable, "Blank SQL command");
  // The clause is checked for spelling but sets no flag, because Execute passes over a missing
  // table either way.
  if (IsWord("IF")) {
    GetNextToken();
    RequireWord("EXISTS", EngineError::DropTableExistsKeywordExpected);
    GetNextToken();
  }
  ParseTableName();
  if (!AtEnd()) RaiseAtToken(EngineError::UnexpectedTokenAtEnd, kUnexpectedToken);
}

void TLDBDDLDropTable::Execute() {
  RowsAffected = 0;
  try {
    TLDBLocalSession& session = TableSession();
    if (!session.TableExists(TableName)) return;
    TLDBLocalCursor dropper;
    dropper.Session = &session;
    dropper.TableName = TableName;
    dropper.DeleteTable();
  } catch (const ELDBException& e) {
    throw ELDBException::CreateFmt(EngineError::CannotDropTable, "Error dropping table: '%s'", e.Message());
  }
}

}  // namespace ldb
