#pragma once
// TLDBDDLTruncateTable: TRUNCATE [TABLE] [MEMORY] name empties the table; a missing table is
// no error.

#include "dbengine/sql/statements/ddl_table_manipulation.h"

namespace ldb {

class TLDBDDLTruncateTable : public TLDBDDLTableManipulation {
public:
  // The lexer stands on TRUNCATE.
  TLDBDDLTruncateTable(TLDBLexer& lexer, TLDBSQLContext& context);

  // A refusal of the store becomes 30491 with its message.
  void Execute() override;

private:
  void Parse();
};

}  // namespace ldb
