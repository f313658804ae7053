#pragma once
// A stream over one block of the engine memory manager, kept at exactly the data size.

#include "dbengine/storage/streams/ldb_stream.h"

namespace ldb {

class TLDBMemoryStream : public TLDBStream {
public:
  // Takes ownership of `block` (a block of EngineMemoryManager, or null for an empty stream).
  explicit TLDBMemoryStream(void* block = nullptr);
  ~TLDBMemoryStream() override;

  std::int64_t GetSize() override { return size_; }
  void SetSize(std::int64_t newSize) override;
  std::int32_t Read(void* buffer, std::int32_t count) override;
  std::int32_t Write(const void* buffer, std::int32_t count) override;
  std::int64_t Seek(std::int64_t offset, SeekOrigin origin) override;

  const std::uint8_t* Memory() const { return static_cast<const std::uint8_t*>(buffer_); }

private:
  void* buffer_ = nullptr;
  std::int64_t size_ = 0;
  std::int64_t position_ = 0;
};

}  // namespace ldb
