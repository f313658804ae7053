#pragma once
// TLDBDDLCreateTable: CREATE TABLE [IF NOT EXISTS] [MEMORY] name (columns and key clauses).

#include "dbengine/sql/statements/ddl_table_manipulation.h"

namespace ldb {

class TLDBDDLCreateTable : public TLDBDDLTableManipulation {
public:
  // The lexer stands on TABLE.
  TLDBDDLCreateTable(TLDBLexer& lexer, TLDBSQLContext& context);

  bool IfNotExists = false;

  // 30247 when the table exists (nothing with IF NOT EXISTS); a refusal of the store becomes
  // 30248 with its message.
  void Execute() override;

private:
  void Parse();
};

}  // namespace ldb
