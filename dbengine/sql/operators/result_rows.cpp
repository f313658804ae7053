/*
 * Walks an operator's rows from one of two holders: rows in memory, visited by the position at_
 * (through order_ when a key sorted them), or merged runs that keep their own position. First,
 * Next and GetValue choose by whether rows_ is set, so Forget or MoveInto comes before holding the
 * other kind. Forget empties rows into spare_, which TakeSpare hands out again.
 */
#include "dbengine/sql/operators/result_rows.h"

namespace ldb {

[[gnu::hot]] void TLDBResultRows::Hold(std::unique_ptr<TLDBHeldRows> rows, const std::vector<TLDBKeyColumn>* key) {
  rows_ = std::move(rows);
  at_ = 0;
  // Only row numbers are sorted: rows that came with keys 30, 10, 20 give order_ 1, 2, 0 when
  // ascending.
  if (key) RaisingCompareFailure([&] { order_ = TLDBHeldRowOrder(*rows_, *key).TakeRows(); });
  sorted_ = key != nullptr;
}

[[gnu::hot]] void TLDBResultRows::Hold(std::unique_ptr<TLDBSortedRuns> runs) { runs_ = std::move(runs); }

[[gnu::hot]] std::unique_ptr<TLDBHeldRows> TLDBResultRows::TakeSpare(std::size_t columnCount) {
  std::unique_ptr<TLDBHeldRows> rows = std::move(spare_);
  if (!rows || rows->ColumnCount() != columnCount) rows = std::make_unique<TLDBHeldRows>(columnCount);
  return rows;
}

[[gnu::hot]] void TLDBResultRows::Forget() {
  if (rows_) {
    rows_->Clear();
    spare_ = std::move(rows_);
  }
  // A sorted run's order goes with its rows; a run that sorted nothing has nothing to free.
  if (order_.capacity() != 0) order_ = {};
  runs_.reset();
  sorted_ = false;
  at_ = 0;
}

void TLDBResultRows::MoveInto(TLDBEngineTable& table) {
  if (runs_) {
    for (First(); !runs_->Eof(); Next()) table.Append(runs_->Row());
    runs_.reset();
    return;
  }
  // The local owner frees the rows on return, so unlike Forget this leaves nothing in spare_.
  const std::unique_ptr<TLDBHeldRows> rows = std::move(rows_);
  std::vector<TLDBVariant> values(rows->ColumnCount());
  for (std::size_t row = 0; row < rows->RowCount(); ++row) {
    for (std::size_t i = 0; i < values.size(); ++i) rows->GetValue(row, i, values[i]);
    table.Append(values);
  }
  order_ = {};
  sorted_ = false;
}

void TLDBResultRows::First() {
  if (rows_)
    at_ = 0;
  else
    RaisingCompareFailure([&] { runs_->First(); });
}

// Stops at the row count, so calls past the end change nothing.
void TLDBResultRows::Next() {
  if (!rows_)
    RaisingCompareFailure([&] { runs_->Next(); });
  else if (!Past())
    ++at_;
}

bool TLDBResultRows::GetValue(std::size_t column, TLDBVariant& value, bool copy) const {
  if (Eof()) return false;
  if (rows_)
    rows_->GetValue(Row(), column, value, copy);
  else
    value.Assign(runs_->Row()[column], copy);
  return true;
}

}  // namespace ldb
