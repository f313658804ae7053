/*
 * Turns the contents of an internal file into page data areas and back. On the way out,
 * EncodeInternalFile compresses the contents and fills in the header, and LayOutInternalFile cuts
 * header and stored bytes into areas of one page each. ReadInternalFile goes the other way: it
 * takes the header from the first area, checks the request against it, gathers the stored bytes
 * area by area and decompresses them if the header says so. Both directions rely on the contents
 * starting kSize bytes into the first area and at offset 0 of each later one.
 */
#include "dbengine/storage/file/internal_file_contents.h"

#include <algorithm>

#include "dbengine/storage/errors_memory/ldb_exception.h"
#include "dbengine/storage/streams/compression_codecs.h"

namespace ldb {

StoredInternalFile EncodeInternalFile(std::span<const std::uint8_t> contents, std::uint8_t algorithm,
                                      std::uint8_t mode) {
  StoredInternalFile file;
  // Nothing to compress is stored as it is: the codecs refuse an empty input.
  if (contents.empty()) algorithm = kCompressionNone;
  file.Header.Compression = algorithm;
  file.Header.UncompressedSize = static_cast<std::int32_t>(contents.size());
  if (algorithm != kCompressionNone) {
    if (!CompressBuffer(algorithm, mode, contents.data(), static_cast<std::int32_t>(contents.size()), file.Bytes)) {
      throw ELDBException(EngineError::TableFileCompressionFailed, "Table file compression error");
    }
  } else {
    file.Bytes.assign(contents.begin(), contents.end());
  }
  // Set last, as it counts the bytes after compression; LayOutInternalFile reckons its number of
  // pages from it.
  file.Header.Size = static_cast<std::int32_t>(file.Bytes.size());
  return file;
}

std::vector<std::vector<std::uint8_t>> LayOutInternalFile(const StoredInternalFile& file, std::int32_t pageDataSize) {
  const std::int32_t pages = InternalFileHeader::PagesForSize(file.Header.Size, pageDataSize);
  // With 100 data bytes a page, 195 stored bytes and the header make 205 bytes, so 3 areas: they
  // take 90, 100 and 5 bytes of the contents. The first area must have room for the whole header,
  // so pageDataSize may not be below kSize.
  std::vector<std::vector<std::uint8_t>> areas(pages, std::vector<std::uint8_t>(pageDataSize, 0));
  const auto header = file.Header.ToBytes();
  std::copy(header.begin(), header.end(), areas[0].begin());
  // The contents follow the header, each page's data area taking the next part of them: a
  // table's counters are laid out this way at every commit that changes them.
  for (std::size_t done = 0; done < file.Bytes.size();) {
    const auto position = static_cast<std::int64_t>(done);
    const std::int32_t offset = InternalFileHeader::DataOffsetOf(position, pageDataSize);
    const std::size_t part =
        std::min(file.Bytes.size() - done, static_cast<std::size_t>(pageDataSize - offset));
    std::copy_n(file.Bytes.begin() + static_cast<std::ptrdiff_t>(done), part,
                areas[InternalFileHeader::PageIndexOf(position, pageDataSize)].begin() + offset);
    done += part;
  }
  return areas;
}

std::vector<std::uint8_t> ReadInternalFile(const std::function<std::span<const std::uint8_t>(std::int32_t)>& dataAreaOf,
                                           std::int32_t count) {
  const std::span<const std::uint8_t> first = dataAreaOf(0);
  if (first.size() < InternalFileHeader::kSize) {
    throw ELDBException::CreateFmt(EngineError::InternalFilePageChainBroken,
                                   "Cannot Read internal file. The chain of pages ended after %d of %d bytes", 0,
                                   InternalFileHeader::kSize);
  }
  const InternalFileHeader header = InternalFileHeader::FromBytes(first.data());
  // Compared with the uncompressed size, as count is in bytes of the contents, not of what is
  // stored. A negative count is refused here too.
  if (header.UncompressedSize < count || count < 0) {
    throw ELDBException::CreateFmt(EngineError::InternalFileShorterThanRead,
                                   "Cannot Read internal file. FileSize=%d. ReadSize=%d", header.UncompressedSize,
                                   count);
  }
  const bool compressed = header.Compression != kCompressionNone;
  // Compressed bytes are gathered whole before they are decompressed, however few are asked for;
  // uncompressed ones only up to count, which leaves the later pages unread.
  const std::int32_t length = compressed ? header.Size : count;
  // Only a compressed file's Size can be negative here, since count was checked above. It must be
  // caught before the cast to size_t makes it huge.
  if (length < 0)
    throw ELDBException(EngineError::TableFileDecompressionFailed,
                        "Table file decompression error. Probably table is corrupted");
  std::vector<std::uint8_t> stored;
  stored.reserve(static_cast<std::size_t>(length));
  std::span<const std::uint8_t> area = first;
  std::size_t offset = InternalFileHeader::kSize;
  // Each area is copied out before the next is asked for, and dataAreaOf is not called again once
  // length bytes are gathered. An empty area ends the loop early, which the check below reports.
  for (std::int32_t index = 1; static_cast<std::int32_t>(stored.size()) < length && !area.empty(); ++index) {
    const std::size_t take = std::min<std::size_t>(length - stored.size(), area.size() - std::min(offset, area.size()));
    stored.insert(stored.end(), area.begin() + offset, area.begin() + offset + take);
    if (static_cast<std::int32_t>(stored.size()) < length) area = dataAreaOf(index);
    offset = 0;
  }
  if (static_cast<std::int32_t>(stored.size()) < length) {
    throw ELDBException::CreateFmt(EngineError::InternalFilePageChainBroken,
                                   "Cannot Read internal file. The chain of pages ended after %d of %d bytes",
                                   static_cast<std::int32_t>(stored.size()), length);
  }
  if (!compressed) return stored;
  std::vector<std::uint8_t> contents;
  // The whole contents are unpacked, then cut to the count asked for.
  if (!DecompressBuffer(header.Compression, stored.data(), length, header.UncompressedSize, contents) ||
      static_cast<std::int32_t>(contents.size()) < count) {
    throw ELDBException(EngineError::TableFileDecompressionFailed,
                        "Table file decompression error. Probably table is corrupted");
  }
  contents.resize(static_cast<std::size_t>(count));
  return contents;
}

}  // namespace ldb
