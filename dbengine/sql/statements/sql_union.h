#pragma once
// TLDBSQLUnion: a query expression: one SELECT, or SELECTs combined with UNION, EXCEPT (also
// MINUS) and INTERSECT, with ALL and CORRESPONDING [BY (columns)], nested in parentheses,
// and an ORDER BY over the whole. INTERSECT binds tighter than UNION and EXCEPT; all of
// them associate to the left. A SELECT's own ORDER BY stays with that SELECT.

#include <memory>

#include "dbengine/sql/processor/sql_cursor_command.h"
#include "dbengine/sql/statements/query_expr_node.h"

namespace ldb {

class TLDBSQLUnion : public TLDBSQLCursorCommand {
public:
  // The lexer stands on SELECT or "("; it is left on the first token after the expression.
  TLDBSQLUnion(TLDBLexer& lexer, TLDBSQLContext& context);

  std::unique_ptr<TLDBQueryExprNode> Root;

  std::unique_ptr<TLDBAO> BuildOperatorTree() override;

private:
  std::unique_ptr<TLDBQueryExprNode> ParseExpression();
  std::unique_ptr<TLDBQueryExprNode> ParseTerm();
  std::unique_ptr<TLDBQueryExprNode> ParseOperand();
  // After the operator word: ALL and CORRESPONDING [BY (names)], then the right operand.
  std::unique_ptr<TLDBQueryExprNode> ParseSetOperation(std::unique_ptr<TLDBQueryExprNode> left,
                                                       TLDBQueryExprNode::TOperation operation, bool term);
  std::unique_ptr<TLDBAO> Build(TLDBQueryExprNode& node);
};

}  // namespace ldb
