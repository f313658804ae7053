#include "dbengine/sql/operators/sorted_value_set.h"

#include <algorithm>

#include "dbengine/sql/operators/stored_row.h"
#include "dbengine/sql/operators/sorted_runs.h"
#include "dbengine/storage/streams/checked_stream_io.h"

namespace ldb {

namespace {

// The bytes of a block of values in the file: a lookup reads and searches one block.
constexpr std::size_t kBlockBytes = 4096;

}  // namespace

// The distinct values in order in a temporary file, in blocks of about kBlockBytes, and the
// first value of each block in memory.
class TLDBSortedValueSet::TBlocks {
public:
  // Writes the values of the runs, walked from their first, a value equal to the one before
  // left out.
  // The ends of the values are noted in `ends`.
  TBlocks(TLDBSortedRuns& runs, const std::vector<TLDBKeyColumn>& key, TEnds& ends)
      : stream_(TLDBFileStream::kNewTemporaryFile), firsts_(1), key_(key) {
    using TBytes = std::vector<std::uint8_t, EngineAllocator<std::uint8_t>>;
    TBytes bytes;
    std::vector<TLDBVariant> last(1);
    for (bool first = true; !runs.Eof(); runs.Next()) {
      const std::vector<TLDBVariant>& row = runs.Row();
      if (!first && CompareKeyValues(last[0], row[0], key_[0], 0) == 0) continue;
      first = false;
      last[0].Assign(row[0], true);
      ends.Note(row[0]);
      if (bytes.empty()) firsts_.Append(row.data());
      PutStoredRow(bytes, row);
      if (bytes.size() >= kBlockBytes) Write(bytes);
    }
    if (!bytes.empty()) Write(bytes);
  }

  bool Contains(const TLDBVariant& value) {
    // The block to search is the last whose first value is not after the value.
    std::size_t low = 0;
    std::size_t high = firsts_.RowCount();
    TLDBVariant first;
    while (low < high) {
      const std::size_t middle = low + (high - low) / 2;
      firsts_.GetValue(middle, 0, first);
      if (CompareKeyValues(first, value, key_[0], 0) <= 0)
        low = middle + 1;
      else
        high = middle;
    }
    if (low == 0) return false;
    Load(low - 1);
    const auto place = std::partition_point(blockValues_.begin(), blockValues_.end(), [&](const TLDBVariant& held) {
      return CompareKeyValues(held, value, key_[0], 0) < 0;
    });
    return place != blockValues_.end() && CompareKeyValues(*place, value, key_[0], 0) == 0;
  }

private:
  void Write(std::vector<std::uint8_t, EngineAllocator<std::uint8_t>>& bytes) {
    starts_.push_back(stream_.Seek(0, SeekOrigin::End));
    WriteTemporaryFileBuffer(bytes.data(), static_cast<std::int32_t>(bytes.size()), stream_);
    bytes.clear();
  }

  // Reads block `block` and its values, unless it is the one read last.
  void Load(std::size_t block) {
    if (loaded_ == block) return;
    loaded_ = starts_.size();
    const std::int64_t end = block + 1 < starts_.size() ? starts_[block + 1] : stream_.GetSize();
    blockBytes_.resize(static_cast<std::size_t>(end - starts_[block]));
    SetStreamPositionChecked(stream_, EngineError::TemporaryRecordMissing, starts_[block]);
    ReadStreamBuffer(blockBytes_.data(), static_cast<std::int32_t>(blockBytes_.size()), stream_,
                     EngineError::TemporaryRecordMissing);
    std::size_t count = 0;
    for (std::size_t at = 0; at < blockBytes_.size(); at += LengthOfStoredRow(blockBytes_.data() + at)) {
      if (count == blockValues_.size()) blockValues_.emplace_back();
      ReadStoredRow(blockBytes_.data() + at, &blockValues_[count++], 1);
    }
    blockValues_.resize(count);
    loaded_ = block;
  }

  TLDBFileStream stream_;
  std::vector<std::int64_t> starts_;  // of each block in the file
  TLDBHeldRows firsts_;               // the first value of each block
  const std::vector<TLDBKeyColumn>& key_;
  std::size_t loaded_ = static_cast<std::size_t>(-1);  // the block whose values are read
  std::vector<std::uint8_t, EngineAllocator<std::uint8_t>> blockBytes_;
  std::vector<TLDBVariant> blockValues_;  // referring to blockBytes_
};

TLDBSortedValueSet::TLDBSortedValueSet(std::size_t memoryBudget)
    : values_(std::make_unique<TLDBHeldRows>(1)), spill_(memoryBudget, key_), probe_(1) {}

TLDBSortedValueSet::~TLDBSortedValueSet() = default;

void TLDBSortedValueSet::Add(const TLDBVariant& value) {
  values_->AddValue(value);
  values_->EndRow();
  RaisingCompareFailure([&] { spill_.SpillWhenFull(values_); });
}

void TLDBSortedValueSet::Seal() {
  RaisingCompareFailure([&] {
    if (!spill_.Spilled()) {
      order_ = std::make_unique<TLDBHeldRowOrder>(*values_, key_);
      return;
    }
    const std::unique_ptr<TLDBSortedRuns> runs = spill_.TakeRuns(values_);
    blocks_ = std::make_unique<TBlocks>(*runs, key_, ends_);
  });
  if (blocks_) return;
  // The nulls sort first: the lowest value follows them, the highest is the last.
  const TLDBRowNumbers& sorted = order_->Rows();
  const auto firstValue = std::partition_point(sorted.begin(), sorted.end(),
                                               [&](std::size_t row) { return values_->IsNull(row, 0); });
  TLDBVariant value;
  if (firstValue != sorted.begin()) {
    values_->GetValue(sorted.front(), 0, value);
    ends_.Note(value);
  }
  if (firstValue == sorted.end()) return;
  values_->GetValue(*firstValue, 0, value);
  ends_.Note(value);
  values_->GetValue(sorted.back(), 0, value);
  ends_.Note(value);
}

void TLDBSortedValueSet::TEnds::Note(const TLDBVariant& value) {
  if (value.IsNull()) {
    HasNull = true;
    return;
  }
  if (!HasValue) Lowest.Assign(value, true);
  HasValue = true;
  Highest.Assign(value, true);
}

bool TLDBSortedValueSet::Contains(const TLDBVariant& value) {
  bool found = false;
  RaisingCompareFailure([&] {
    if (blocks_) {
      found = blocks_->Contains(value);
      return;
    }
    probe_[0].Assign(value, false);
    const auto [first, last] = order_->EqualRange(probe_);
    found = first != last;
  });
  return found;
}

}  // namespace ldb
