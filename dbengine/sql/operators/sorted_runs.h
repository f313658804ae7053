#pragma once
// TLDBSortedRuns: rows sorted on key columns in more rows than the working memory holds. The
// rows come in batches of held rows; each batch is sorted in memory (TLDBHeldRowOrder) and
// written as a run to a temporary file, removed when the runs go. The rows are then read
// back merged: at each step the run whose next row
// sorts first gives it, the earliest run on equal keys, so that rows with equal keys keep the
// order they came in, as in a sort in memory. Only a buffer per run stays in memory; where
// the buffers would take more than the working memory, the runs so far are merged into one.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "dbengine/sql/operators/held_row_order.h"
#include "dbengine/sql/operators/held_rows.h"
#include "dbengine/storage/streams/file_stream.h"

namespace ldb {

class TLDBSortedRuns {
public:
  // Rows of `columnCount` values sorted on `key`, with `memoryBudget` bytes for the buffers;
  // without key columns the rows keep the order they came in.
  TLDBSortedRuns(std::size_t columnCount, std::vector<TLDBKeyColumn> key, std::size_t memoryBudget);
  ~TLDBSortedRuns();
  TLDBSortedRuns(const TLDBSortedRuns&) = delete;
  TLDBSortedRuns& operator=(const TLDBSortedRuns&) = delete;

  // The most bytes of held rows that go into one run: half the working memory, the other half
  // being for the arrays that sort them; at least a block of held cells, which holds a
  // thousand rows or more, so that a small working memory does not make runs of a row or two.
  static std::size_t RunBytes(std::size_t memoryBudget) { return std::max<std::size_t>(memoryBudget / 2, 65536); }

  // Sorts the rows and writes them as the next run; a comparison that raises throws
  // TLDBKeyCompareFailure.
  void AddRun(const TLDBHeldRows& rows);
  std::size_t RowCount() const { return rowCount_; }
  // The key columns the rows are sorted on.
  const std::vector<TLDBKeyColumn>& Key() const { return key_; }

  // Starts the merged walk again from the first row.
  void First();
  void Next();
  bool Eof() const { return current_ == nullptr; }
  // The current row's values, referring to the run's buffer: valid until the walk moves.
  const std::vector<TLDBVariant>& Row() const;

private:
  class TRunReader;
  // The reader whose row sorts first, the earliest on equal keys; null when all are done.
  TRunReader* SmallestRow();
  using TBytes = std::vector<std::uint8_t, EngineAllocator<std::uint8_t>>;
  // Writes the bytes at the stream's end.
  void Append(const TBytes& bytes);
  // Writes the bytes and empties them once they fill a buffer.
  void WriteWhenFull(TBytes& bytes);
  // Replaces the runs by one run of all their rows.
  void MergeRuns();

  std::size_t columnCount_;
  std::vector<TLDBKeyColumn> key_;
  std::size_t bufferBytes_;
  std::size_t mostRuns_;
  TLDBFileStream stream_;
  std::vector<std::unique_ptr<TRunReader>> runs_;
  std::size_t rowCount_ = 0;
  TRunReader* current_ = nullptr;
};

}  // namespace ldb
