#pragma once
// The 20-byte header stored before each compressed block of a BLOB value.

#include <array>
#include <cstdint>

namespace ldb {

struct BLOBBlockHeader {
  static constexpr std::int32_t kStoredSize = 20;

  std::int32_t CompressedSize = 0;         // compressed bytes that follow the header
  std::int32_t UncompressedBlockSize = 0;  // bytes the block holds decompressed
  std::uint32_t Crc32 = 0;                 // EngineCrc32 of the uncompressed bytes, from 0
  std::int64_t NextOffset = 0;             // from this header to the next: 20 + CompressedSize

  // Stored form: the four fields little-endian, back to back.
  std::array<std::uint8_t, kStoredSize> ToBytes() const;
  static BLOBBlockHeader FromBytes(const std::uint8_t* bytes);
};

}  // namespace ldb
