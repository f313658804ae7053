#pragma once
// TLDBDistinctSpill: how a DISTINCT finds the repeated rows of an operator's result. While the
// distinct values it has met fit the working memory it keeps them (TLDBDistinctRows) and tells
// each new row from a repeat as it comes. Once they outgrow it, what was kept is dropped and
// the rows are made again into runs sorted on their distinct values and the order they came
// in; the first row of each value is kept, and those rows are sorted back into the order they
// came, so that the rows kept are the same either way and in the same order.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "dbengine/sql/operators/distinct_rows.h"
#include "dbengine/sql/operators/held_row_order.h"
#include "dbengine/sql/operators/held_rows.h"
#include "dbengine/sql/operators/row_spill.h"
#include "dbengine/sql/operators/sorted_runs.h"

namespace ldb {

class TLDBDistinctSpill {
public:
  // Rows of `columnCount` values whose `distinctColumns` must differ, with `memoryBudget` bytes
  // of working memory.
  TLDBDistinctSpill(std::size_t columnCount, std::vector<std::size_t> distinctColumns, std::size_t memoryBudget);

  // ---- while the distinct values fit the working memory ----
  // Whether no row before had the row's distinct values; the values are kept.
  bool AddInMemory(const std::vector<TLDBVariant>& row);
  // Whether the kept values passed the working memory: the rows must be made again, sorted.
  bool Outgrown() const { return outgrown_; }

  // ---- past the working memory ----
  // Drops the kept values and starts the runs the rows are sorted in.
  void StartSorting();
  // Takes in a row made again, each in the order the rows came. A comparison that fails raises
  // its own error, here and in the steps below.
  void AddToSort(const std::vector<TLDBVariant>& row);
  // Finds the first row of each distinct value and stands on the first of them.
  void First();
  bool Eof() const { return firsts_->Eof(); }
  void Next() {
    RaisingCompareFailure([&] { firsts_->Next(); });
  }
  // The current first row's values (the row's own columns), valid until the walk moves.
  const std::vector<TLDBVariant>& Row();

private:
  // The first row of each distinct value into runs in the order the rows came, standing on the
  // first; a comparison that raises throws TLDBKeyCompareFailure.
  void KeepFirstRows();
  // Whether the row repeats the distinct values of the row taken last.
  bool RepeatsLast(const std::vector<TLDBVariant>& row) const;
  void Add(TLDBRowSpill& spill, const TLDBVariant* row);

  std::size_t columnCount_;
  std::vector<std::size_t> distinctColumns_;
  std::size_t memoryBudget_;
  std::vector<TLDBVariant> distinctValues_;  // the row's distinct values, referring to it
  std::unique_ptr<TLDBDistinctRows> kept_;
  bool outgrown_ = false;
  // The rows carry the order they came in as one more column, the last.
  std::vector<TLDBKeyColumn> byValues_;  // the distinct columns, then the order they came in
  std::vector<TLDBVariant> sortRow_;
  std::int64_t arrived_ = 0;
  std::unique_ptr<TLDBHeldRows> batch_;
  std::unique_ptr<TLDBRowSpill> byValueSpill_;
  std::vector<TLDBVariant> last_;        // the distinct values of the first row taken last
  std::unique_ptr<TLDBSortedRuns> firsts_;
  std::vector<TLDBVariant> firstRow_;    // the current first row without its arrival column
};

}  // namespace ldb
