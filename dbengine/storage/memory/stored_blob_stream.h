#pragma once
// TLDBStoredBLOBStream: a BLOB value of a memory or temporary table while a cursor reads or
// writes it: a compressed BLOB stream over a container of its own (a temporary stream). The
// table created it from the stored value (or empty) and, when the record is written back,
// takes the container bytes and the descriptor's block count and size to store.

#include <memory>

#include "dbengine/storage/streams/compressed_blob_stream.h"
#include "dbengine/storage/streams/temporary_stream.h"

namespace ldb {

class TLDBStoredBLOBStream : public TLDBStream {
public:
  // An empty value when `stored` is null, else the value whose container bytes are the
  // `storedSize` bytes at `stored`, described by the descriptor's block count and size.
  TLDBStoredBLOBStream(bool memoryOnly, const BLOBStreamDescriptor& descriptor,
                       const std::uint8_t* stored, std::int64_t storedSize);
  // As above, the container bytes taken from `count` bytes of `source` at `offset`.
  TLDBStoredBLOBStream(bool memoryOnly, const BLOBStreamDescriptor& descriptor,
                       TLDBStream& source, std::int64_t count, std::int64_t offset);

  std::int64_t GetSize() override { return value_->GetSize(); }
  // Changes of the value set the Modified mark.
  void SetSize(std::int64_t newSize) override;
  std::int32_t Read(void* buffer, std::int32_t count) override { return value_->Read(buffer, count); }
  std::int32_t Write(const void* buffer, std::int32_t count) override;
  std::int64_t Seek(std::int64_t offset, SeekOrigin origin) override {
    return value_->Seek(offset, origin);
  }

  const BLOBStreamDescriptor& Descriptor() const { return value_->Descriptor(); }
  // The bytes a table stores for the value.
  TLDBStream& Container() { return *container_; }

private:
  std::unique_ptr<TLDBTemporaryStream> container_;
  std::unique_ptr<TLDBCompressedBLOBStream> value_;
};

// The value a table is given to store, as a stored BLOB stream: `data` itself when it is
// one, else `keeper` receives a new one holding a copy of `data`'s bytes, made with the
// field's block size and compression settings in `descriptor`.
TLDBStoredBLOBStream& AsStoredBLOBStream(TLDBStream& data, const BLOBStreamDescriptor& descriptor,
                                         std::unique_ptr<TLDBStoredBLOBStream>& keeper);

}  // namespace ldb
