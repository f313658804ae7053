/*
 * Reads the two names of a rename and leaves them, with the action code, in the state of the ALTER
 * TABLE base class.
 */
#include "dbengine/sql/statements/ddl_rename_table.h"

#include "dbengine/storage/errors_memory/ldb_exception.h"

namespace ldb {

TLDBDDLRenameTable::TLDBDDLRenameTable(TLDBLexer& lexer, TLDBSQLContext& context)
    : TLDBDDLAlterTable(lexer, context, RenameTableTag{}) {
  Parse();
}

void TLDBDDLRenameTable::Parse() {
  // The lexer already stands on the old name, so advancing here would lose it.
  if (!GetCurrentToken()) throw ELDBException(EngineError::BlankRenameTable, "Blank SQL command");
  Action = aaRenameTable;
  ParseTableName();
  RequireWord("TO", EngineError::ToKeywordExpected);
  NewTableName = ParseNewName();
}

}  // namespace ldb
