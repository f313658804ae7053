#pragma once
// TLDBSQLUnion: a query expression: one SELECT, or SELECTs combined with UNION, EXCEPT (also
// MINUS) and INTERSECT, with ALL and CORRESPONDING [BY (columns)], nested in parentheses,
// and an ORDER BY over the whole. INTERSECT binds tighter than UNION and EXCEPT; all of
// them associate to the left. A SELECT's own ORDER BY stays with that SELECT. A lone SELECT
// with INTO copies its rows into a new table of that name.

#include <memory>

#include "dbengine/sql/processor/sql_cursor_command.h"
#include "dbengine/sql/statements/plan_settings.h"
#include "dbengine/sql/statements/query_expr_node.h"

namespace ldb {

class TLDBSQLUnion : public TLDBSQLCursorCommand {
public:
  // The lexer stands on SELECT or "("; it is left on the first token after the expression.
  TLDBSQLUnion(TLDBLexer& lexer, TLDBSQLContext& context);

  std::unique_ptr<TLDBQueryExprNode> Root;
  TLDBPlanSettings Plan;

  std::unique_ptr<TLDBAO> BuildOperatorTree() override;
  // A lone SELECT with INTO then copies the rows. 10403 when the table exists already.
  void Execute() override;
  // No condition of any SELECT was left unplaced by the last planning.
  bool AllConditionsApplied() const;
  // Also: the context still asks for the kind of result, and the store, planned for.
  bool PlanStillFits() override;

private:
  const bool plannedInMemory_;
  std::unique_ptr<TLDBQueryExprNode> ParseExpression();
  std::unique_ptr<TLDBQueryExprNode> ParseTerm();
  std::unique_ptr<TLDBQueryExprNode> ParseOperand();
  // After the operator word: ALL and CORRESPONDING [BY (names)], then the right operand.
  std::unique_ptr<TLDBQueryExprNode> ParseSetOperation(std::unique_ptr<TLDBQueryExprNode> left,
                                                       TLDBQueryExprNode::TOperation operation, bool term);
  std::unique_ptr<TLDBAO> Build(TLDBQueryExprNode& node, const TLDBPlanSettings& plan);
  static bool AllApplied(const TLDBQueryExprNode& node);
  void CopyRowsInto(const TLDBSQLSelect& select);
};

}  // namespace ldb
