#pragma once
// TLDBSQLTableChange: the common part of UPDATE and DELETE: the target table with its alias
// and the WHERE condition that picks the rows, and the walk that changes each picked row.
// Outside an explicit transaction the walk holds a write lock on the table and runs in the
// cursor's implicit transaction, so that a failure leaves the table as it was.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "dbengine/sql/expressions/expression.h"
#include "dbengine/sql/operators/table_filter_predicate.h"
#include "dbengine/sql/processor/sql_command.h"
#include "dbengine/sql/statements/accepted_row_walk.h"
#include "dbengine/sql/statements/statement_table.h"
#include "dbengine/storage/errors_memory/error_codes.h"

namespace ldb {

class TLDBSQLTableChange : public TLDBSQLCommand {
public:
  using TLDBSQLCommand::TLDBSQLCommand;

  std::string TableName;
  std::string Alias;
  std::string Password;  // read but not checked: tables carry no passwords of their own
  std::unique_ptr<TLDBExpression> Condition;  // none: every row

  bool WritesThroughChangedTable() const override { return true; }

protected:
  // [MEMORY] name [[AS] alias], from the token after the statement's keyword; ends on the
  // token after them. `nameCode` and `memoryNameCode` are raised for a missing name.
  void ParseTarget(EngineError nameCode, EngineError memoryNameCode);
  // At WHERE: the condition, which must end the command (20260).
  void ParseWhere();
  // Calls `change` on each row of the table the condition accepts, the table standing on
  // that row, and counts the rows in RowsAffected. `bind` binds the statement's expressions
  // to the opened table first: once per opening of the table, since the statement runs again
  // with new parameter values in the expressions as they are bound. A change that removes
  // the row (`removes`) may take the rows in batches, see WalkRows.
  enum class RowChange { Keeps, Removes };
  void ChangeRows(const std::function<void(TLDBStatementTable&)>& bind,
                  const std::function<void(TLDBStatementTable&)>& change, RowChange kind = RowChange::Keeps);

private:
  // Binds the condition and the statement's own expressions to a table opened anew, or whose
  // definitions changed, and decides whether the condition, tested on the table's records
  // alone, becomes the cursor's filter.
  void BindTo(TLDBStatementTable& table, const std::function<void(TLDBStatementTable&)>& bind);
  void WalkRows(TLDBStatementTable& table, const std::function<void(TLDBStatementTable&)>& change, RowChange kind);

  // The opening of the table and the generation of the database's definitions the
  // expressions are bound for; none before the first run.
  struct BoundTable {
    std::uint64_t Serial;
    std::uint64_t DefinitionsGeneration;
    bool operator==(const BoundTable&) const = default;
  };
  std::optional<BoundTable> bound_;
  // The condition as the cursor's filter, kept from run to run with what it found of the
  // table's indexes and with the cursor's search for it; detached from the cursor before the
  // first change of each run.
  std::unique_ptr<TLDBTableFilterPredicate> filter_;
  bool filterAttached_ = false;  // the cursor bound it at an earlier run
  // The rows a walk picked, in room kept from run to run for a few rows (see WalkRows): a run
  // that changes one row then takes no room of its own.
  TLDBAcceptedRowWalk::PickedRows picked_;
};

}  // namespace ldb
