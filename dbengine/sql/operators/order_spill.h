#pragma once
// TLDBOrderSpill: where an operator's result rows go as it produces them. They are held in
// memory; past the working memory they either go to runs in a temporary file, sorted on the
// ORDER BY when the order is carried out on all rows (in the order they came where there is
// none), or are handed back to be stored in the result table, whose index keeps an order the
// held rows cannot take. The holder appends each row to Rows() and calls Held after it.

#include <cstddef>
#include <memory>

#include "dbengine/sql/operators/held_rows.h"
#include "dbengine/sql/operators/row_spill.h"
#include "dbengine/sql/operators/sorted_runs.h"

namespace ldb {

class TLDBOrderSpill {
public:
  // Where rows past the working memory go.
  enum class TPast { SortedRuns, ResultTable };

  // Rows held in `rows` (empty), with `memoryBudget` bytes of working memory; `key` makes the
  // runs' key when the first run is written.
  TLDBOrderSpill(std::unique_ptr<TLDBHeldRows> rows, std::size_t memoryBudget, TPast past, TLDBRowSpill::TKey key)
      : rows_(std::move(rows)), memoryBudget_(memoryBudget), past_(past), runs_(memoryBudget, std::move(key)) {}

  // Whether rows are still held (none went to the result table).
  bool HoldsRows() const { return rows_ != nullptr; }
  TLDBHeldRows& Rows() { return *rows_; }
  // After a row was appended to Rows(): false when the rows outgrew the working memory and
  // are to be stored in the result table (TakeRows). Runs for every row, so inline; a
  // comparison that raises throws TLDBKeyCompareFailure.
  bool Held() {
    if (past_ == TPast::SortedRuns) {
      runs_.SpillWhenFull(rows_);
      return true;
    }
    return rows_->HeldBytes() <= memoryBudget_;
  }
  // The rows held, none held from then on.
  std::unique_ptr<TLDBHeldRows> TakeRows() { return std::move(rows_); }
  // Whether rows went to sorted runs; TakeRuns then gives them all.
  bool Spilled() const { return runs_.Spilled(); }
  std::unique_ptr<TLDBSortedRuns> TakeRuns() { return runs_.TakeRuns(rows_); }

private:
  std::unique_ptr<TLDBHeldRows> rows_;
  std::size_t memoryBudget_;
  TPast past_;
  TLDBRowSpill runs_;
};

}  // namespace ldb
