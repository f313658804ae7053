/*
 * Keeps a dataset's rows in a vector and serves them through a cursor: GetRecord moves position_,
 * a plain row index, and copies the row it lands on into a buffer. Each row carries an id that
 * becomes its bookmark, so a record can be found again after its neighbours have shifted. Two
 * caches are built on demand, from id to index and the list of visible rows. Code that changes
 * rows_ or the filter must drop the affected cache, or later lookups answer for the old rows.
 */
#include "platform/data/rowset_dataset.h"

#include <algorithm>

#include "platform/data/errors.h"
#include "platform/data/filter_expression.h"

namespace data {

// Defined here and not in the header because unique_ptr needs the complete TFilterExpression to
// delete it.
TRowsetDataSet::TRowsetDataSet() = default;

// Destroying() is called at this level because virtual calls made from the base destructor no
// longer reach this class's overrides.
TRowsetDataSet::~TRowsetDataSet() { Destroying(); }

void TRowsetDataSet::CheckRowWidth(const std::vector<Variant>& values) const {
  if (static_cast<int>(values.size()) != FieldDefs().Count()) {
    throw EDatabaseError("A row needs " + std::to_string(FieldDefs().Count()) +
                         " values, one per field definition; it has " +
                         std::to_string(values.size()));
  }
}

// LoadRowset may call this during Open, since InternalOpen sets cursorOpen_ only after loading.
void TRowsetDataSet::AppendRow(std::vector<Variant> values) {
  if (cursorOpen_) throw EDatabaseError("Cannot perform this operation on an open dataset");
  CheckRowWidth(values);
  rows_.push_back(Row{nextId_++, std::move(values)});
  RowsAddedOrRemoved();
}

void TRowsetDataSet::ClearRows() {
  rows_.clear();
  nextId_ = 1;
  RowsAddedOrRemoved();
  position_ = -1;
}

void TRowsetDataSet::ReplaceRows(std::vector<std::vector<Variant>> rows) {
  // All widths are checked before anything is cleared, so one bad row leaves the held rows
  // untouched.
  for (const std::vector<Variant>& values : rows) CheckRowWidth(values);
  ClearRows();
  rows_.reserve(rows.size());
  for (std::vector<Variant>& values : rows) rows_.push_back(Row{nextId_++, std::move(values)});
}

void TRowsetDataSet::RowsAddedOrRemoved() {
  ForgetVisibleRows();
  indexOfId_.reset();
}

void TRowsetDataSet::InternalOpen() {
  // Comes before loading, so a filter text that fails to parse stops the open before any row is
  // fetched.
  ApplyFilter();
  try {
    LoadRowset();
  } catch (...) {
    // Drops a half-loaded rowset; the cursor stays closed and numbering restarts at 1.
    ClearRows();
    throw;
  }
  position_ = -1;
  cursorOpen_ = true;
}

void TRowsetDataSet::InternalClose() {
  ClearRows();
  cursorOpen_ = false;
}

int TRowsetDataSet::IndexOfId(std::uint64_t id) {
  if (!indexOfId_) {
    std::unordered_map<std::uint64_t, int> indexes;
    indexes.reserve(rows_.size());
    for (int index = 0; index < RowCount(); ++index) {
      indexes.emplace(rows_[static_cast<std::size_t>(index)].id, index);
    }
    indexOfId_ = std::move(indexes);
  }
  auto found = indexOfId_->find(id);
  return found == indexOfId_->end() ? -1 : found->second;
}

void TRowsetDataSet::ReadRow(int index, TRecordBuffer& buffer) const {
  const Row& row = rows_[static_cast<std::size_t>(index)];
  std::size_t columns = buffer.data.size();
  buffer.data = row.values;
  // A buffer wider than the row keeps its width: 5 slots and a row of 3 values give 5 slots, the
  // last two null.
  buffer.data.resize(std::max(columns, row.values.size()));
  buffer.bookmark = TBookmark::FromNumber(row.id);
}

const std::vector<int>& TRowsetDataSet::VisibleRows() {
  if (!visibleRows_) {
    // Built aside, so that a filter failing on some row leaves nothing half made.
    std::vector<int> visible;
    for (int index = 0; index < RowCount(); ++index) {
      TRecordBuffer candidate;
      ReadRow(index, candidate);
      if (RecordFilterAccepts(candidate)) visible.push_back(index);
    }
    visibleRows_ = std::move(visible);
  }
  return *visibleRows_;
}

bool TRowsetDataSet::Visible(int index) {
  if (!Filtered()) return true;
  const std::vector<int>& visible = VisibleRows();
  // The binary search relies on VisibleRows() listing indexes in ascending order.
  return std::binary_search(visible.begin(), visible.end(), index);
}

int TRowsetDataSet::VisibleCount() {
  return Filtered() ? static_cast<int>(VisibleRows().size()) : RowCount();
}

// With visible rows 2, 5 and 9, recNo 2 gives row 5, recNo 0 gives row 2 and recNo 10 gives row 9.
int TRowsetDataSet::VisibleRow(int recNo) {
  const int count = VisibleCount();
  if (count == 0) return -1;
  const int offset = std::clamp(recNo, 1, count) - 1;
  return Filtered() ? VisibleRows()[static_cast<std::size_t>(offset)] : offset;
}

// With visible rows 2, 5 and 9, index 5 gives 2, and so does the hidden row 6.
int TRowsetDataSet::VisibleUpTo(int index) {
  if (!Filtered()) return std::clamp(index + 1, 0, RowCount());
  const std::vector<int>& visible = VisibleRows();
  return static_cast<int>(std::upper_bound(visible.begin(), visible.end(), index) - visible.begin());
}

int TRowsetDataSet::NextVisible(int index) {
  if (!Filtered()) return std::clamp(index + 1, 0, RowCount());
  const std::vector<int>& visible = VisibleRows();
  const auto next = std::upper_bound(visible.begin(), visible.end(), index);
  return next == visible.end() ? RowCount() : *next;
}

int TRowsetDataSet::PriorVisible(int index) {
  if (!Filtered()) return std::clamp(index - 1, -1, RowCount() - 1);
  const std::vector<int>& visible = VisibleRows();
  const auto after = std::lower_bound(visible.begin(), visible.end(), index);
  return after == visible.begin() ? -1 : *(after - 1);
}

// gmCurrent reads without moving and reports grError on a row the filter hides. Running off an end
// leaves position_ at RowCount() or -1, so a step the other way lands on the last or first visible
// row.
TGetResult TRowsetDataSet::GetRecord(TRecordBuffer& buffer, TGetMode mode) {
  int count = RowCount();
  switch (mode) {
    case gmCurrent:
      if (position_ < 0) return grBOF;
      if (position_ >= count) return grEOF;
      if (!Visible(position_)) return grError;
      break;
    case gmNext:
      position_ = NextVisible(position_);
      if (position_ >= count) return grEOF;
      break;
    case gmPrior:
      position_ = PriorVisible(std::min(position_, count));
      if (position_ < 0) return grBOF;
      break;
  }
  ReadRow(position_, buffer);
  return grOK;
}

// Visibility is not checked here: going to a hidden row succeeds, and GetRecord with gmCurrent
// then returns grError.
void TRowsetDataSet::InternalGotoBookmark(const TBookmark& bookmark) {
  int index = IndexOfId(bookmark.Number());
  if (index < 0) throw EDatabaseError("Record not found");
  position_ = index;
}

bool TRowsetDataSet::BookmarkValid(const TBookmark& bookmark) {
  int index = IndexOfId(bookmark.Number());
  return index >= 0 && Visible(index);
}

// Orders by present row position, so a row inserted at the top sorts first despite its higher id.
// Empty bookmarks sort last.
int TRowsetDataSet::CompareBookmarks(const TBookmark& first, const TBookmark& second) {
  if (first.IsEmpty() || second.IsEmpty()) {
    return first.IsEmpty() == second.IsEmpty() ? 0 : (first.IsEmpty() ? 1 : -1);
  }
  int a = IndexOfId(first.Number());
  int b = IndexOfId(second.Number());
  if (a < 0 || b < 0) {  // a deleted record: order by age
    // Both sides switch to ids even if only one is gone, because an index cannot be compared with
    // an id.
    a = static_cast<int>(first.Number());
    b = static_cast<int>(second.Number());
  }
  return a == b ? 0 : (a < b ? -1 : 1);
}

int TRowsetDataSet::GetRecordCount() { return VisibleCount(); }

int TRowsetDataSet::GetRecNo() {
  if (position_ < 0 || position_ >= RowCount()) return -1;
  return VisibleUpTo(position_);
}

void TRowsetDataSet::InternalSetRecNo(int recNo) { position_ = VisibleRow(recNo); }

void TRowsetDataSet::InternalInsert() {
  // A new row goes before the current one, or at the end when the active buffer is flagged bfEOF.
  // InternalPost uses this index.
  insertIndex_ = ActiveBuffer().flag == bfEOF ? RowCount() : std::clamp(position_, 0, RowCount());
}

void TRowsetDataSet::InternalPost() {
  TRecordBuffer& buffer = ActiveBuffer();
  std::vector<Variant> values = buffer.data;
  // Cuts off buffer slots beyond the field definitions, so stored rows keep one value per
  // definition.
  values.resize(static_cast<std::size_t>(FieldDefs().Count()));
  if (State() == dsInsert) {
    int index = std::clamp(insertIndex_, 0, RowCount());
    rows_.insert(rows_.begin() + index, Row{nextId_++, std::move(values)});
    RowsAddedOrRemoved();
    position_ = index;
    return;
  }
  // An edited row is found by its bookmark and not by position_. It keeps its id and index, so
  // only the visible list is dropped.
  int index = IndexOfId(buffer.bookmark.Number());
  if (index < 0) throw EDatabaseError("Record not found");
  rows_[static_cast<std::size_t>(index)].values = std::move(values);
  ForgetVisibleRows();
  position_ = index;
}

void TRowsetDataSet::InternalDelete() {
  int index = IndexOfId(ActiveBuffer().bookmark.Number());
  if (index < 0) throw EDatabaseError("Record not found");
  rows_.erase(rows_.begin() + index);
  RowsAddedOrRemoved();
  // The following row has moved into this index; after deleting the last row it equals RowCount().
  position_ = index;
}

void TRowsetDataSet::ApplyFilter() {
  // If Parse throws, the previous expression and visible list stay in place.
  filterExpression_ = Filter().empty() ? nullptr : TFilterExpression::Parse(Filter());
  ForgetVisibleRows();
}

void TRowsetDataSet::FilterChanged() { ApplyFilter(); }

bool TRowsetDataSet::FilterTextAccepts() {
  return !filterExpression_ || filterExpression_->Evaluate(*this, FilterOptions());
}

}  // namespace data
