#pragma once
// The stream form of a transacted internal file: the contents, compressed or not, behind the
// internal file header and spread over the data areas of a chain of pages. The transacted file
// moves these data areas through a session's pages; this is what they hold.

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "dbengine/storage/file/internal_file_header.h"

namespace ldb {

struct StoredInternalFile {
  InternalFileHeader Header;
  std::vector<std::uint8_t> Bytes;  // as stored: compressed when the header says so
};

// The contents as stored with `algorithm` (0 none, 1 ZLIB, 2 BZIP, 3 PPM) in `mode`; a codec
// that fails raises 20187.
StoredInternalFile EncodeInternalFile(std::span<const std::uint8_t> contents, std::uint8_t algorithm, std::uint8_t mode);

// The data areas of the chain's pages: the header at the start of the first, then the stored
// bytes, `pageDataSize` bytes a page, the last one zero-filled.
std::vector<std::vector<std::uint8_t>> LayOutInternalFile(const StoredInternalFile& file, std::int32_t pageDataSize);

// The first `count` bytes of the contents, read back along the chain: `dataAreaOf` gives the
// data area of the chain's page of an index, or an empty span where the chain ends. 30387
// when the contents are shorter than `count`, 30388 when the chain ends before the stored
// size, 20189 when compressed contents do not decompress.
std::vector<std::uint8_t> ReadInternalFile(const std::function<std::span<const std::uint8_t>(std::int32_t)>& dataAreaOf,
                                           std::int32_t count);

}  // namespace ldb
