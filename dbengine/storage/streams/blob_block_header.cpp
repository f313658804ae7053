/*
 * Converts a block header to and from its 20 stored bytes, composing each number byte by byte so
 * that the stored form does not depend on the machine's byte order or on struct padding.
 */
#include "dbengine/storage/streams/blob_block_header.h"

namespace ldb {
namespace {

template <class T>
void Put(std::uint8_t* at, T value) {
  // Widening extends the sign of a negative value, but only the low sizeof(T) bytes are stored,
  // and Get casts them back to the same number. An int32 of 300 becomes 2C 01 00 00.
  const auto bits = static_cast<std::uint64_t>(value);
  for (std::size_t i = 0; i < sizeof(T); ++i) at[i] = static_cast<std::uint8_t>(bits >> (8 * i));
}

template <class T>
T Get(const std::uint8_t* at) {
  std::uint64_t bits = 0;
  for (std::size_t i = 0; i < sizeof(T); ++i) bits |= std::uint64_t{at[i]} << (8 * i);
  return static_cast<T>(bits);
}

}  // namespace

std::array<std::uint8_t, BLOBBlockHeader::kStoredSize> BLOBBlockHeader::ToBytes() const {
  std::array<std::uint8_t, kStoredSize> bytes{};
  Put(bytes.data(), CompressedSize);
  Put(bytes.data() + 4, UncompressedBlockSize);
  Put(bytes.data() + 8, Crc32);
  Put(bytes.data() + 12, NextOffset);
  return bytes;
}

BLOBBlockHeader BLOBBlockHeader::FromBytes(const std::uint8_t* bytes) {
  BLOBBlockHeader header;
  header.CompressedSize = Get<std::int32_t>(bytes);
  header.UncompressedBlockSize = Get<std::int32_t>(bytes + 4);
  header.Crc32 = Get<std::uint32_t>(bytes + 8);
  header.NextOffset = Get<std::int64_t>(bytes + 12);
  return header;
}

}  // namespace ldb
