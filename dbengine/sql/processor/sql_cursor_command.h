#pragma once
// TLDBSQLCursorCommand: the base of the statements that produce rows: their ORDER BY, read
// and applied to the operator that gives the rows, and the operator tree of the last run.

#include <memory>
#include <string>
#include <vector>

#include "dbengine/sql/operators/ldb_ao.h"
#include "dbengine/sql/processor/sql_command.h"

namespace ldb {

struct TLDBSortKey {
  std::string TableName;
  std::string FieldName;  // a column, an alias or a 1-based column position
  bool Descending = false;
};

class TLDBSQLCursorCommand : public TLDBSQLCommand {
public:
  using TLDBSQLCommand::TLDBSQLCommand;

  std::vector<TLDBSortKey> OrderBy;

  // The operator tree of the rows, not yet opened.
  virtual std::unique_ptr<TLDBAO> BuildOperatorTree() = 0;
  // Builds the tree and opens it, standing on the first row.
  void Execute() override;
  TLDBAO* ResultOperator() override { return rootOperator_.get(); }

protected:
  // At ORDER BY, the sort keys; anything else reads nothing.
  void ParseOrderBy();
  // Names the sort columns by the operator's own column names and sets its order.
  void ApplyOrderBy(TLDBAO& root) const;

private:
  std::unique_ptr<TLDBAO> rootOperator_;
};

}  // namespace ldb
