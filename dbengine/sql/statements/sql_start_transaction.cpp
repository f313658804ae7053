#include "dbengine/sql/statements/sql_start_transaction.h"

#include "dbengine/storage/errors_memory/ldb_exception.h"

namespace ldb {

TLDBSQLStartTransaction::TLDBSQLStartTransaction(TLDBLexer& lexer, TLDBSQLContext& context)
    : TLDBSQLCommand(lexer, context) {
  Parse();
}

void TLDBSQLStartTransaction::Parse() {
  if (!GetCurrentToken()) throw ELDBException(30457, "Blank SQL command");
  RequireWord("START", 30458);
  NextTokenRequired(30459);
  RequireWord("TRANSACTION", 30460);
}

void TLDBSQLStartTransaction::Execute() {
  RowsAffected = 0;
  Context.Session.StartTransaction();
}

}  // namespace ldb
