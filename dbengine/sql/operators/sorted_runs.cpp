#include "dbengine/sql/operators/sorted_runs.h"

#include <algorithm>
#include <string>

#include "dbengine/sql/operators/stored_row.h"
#include "dbengine/storage/errors_memory/ldb_exception.h"
#include "dbengine/storage/streams/checked_stream_io.h"

namespace ldb {

namespace {

// A run is read and written through buffers of a sixteenth of the working memory within
// these bounds; a longer row gets a longer buffer.
constexpr std::size_t kFewestBufferBytes = 4096;
constexpr std::size_t kMostBufferBytes = 65536;

// Rows are written in their sorted order, which jumps about the held rows: each row's cells
// are fetched this many rows ahead, so that the waits on memory overlap.
constexpr std::size_t kPrefetchedRows = 16;

}  // namespace

// Reads one run back a buffer at a time; the current row's values refer to the buffer.
class TLDBSortedRuns::TRunReader {
public:
  TRunReader(TLDBStream& stream, std::int64_t start, std::int64_t end, std::size_t columnCount,
             std::size_t bufferBytes, std::size_t rows, std::size_t tier)
      : Rows(rows),
        Tier(tier),
        stream_(stream),
        start_(start),
        end_(end),
        bufferBytes_(bufferBytes),
        values_(columnCount) {}

  const std::size_t Rows;  // in the run
  const std::size_t Tier;  // 0 for a run of a batch, one more than its runs' for a merged one
  std::size_t Order = 0;   // the run's place among those walked: the earlier gives equal rows first

  void Restart() {
    position_ = start_;
    buffer_.clear();
    read_ = 0;
    rowLength_ = 0;
    Advance();
  }
  bool HasRow() const { return hasRow_; }
  // The current row as it is stored in the run.
  const std::uint8_t* StoredRow() const { return buffer_.data() + read_; }
  std::size_t StoredRowLength() const { return rowLength_; }
  const std::vector<TLDBVariant>& Values() const { return values_; }

  // Moves to the run's next row; past the last one HasRow is false.
  void Advance() {
    read_ += rowLength_;
    rowLength_ = 0;
    hasRow_ = Buffered(kStoredRowLengthBytes);
    if (!hasRow_) return;
    const std::size_t length = LengthOfStoredRow(buffer_.data() + read_);
    if (!Buffered(length)) throw ELDBException(EngineError::TemporaryRecordMissing, "Error retreiving record");
    ReadStoredRow(buffer_.data() + read_, values_.data(), values_.size());
    rowLength_ = length;
  }

private:
  // Whether `count` bytes from the read position are in the buffer, reading more of the run
  // when needed; false at the run's end.
  bool Buffered(std::size_t count) {
    if (buffer_.size() - read_ >= count) return true;
    buffer_.erase(buffer_.begin(), buffer_.begin() + static_cast<std::ptrdiff_t>(read_));
    read_ = 0;
    const std::size_t wanted = std::max(count, bufferBytes_) - buffer_.size();
    const auto available = static_cast<std::size_t>(std::min<std::int64_t>(end_ - position_, static_cast<std::int64_t>(wanted)));
    if (available > 0) {
      const std::size_t kept = buffer_.size();
      buffer_.resize(kept + available);
      SetStreamPositionChecked(stream_, EngineError::TemporaryRecordMissing, position_);
      ReadStreamBuffer(buffer_.data() + kept, static_cast<std::int32_t>(available), stream_,
                       EngineError::TemporaryRecordMissing);
      position_ += static_cast<std::int64_t>(available);
    }
    return buffer_.size() >= count;
  }

