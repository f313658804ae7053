#pragma once
// TLDBSQLStartTransaction: START TRANSACTION on the query's database.

#include "dbengine/sql/processor/sql_command.h"

namespace ldb {

class TLDBSQLStartTransaction : public TLDBSQLCommand {
public:
  // The lexer stands on START.
  TLDBSQLStartTransaction(TLDBLexer& lexer, TLDBSQLContext& context);

  void Execute() override;

private:
  void Parse();
};

}  // namespace ldb
