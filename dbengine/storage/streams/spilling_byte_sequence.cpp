#include "dbengine/storage/streams/spilling_byte_sequence.h"

#include <algorithm>
#include <cstring>

#include "dbengine/storage/errors_memory/invariant.h"
#include "dbengine/storage/streams/checked_stream_io.h"

namespace ldb {

void TLDBSpillingByteSequence::Append(const void* bytes, std::size_t count) {
  if (held_.size() + count > 2 * kBlockBytes && !held_.empty()) {
    if (!file_) file_ = std::make_unique<TLDBFileStream>(TLDBFileStream::kNewTemporaryFile);
    SetStreamPositionChecked(*file_, EngineError::CannotSeekTemporaryDataToWrite,
                             static_cast<std::int64_t>(filedBytes_));
    WriteTemporaryFileBuffer(held_.data(), static_cast<std::int32_t>(held_.size()), *file_);
    filedBytes_ += held_.size();
    held_.clear();
  }
  if (held_.capacity() < held_.size() + count)
    held_.reserve(std::max(held_.size() + count, std::min(2 * held_.capacity() + 64, 2 * kBlockBytes)));
  const auto* from = static_cast<const std::uint8_t*>(bytes);
  held_.insert(held_.end(), from, from + count);
}

void TLDBSpillingByteSequence::Read(std::uint64_t position, void* bytes, std::size_t count) {
  LDB_INVARIANT(position + count <= Size(), "bytes are read back only once appended");
  auto* to = static_cast<std::uint8_t*>(bytes);
  while (count > 0 && position < filedBytes_) {
    if (position < readStart_ || position >= readStart_ + read_.size()) ReadBlockAt(position);
    const std::size_t at = static_cast<std::size_t>(position - readStart_);
    const std::size_t taken = std::min(count, read_.size() - at);
    std::memcpy(to, read_.data() + at, taken);
    to += taken;
    position += taken;
    count -= taken;
  }
  if (count > 0) std::memcpy(to, held_.data() + (position - filedBytes_), count);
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
  held_.clear();
  read_.clear();
  LetGoOfLargeRoom(held_);
  LetGoOfLargeRoom(read_);
  file_.reset();
  filedBytes_ = 0;
  readStart_ = 0;
}

}  // namespace ldb
