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
#include "dbengine/sql/processor/sql_command.h"

namespace ldb {

struct TLDBSortSpecification {
  std::string TableName;
  std::string FieldName;  // a column, an alias or a 1-based column position
  bool Descending = false;
};

class TLDBSQLSelect : public TLDBSQLCommand {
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
  std::vector<TLDBSortSpecification> OrderBy;

  // Builds the operator tree and opens it; the rows are read from ResultOperator.
  void Execute() override;
  TLDBAO* ResultOperator() override { return rootOperator_.get(); }

private:
  void Parse();
  void ParseSelectList();
  void ParseSelectItem();
  void ParseFrom();
  void ParseOrderBy();
  // The selected rows under an operator that keeps the TOP rows of them, in the order given.
  std::unique_ptr<TLDBAO> LimitRows(std::unique_ptr<TLDBAO> selected);
  // Names the sort columns by the operator's own column names and sets its order.
  void ApplyOrderBy(TLDBAO& root);

  std::unique_ptr<TLDBAO> rootOperator_;
};

}  // namespace ldb
