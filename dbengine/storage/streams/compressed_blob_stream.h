#pragma once
// A BLOB value kept as a chain of independently compressed blocks in a container stream,
// presented as the plain value: read anywhere, append at the end, extend with zeros,
// truncate. With the algorithm NONE the container holds the raw bytes.
//
// Container layout from StartPosition: header 0, compressed bytes of block 0, header 1, ...
// Every block but the last holds BlockSize uncompressed bytes; the block count is kept by
// the owner, not in the container.

#include <cstdint>
#include <vector>

#include "dbengine/storage/streams/blob_block_header.h"
#include "dbengine/storage/streams/ldb_stream.h"

namespace ldb {

// What an owner creates the stream from and reads back after writing the value.
struct BLOBStreamDescriptor {
  std::int32_t BlockSize = 0;
  std::int64_t BlockCount = 0;
  std::int64_t UncompressedSize = 0;
  std::int64_t StartPosition = 0;
  std::uint8_t Algorithm = 0;
  std::uint8_t Mode = 0;
};

class TLDBCompressedBLOBStream : public TLDBStream {
public:
  // `container` is not owned. `newBlob` for an empty value, else the descriptor's blocks are
  // loaded; `tolerateTruncation` accepts a container that ends before the last header.
  TLDBCompressedBLOBStream(TLDBStream& container, bool tolerateTruncation, bool newBlob,
                           const BLOBStreamDescriptor& descriptor);

  std::int64_t GetSize() override { return uncompressedSize_; }
  void SetSize(std::int64_t newSize) override;
  std::int32_t Read(void* buffer, std::int32_t count) override;
  std::int32_t Write(const void* buffer, std::int32_t count) override;
  std::int64_t Seek(std::int64_t offset, SeekOrigin origin) override;

  // Kept up to date: BlockCount and UncompressedSize are what the owner stores.
  const BLOBStreamDescriptor& Descriptor() const { return descriptor_; }
  std::int64_t CompressedSize() const { return compressedSize_; }

private:
  struct Block {
    BLOBBlockHeader header;
    std::int64_t position;  // of the header in the container
  };

  bool Raw() const { return descriptor_.Algorithm == 0; }
  // Loading fails with 10084 for a header whose sizes no block of this value can have.
  void LoadHeaders();
  void RequirePlausibleHeader(const BLOBBlockHeader& header, std::int64_t blockNo, bool last) const;
  std::vector<std::uint8_t> DecompressBlock(std::size_t index);
  std::vector<std::uint8_t> CompressBlock(const std::uint8_t* data, std::int32_t size,
                                          BLOBBlockHeader& header) const;
  void WriteBlock(std::size_t index, const std::vector<std::uint8_t>& compressed);
  void Grow(std::int64_t newSize);
  void Shrink(std::int64_t newSize);
  void BlocksChanged();

  std::int32_t RawRead(void* buffer, std::int32_t count);
  std::int32_t RawWrite(const void* buffer, std::int32_t count);
  std::int64_t RawSeek(std::int64_t target);
  void RawSetSize(std::int64_t newSize);

  TLDBStream& container_;
  bool tolerateTruncation_;
  BLOBStreamDescriptor descriptor_;
  std::vector<Block> blocks_;
  std::int64_t uncompressedSize_ = 0;
  std::int64_t compressedSize_ = 0;
  std::int64_t position_ = 0;
};

}  // namespace ldb
