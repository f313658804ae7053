/*
 * Finds the first row of each distinct value, in memory or by two sorts. A caller feeds
 * AddInMemory until Outgrown, then calls StartSorting, passes every row again from the first one
 * through AddToSort, calls First, and reads with Row and Next until Eof. The first sort brings
 * equal values together and the second restores the order of arrival; both fill their runs through
 * batch_.
 */
#include "dbengine/sql/operators/distinct_spill.h"

namespace ldb {

TLDBDistinctSpill::TLDBDistinctSpill(std::size_t columnCount, std::vector<std::size_t> distinctColumns,
                                     std::size_t memoryBudget)
    : columnCount_(columnCount),
      distinctColumns_(std::move(distinctColumns)),
      memoryBudget_(memoryBudget),
      distinctValues_(distinctColumns_.size()),
      kept_(std::make_unique<TLDBDistinctRows>(distinctColumns_.size())) {}

bool TLDBDistinctSpill::AddInMemory(const std::vector<TLDBVariant>& row) {
  for (std::size_t i = 0; i < distinctValues_.size(); ++i) distinctValues_[i].Assign(row[distinctColumns_[i]], false);
  if (!kept_->Add(distinctValues_)) return false;
  // Measured after the row is kept, so the budget can be passed by what that row added; a repeat
  // adds nothing and leaves the flag alone.
  outgrown_ = kept_->HeldBytes() > memoryBudget_;
  return true;
}

void TLDBDistinctSpill::StartSorting() {
  kept_.reset();
  byValues_.clear();
  for (const std::size_t column : distinctColumns_) byValues_.push_back({column, false, false});
  // The arrival number sits just past the row's own columns. As the last key it puts the earliest
  // of equal rows first.
  byValues_.push_back({columnCount_, false, false});
  sortRow_.assign(columnCount_ + 1, TLDBVariant());
  batch_ = std::make_unique<TLDBHeldRows>(sortRow_.size());
  // Each of the two sorts has half the working memory.
  byValueSpill_ = std::make_unique<TLDBRowSpill>(memoryBudget_ / 2, byValues_);
}

void TLDBDistinctSpill::Add(TLDBRowSpill& spill, const TLDBVariant* row) {
  batch_->Append(row);
  spill.SpillWhenFull(batch_);
}

void TLDBDistinctSpill::AddToSort(const std::vector<TLDBVariant>& row) {
  for (std::size_t i = 0; i < columnCount_; ++i) sortRow_[i].Assign(row[i], false);
  sortRow_[columnCount_].SetAsLargeInt(arrived_++);
  RaisingCompareFailure([&] { Add(*byValueSpill_, sortRow_.data()); });
}

bool TLDBDistinctSpill::RepeatsLast(const std::vector<TLDBVariant>& row) const {
  // Runs over the distinct columns only. The arrival key at the end of byValues_ is left out, as
  // it differs for every row.
  for (std::size_t i = 0; i < last_.size(); ++i)
    if (CompareKeyValues(last_[i], row[distinctColumns_[i]], byValues_[i], i) != 0) return false;
  return true;
}

void TLDBDistinctSpill::First() {
  RaisingCompareFailure([&] { KeepFirstRows(); });
}

// For the values b, a, b arriving as 0, 1, 2 the first sort gives a1, b0, b2. The walk keeps a1
// and b0, and the second sort returns them as b0, a1.
void TLDBDistinctSpill::KeepFirstRows() {
  const std::unique_ptr<TLDBSortedRuns> byValue = byValueSpill_->TakeRuns(batch_);
  byValueSpill_.reset();
  // The first row of each distinct value, back in the order the rows came.
  const std::size_t arrival = columnCount_;
  TLDBRowSpill firstsSpill(memoryBudget_ / 2, {{arrival, false, false}});
  last_.assign(distinctColumns_.size(), TLDBVariant());
  // Nothing has been taken into last_ at the first row, so that row is kept without a comparison.
  for (bool first = true; !byValue->Eof(); byValue->Next(), first = false) {
    const std::vector<TLDBVariant>& row = byValue->Row();
    if (!first && RepeatsLast(row)) continue;
    // These values are compared with later rows, after Next has moved on from this one, so they
    // cannot merely refer to it.
    for (std::size_t i = 0; i < last_.size(); ++i) last_[i].Assign(row[distinctColumns_[i]], true);
    Add(firstsSpill, row.data());
  }
  firsts_ = firstsSpill.TakeRuns(batch_);
  firstRow_.assign(columnCount_, TLDBVariant());
}

const std::vector<TLDBVariant>& TLDBDistinctSpill::Row() {
  const std::vector<TLDBVariant>& row = firsts_->Row();
  // Leaves out the arrival column, which callers do not expect.
  for (std::size_t i = 0; i < columnCount_; ++i) firstRow_[i].Assign(row[i], false);
  return firstRow_;
}

}  // namespace ldb
