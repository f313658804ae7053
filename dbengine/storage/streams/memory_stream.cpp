#include "dbengine/storage/streams/memory_stream.h"

#include <algorithm>
#include <cstring>

#include "dbengine/storage/errors_memory/memory_manager.h"

namespace ldb {

TLDBMemoryStream::TLDBMemoryStream(void* block)
    : buffer_(block), size_(EngineMemoryManager.GetMemSize(block)) {}

TLDBMemoryStream::~TLDBMemoryStream() {
  try {
    EngineMemoryManager.FreeAndNillMem(buffer_);
  } catch (...) {
    // Nothing can be reported from a destructor; the block is released either way.
  }
}

void TLDBMemoryStream::SetSize(std::int64_t newSize) {
  if (newSize <= 0) {
    EngineMemoryManager.FreeAndNillMem(buffer_);
    size_ = 0;
  } else {
    // No spare capacity: the block always holds exactly the data.
    EngineMemoryManager.ReallocMem(buffer_, newSize, false);
    size_ = newSize;
  }
  position_ = std::min(position_, size_);
}

std::int32_t TLDBMemoryStream::Read(void* buffer, std::int32_t count) {
  if (count < 1 || position_ < 0 || position_ >= size_) return 0;
  const auto n = static_cast<std::int32_t>(std::min<std::int64_t>(count, size_ - position_));
  std::memcpy(buffer, static_cast<const std::uint8_t*>(buffer_) + position_, n);
  position_ += n;
  return n;
}

std::int32_t TLDBMemoryStream::Write(const void* buffer, std::int32_t count) {
  // A negative position has no bytes to write to.
  if (count < 1 || position_ < 0) return 0;
  if (position_ + count > size_) SetSize(position_ + count);
  std::memcpy(static_cast<std::uint8_t*>(buffer_) + position_, buffer, count);
  position_ += count;
  return count;
}

std::int64_t TLDBMemoryStream::Seek(std::int64_t offset, SeekOrigin origin) {
  switch (origin) {
    case SeekOrigin::Beginning: position_ = offset; break;
    case SeekOrigin::Current: position_ += offset; break;
    case SeekOrigin::End: position_ = size_ + offset; break;
  }
  return position_;
}

}  // namespace ldb
