/*
 * Splits one stack between held_, which has the newest entries, and a temporary file, which has
 * the older ones. filedEntries_ says how many lie in the file and, times the entry size, where the
 * next block goes. Blocks move whole in both directions, and one is read back only when held_ is
 * empty, so the last held entry is the newest of all.
 */
#include "dbengine/storage/memory/spilling_entry_stack.h"

#include <algorithm>

#include "dbengine/storage/errors_memory/invariant.h"
#include "dbengine/storage/streams/checked_stream_io.h"

namespace ldb {

// An entry longer than a block still counts as one per block: if a block had 100 bytes, 30-byte
// entries would give 3 and a 150-byte entry 1, not 0.
TLDBSpillingEntryStack::TLDBSpillingEntryStack(std::size_t entryBytes)
    : entryBytes_(entryBytes), blockEntries_(std::max<std::size_t>(1, kBlockBytes / entryBytes)) {}

std::uint8_t* TLDBSpillingEntryStack::Top() {
  LDB_INVARIANT(!Empty(), "an entry is taken from an empty stack");
  if (held_.empty()) ReadNewestBlock();
  return held_.data() + held_.size() - entryBytes_;
}

void TLDBSpillingEntryStack::Pop() {
  // Called for its effect: it brings a filed block back when nothing is held, without which the
  // size below would wrap under zero.
  Top();
  held_.resize(held_.size() - entryBytes_);
}

void TLDBSpillingEntryStack::Clear() {
  held_.clear();
  LetGoOfLargeRoom(held_);
  file_.reset();
  filedEntries_ = 0;
}

void TLDBSpillingEntryStack::WriteOldestBlock() {
  if (!file_) file_ = std::make_unique<TLDBFileStream>(TLDBFileStream::kNewTemporaryFile);
  const std::size_t bytes = blockEntries_ * entryBytes_;
  // The place comes from filedEntries_, not from the file's length: bytes of blocks already read
  // back stay in the file and are overwritten here.
  SetStreamPositionChecked(*file_, EngineError::CannotSeekTemporaryDataToWrite,
                           filedEntries_ * static_cast<std::int64_t>(entryBytes_));
  WriteTemporaryFileBuffer(held_.data(), static_cast<std::int32_t>(bytes), *file_);
  filedEntries_ += static_cast<std::int64_t>(blockEntries_);
  held_.erase(held_.begin(), held_.begin() + static_cast<std::ptrdiff_t>(bytes));
}

void TLDBSpillingEntryStack::ReadNewestBlock() {
  // The file holds whole blocks: the newest of them comes back whole.
  const std::size_t bytes = blockEntries_ * entryBytes_;
  // With 100 entries a block and 300 filed, the read starts at entry 200.
  const std::int64_t start = (filedEntries_ - static_cast<std::int64_t>(blockEntries_)) * static_cast<std::int64_t>(entryBytes_);
  held_.resize(bytes);
  try {
    SetStreamPositionChecked(*file_, EngineError::CannotSeekTemporaryDataToRead, start);
    ReadStreamBuffer(held_.data(), static_cast<std::int32_t>(bytes), *file_, EngineError::CannotReadTemporaryData);
  } catch (...) {
    // The entries stay in the file, and none is held that was not read.
    held_.clear();
    throw;
  }
  filedEntries_ -= static_cast<std::int64_t>(blockEntries_);
}

}  // namespace ldb
