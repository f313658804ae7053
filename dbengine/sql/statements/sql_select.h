#pragma once
// TLDBSQLSelect: SELECT [ALL|DISTINCT] [TOP n[, first]] list FROM [MEMORY] table [[AS] alias]
// [WHERE condition] [ORDER BY column [ASC|DESC], ...] over one table. The rows come from a
// table operator, a live view of the stored table, or, when the list computes columns, from
// a table expression above it that holds the computed rows.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "dbengine/sql/expressions/expression.h"
#include "dbengine/sql/operators/field_link.h"
#include "dbengine/sql/operators/ldb_ao.h"
#include "dbengine/sql/processor/sql_cursor_command.h"

namespace ldb {

class TLDBSQLSelect : public TLDBSQLCursorCommand {
public:
  // The lexer stands on SELECT; it is left on the first token after the statement.
  TLDBSQLSelect(TLDBLexer& lexer, TLDBSQLContext& context);

  bool Distinct = false;
  std::int64_t TopRowCount = -1;
  std::int64_t TopFirstRow = -1;
  TLDBFields SelectList;  // empty for a lone "*"
  std::string TableName;
  std::string Alias;
  std::unique_ptr<TLDBExpression> WhereCondition;
  // The rows must be a table of their own, holding the selected columns only (an operand of
  // a set operation pairs the columns of its rows).
  bool OwnRows = false;

  std::unique_ptr<TLDBAO> BuildOperatorTree() override;

private:
  void Parse();
  void ParseSelectList();
  void ParseSelectItem();
  void ParseFrom();
  // The selected rows under an operator that keeps the TOP rows of them, in the order given.
  std::unique_ptr<TLDBAO> LimitRows(std::unique_ptr<TLDBAO> selected);
};

}  // namespace ldb
