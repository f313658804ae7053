#pragma once
// TLDBRowSpill: the step that takes rows held in memory to sorted runs in a temporary file once
// they outgrow the working memory. The holder appends each row to its batch of held rows and
// hands the batch here; once the batch passes a run's share of the working memory it is sorted
// and written as the next run, and the holder goes on with an empty batch. The runs, and their
// temporary file, are made when the first batch is written, so that rows that stay in memory
// pay for neither.

#include <cstddef>
#include <memory>
#include <vector>

#include "dbengine/sql/operators/held_row_order.h"
#include "dbengine/sql/operators/held_rows.h"
#include "dbengine/sql/operators/sorted_runs.h"

namespace ldb {

class TLDBRowSpill {
public:
  // Runs that share `memoryBudget` bytes of working memory, sorted on the `key` columns; no key
  // columns keep the rows in the order they came.
  TLDBRowSpill(std::size_t memoryBudget, std::vector<TLDBKeyColumn> key)
      : memoryBudget_(memoryBudget), runBytes_(TLDBSortedRuns::RunBytes(memoryBudget)), key_(std::move(key)) {}

  // Writes `batch` as the next run once it holds more than a run's bytes and at least a run's
  // floor, and puts an empty batch in its place. Called after every row appended, so inline. A
  // comparison that raises throws TLDBKeyCompareFailure.
  void SpillWhenFull(std::unique_ptr<TLDBHeldRows>& batch) {
    if (batch->HeldBytes() > runBytes_ && batch->FillRunFloor()) WriteRun(batch);
  }
  // Whether any rows went to runs.
  bool Spilled() const { return runs_ != nullptr; }
  // The runs of all rows, standing on the first row: the rows left in `batch` go in as the last
  // run (the runs are made now when none was written before), and the batch is left empty.
  std::unique_ptr<TLDBSortedRuns> TakeRuns(std::unique_ptr<TLDBHeldRows>& batch);

private:
  // The runs, made with the batch's columns when none are there yet.
  TLDBSortedRuns& Runs(const TLDBHeldRows& batch);
  void WriteRun(std::unique_ptr<TLDBHeldRows>& batch);

  std::size_t memoryBudget_;
  std::size_t runBytes_;
  std::vector<TLDBKeyColumn> key_;
  std::unique_ptr<TLDBSortedRuns> runs_;
};

}  // namespace ldb
