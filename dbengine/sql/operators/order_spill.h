#pragma once
// TLDBOrderSpill: where an operator's result rows go as it produces them, and how many of them a
// row limit keeps. They are held in memory; past the working memory they either go to runs in a
// temporary file, sorted on the ORDER BY when the order is carried out on all rows (in the order
// they came where there is none), or are handed back to be stored in the result table, whose
// index keeps an order the held rows cannot take. The holder appends each row to Rows() and
// calls Held after it. A comparison that fails while runs are sorted or merged raises its own
// error.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "dbengine/sql/operators/held_row_order.h"
#include "dbengine/sql/operators/held_rows.h"
#include "dbengine/sql/operators/row_spill.h"
#include "dbengine/sql/operators/sorted_runs.h"

namespace ldb {

class TLDBOrderSpill {
public:
  // Where rows past the working memory go.
  enum class TPast { SortedRuns, ResultTable };

  // Rows held in `rows` (empty), with `memoryBudget` bytes of working memory, sorted on `runKey`
  // in runs; of the rows offered, the first `toSkip` are passed over and `topCount` kept after
  // them (negative: every row).
  TLDBOrderSpill(std::unique_ptr<TLDBHeldRows> rows, std::size_t memoryBudget, TPast past,
                 std::vector<TLDBKeyColumn> runKey, std::int64_t topCount, std::int64_t toSkip)
      : rows_(std::move(rows)),
        memoryBudget_(memoryBudget),
        past_(past),
        runs_(memoryBudget, std::move(runKey)),
        topCount_(topCount),
        toSkip_(toSkip) {}

  // ---- the row limit ----
  // Whether rows are still to be passed over before the first kept.
  bool Skipping() const { return toSkip_ > 0; }
  // Passes over the row offered when it is one to pass over.
  bool Skips() {
    if (toSkip_ == 0) return false;
    --toSkip_;
    return true;
  }
  // Whether the row limit has its rows.
  bool Full() const { return topCount_ >= 0 && kept_ >= topCount_; }
  // Counts a row kept; false once the row limit has its rows.
  bool Counted() {
    ++kept_;
    return topCount_ < 0 || kept_ < topCount_;
  }

  // ---- where the rows go ----
  // Whether rows are still held (none went to the result table).
  bool HoldsRows() const { return rows_ != nullptr; }
  TLDBHeldRows& Rows() { return *rows_; }
  // After a row was appended to Rows(): false when the rows outgrew the working memory and
  // are to be stored in the result table (TakeRows). Runs for every row, so inline.
  bool Held() {
    if (past_ == TPast::SortedRuns) {
      RaisingCompareFailure([&] { runs_.SpillWhenFull(rows_); });
      return true;
    }
    return rows_->HeldBytes() <= memoryBudget_;
  }
  // The rows held, none held from then on.
  std::unique_ptr<TLDBHeldRows> TakeRows() { return std::move(rows_); }
  // Whether rows went to sorted runs; TakeRuns then gives them all.
  bool Spilled() const { return runs_.Spilled(); }
  std::unique_ptr<TLDBSortedRuns> TakeRuns() {
    std::unique_ptr<TLDBSortedRuns> runs;
    RaisingCompareFailure([&] { runs = runs_.TakeRuns(rows_); });
    return runs;
  }

private:
  std::unique_ptr<TLDBHeldRows> rows_;
  std::size_t memoryBudget_;
  TPast past_;
  TLDBRowSpill runs_;
  std::int64_t topCount_;
  std::int64_t toSkip_;
  std::int64_t kept_ = 0;
};

}  // namespace ldb
