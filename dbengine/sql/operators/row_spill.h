#pragma once
// TLDBRowSpill: the step that takes rows held in memory to sorted runs in a temporary file once
// they outgrow the working memory. The holder appends each row to its batch of held rows and
// hands the batch here; once the batch passes a run's share of the working memory it is sorted
// and written as the next run, and the holder goes on with an empty batch. The runs, and their
// temporary file, are made when the first batch is written, with the key `key` makes then, so
// that rows that stay in memory pay for neither.

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "dbengine/sql/operators/held_row_order.h"
#include "dbengine/sql/operators/held_rows.h"
#include "dbengine/sql/operators/sorted_runs.h"

namespace ldb {

class TLDBRowSpill {
public:
  // The key columns the runs are sorted on; none keeps the rows in the order they came.
  using TKey = std::function<std::vector<TLDBKeyColumn>()>;

  // Runs that share `memoryBudget` bytes of working memory.
  TLDBRowSpill(std::size_t memoryBudget, TKey key)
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
  TKey key_;
  std::unique_ptr<TLDBSortedRuns> runs_;
};

}  // namespace ldb
