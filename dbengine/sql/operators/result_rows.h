#pragma once
// TLDBResultRows: the rows an operator produced, held for its walk instead of its result
// table: in memory, in the order they came or sorted on the ORDER BY (an order of their row
// numbers), or past the working memory in runs in a temporary file, merged as they are walked.
// A comparison that fails while they are sorted or merged raises its own error.

#include <cstddef>
#include <memory>
#include <vector>

#include "dbengine/sql/operators/held_row_order.h"
#include "dbengine/sql/operators/held_rows.h"
#include "dbengine/sql/operators/sorted_runs.h"
#include "dbengine/sql/tables/engine_table.h"

namespace ldb {

class TLDBResultRows {
public:
  // Whether rows are held, in memory or in runs.
  bool Holds() const { return rows_ || runs_; }
  bool InMemory() const { return rows_ != nullptr; }
  // Whether the rows are walked in the order of a key: sorted in memory, or runs with a key.
  bool Ordered() const { return sorted_ || (runs_ && !runs_->Key().empty()); }

  // Holds the rows in memory, in the order they came; `key`, when given, sorts them.
  void Hold(std::unique_ptr<TLDBHeldRows> rows, const std::vector<TLDBKeyColumn>* key);
  // Holds the runs, standing on their first row.
  void Hold(std::unique_ptr<TLDBSortedRuns> runs);
  // An empty batch for the next rows of `columnCount` values: the rows let go of last, kept
  // for a statement run again.
  std::unique_ptr<TLDBHeldRows> TakeSpare(std::size_t columnCount);
  // Lets go of the rows; the memory of rows held in memory is kept for the next.
  void Forget();
  // Appends every row to the table in the walk's order, for runs, or in the order the rows came,
  // and lets go of them.
  void MoveInto(TLDBEngineTable& table);

  std::size_t RowCount() const { return rows_ ? rows_->RowCount() : runs_->RowCount(); }
  void First();
  void Next();
  bool Eof() const { return rows_ ? Past() : runs_->Eof(); }
  // The rows in memory, while the walk stands on one of them; null otherwise. Read for every
  // value of a result walked, so inline.
  const TLDBHeldRows* CurrentInMemory() const { return rows_ && !Past() ? rows_.get() : nullptr; }
  // The held row the walk stands on, of rows in memory.
  std::size_t Row() const { return sorted_ ? order_[at_] : at_; }
  // The current row's value of a column; false past the last row.
  bool GetValue(std::size_t column, TLDBVariant& value, bool copy) const;

private:
  bool Past() const { return at_ >= rows_->RowCount(); }

  std::unique_ptr<TLDBHeldRows> rows_;
  std::unique_ptr<TLDBHeldRows> spare_;   // the last rows, emptied, for the next
  bool sorted_ = false;                   // order_ is the key's order of rows_
  TLDBRowNumbers order_;
  std::size_t at_ = 0;                    // of the walk over rows_
  std::unique_ptr<TLDBSortedRuns> runs_;  // rows past the working memory
};

}  // namespace ldb
