/*
 * Presents one value inside a container stream as a stream of its own, either raw, byte for byte,
 * or as a chain of compressed blocks with a header before each. The constructor loads the headers
 * into blocks_, and Read, Write and SetSize find a block there by dividing the position by
 * BlockSize(), which works because every block but the last is full. Compressed data is appended
 * only at the end; changes go through CompressBlock and WriteBlock, and BlocksChanged then renews
 * the totals and the descriptor. The container's position is shared, so block operations seek
 * before they transfer, while raw ones continue from where it stands.
 */
#include "dbengine/storage/streams/compressed_blob_stream.h"

#include <algorithm>
#include <cstring>

#include "dbengine/storage/errors_memory/ldb_exception.h"
#include "dbengine/storage/errors_memory/memory_manager.h"
#include "dbengine/storage/streams/checked_stream_io.h"
#include "dbengine/storage/streams/compression_codecs.h"
#include "dbengine/storage/streams/engine_crc32.h"

namespace ldb {
namespace {

constexpr std::int32_t kHeaderSize = BLOBBlockHeader::kStoredSize;
constexpr const char* kPositionMessage = "Cannot set stream position to %d. Position = %d, Size = %d";
constexpr const char* kTooSmallMessage = "Stream size = %d too small. Should be at least = %d";
constexpr const char* kSizeMessage = "Invalid stream size = %d. Should be = %d";

// A block that holds fewer bytes than the value's sizes promise is damaged.
void RequireBlockHolds(const std::vector<std::uint8_t>& block, std::int64_t bytes) {
  if (static_cast<std::int64_t>(block.size()) < bytes)
    throw ELDBException::CreateFmt(EngineError::DecompressedBlobBlockSizeMismatch,
                                   "Decompress buffer failed. UncompSize = %d, Header.UncompSize = %d", block.size(),
                                   bytes);
}

}  // namespace

TLDBCompressedBLOBStream::TLDBCompressedBLOBStream(TLDBStream& container, bool tolerateTruncation,
                                                   bool newBlob, const BLOBStreamDescriptor& descriptor)
    : container_(container), tolerateTruncation_(tolerateTruncation), descriptor_(descriptor) {
  // LoadHeaders and the raw transfers begin at the container's current position, so it has to be
  // at the value's start first.
  SetStreamPositionChecked(container_, EngineError::CannotSeekBlobStart, descriptor_.StartPosition);
  if (Raw()) {
    if (!newBlob) {
      uncompressedSize_ = descriptor_.UncompressedSize;
      const std::int64_t containerSize = container_.GetSize();
      // With StartPosition 100 and a size of 50, a container of 140 bytes is refused and the
      // message asks for 150.
      if (!tolerateTruncation_ && containerSize - descriptor_.StartPosition < uncompressedSize_)
        throw ELDBException::CreateFmt(EngineError::BlobContainerTooSmall, kTooSmallMessage, containerSize,
                                       descriptor_.StartPosition + uncompressedSize_);
    }
    compressedSize_ = uncompressedSize_;
    SetBlockSize(descriptor_.BlockSize);
    return;
  }
  // Blocks are addressed by position / BlockSize, so a compressed value always has one.
  if (descriptor_.BlockSize <= 0) descriptor_.BlockSize = DefaultCompressedBlockSize(descriptor_.Mode);
  // With no blocks to expect, LoadHeaders reads nothing and leaves both sizes at 0.
  if (newBlob) descriptor_.BlockCount = 0;
  SetBlockSize(descriptor_.BlockSize);
  LoadHeaders();
}

// Walks the chain from header to header without reading the compressed data. The value's size is
// the sum of the headers' sizes, not the one the descriptor gives.
void TLDBCompressedBLOBStream::LoadHeaders() {
  const std::int64_t containerSize = container_.GetSize();
  const std::int64_t at = container_.GetPosition();
  if (at != descriptor_.StartPosition)
    throw ELDBException::CreateFmt(EngineError::BlobStartPositionUnreachable, kPositionMessage,
                                   descriptor_.StartPosition, at, containerSize);
  blocks_.clear();
  uncompressedSize_ = 0;
  compressedSize_ = 0;
  for (std::int64_t i = 0; i < descriptor_.BlockCount; ++i) {
    const std::int64_t headerPosition = container_.GetPosition();
    // The difference is negative when the last offset led past the container's end, so that case
    // is caught too.
    if (containerSize - headerPosition < kHeaderSize) {
      if (tolerateTruncation_) {
        // Only blocks with a complete header count: if five are promised and the third header is
        // cut off, i is 2 and two blocks remain.
        descriptor_.BlockCount = i;
        break;
      }
      throw ELDBException::CreateFmt(EngineError::BlobBlockHeaderBeyondContainer, kTooSmallMessage, containerSize,
                                     headerPosition + kHeaderSize);
    }
    std::uint8_t stored[kHeaderSize];
    ReadStreamBuffer(stored, kHeaderSize, container_, EngineError::BlobBlockHeaderBeyondContainer);
    const BLOBBlockHeader header = BLOBBlockHeader::FromBytes(stored);
    RequirePlausibleHeader(header, i, i == descriptor_.BlockCount - 1);
    uncompressedSize_ += header.UncompressedBlockSize;
    compressedSize_ += header.CompressedSize;
    blocks_.push_back({header, headerPosition});
    // Follows the stored NextOffset, not 20 + CompressedSize, as a header may leave a gap before
    // the next block.
    SetStreamPositionChecked(container_, EngineError::CannotSeekNextBlobBlock, headerPosition + header.NextOffset);
  }
}

void TLDBCompressedBLOBStream::RequirePlausibleHeader(const BLOBBlockHeader& header,
                                                      std::int64_t blockNo, bool last) const {
  // Blocks are found by position / BlockSize, so every block but the last must hold a whole
  // block and none more; a header that says otherwise would send reads and truncation past
  // the block list.
  const bool sizesFit = header.CompressedSize > 0 && header.UncompressedBlockSize > 0 &&
                        header.UncompressedBlockSize <= BlockSize() &&
                        (last || header.UncompressedBlockSize == BlockSize());
  // The sum is made in 64 bits, since a CompressedSize near the 32-bit limit plus 20 would
  // overflow. A CompressedSize of 380 needs a NextOffset of at least 400.
  if (!sizesFit || header.NextOffset < kHeaderSize + std::int64_t{header.CompressedSize})
    throw ELDBException::CreateFmt(
        EngineError::DamagedBlobBlockHeader,
        "Damaged BLOB block header. Block = %d, CompressedSize = %d, UncompressedSize = %d, NextOffset = %d", blockNo,
        header.CompressedSize, header.UncompressedBlockSize, header.NextOffset);
}

// Reads one block and returns its bytes only if the length and checksum match the header. It moves
// the container's position but not position_, so a caller that writes afterwards has to seek
// first.
std::vector<std::uint8_t> TLDBCompressedBLOBStream::DecompressBlock(std::size_t index) {
  const BLOBBlockHeader& header = blocks_[index].header;
  std::vector<std::uint8_t> output;
  // A header with sizes no block can have is damage, reported before anything is read.
  if (header.CompressedSize <= 0 || header.UncompressedBlockSize <= 0 ||
      header.UncompressedBlockSize > BlockSize())
    throw ELDBException::CreateFmt(EngineError::CannotDecompressBlobBlock,
                                   "Decompress buffer failed. CompAlg = %d, InSize = %d, OutSize = %d",
                                   descriptor_.Algorithm, header.CompressedSize, 0);
  EngineMemoryBlock compressed(header.CompressedSize);
  container_.SetPosition(blocks_[index].position + kHeaderSize);
  ReadStreamBuffer(compressed.Bytes(), header.CompressedSize, container_, EngineError::CannotReadCompressedBlobBlock);
  if (!DecompressBuffer(descriptor_.Algorithm, compressed.Bytes(), header.CompressedSize,
                        header.UncompressedBlockSize, output))
    throw ELDBException::CreateFmt(EngineError::CannotDecompressBlobBlock,
                                   "Decompress buffer failed. CompAlg = %d, InSize = %d, OutSize = %d",
                                   descriptor_.Algorithm, header.CompressedSize, output.size());
  // The expected size is only a starting size for a codec that grows its output, so the decoded
  // length still has to be compared.
  if (static_cast<std::int64_t>(output.size()) != header.UncompressedBlockSize)
    throw ELDBException::CreateFmt(EngineError::DecompressedBlobBlockSizeMismatch,
                                   "Decompress buffer failed. UncompSize = %d, Header.UncompSize = %d", output.size(),
                                   header.UncompressedBlockSize);
  const std::uint32_t checksum = EngineCrc32(0, output.data(), static_cast<std::int64_t>(output.size()));
  if (checksum != header.Crc32)
    throw ELDBException::CreateFmt(EngineError::BlobBlockChecksumMismatch,
                                   "Decompress buffer failed. CheckSum = %d, Header.Crc32 = %d",
                                   static_cast<std::int32_t>(checksum), static_cast<std::int32_t>(header.Crc32));
  return output;
}

// Compresses the data and fills in the header without touching the container; 380 compressed bytes
// give a NextOffset of 400.
std::vector<std::uint8_t> TLDBCompressedBLOBStream::CompressBlock(const std::uint8_t* data,
                                                                  std::int32_t size,
                                                                  BLOBBlockHeader& header) const {
  header.UncompressedBlockSize = size;
  header.Crc32 = EngineCrc32(0, data, size);
  std::vector<std::uint8_t> compressed;
  if (!CompressBuffer(descriptor_.Algorithm, descriptor_.Mode, data, size, compressed))
    throw ELDBException::CreateFmt(EngineError::CompressBufferFailed,
                                   "Compress buffer failed. CompAlg = %d, CompMode = %d, InSize = %d, OutSize = %d",
                                   descriptor_.Algorithm, descriptor_.Mode, size, compressed.size());
  header.CompressedSize = static_cast<std::int32_t>(compressed.size());
  header.NextOffset = kHeaderSize + header.CompressedSize;
  return compressed;
}

// The block's header in blocks_ must be filled in before the call. The container is left just
// behind the written data, where Write places the next block.
void TLDBCompressedBLOBStream::WriteBlock(std::size_t index,
                                          const std::vector<std::uint8_t>& compressed) {
  const Block& block = blocks_[index];
  SetStreamPositionChecked(container_, EngineError::CannotSeekBlobBlockToWrite, block.position);
  const auto stored = block.header.ToBytes();
  WriteStreamBuffer(stored.data(), kHeaderSize, container_, EngineError::CannotWriteBlobBlockHeader);
  WriteStreamBuffer(compressed.data(), static_cast<std::int32_t>(compressed.size()), container_,
                    EngineError::CannotWriteBlobBlockData);
}

// Call this after uncompressedSize_ has its new value, because that is copied into the descriptor
// as it stands.
void TLDBCompressedBLOBStream::BlocksChanged() {
  compressedSize_ = 0;
  for (const Block& block : blocks_) compressedSize_ += block.header.CompressedSize;
  descriptor_.BlockCount = static_cast<std::int64_t>(blocks_.size());
  descriptor_.UncompressedSize = uncompressedSize_;
}

// Returns fewer bytes than asked when the value ends first, and 0 at or past its end. No block is
// kept between calls, so even a small read decompresses a whole block.
std::int32_t TLDBCompressedBLOBStream::Read(void* buffer, std::int32_t count) {
  if (Raw()) return RawRead(buffer, count);
  if (count < 1 || position_ < 0 || position_ >= uncompressedSize_) return 0;
  auto* out = static_cast<std::uint8_t*>(buffer);
  std::int32_t delivered = 0;
  // With blocks of 1000 bytes, reading 300 from position 900 takes 100 bytes from block 0 at
  // offset 900, then 200 from block 1 at offset 0.
  auto index = static_cast<std::size_t>(position_ / BlockSize());
  while (position_ < uncompressedSize_ && delivered < count) {
    if (index >= blocks_.size())
      throw ELDBException::CreateFmt(EngineError::CannotReadBlobData, "Cannot read from stream. ReadSize = %d", 0);
    const std::vector<std::uint8_t> block = DecompressBlock(index);
    const std::int64_t offset = position_ % BlockSize();
    // Never beyond what the block holds, whatever the sizes claim.
    const std::int64_t n = std::min({std::int64_t{BlockSize()} - offset, std::int64_t{count - delivered},
                                     uncompressedSize_ - position_,
                                     static_cast<std::int64_t>(block.size()) - offset});
    // A block shorter than the offset into it gives n of zero or less; without this check the loop
    // would not advance or would copy a wrong length.
    if (n <= 0)
      throw ELDBException::CreateFmt(EngineError::CannotReadBlobData, "Cannot read from stream. ReadSize = %d", n);
    std::memcpy(out + delivered, block.data() + offset, static_cast<std::size_t>(n));
    position_ += n;
    delivered += static_cast<std::int32_t>(n);
    if (delivered < count) ++index;
  }
  return delivered;
}

std::int32_t TLDBCompressedBLOBStream::Write(const void* buffer, std::int32_t count) {
  if (Raw()) return RawWrite(buffer, count);
  // A compressed value is written only at its end.
  if (count < 1 || position_ < uncompressedSize_) return 0;
  // A seek may have gone past the end. Grow fills the gap by calling Write again, but at the exact
  // end, so that inner call does not come back here.
  if (position_ > uncompressedSize_) {
    const std::int64_t wanted = position_;
    Grow(wanted);
    if (position_ != wanted)
      throw ELDBException::CreateFmt(EngineError::BlobPositionUnreachable, kPositionMessage, wanted, position_,
                                     uncompressedSize_);
    if (uncompressedSize_ != wanted)
      throw ELDBException::CreateFmt(EngineError::BlobSizeMismatchAfterWrite, kSizeMessage, uncompressedSize_, wanted);
  }
  const auto* data = static_cast<const std::uint8_t*>(buffer);
  std::int64_t written = 0;
  // The position is now the value's end, so this is the number of bytes in the last block, or 0 if
  // that is full. With blocks of 1000, appending 1500 bytes to 2300 gives filled 300: 700 bytes
  // complete block 2 and 800 form block 3.
  const std::int64_t filled = position_ % BlockSize();
  if (filled > 0) {
    // The last block is partial: fill it up and store it again in its place.
    const std::size_t last = blocks_.size() - 1;
    std::vector<std::uint8_t> block = DecompressBlock(last);
    RequireBlockHolds(block, filled);
    const std::int64_t taken = std::min<std::int64_t>(BlockSize() - filled, count);
    block.resize(static_cast<std::size_t>(filled + taken));
    std::memcpy(block.data() + filled, data, static_cast<std::size_t>(taken));
    // CompressBlock updates the listed header before WriteBlock stores it. The new block may be
    // longer than the old one, so the container space behind the last block must belong to this
    // value.
    WriteBlock(last, CompressBlock(block.data(), static_cast<std::int32_t>(block.size()),
                                   blocks_[last].header));
    written = taken;
  }
  if (written < count) {
    // Worked out after the partial block was stored again, as that changes its NextOffset.
    const std::int64_t chainEnd =
        blocks_.empty() ? descriptor_.StartPosition : blocks_.back().position + blocks_.back().header.NextOffset;
    blocks_.reserve(blocks_.size() + static_cast<std::size_t>((count - written + BlockSize() - 1) / BlockSize()));
    SetStreamPositionChecked(container_, EngineError::CannotSeekBlobChainEnd, chainEnd);
    while (written < count) {
      const auto size = static_cast<std::int32_t>(std::min<std::int64_t>(BlockSize(), count - written));
      // The new block starts where the container stands: at the chain's end for the first one,
      // then behind the block just written.
      blocks_.push_back({BLOBBlockHeader{}, container_.GetPosition()});
      WriteBlock(blocks_.size() - 1, CompressBlock(data + written, size, blocks_.back().header));
      written += size;
    }
  }
  // The size and position advance only once all bytes are stored, and before BlocksChanged, which
  // copies the size.
  uncompressedSize_ += count;
  position_ += count;
  BlocksChanged();
  return count;
}

// Appends chunks of at most one block through this stream's own Write, which raises
// uncompressedSize_ and so ends the loop; a short write raises CannotGrowBlob. From 2300 to 4500
// with blocks of 1000, the chunks are 1000, 1000 and 200.
void TLDBCompressedBLOBStream::Grow(std::int64_t newSize) {
  // Write takes data only at the end, and a position beyond it would lead back into Grow.
  position_ = uncompressedSize_;
  EngineMemoryBlock zeros(BlockSize(), true);
  while (uncompressedSize_ < newSize) {
    const auto chunk = static_cast<std::int32_t>(std::min<std::int64_t>(BlockSize(), newSize - uncompressedSize_));
    WriteStreamBuffer(zeros.Bytes(), chunk, *this, EngineError::CannotGrowBlob);
  }
}

// Expects a size below the current one and leaves uncompressedSize_ and the totals to SetSize.
// Going from 3800 to 2300 with blocks of 1000 keeps blocks 0 and 1 and stores the first 300 bytes
// of block 2 again.
void TLDBCompressedBLOBStream::Shrink(std::int64_t newSize) {
  const std::int64_t keptBlocks = newSize / BlockSize();
  const auto rest = static_cast<std::int32_t>(newSize % BlockSize());
  // Bytes left behind the kept blocks do no harm to later appends, which start at the end of the
  // last listed block and write over them.
  if (rest == 0) {
    // Whole blocks remain; the container keeps its length.
    blocks_.resize(static_cast<std::size_t>(keptBlocks));
    return;
  }
  const auto cut = static_cast<std::size_t>(keptBlocks);
  // The block has to be decompressed before the container is cut at its header, which removes its
  // stored bytes.
  const std::vector<std::uint8_t> block = DecompressBlock(cut);
  RequireBlockHolds(block, rest);
  blocks_.resize(cut + 1);
  // A separate header leaves the listed one unchanged until the shortened block has been written.
  BLOBBlockHeader header;
  const std::vector<std::uint8_t> compressed = CompressBlock(block.data(), rest, header);
  const std::int64_t at = blocks_[cut].position;
  container_.SetSize(at);
  if (container_.GetSize() != at)
    throw ELDBException::CreateFmt(EngineError::BlobSizeMismatchAfterShrink, kSizeMessage, container_.GetSize(), at);
  SetStreamPositionChecked(container_, EngineError::CannotSeekBlobBlockToShrink, at);
  const auto stored = header.ToBytes();
  if (container_.Write(stored.data(), kHeaderSize) != kHeaderSize)
    throw ELDBException::CreateFmt(EngineError::CannotRewriteBlobBlockHeader, "Error writing to stream");
  const auto size = static_cast<std::int32_t>(compressed.size());
  if (container_.Write(compressed.data(), size) != size)
    throw ELDBException::CreateFmt(EngineError::CannotRewriteBlobBlockData, "Error writing to stream");
  blocks_[cut] = {header, at};
}

void TLDBCompressedBLOBStream::SetSize(std::int64_t newSize) {
  // A value has no size below zero.
  newSize = std::max<std::int64_t>(newSize, 0);
  if (Raw()) return RawSetSize(newSize);
  if (newSize > uncompressedSize_) {
    // Growing also leaves the position at the new end, because Grow writes there; Write has
    // already updated the descriptor.
    Grow(newSize);
  } else if (newSize < uncompressedSize_) {
    Shrink(newSize);
    uncompressedSize_ = newSize;
    BlocksChanged();
  }
  // Shrinking pulls a position behind the new end back to it; an unchanged size does the same for
  // a position past the end.
  position_ = std::min(position_, uncompressedSize_);
}

// In a compressed value the target is held at 0 or above but may lie past the end: a read there
// returns 0 bytes, and a write first fills the gap.
std::int64_t TLDBCompressedBLOBStream::Seek(std::int64_t offset, SeekOrigin origin) {
  std::int64_t target = offset;
  if (origin == SeekOrigin::Current) target += position_;
  if (origin == SeekOrigin::End) target += uncompressedSize_;
  if (Raw()) return RawSeek(target);
  position_ = std::max<std::int64_t>(target, 0);
  return position_;
}

// Reads from wherever the container stands, so nothing else may move it between raw calls without
// a new seek.
std::int32_t TLDBCompressedBLOBStream::RawRead(void* buffer, std::int32_t count) {
  const std::int32_t read = container_.Read(buffer, count);
  position_ = container_.GetPosition() - descriptor_.StartPosition;
  return read;
}

std::int32_t TLDBCompressedBLOBStream::RawWrite(const void* buffer, std::int32_t count) {
  const std::int32_t written = container_.Write(buffer, count);
  position_ = container_.GetPosition() - descriptor_.StartPosition;
  // Everything from the start position to the container's end counts as the value: with
  // StartPosition 100 and a container of 180 bytes the size is 80. A raw value must therefore be
  // the last thing in its container.
  uncompressedSize_ = compressedSize_ = container_.GetSize() - descriptor_.StartPosition;
  descriptor_.UncompressedSize = uncompressedSize_;
  return written;
}

std::int64_t TLDBCompressedBLOBStream::RawSeek(std::int64_t target) {
  // The position is taken from what the container reports, which may differ from the one asked
  // for.
  position_ = container_.Seek(descriptor_.StartPosition + target, SeekOrigin::Beginning) -
              descriptor_.StartPosition;
  return position_;
}

void TLDBCompressedBLOBStream::RawSetSize(std::int64_t newSize) {
  container_.SetSize(descriptor_.StartPosition + newSize);
  uncompressedSize_ = compressedSize_ = newSize;
  descriptor_.UncompressedSize = newSize;
  // Read back, because resizing the container may have moved its position.
  position_ = container_.GetPosition() - descriptor_.StartPosition;
}

}  // namespace ldb
