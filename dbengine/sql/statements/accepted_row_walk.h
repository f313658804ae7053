#pragma once
// TLDBAcceptedRowWalk: the walk of a data-changing statement over the rows its condition
// accepts, which goes on after the rows it gave were changed or taken out. A walk in one pick
// takes the rows from the cursor, in the table's physical order, led from row to row by the
// condition as its filter or tested one by one, or, once the cursor's search marked every row
// its filter accepts, from those marks alone: the walk then owns them, since the changes it is
// stepped between would outdate the cursor's. A walk taken in more than one pick must only be
// stepped between removals of rows it gave already: the rows after them, and the row to go on
// from, then still hold. Such a walk with a filter has the search gather each pick in the
// order of its scan (through an index, in the index's order) and go on from the row it stopped
// at, so that it holds a pick of rows, never marks of every row the filter accepts; each pick
// comes sorted by page, so that the rows of a page are changed together.

#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

#include "dbengine/sql/statements/statement_table.h"
#include "dbengine/storage/definitions/record_buffer.h"
#include "dbengine/storage/errors_memory/memory_manager.h"
#include "dbengine/storage/records/record_bitmap.h"

namespace ldb {

class TLDBExpression;
class TLDBTableFilterPredicate;

class TLDBAcceptedRowWalk {
public:
  // The rows a walk picked, in memory the engine counts.
  using PickedRows = std::vector<RecordID, EngineAllocator<RecordID>>;

  // `filter`: the condition as the cursor's filter, or null; `filterBound` tells whether the
  // cursor bound it at an earlier run, and is set once it has. `condition`: what the walk tests
  // on each row itself when there is no filter; null accepts every row. `mostPerPick`: the
  // most rows a pick takes (SIZE_MAX: all of them, in one pick).
  TLDBAcceptedRowWalk(TLDBStatementTable& table, TLDBTableFilterPredicate* filter, bool& filterBound,
                      TLDBExpression* condition, std::size_t mostPerPick);
  TLDBAcceptedRowWalk(const TLDBAcceptedRowWalk&) = delete;
  TLDBAcceptedRowWalk& operator=(const TLDBAcceptedRowWalk&) = delete;

  // Picks the next rows the condition accepts into `picked` (emptied first): from the table's
  // first row at the first pick, after the rows picked last at the others. True when rows are
  // left after them. The filter leaves the cursor before it returns, so that the changes that
  // follow do not meet it.
  bool PickRows(PickedRows& picked);

private:
  // PickRows through the cursor, or gathered by the search.
  bool PickFromCursor(PickedRows& picked);
  bool PickGathered(PickedRows& picked);
  // The filter onto the cursor: bound at its first run, attached again at the others.
  void AttachFilter();
  // Sets the cursor where the walk goes on from: the table's beginning, then the first row
  // the condition accepts, whose marks are taken when they hold the whole result; or the row
  // the last pick stopped before.
  void Resume();
  // The row the condition accepts after `row`, where the cursor stands unless marks lead.
  std::optional<RecordID> After(const RecordID& row);
  // The cursor's next row the condition accepts, if any.
  std::optional<RecordID> CursorNext();

  TLDBStatementTable& table_;
  TLDBTableFilterPredicate* filter_;
  bool& filterBound_;
  TLDBExpression* condition_;
  std::size_t mostPerPick_;
  std::unique_ptr<TLDBRecordBitmap> marks_;
  bool started_ = false;
  // The first row of the next pick, accepted and not picked yet; none past the last.
  std::optional<RecordID> next_;
};

}  // namespace ldb
