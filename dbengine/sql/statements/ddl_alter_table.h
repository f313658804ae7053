#pragma once
// TLDBDDLAlterTable: ALTER TABLE [MEMORY] name ADD (columns) | DROP (names) | MODIFY (columns)
// | RENAME [COLUMN] old TO new | RENAME TO new. Adding, dropping and changing columns rebuilds
// the stored table with every row and index it keeps (TLDBTableRestructure); the columns and
// index clauses of ADD and MODIFY are written as in CREATE TABLE.

#include <cstdint>
#include <string>
#include <vector>

#include "dbengine/sql/statements/ddl_table_manipulation.h"

namespace ldb {

class TLDBDDLAlterTable : public TLDBDDLTableManipulation {
public:
  enum TAlterAction : std::uint8_t { aaAdd = 0, aaDrop = 1, aaModify = 2, aaRenameColumn = 3, aaRenameTable = 4 };

  // The lexer stands on TABLE.
  TLDBDDLAlterTable(TLDBLexer& lexer, TLDBSQLContext& context);

  TAlterAction Action = aaRenameTable;
  std::vector<std::string> DropFields;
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
  // One or more names separated by commas, into DropFields; ends on the token after the last.
  void ParseFieldNameList();
  void Restructure();
};

}  // namespace ldb
