#pragma once
// TLDBSQLSelect: SELECT [ALL|DISTINCT] [TOP n[, first]] list [INTO [MEMORY [IMMEDIATE]] table]
// FROM references [WHERE condition] [GROUP BY columns] [HAVING condition]
// [ORDER BY column [ASC|DESC], ...]. A reference is a stored table ([MEMORY] [file.]table
// [[AS] alias] [PASSWORD "..."]; the password opens the other database file), a derived table
// ((SELECT ...) alias) or a join of two references (CROSS, [NATURAL] [INNER|LEFT|RIGHT|FULL]
// [OUTER] JOIN ... [ON condition | USING (columns)]). The select planner turns the statement
// into the operators that give the rows.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "dbengine/sql/expressions/expression.h"
#include "dbengine/sql/operators/field_link.h"
#include "dbengine/sql/operators/ldb_ao.h"
#include "dbengine/sql/processor/sql_cursor_command.h"
#include "dbengine/sql/statements/plan_settings.h"
#include "dbengine/sql/statements/table_reference.h"

namespace ldb {

class TLDBSQLSelect : public TLDBSQLCursorCommand {
public:
  // The lexer stands on SELECT; it is left on the first token after the statement.
  TLDBSQLSelect(TLDBLexer& lexer, TLDBSQLContext& context);
  ~TLDBSQLSelect() override;

  bool Distinct = false;
  std::int64_t TopRowCount = -1;
  std::int64_t TopFirstRow = -1;
  TLDBFields SelectList;  // empty for a lone "*"
  std::vector<std::unique_ptr<TLDBTableReference>> TableReferences;
  std::unique_ptr<TLDBExpression> WhereCondition;
  TLDBFields GroupBy;
  std::unique_ptr<TLDBExpression> HavingCondition;
  // The target of SELECT ... INTO, carried out by the query expression.
  std::string IntoTableName;
  std::string IntoDatabaseName;
  bool IntoImmediate = false;
  // The rows must be a table of their own, holding the selected columns only (an operand of
  // a set operation pairs the columns of its rows).
  bool OwnRows = false;
  TLDBPlanSettings Plan;
  // Set while planning when a derived table, or the ON condition of an inner join, kept a
  // condition it could not place.
  bool DerivedConditionsPending = false;
  bool JoinConditionsPending = false;

  std::unique_ptr<TLDBAO> BuildOperatorTree() override;
  // No condition of the statement was left unplaced by the last planning.
  bool AllConditionsApplied() const;
  // The session of the database a stored table of the FROM list is in.
  TLDBLocalSession& SessionOf(const TLDBTableReference& reference);

private:
  void Parse();
  void ParseSelectList();
  void ParseSelectItem();
  void ParseInto();
  void ParseFromList();
  std::unique_ptr<TLDBExpression> ParseCondition();
  // Reads one reference, with the joins that follow it, into `reference`; false when the
  // token cannot start one.
  bool ParseTableReference(TLDBTableReference& reference);
  bool ParseTablePrimary(TLDBTableReference& reference);
  void ParseStoredTable(TLDBTableReference& reference);
  // At CROSS, NATURAL, INNER, LEFT, RIGHT, FULL, OUTER or JOIN: one join; false at any
  // other token.
  bool ParseJoin(TLDBTableReference& reference);
  // The select list's column aliases, which WHERE, HAVING and ON may use for the columns.
  std::vector<TLDBAliasItem> AliasItems() const;
};

}  // namespace ldb
