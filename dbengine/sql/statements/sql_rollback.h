#pragma once
// TLDBSQLRollback: ROLLBACK of the query's database transaction.

#include "dbengine/sql/processor/sql_command.h"

namespace ldb {

class TLDBSQLRollback : public TLDBSQLCommand {
public:
  // The lexer stands on ROLLBACK.
  TLDBSQLRollback(TLDBLexer& lexer, TLDBSQLContext& context);

  void Execute() override;

private:
  void Parse();
};

}  // namespace ldb