  TLDBStream& stream_;
  const std::int64_t start_;
  const std::int64_t end_;
  const std::size_t bufferBytes_;
  std::int64_t position_ = 0;  // of the stream, after the buffered bytes
  TBytes buffer_;
  std::size_t read_ = 0;       // bytes of the buffer before the current row
  std::size_t rowLength_ = 0;  // of the current row
  bool hasRow_ = false;
  std::vector<TLDBVariant> values_;
};

TLDBSortedRuns::TLDBSortedRuns(std::size_t columnCount, std::vector<TLDBKeyColumn> key, std::size_t memoryBudget)
    : columnCount_(columnCount),
      key_(std::move(key)),
      bufferBytes_(std::clamp(memoryBudget / 16, kFewestBufferBytes, kMostBufferBytes)),
        // The buffers of the runs read at once take at most half the working memory.
      mostRuns_(std::max<std::size_t>(2, memoryBudget / 2 / bufferBytes_)),
      stream_(TLDBFileStream::kNewTemporaryFile) {}

TLDBSortedRuns::~TLDBSortedRuns() = default;

void TLDBSortedRuns::AddRun(const TLDBHeldRows& rows) {
  // Merged before the run is added, so that runs which a walk could read at once are not.
  MergeFullTiers();
  TLDBRowNumbers order;
  if (key_.empty()) {
    order.resize(rows.RowCount());
    for (std::size_t row = 0; row < order.size(); ++row) order[row] = row;
  } else {
    order = TLDBHeldRowOrder(rows, key_).TakeRows();
  }
  const std::int64_t start = stream_.Seek(0, SeekOrigin::End);
  TBytes bytes;
  bytes.reserve(bufferBytes_);
  std::vector<TLDBVariant> values(columnCount_);
  for (std::size_t at = 0; at < order.size(); ++at) {
    if (at + kPrefetchedRows < order.size()) rows.Prefetch(order[at + kPrefetchedRows]);
    for (std::size_t column = 0; column < columnCount_; ++column) rows.GetValue(order[at], column, values[column]);
    PutStoredRow(bytes, values);
    WriteWhenFull(bytes);
  }
  Append(bytes);
  runs_.push_back(std::make_unique<TRunReader>(stream_, start, stream_.GetPosition(), columnCount_, bufferBytes_,
                                               rows.RowCount(), 0));
  rowCount_ += rows.RowCount();
  ++runsWritten_;
}

void TLDBSortedRuns::Append(const TBytes& bytes) {
  stream_.Seek(0, SeekOrigin::End);
  WriteTemporaryFileBuffer(bytes.data(), static_cast<std::int32_t>(bytes.size()), stream_);
}

void TLDBSortedRuns::WriteWhenFull(TBytes& bytes) {
  if (bytes.size() < bufferBytes_) return;
  Append(bytes);
  bytes.clear();
}

void TLDBSortedRuns::MergeFullTiers() {
  // The runs stand in falling tiers, the newest last: a tier full of runs becomes one run
  // of the next, which may fill that tier in turn.
  while (runs_.size() >= mostRuns_) {
    const std::size_t first = runs_.size() - mostRuns_;
    const std::size_t tier = runs_.back()->Tier;
    if (runs_[first]->Tier != tier) return;
    MergeRunsFrom(first);
  }
}

void TLDBSortedRuns::MergeRunsFrom(std::size_t first) {
  const std::int64_t start = stream_.Seek(0, SeekOrigin::End);
  TBytes bytes;
  bytes.reserve(bufferBytes_);
  std::size_t rows = 0;
  for (StartWalk(first); !Eof(); Next(), ++rows) {
    const TRunReader& current = *heap_.front();
    bytes.insert(bytes.end(), current.StoredRow(), current.StoredRow() + current.StoredRowLength());
    WriteWhenFull(bytes);
  }
  Append(bytes);
  const std::size_t tier = runs_[first]->Tier + 1;
  runs_.resize(first);
  runs_.push_back(std::make_unique<TRunReader>(stream_, start, stream_.GetPosition(), columnCount_, bufferBytes_,
                                               rows, tier));
  ++merges_;
  rowsMerged_ += rows;
}

void TLDBSortedRuns::First() {
  // The newest runs are the smallest: merged first, they cost the least writing again.
  while (runs_.size() > mostRuns_) MergeRunsFrom(runs_.size() - std::min(mostRuns_, runs_.size() - mostRuns_ + 1));
  StartWalk(0);
}

void TLDBSortedRuns::StartWalk(std::size_t first) {
  heap_.clear();
  for (std::size_t i = first; i < runs_.size(); ++i) {
    TRunReader& run = *runs_[i];
    run.Order = i;
    run.Restart();
    if (run.HasRow()) heap_.push_back(&run);
  }
  const auto behind = [this](const TRunReader* a, const TRunReader* b) { return StandsBehind(a, b); };
  std::make_heap(heap_.begin(), heap_.end(), behind);
}

void TLDBSortedRuns::Next() {
  if (heap_.empty()) return;
  // The first run moves on and sinks to its place: fewer comparisons than taking it out of
  // the heap and putting it back.
  heap_.front()->Advance();
  if (!heap_.front()->HasRow()) {
    heap_.front() = heap_.back();
    heap_.pop_back();
    if (heap_.empty()) return;
  }
  TRunReader* const run = heap_.front();
  std::size_t at = 0;
  for (std::size_t child = 1; child < heap_.size(); child = 2 * at + 1) {
    if (child + 1 < heap_.size() && StandsBehind(heap_[child], heap_[child + 1])) ++child;
    if (!StandsBehind(run, heap_[child])) break;
    heap_[at] = heap_[child];
    at = child;
  }
  heap_[at] = run;
}

const std::vector<TLDBVariant>& TLDBSortedRuns::Row() const { return heap_.front()->Values(); }

bool TLDBSortedRuns::StandsBehind(const TRunReader* later, const TRunReader* earlier) const {
  const int order = CompareKeyRows(later->Values(), earlier->Values(), key_);
  return order > 0 || (order == 0 && later->Order > earlier->Order);
}

}  // namespace ldb
