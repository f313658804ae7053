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
  // Builds the tree and opens it under a shared lock on every table it reads, standing on the
  // first row. 20225 "Table is locked" when the locks cannot be had within the context's
  // retries; 20226 / 20227 "Cannot unlock table" when a lock cannot be given back.
  // A result that makes its rows as they are walked (a join) reads its tables after the locks
  // are given back only where no other process shares them; else it holds its rows first.
  // A tree whose rows are all held in memory lets go of its tables once it has them, and the
  // next run, once PlanStillFits has taken its tables up again, opens the same tree again,
  // which produces the rows anew for the parameters' new values.
  void Execute() override;
  TLDBAO* ResultOperator() override { return rootOperator_.get(); }
  void ReleaseRows() override;
  // The last run's tree can produce its rows again and was built on the tables as they are:
  // its tables are taken up again first, which reads their definitions anew where another
  // process changed them (counted as a change of the definitions, as one of this process).
  bool PlanStillFits() override;

protected:
  // At ORDER BY, the sort keys; anything else reads nothing.
  void ParseOrderBy();
  // Names the sort columns by the operator's own column names and sets its order.
  void ApplyOrderBy(TLDBAO& root) const;

private:
  // Takes every open table's lock, giving back those taken between two tries.
  void LockTables(TLDBAO& root) const;

  std::unique_ptr<TLDBAO> rootOperator_;
  bool producesAgain_ = false;  // rootOperator_ let go of its tables, its rows held
  bool tablesTakenUp_ = false;  // PlanStillFits found rootOperator_ fitting and took up its tables
};

}  // namespace ldb
