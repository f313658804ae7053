#pragma once
// TLDBSQLDelete: DELETE FROM [MEMORY] table [[AS] alias] [WHERE condition].

#include "dbengine/sql/statements/sql_table_change.h"

namespace ldb {

class TLDBSQLDelete : public TLDBSQLTableChange {
public:
  // The lexer stands on DELETE.
  TLDBSQLDelete(TLDBLexer& lexer, TLDBSQLContext& context);

  void Execute() override;

private:
  void Parse();
};

}  // namespace ldb
