/*
 * Keeps an append-only run of bytes in two parts: the oldest in a temporary file, the newest in a
 * memory buffer. When an append would carry the buffer past two blocks, the whole buffer goes to
 * the end of the file and filling starts again from its front. Reads take the filed part through a
 * cache of one block and the rest straight from memory.
 */
#include "dbengine/storage/streams/spilling_byte_sequence.h"

#include <algorithm>

#include "dbengine/storage/errors_memory/invariant.h"
#include "dbengine/storage/streams/checked_stream_io.h"

namespace ldb {

std::uint8_t* TLDBSpillingByteSequence::ExtendPastHeldRoom(std::size_t count) {
  // With nothing held there is nothing to write out, so a single request longer than two blocks
  // gets room of its own in memory.
  if (heldBytes_ + count > 2 * kBlockBytes && heldBytes_ > 0) {
    if (!file_) file_ = std::make_unique<TLDBFileStream>(TLDBFileStream::kNewTemporaryFile);
    SetStreamPositionChecked(*file_, EngineError::CannotSeekTemporaryDataToWrite,
                             static_cast<std::int64_t>(filedBytes_));
    WriteTemporaryFileBuffer(held_.data(), static_cast<std::int32_t>(heldBytes_), *file_);
    // The counts move only after the write has returned, so an exception leaves the bytes counted
    // as held.
    filedBytes_ += heldBytes_;
    heldBytes_ = 0;
  }
  // The room held grows by doubling up to the two blocks, and past them only for bytes longer.
  if (heldBytes_ + count > held_.size()) {
    const std::size_t room = std::max(heldBytes_ + count, std::min(2 * held_.size() + 256, 2 * kBlockBytes));
    ReserveBytes(held_, room);
    held_.resize(room);
  }
  // The room now suffices, so Extend takes its short path and does not come back here.
  return Extend(count);
}

void TLDBSpillingByteSequence::Read(std::uint64_t position, void* bytes, std::size_t count) {
  LDB_INVARIANT(position + count <= Size(), "bytes are read back only once appended");
  auto* to = static_cast<std::uint8_t*>(bytes);
  while (count > 0 && position < filedBytes_) {
    // A cleared read_ has size zero, so that no position falls within it and the block is read.
    if (position < readStart_ || position >= readStart_ + read_.size()) ReadBlockAt(position);
    const std::size_t at = static_cast<std::size_t>(position - readStart_);
    const std::size_t taken = std::min(count, read_.size() - at);
    std::memcpy(to, read_.data() + at, taken);
    to += taken;
    position += taken;
    count -= taken;
  }
  // What is left begins at or after filedBytes_, so HeldAt does not return null here.
  if (count > 0) std::memcpy(to, HeldAt(position, count), count);
}

void TLDBSpillingByteSequence::ReadBlockAt(std::uint64_t position) {
  const std::uint64_t start = position - position % kBlockBytes;
  const auto length = static_cast<std::size_t>(std::min<std::uint64_t>(kBlockBytes, filedBytes_ - start));
  read_.resize(length);
  try {
    SetStreamPositionChecked(*file_, EngineError::CannotSeekTemporaryDataToRead, static_cast<std::int64_t>(start));
    ReadStreamBuffer(read_.data(), static_cast<std::int32_t>(length), *file_, EngineError::CannotReadTemporaryData);
  } catch (...) {
    // No block is held that was not read.
    read_.clear();
    throw;
  }
  readStart_ = start;
}

void TLDBSpillingByteSequence::Clear() {
  heldBytes_ = 0;
  read_.clear();
  LetGoOfLargeRoom(held_);
  LetGoOfLargeRoom(read_);
  file_.reset();
  filedBytes_ = 0;
  readStart_ = 0;
}

}  // namespace ldb
