/*
 * Packs the header of an internal file into its 10 bytes and back, and reckons how many pages a
 * file needs with that header counted in.
 */
#include "dbengine/storage/file/internal_file_header.h"

#include "dbengine/storage/file/file_bytes.h"

namespace ldb {

std::array<std::uint8_t, InternalFileHeader::kSize> InternalFileHeader::ToBytes() const {
  std::array<std::uint8_t, kSize> bytes{};
  bytes[0] = HeaderSize;
  StoreLE(&bytes[1], Size);
  StoreLE(&bytes[5], UncompressedSize);
  bytes[9] = Compression;
  return bytes;
}

InternalFileHeader InternalFileHeader::FromBytes(const std::uint8_t* bytes) {
  InternalFileHeader header;
  header.HeaderSize = bytes[0];
  header.Size = LoadLE<std::int32_t>(bytes + 1);
  header.UncompressedSize = LoadLE<std::int32_t>(bytes + 5);
  header.Compression = bytes[9];
  return header;
}

std::int32_t InternalFileHeader::PagesForSize(std::int64_t size, std::int32_t pageDataSize) {
  // Rounds up: with 100 data bytes a page, 90 bytes fit one page beside the header, and 91 need
  // two.
  const std::int64_t pages = (size + kSize + pageDataSize - 1) / pageDataSize;
  return static_cast<std::int32_t>(pages < 1 ? 1 : pages);
}

}  // namespace ldb
