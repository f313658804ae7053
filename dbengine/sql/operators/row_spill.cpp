/*
 * Turns batches of held rows into runs, making the runs object at first need and giving it up in
 * TakeRuns.
 */
#include "dbengine/sql/operators/row_spill.h"

namespace ldb {

TLDBSortedRuns& TLDBRowSpill::Runs(const TLDBHeldRows& batch) {
  if (!runs_) runs_ = std::make_unique<TLDBSortedRuns>(batch.ColumnCount(), key_, memoryBudget_);
  return *runs_;
}

void TLDBRowSpill::WriteRun(std::unique_ptr<TLDBHeldRows>& batch) {
  Runs(*batch).AddRun(*batch);
  // The old batch lives until the assignment, so its column count can still be read.
  batch = std::make_unique<TLDBHeldRows>(batch->ColumnCount());
}

std::unique_ptr<TLDBSortedRuns> TLDBRowSpill::TakeRuns(std::unique_ptr<TLDBHeldRows>& batch) {
  if (batch->RowCount() > 0) WriteRun(batch);
  Runs(*batch).First();
  return std::move(runs_);
}

}  // namespace ldb
