/*
 * Parses ROLLBACK when constructed and passes it to the session on Execute. RowsAffected is
 * cleared before the call, so it is zero even if the session throws.
 */
#include "dbengine/sql/statements/sql_rollback.h"

#include "dbengine/storage/errors_memory/ldb_exception.h"

namespace ldb {

TLDBSQLRollback::TLDBSQLRollback(TLDBLexer& lexer, TLDBSQLContext& context)
    : TLDBSQLCommand(lexer, context) {
  Parse();
}

void TLDBSQLRollback::Parse() {
  if (!GetCurrentToken()) throw ELDBException(EngineError::BlankRollback, "Blank SQL command");
  RequireWord("ROLLBACK", EngineError::RollbackKeywordExpected);
}

void TLDBSQLRollback::Execute() {
  RowsAffected = 0;
  Context.Session.Rollback();
}

}  // namespace ldb
