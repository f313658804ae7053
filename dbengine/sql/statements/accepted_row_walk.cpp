#include "dbengine/sql/statements/accepted_row_walk.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "dbengine/sql/expressions/expression.h"
#include "dbengine/sql/operators/table_filter_predicate.h"

namespace ldb {

TLDBAcceptedRowWalk::TLDBAcceptedRowWalk(TLDBStatementTable& table, TLDBTableFilterPredicate* filter,
                                         bool& filterBound, TLDBExpression* condition, std::size_t mostPerPick)
    : table_(table), filter_(filter), filterBound_(filterBound), condition_(condition), mostPerPick_(mostPerPick) {}

bool TLDBAcceptedRowWalk::PickRows(PickedRows& picked) {
  picked.clear();
  if (started_ && !next_) return false;
  const bool inPicks = mostPerPick_ != std::numeric_limits<std::size_t>::max();
  return filter_ != nullptr && inPicks ? PickGathered(picked) : PickFromCursor(picked);
}

bool TLDBAcceptedRowWalk::PickFromCursor(PickedRows& picked) {
  TLDBLocalCursor& cursor = table_.Cursor();
  const bool fromCursor = !marks_;
  try {
    if (fromCursor) {
      AttachFilter();
      Resume();
    }
    while (next_ && picked.size() < mostPerPick_) {
      // The cursor stands on the first row picked, as read: that row is changed first, and
      // need not be read again for it.
      if (picked.empty() && fromCursor) table_.KeepCurrentRead();
      picked.push_back(*next_);
      next_ = After(*next_);
    }
  } catch (...) {
    if (filter_ != nullptr) cursor.SetFilterExpression(nullptr, false, false);
    throw;
  }
  // Its search, kept aside, serves the next run with that run's values.
  if (filter_ != nullptr && fromCursor) cursor.DetachFilterExpression();
  return next_.has_value();
}

bool TLDBAcceptedRowWalk::PickGathered(PickedRows& picked) {
  TLDBLocalCursor& cursor = table_.Cursor();
  // The search goes on from the row the last pick stopped at.
  if (started_) table_.MoveTo(*next_);
  RecordID next;
  bool more = false;
  AttachFilter();
  try {
    more = cursor.CollectMatches(picked, mostPerPick_, !started_, next);
  } catch (...) {
    cursor.SetFilterExpression(nullptr, false, false);
    throw;
  }
  cursor.DetachFilterExpression();
  started_ = true;
  next_ = more ? std::optional<RecordID>(next) : std::nullopt;
  std::sort(picked.begin(), picked.end(),
            [](const RecordID& a, const RecordID& b) { return a.As48Bit() < b.As48Bit(); });
  return more;
}

void TLDBAcceptedRowWalk::AttachFilter() {
  if (filter_ == nullptr) return;
  TLDBLocalCursor& cursor = table_.Cursor();
  if (filterBound_)
    cursor.ReattachFilterExpression(filter_);
  else
    cursor.SetFilterExpression(filter_, false, false);
  filterBound_ = true;
}

void TLDBAcceptedRowWalk::Resume() {
  if (started_) {
    if (next_) table_.MoveTo(*next_);
    return;
  }
  started_ = true;
  table_.SetToBegin();
  next_ = CursorNext();
  // A search that marked every row the filter accepts leaves the rest of the walk to its
  // marks: the rows are only picked, so they need not be read one by one, and no search runs
  // again after a batch.
  TLDBLocalCursor& cursor = table_.Cursor();
  const TLDBRecordBitmap* bitmap = cursor.FilterBitmap.get();
  if (next_ && filter_ != nullptr && bitmap != nullptr && bitmap->Valid && !bitmap->IndexMode &&
      !bitmap->IsOutdated())
    marks_ = std::move(cursor.FilterBitmap);
}

std::optional<RecordID> TLDBAcceptedRowWalk::After(const RecordID& row) {
  if (!marks_) return CursorNext();
  RecordID next;
  if (!marks_->FindNextRecord(false, true, next, row)) return std::nullopt;
  return next;
}

std::optional<RecordID> TLDBAcceptedRowWalk::CursorNext() {
  while (table_.Next())
    if (condition_ == nullptr || condition_->GetBooleanValue()) return table_.Cursor().RecordID;
  return std::nullopt;
}

}  // namespace ldb
