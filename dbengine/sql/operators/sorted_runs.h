#pragma once
// TLDBSortedRuns: rows sorted on key columns in more rows than the working memory holds. The
// rows come in batches of held rows; each batch is sorted in memory (TLDBHeldRowOrder) and
// written as a run to a temporary file, removed when the runs go. The rows are then read
// back merged: at each step the run whose next row sorts first gives it, the earliest run on
// equal keys, so that rows with equal keys keep the order they came in, as in a sort in
// memory. The runs whose next rows are compared stand in a heap, so that a row costs a
// logarithm of the runs' count in comparisons. Only a buffer per run read stays in memory:
// the runs are merged in tiers, as many runs of one tier as the working memory has buffers
// for becoming one run of the next, so that a row is written again about a logarithm of the
// runs' count times whatever the budget; before the walk the newest (smallest) runs are merged
// until the buffers of those left fit.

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

  // The bytes of held rows that go into one run: half the working memory, the other half being
  // for the arrays that sort them; a run holds at least the held rows' floor (FillRunFloor).
  static std::size_t RunBytes(std::size_t memoryBudget) { return memoryBudget / 2; }

  // Sorts the rows and writes them as the next run; a comparison that raises throws
  // TLDBKeyCompareFailure.
  void AddRun(const TLDBHeldRows& rows);
  std::size_t RowCount() const { return rowCount_; }
  // The key columns the rows are sorted on.
  const std::vector<TLDBKeyColumn>& Key() const { return key_; }
  // What the rows cost in the file: the runs written from batches, the merges that wrote
  // runs into one and the rows those merges wrote again.
  std::size_t RunsWritten() const { return runsWritten_; }
  std::size_t Merges() const { return merges_; }
  std::size_t RowsMerged() const { return rowsMerged_; }

  // Starts the merged walk again from the first row.
  void First();
  void Next();
  bool Eof() const { return heap_.empty(); }
  // The current row's values, referring to the run's buffer: valid until the walk moves.
  const std::vector<TLDBVariant>& Row() const;

private:
  class TRunReader;
  using TBytes = std::vector<std::uint8_t, EngineAllocator<std::uint8_t>>;
  // Writes the bytes at the stream's end.
  void Append(const TBytes& bytes);
  // Writes the bytes and empties them once they fill a buffer.
  void WriteWhenFull(TBytes& bytes);
  // Starts a merged walk over the runs from the `first`-th on.
  void StartWalk(std::size_t first);
  // Whether reader `later` stands behind reader `earlier` in the walk: its row sorts after,
  // or equal and from a later run.
  bool StandsBehind(const TRunReader* later, const TRunReader* earlier) const;
  // Replaces the runs from the `first`-th on by one run of all their rows, a tier above theirs.
  void MergeRunsFrom(std::size_t first);
  // Merges the newest runs of one tier while the working memory's buffers are all theirs.
  void MergeFullTiers();

  std::size_t columnCount_;
  std::vector<TLDBKeyColumn> key_;
  std::size_t bufferBytes_;
  std::size_t mostRuns_;  // the runs whose buffers the working memory holds at once
  TLDBFileStream stream_;
  std::vector<std::unique_ptr<TRunReader>> runs_;  // in the order their rows came
  std::vector<TRunReader*> heap_;                  // the walk's runs with rows, the current first
  std::size_t rowCount_ = 0;
  std::size_t runsWritten_ = 0;
  std::size_t merges_ = 0;
  std::size_t rowsMerged_ = 0;
};

}  // namespace ldb
