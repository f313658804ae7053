/*
 * Parses DELETE when constructed and leaves the walk over the rows to the ChangeRows it inherits,
 * giving it only the step that deletes the current row.
 */
#include "dbengine/sql/statements/sql_delete.h"

namespace ldb {

TLDBSQLDelete::TLDBSQLDelete(TLDBLexer& lexer, TLDBSQLContext& context) : TLDBSQLTableChange(lexer, context) {
  Parse();
}

void TLDBSQLDelete::Parse() {
  GetCurrentToken();
  NextTokenRequired(EngineError::UnexpectedEndInDelete);
  RequireWord("FROM", EngineError::UnexpectedEndInDelete);
  NextTokenRequired(EngineError::UnexpectedEndInDelete);
  ParseTarget(EngineError::ChangedTableNameExpected, EngineError::ChangedMemoryTableNameExpected);
  // The condition is optional: DELETE FROM t ends here, and ParseWhere is not called.
  if (AtEnd()) return;
  if (!IsWord("WHERE"))
    RaiseAtToken(EngineError::EndOfCommandExpected,
                 "End of SQL command expected, but '%s' found at line %d, column %d");
  ParseWhere();
}

void TLDBSQLDelete::Execute() {
  // The first callback is empty because a delete has nothing to do there.
  ChangeRows([](TLDBStatementTable&) {}, [](TLDBStatementTable& table) { table.DeleteCurrent(); },
             RowChange::Removes);
}

}  // namespace ldb
