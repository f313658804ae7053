#pragma once
// The 10-byte header at the start of an internal file's first page data area, and where a
// byte of an internal file's contents lies in its chain of pages.

#include <array>
#include <cstdint>

namespace ldb {

struct InternalFileHeader {
  static constexpr std::uint8_t kSize = 10;

  std::uint8_t HeaderSize = kSize;
  std::int32_t Size = 0;              // bytes of contents as stored (compressed, if so)
  std::int32_t UncompressedSize = 0;  // bytes before compression; 0 in direct files
  std::uint8_t Compression = 0;       // 0 none, 1 ZLIB, 2 BZIP, 3 PPM; 0 in direct files

  std::array<std::uint8_t, kSize> ToBytes() const;
  static InternalFileHeader FromBytes(const std::uint8_t* bytes);

  // Pages a file of `size` stored bytes occupies with `pageDataSize` data bytes per page
  // (at least one).
  static std::int32_t PagesForSize(std::int64_t size, std::int32_t pageDataSize);
  // Index in the chain and offset in the page's data area of contents byte `position`;
  // inline, so that a caller asking both divides once (every table lock asks for its byte).
  static std::int32_t PageIndexOf(std::int64_t position, std::int32_t pageDataSize) {
    return static_cast<std::int32_t>((position + kSize) / pageDataSize);
  }
  static std::int32_t DataOffsetOf(std::int64_t position, std::int32_t pageDataSize) {
    return static_cast<std::int32_t>((position + kSize) % pageDataSize);
  }
};

}  // namespace ldb
