#pragma once
// TLDBDDLAlterTable: ALTER TABLE [MEMORY] name RENAME [COLUMN] old TO new, and ALTER TABLE
// name RENAME TO new. Adding, dropping and changing columns needs a restructure of the
// stored table, which the storage does not offer yet; those actions are refused.

#include <cstdint>
#include <string>

#include "dbengine/sql/statements/ddl_table_manipulation.h"

namespace ldb {

class TLDBDDLAlterTable : public TLDBDDLTableManipulation {
public:
  enum TAlterAction : std::uint8_t { aaAdd = 0, aaDrop = 1, aaModify = 2, aaRenameColumn = 3, aaRenameTable = 4 };

  // The lexer stands on TABLE.
  TLDBDDLAlterTable(TLDBLexer& lexer, TLDBSQLContext& context);

  TAlterAction Action = aaRenameTable;
  std::string OldFieldName;
  std::string NewFieldName;
  std::string NewTableName;

  // Any refusal of the store becomes 30265 with its message.
  void Execute() override;

protected:
  struct RenameTableTag {};
  // For RENAME TABLE, which parses itself.
  TLDBDDLAlterTable(TLDBLexer& lexer, TLDBSQLContext& context, RenameTableTag)
      : TLDBDDLTableManipulation(lexer, context) {}
  // After TO: the new name, which ends the reading.
  std::string ParseNewName();

private:
  void Parse();
  void ParseRename();
};

}  // namespace ldb
