#pragma once
// TLDBDDLRenameTable: RENAME [TABLE] [MEMORY] old TO new.

#include "dbengine/sql/statements/ddl_alter_table.h"

namespace ldb {

class TLDBDDLRenameTable : public TLDBDDLAlterTable {
public:
  // The lexer stands on the old name.
  TLDBDDLRenameTable(TLDBLexer& lexer, TLDBSQLContext& context);

private:
  void Parse();
};

}  // namespace ldb
