#include "dbengine/sql/statements/sql_delete.h"

namespace ldb {

TLDBSQLDelete::TLDBSQLDelete(TLDBLexer& lexer, TLDBSQLContext& context) : TLDBSQLTableChange(lexer, context) {
  Parse();
}

void TLDBSQLDelete::Parse() {
  GetCurrentToken();
  NextTokenRequired(30224);
  RequireWord("FROM", 30224);
  NextTokenRequired(30224);
  ParseTarget(30217, 30218);
  if (AtEnd()) return;
  if (!IsWord("WHERE"))
    RaiseAtToken(20260, "End of SQL command expected, but '%s' found at line %d, column %d");
  ParseWhere();
}

void TLDBSQLDelete::Execute() {
  ChangeRows([](TLDBStatementTable&) {}, [](TLDBStatementTable& table) { table.DeleteCurrent(); });
}

}  // namespace ldb
