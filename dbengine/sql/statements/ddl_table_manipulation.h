#pragma once
// TLDBDDLTableManipulation: the common part of the table statements: the table name (with
// MEMORY and a database file in front), the column list with its key and index clauses, and
// the table definitions built from them.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "dbengine/sql/processor/sql_command.h"
#include "dbengine/sql/statements/sql_field_def.h"
#include "dbengine/sql/statements/sql_index.h"
#include "dbengine/storage/definitions/constraint_defs.h"
#include "dbengine/storage/definitions/field_defs.h"
#include "dbengine/storage/definitions/index_defs.h"

namespace ldb {

class TLDBDDLTableManipulation : public TLDBSQLCommand {
public:
  using TLDBSQLCommand::TLDBSQLCommand;

  std::string DatabaseFileName;  // written before the table name with a full stop
  std::string TableName;
  TSQLFieldDefs FieldDefs;
  std::vector<TLDBSQLIndex> Indexes;

  // The index's name as the table gets it: the written one, else C_PK, C_Unique or i followed
  // by "$" and each column name.
  static std::string IndexNameOf(const TLDBSQLIndex& index);

protected:
  // 30246 for a token after the statement's last element.
  void ParseEndOfStatement();
  void ParseTableName();
  void ParseColumnList();

  // The session of the table; a database file named in front of the table gets a session of
  // its own, kept until the statement is freed.
  TLDBLocalSession& TableSession();
  // The columns as table field definitions, their NOT NULL settings and MINVALUE / MAXVALUE
  // ranges as constraints.
  void BuildFieldDefs(TLDBFieldDefs& fieldDefs, TLDBConstraintDefs& constraintDefs) const;
  void BuildIndexDefs(TLDBIndexDefs& indexDefs) const;
  // The settings the column gave onto a field definition, the others left as they are; a new
  // type without a size keeps the field's size where the type needs one. A compressed BLOB
  // field whose compression mode is not 1..9 raises 20257.
  static void CopyFieldDef(TLDBFieldDef& def, const TSQLFieldDef& field, const std::string& tableName);
  static TLDBIndexDef IndexDefOf(const TLDBSQLIndex& index);
  // The column's range as a check rule of the field, replacing one it had; a range without
  // bounds removes the rule.
  static void SetRangeCheck(TLDBConstraintDefs& constraintDefs, const TSQLFieldDef& field);

private:
  void ParseKeyClause();
  void ParseIndexClause();
  void ParseColumn();
  void ParseColumnType(TSQLFieldDef& field);
  void ParseAutoincOptions(TSQLFieldDef& field);
  void ParseColumnOption(TSQLFieldDef& field);
  void ParseDefault(TSQLFieldDef& field);
  std::int64_t ParseInteger();
  std::int64_t ParseSignedInteger();
  // From the "(" on; ends after the ")".
  void ParseIndexColumns(TLDBSQLIndex& index);

  std::unique_ptr<TLDBLocalSession> fileSession_;
};

}  // namespace ldb
