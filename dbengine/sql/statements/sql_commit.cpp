/*
 * Parses COMMIT when constructed and hands the flush choice to the session on Execute.
 */
#include "dbengine/sql/statements/sql_commit.h"

#include "dbengine/storage/errors_memory/ldb_exception.h"

namespace ldb {

TLDBSQLCommit::TLDBSQLCommit(TLDBLexer& lexer, TLDBSQLContext& context)
    : TLDBSQLCommand(lexer, context) {
  Parse();
}

void TLDBSQLCommit::Parse() {
  if (!GetCurrentToken()) throw ELDBException(EngineError::BlankCommit, "Blank SQL command");
  RequireWord("COMMIT", EngineError::CommitKeywordExpected);
  // Reads to the last token, so COMMIT WORK FLUSH passes over WORK and then sets Flush.
  while (GetNextToken())
    if (IsWord("FLUSH")) Flush = true;
}

void TLDBSQLCommit::Execute() {
  RowsAffected = 0;
  Context.Session.Commit(Flush);
}

}  // namespace ldb
