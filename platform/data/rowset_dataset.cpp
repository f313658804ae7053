#include "platform/data/rowset_dataset.h"

#include <algorithm>

#include "platform/data/errors.h"
#include "platform/data/filter_expression.h"

namespace data {

TRowsetDataSet::TRowsetDataSet() = default;

TRowsetDataSet::~TRowsetDataSet() { Destroying(); }

void TRowsetDataSet::AppendRow(std::vector<Variant> values) {
  if (cursorOpen_) throw EDatabaseError("Cannot perform this operation on an open dataset");
  if (static_cast<int>(values.size()) != FieldDefs().Count()) {
    throw EDatabaseError("A row needs " + std::to_string(FieldDefs().Count()) +
                         " values, one per field definition; it has " +
                         std::to_string(values.size()));
  }
  rows_.push_back(Row{nextId_++, std::move(values)});
}

void TRowsetDataSet::ClearRows() {
  rows_.clear();
  position_ = -1;
}

void TRowsetDataSet::InternalOpen() {
  ParseFilter();
  try {
    LoadRowset();
  } catch (...) {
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

int TRowsetDataSet::IndexOfId(std::uint64_t id) const {
  auto found = std::find_if(rows_.begin(), rows_.end(), [id](const Row& row) { return row.id == id; });
  return found == rows_.end() ? -1 : static_cast<int>(found - rows_.begin());
}

void TRowsetDataSet::ReadRow(int index, TRecordBuffer& buffer) const {
  const Row& row = rows_[static_cast<std::size_t>(index)];
  std::size_t columns = buffer.data.size();
  buffer.data = row.values;
  buffer.data.resize(std::max(columns, row.values.size()));
  buffer.bookmark = TBookmark::FromNumber(row.id);
}

bool TRowsetDataSet::Visible(int index) {
  if (!Filtered()) return true;
  TRecordBuffer candidate;
  ReadRow(index, candidate);
  return RecordFilterAccepts(candidate);
}

TGetResult TRowsetDataSet::GetRecord(TRecordBuffer& buffer, TGetMode mode) {
  int count = RowCount();
  switch (mode) {
    case gmCurrent:
      if (position_ < 0) return grBOF;
      if (position_ >= count) return grEOF;
      if (!Visible(position_)) return grError;
      break;
    case gmNext: {
      int index = std::max(position_ + 1, 0);
      while (index < count && !Visible(index)) ++index;
      position_ = index;
      if (index >= count) return grEOF;
      break;
    }
    case gmPrior: {
      int index = std::min(position_, count) - 1;
      while (index >= 0 && !Visible(index)) --index;
      position_ = index;
      if (index < 0) return grBOF;
      break;
    }
  }
  ReadRow(position_, buffer);
  return grOK;
}

void TRowsetDataSet::InternalGotoBookmark(const TBookmark& bookmark) {
  int index = IndexOfId(bookmark.Number());
  if (index < 0) throw EDatabaseError("Record not found");
  position_ = index;
}

bool TRowsetDataSet::BookmarkValid(const TBookmark& bookmark) {
  int index = IndexOfId(bookmark.Number());
  return index >= 0 && Visible(index);
}

int TRowsetDataSet::CompareBookmarks(const TBookmark& first, const TBookmark& second) {
  if (first.IsEmpty() || second.IsEmpty()) {
    return first.IsEmpty() == second.IsEmpty() ? 0 : (first.IsEmpty() ? 1 : -1);
  }
  int a = IndexOfId(first.Number());
  int b = IndexOfId(second.Number());
  if (a < 0 || b < 0) {  // a deleted record: order by age
    a = static_cast<int>(first.Number());
    b = static_cast<int>(second.Number());
  }
  return a == b ? 0 : (a < b ? -1 : 1);
}

int TRowsetDataSet::GetRecordCount() {
  if (!Filtered()) return RowCount();
  int visible = 0;
  for (int i = 0; i < RowCount(); ++i) visible += Visible(i) ? 1 : 0;
  return visible;
}

int TRowsetDataSet::GetRecNo() {
  if (position_ < 0 || position_ >= RowCount()) return -1;
  if (!Filtered()) return position_ + 1;
  int number = 0;
  for (int i = 0; i <= position_; ++i) number += Visible(i) ? 1 : 0;
  return number;
}

void TRowsetDataSet::InternalSetRecNo(int recNo) {
  int seen = 0;
  int last = -1;
  for (int i = 0; i < RowCount(); ++i) {
    if (!Visible(i)) continue;
    last = i;
    if (++seen >= recNo) break;
  }
  position_ = last;
}

void TRowsetDataSet::InternalInsert() {
  insertIndex_ = ActiveBuffer().flag == bfEOF ? RowCount() : std::clamp(position_, 0, RowCount());
}

void TRowsetDataSet::InternalPost() {
  TRecordBuffer& buffer = ActiveBuffer();
  std::vector<Variant> values = buffer.data;
  values.resize(static_cast<std::size_t>(FieldDefs().Count()));
  if (State() == dsInsert) {
    int index = std::clamp(insertIndex_, 0, RowCount());
    rows_.insert(rows_.begin() + index, Row{nextId_++, std::move(values)});
    position_ = index;
    return;
  }
  int index = IndexOfId(buffer.bookmark.Number());
  if (index < 0) throw EDatabaseError("Record not found");
  rows_[static_cast<std::size_t>(index)].values = std::move(values);
  position_ = index;
}

void TRowsetDataSet::InternalDelete() {
  int index = IndexOfId(ActiveBuffer().bookmark.Number());
  if (index < 0) throw EDatabaseError("Record not found");
  rows_.erase(rows_.begin() + index);
  position_ = index;
}

void TRowsetDataSet::ParseFilter() {
  filterExpression_ = Filter().empty() ? nullptr : TFilterExpression::Parse(Filter());
}

void TRowsetDataSet::FilterChanged() { ParseFilter(); }

bool TRowsetDataSet::FilterTextAccepts() {
  return !filterExpression_ || filterExpression_->Evaluate(*this, FilterOptions());
}

}  // namespace data
