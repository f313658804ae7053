/*
 * Checks the words START and TRANSACTION while the command is constructed, so a malformed command
 * throws before Execute can run; Execute then opens the transaction on the context's session and
 * reports no affected rows.
 */
#include "dbengine/sql/statements/sql_start_transaction.h"

#include "dbengine/storage/errors_memory/ldb_exception.h"

namespace ldb {

TLDBSQLStartTransaction::TLDBSQLStartTransaction(TLDBLexer& lexer, TLDBSQLContext& context)
    : TLDBSQLCommand(lexer, context) {
  Parse();
}

void TLDBSQLStartTransaction::Parse() {
  if (!GetCurrentToken()) throw ELDBException(EngineError::BlankStartTransaction, "Blank SQL command");
  RequireWord("START", EngineError::StartKeywordExpected);
  NextTokenRequired(EngineError::UnexpectedEndInStartTransaction);
  RequireWord("TRANSACTION", EngineError::TransactionKeywordExpected);
}

void TLDBSQLStartTransaction::Execute() {
  RowsAffected = 0;
  Context.Session.StartTransaction();
}

}  // namespace ldb
