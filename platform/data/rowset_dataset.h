#pragma once
// TRowsetDataSet: a dataset over rows held in memory, each a row of Variants
// in the order of the field definitions. Editing changes the rows in memory.
//
// Filling it: define FieldDefs() and AppendRow() while it is closed, then
// Open; or derive and fill it in LoadRowset(), which Open calls (the ADO
// query runs its statement there). Close drops the rows.
//
// A record's bookmark numbers the rows in the order they were given, from 1
// each time the rowset is filled; rows inserted later get the next numbers.
// So a bookmark taken before the rowset is closed and filled again finds the
// record at the same place, which is how a window returns to the row it was
// on after it saved a change and reopened its list.
//
// The Filter text is a condition over the fields:
//   comparisons  Field = 'text', Field <> 5, Field >= 2.5, Field = NULL, Field <> NULL
//   combined     with AND, OR, NOT and parentheses
// Field names may be written in square brackets. A text constant ending in "*"
// matches every value that begins with the text before it, unless
// foNoPartialCompare is set; foCaseInsensitive compares texts without regard
// to case.
//
// While Filtered, which rows the filter shows is worked out once and kept
// until a row is added, changed or deleted, the filter changes, or Refresh is
// called; so reading every visible record (a grid drawing its rows) takes one
// pass over the rows. An OnFilterRecord handler that judges by anything but
// the record itself needs a Refresh when that changes.

#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "platform/data/dataset.h"

namespace data {

class TFilterExpression;

class TRowsetDataSet : public TDataSet {
 public:
  TRowsetDataSet();
  ~TRowsetDataSet() override;

  // Adds a row at the end. Only while the rowset is not open (or from
  // LoadRowset); the row has one value per field definition.
  void AppendRow(std::vector<Variant> values);
  // Rows held, whether visible or not.
  int RowCount() const { return static_cast<int>(rows_.size()); }
  // Whether edits are refused ("Cannot modify a read-only dataset").
  bool ReadOnly() const { return readOnly_; }
  void SetReadOnly(bool readOnly) { readOnly_ = readOnly; }

  bool BookmarkValid(const TBookmark& bookmark) override;
  int CompareBookmarks(const TBookmark& first, const TBookmark& second) override;

 protected:
  // Open calls it to fill FieldDefs() and the rows. The default keeps the
  // definitions and rows given beforehand.
  virtual void LoadRowset() {}
  // Drops the rows (Close calls it).
  void ClearRows();
  // Puts new rows in place of the held ones while open (a refresh of a
  // dataset that loads its rows); each row has one value per field
  // definition. The rows are numbered as at opening, so the dataset stays on
  // the record of the same place.
  void ReplaceRows(std::vector<std::vector<Variant>> rows);

  void InternalOpen() override;
  void InternalClose() override;
  bool IsCursorOpen() const override { return cursorOpen_; }
  void InternalFirst() override { position_ = -1; }
  void InternalLast() override { position_ = RowCount(); }
  TGetResult GetRecord(TRecordBuffer& buffer, TGetMode mode) override;
  void InternalGotoBookmark(const TBookmark& bookmark) override;
  int GetRecordCount() override;
  int GetRecNo() override;
  void InternalSetRecNo(int recNo) override;
  void InternalInsert() override;
  void InternalPost() override;
  void InternalDelete() override;
  bool GetCanModify() const override { return !readOnly_; }
  void FilterChanged() override;
  bool FilterTextAccepts() override;
  void InternalRefresh() override { ForgetVisibleRows(); }

 private:
  struct Row {
    std::uint64_t id;
    std::vector<Variant> values;
  };

  // Raises unless `values` has one value per field definition.
  void CheckRowWidth(const std::vector<Variant>& values) const;
  // The row holding the record `id`; -1 when there is none.
  int IndexOfId(std::uint64_t id);
  void ReadRow(int index, TRecordBuffer& buffer) const;
  // Reads the Filter text anew; the rows it shows are worked out again when next needed.
  void ApplyFilter();

  // Visibility. Without a filter every row is visible and these count rows.
  bool Visible(int index);
  int VisibleCount();
  // The row of the visible record numbered `recNo` (1-based, clamped to the
  // visible records); -1 when none is visible.
  int VisibleRow(int recNo);
  // Visible rows up to and including row `index`.
  int VisibleUpTo(int index);
  // The first visible row after `index` (RowCount() when none) and the last
  // before it (-1 when none).
  int NextVisible(int index);
  int PriorVisible(int index);
  // The indexes of the rows the filter shows, in order (only while Filtered).
  const std::vector<int>& VisibleRows();

  // Drop what was worked out from the rows: after a change to a row's
  // values or to the filter, which rows are visible; after rows came or
  // went, also where each record is.
  void ForgetVisibleRows() { visibleRows_.reset(); }
  void RowsAddedOrRemoved();

  std::vector<Row> rows_;
  std::optional<std::vector<int>> visibleRows_;                       // built by VisibleRows
  std::optional<std::unordered_map<std::uint64_t, int>> indexOfId_;  // built by IndexOfId
  std::uint64_t nextId_ = 1;
  int position_ = -1;  // row index; -1 before the first, RowCount() after the last
  int insertIndex_ = 0;
  bool cursorOpen_ = false;
  bool readOnly_ = false;
  std::unique_ptr<TFilterExpression> filterExpression_;
};

}  // namespace data
