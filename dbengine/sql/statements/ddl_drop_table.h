#pragma once
// TLDBDDLDropTable: DROP TABLE [IF EXISTS] [MEMORY] name. A missing table is no error, with
// or without IF EXISTS: the application drops its work tables without asking first.

#include "dbengine/sql/statements/ddl_table_manipulation.h"

namespace ldb {

class TLDBDDLDropTable : public TLDBDDLTableManipulation {
public:
  // The lexer stands on TABLE.
  TLDBDDLDropTable(TLDBLexer& lexer, TLDBSQLContext& context);

  // A refusal of the store becomes 30250 with its message.
  void Execute() override;

private:
  void Parse();
};

}  // namespace ldb
