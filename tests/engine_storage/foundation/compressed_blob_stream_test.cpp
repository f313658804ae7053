/*
 * Checks a stream that keeps a value in a container stream as a chain of separately compressed
 * blocks, each behind a 20-byte header. Most tests write through one stream, save its descriptor
 * and open a second stream on the same container with it; the descriptor must be taken after the
 * last write, since it carries the block count and size. Damage tests change the container's bytes
 * between these two steps and expect a particular engine error. Other tests build or read the
 * header bytes by hand, so that the stored format is checked independently of the stream's own
 * reading and writing.
 */
#include "dbengine/storage/streams/compressed_blob_stream.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include <zlib.h>

#include "dbengine/storage/errors_memory/ldb_exception.h"
#include "dbengine/storage/streams/compression_codecs.h"
#include "dbengine/storage/streams/engine_crc32.h"
#include "dbengine/storage/streams/memory_stream.h"
#include "tests/engine_storage/foundation/sample_data.h"
#include "tests/support/engine_error.h"

namespace ldb {
namespace {

using test_support::TextLike;

// Small enough that a few thousand bytes fill several blocks. Literal sizes such as 2500 and the
// message with "UncompSize = 1000" below depend on this value.
constexpr std::int32_t kSmallBlock = 1000;

// Block count, size and start position keep their defaults, as a new value needs; tests that open
// stored data fill them in.
BLOBStreamDescriptor Descriptor(std::uint8_t algorithm, std::uint8_t mode, std::int32_t blockSize) {
  BLOBStreamDescriptor d;
  d.Algorithm = algorithm;
  d.Mode = mode;
  d.BlockSize = blockSize;
  return d;
}

// Reads the whole value in one call, across all block boundaries, and leaves the stream positioned
// at its end.
std::vector<std::uint8_t> ReadAll(TLDBStream& stream) {
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(stream.GetSize()));
  stream.SetPosition(0);
  // An empty value is not read at all, as an empty vector may have no buffer to pass.
  if (!bytes.empty()) {
    EXPECT_EQ(stream.Read(bytes.data(), static_cast<std::int32_t>(bytes.size())),
              static_cast<std::int32_t>(bytes.size()));
  }
  return bytes;
}

// Returns void because ASSERT_EQ needs that, so after a failure the caller carries on. The piece
// size must be above zero or the loop would not advance.
void WriteInPieces(TLDBStream& stream, const std::vector<std::uint8_t>& data, std::size_t piece) {
  for (std::size_t at = 0; at < data.size(); at += piece) {
    const auto n = static_cast<std::int32_t>(std::min(piece, data.size() - at));
    ASSERT_EQ(stream.Write(data.data() + at, n), n);
  }
}

// There is no bounds check: the position must be the start of a header that lies wholly inside the
// container.
BLOBBlockHeader HeaderAt(TLDBMemoryStream& container, std::int64_t position) {
  return BLOBBlockHeader::FromBytes(container.Memory() + position);
}

using test_support::CaughtFrom;

TEST(CompressedBlobStreamTest, RoundTripsAroundBlockBoundariesForEveryAlgorithmAndMode) {
  // An empty value, a single byte, one byte either side of a full block, and a value ending in a
  // part-filled fourth block.
  const std::int64_t sizes[] = {0, 1, kSmallBlock - 1, kSmallBlock, kSmallBlock + 1, 3 * kSmallBlock + 17};
  for (std::uint8_t algorithm : {kCompressionZlib, kCompressionBzip, kCompressionPpm}) {
    for (std::uint8_t mode = 1; mode <= 9; ++mode) {
      for (std::int64_t size : sizes) {
        SCOPED_TRACE(::testing::Message() << "algorithm " << int{algorithm} << " mode " << int{mode}
                                          << " size " << size);
        const std::vector<std::uint8_t> data = TextLike(static_cast<std::size_t>(size), mode);
        TLDBMemoryStream container;
        BLOBStreamDescriptor stored;
        {
          // The first flag makes the stream tolerate a container that is too short, the second one
          // starts a new value; a reader passes false for the second.
          TLDBCompressedBLOBStream stream(container, false, true, Descriptor(algorithm, mode, kSmallBlock));
          // 333 does not divide 1000: three pieces end at 999 and the fourth crosses into the
          // second block.
          WriteInPieces(stream, data, 333);
          EXPECT_EQ(stream.GetSize(), size);
          EXPECT_EQ(ReadAll(stream), data);
          stored = stream.Descriptor();
        }
        // The division rounds up: 1001 bytes take 2 blocks, 3017 take 4 and an empty value takes
        // none.
        EXPECT_EQ(stored.BlockCount, (size + kSmallBlock - 1) / kSmallBlock);
        EXPECT_EQ(stored.UncompressedSize, size);
        container.SetPosition(0);
        TLDBCompressedBLOBStream reopened(container, false, false, stored);
        EXPECT_EQ(reopened.GetSize(), size);
        EXPECT_EQ(ReadAll(reopened), data);
      }
    }
  }
}

TEST(CompressedBlobStreamTest, BlockLayoutOfALargeWriteAndAnAppend) {
  constexpr std::int32_t kBlock = TLDBStream::kDefaultBlockSize;
  // Two full blocks and a part-filled third one, written in a single call.
  const std::vector<std::uint8_t> data = TextLike(2 * kBlock + 45200);
  TLDBMemoryStream container;
  TLDBCompressedBLOBStream stream(container, false, true, Descriptor(kCompressionZlib, 6, kBlock));
  ASSERT_EQ(stream.Write(data.data(), static_cast<std::int32_t>(data.size())), static_cast<std::int32_t>(data.size()));
  EXPECT_EQ(stream.Descriptor().BlockCount, 3);

  std::int64_t at = 0;
  std::int64_t compressed = 0;
  std::int64_t thirdHeader = 0;
  const std::int32_t expectedSizes[] = {kBlock, kBlock, 45200};
  for (int i = 0; i < 3; ++i) {
    const BLOBBlockHeader header = HeaderAt(container, at);
    EXPECT_EQ(header.UncompressedBlockSize, expectedSizes[i]);
    // The offset counts from the start of the header itself, so it includes the 20 header bytes;
    // adding it to the position gives the next header. The last block has it too.
    EXPECT_EQ(header.NextOffset, 20 + header.CompressedSize);
    // The checksum covers the uncompressed bytes of this block alone and starts from 0 for each
    // block.
    EXPECT_EQ(header.Crc32, EngineCrc32(0, data.data() + i * kBlock, expectedSizes[i]));
    compressed += header.CompressedSize;
    // Kept for the append below, which has to rewrite this block where it stands.
    if (i == 2) thirdHeader = at;
    at += header.NextOffset;
  }
  EXPECT_EQ(container.GetSize(), at);
  // Only compressed bytes are counted here; the headers are left out.
  EXPECT_EQ(stream.CompressedSize(), compressed);

  const std::vector<std::uint8_t> more = TextLike(100, 5);
  // The new bytes go into the part-filled last block, which grows from 45200 to 45300 bytes, so
  // the block count stays at 3.
  ASSERT_EQ(stream.Write(more.data(), 100), 100);
  EXPECT_EQ(stream.Descriptor().BlockCount, 3);
  EXPECT_EQ(stream.Descriptor().UncompressedSize, 2 * kBlock + 45300);
  EXPECT_EQ(HeaderAt(container, thirdHeader).UncompressedBlockSize, 45300);
  std::vector<std::uint8_t> all = data;
  all.insert(all.end(), more.begin(), more.end());
  EXPECT_EQ(ReadAll(stream), all);
}

// The stored block format written out by hand, so that a fault in the header's field order,
// width or byte order shows against what files written elsewhere hold.
void PutLittleEndian(std::vector<std::uint8_t>& out, std::uint64_t value, int bytes) {
  // Takes the lowest byte first: 300 in four bytes becomes 2C 01 00 00.
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

std::vector<std::uint8_t> ZlibStream(const std::uint8_t* data, std::size_t size) {
  // compressBound gives the largest size the result can have; compress2 then sets the real one,
  // and the resize drops the unused rest.
  uLongf packedSize = compressBound(size);
  std::vector<std::uint8_t> packed(packedSize);
  EXPECT_EQ(compress2(packed.data(), &packedSize, data, size, 6), Z_OK);
  packed.resize(packedSize);
  return packed;
}

// Where the first block begins and how much filler separates the blocks; a reader has to follow
// the descriptor and the headers to find its way.
struct HandBuiltContainerCase {
  const char* name;
  std::int64_t startPosition;
  std::int64_t gapAfterEachBlock;  // bytes between a block and the next header
};

class HandBuiltContainer : public ::testing::TestWithParam<HandBuiltContainerCase> {};

TEST_P(HandBuiltContainer, ReadsBlocksLaidOutByTheHeaderFormat) {
  const HandBuiltContainerCase& c = GetParam();
  const std::vector<std::uint8_t> data = TextLike(2 * kSmallBlock + 300, 6);
  // Filler in front of the first header, so a reader that ignores the start position would take
  // these bytes for a header.
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(c.startPosition), 0xEE);
  for (std::int64_t at = 0; at < static_cast<std::int64_t>(data.size()); at += kSmallBlock) {
    // A full block each time, except for the last one with the remaining 300 bytes.
    const auto n = static_cast<std::size_t>(std::min<std::int64_t>(kSmallBlock, data.size() - at));
    const std::vector<std::uint8_t> packed = ZlibStream(data.data() + at, n);
    PutLittleEndian(bytes, packed.size(), 4);                          // CompressedSize
    PutLittleEndian(bytes, n, 4);                                      // UncompressedBlockSize
    PutLittleEndian(bytes, EngineCrc32(0, data.data() + at, n), 4);    // Crc32
    // The gap is part of the offset: with 5 filler bytes the next header lies 25 bytes plus the
    // packed size further on. A reader that adds only header and data would land in the filler.
    PutLittleEndian(bytes, 20 + packed.size() + c.gapAfterEachBlock, 8);  // NextOffset
    bytes.insert(bytes.end(), packed.begin(), packed.end());
    bytes.insert(bytes.end(), static_cast<std::size_t>(c.gapAfterEachBlock), 0xEE);
  }
  TLDBMemoryStream container;
  container.Write(bytes.data(), static_cast<std::int32_t>(bytes.size()));
  BLOBStreamDescriptor stored = Descriptor(kCompressionZlib, 6, kSmallBlock);
  // Nothing but the descriptor tells the reader how many blocks to follow, so the values of a
  // writer are filled in by hand: 1000 + 1000 + 300 bytes in 3 blocks.
  stored.BlockCount = 3;
  stored.UncompressedSize = static_cast<std::int64_t>(data.size());
  stored.StartPosition = c.startPosition;

  TLDBCompressedBLOBStream reader(container, false, false, stored);
  EXPECT_EQ(reader.GetSize(), static_cast<std::int64_t>(data.size()));
  EXPECT_EQ(ReadAll(reader), data);
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, HandBuiltContainer,
    ::testing::Values(HandBuiltContainerCase{"AtTheStart", 0, 0}, HandBuiltContainerCase{"AfterOtherBytes", 7, 0},
                      HandBuiltContainerCase{"WithBytesBetweenBlocks", 0, 5}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CompressedBlobStreamTest, WritesTheHeaderFieldsLittleEndianBeforeTheZlibStream) {
  const std::vector<std::uint8_t> data = TextLike(300, 7);
  TLDBMemoryStream container;
  TLDBCompressedBLOBStream stream(container, false, true, Descriptor(kCompressionZlib, 6, kSmallBlock));
  ASSERT_EQ(stream.Write(data.data(), 300), 300);

  const std::uint8_t* stored = container.Memory();
  // With a single block the container holds just the header and the compressed bytes, so taking
  // off 20 leaves the compressed size.
  const auto compressedSize = static_cast<std::uint64_t>(container.GetSize() - 20);
  std::vector<std::uint8_t> expectedHeader;
  PutLittleEndian(expectedHeader, compressedSize, 4);
  PutLittleEndian(expectedHeader, 300, 4);
  PutLittleEndian(expectedHeader, EngineCrc32(0, data.data(), 300), 4);
  // The offset is eight bytes wide after three fields of four, which makes 20 in all.
  PutLittleEndian(expectedHeader, 20 + compressedSize, 8);
  EXPECT_EQ(std::vector<std::uint8_t>(stored, stored + 20), expectedHeader);

  std::vector<std::uint8_t> plain(300);
  uLongf plainSize = 300;
  // What follows the header is a complete zlib stream that zlib unpacks unaided.
  ASSERT_EQ(uncompress(plain.data(), &plainSize, stored + 20, compressedSize), Z_OK);
  EXPECT_EQ(plain, data);
}

TEST(CompressedBlobStreamTest, RandomAccessReadsAnywhere) {
  const std::vector<std::uint8_t> data = TextLike(7 * kSmallBlock + 321, 3);
  for (std::uint8_t algorithm : {kCompressionZlib, kCompressionBzip, kCompressionPpm}) {
    TLDBMemoryStream container;
    TLDBCompressedBLOBStream stream(container, false, true, Descriptor(algorithm, 3, kSmallBlock));
    stream.Write(data.data(), static_cast<std::int32_t>(data.size()));
    // The seed depends only on the algorithm, so a failing position and count come up again on the
    // next run.
    std::mt19937 random(algorithm);
    for (int i = 0; i < 60; ++i) {
      // Reaches up to 49 bytes past the end of the 7321 bytes, so reads that start beyond the
      // value are tried too.
      const std::int64_t position = random() % (data.size() + 50);
      // Up to 2999 bytes, which can touch four blocks when the read starts late in one.
      const auto count = static_cast<std::int32_t>(random() % (3 * kSmallBlock));
      std::vector<std::uint8_t> buffer(static_cast<std::size_t>(count));
      EXPECT_EQ(stream.Seek(position, SeekOrigin::Beginning), position);
      const std::int32_t read = stream.Read(buffer.data(), count);
      // A read stops at the end of the value: 500 bytes asked for at 7300 give 21, and at 7350
      // none.
      const std::int64_t expected =
          std::max<std::int64_t>(0, std::min<std::int64_t>(count, static_cast<std::int64_t>(data.size()) - position));
      ASSERT_EQ(read, expected) << "at " << position << " count " << count;
      EXPECT_TRUE(std::equal(buffer.begin(), buffer.begin() + read, data.begin() + position));
      EXPECT_EQ(stream.GetPosition(), position + read);
    }
    // A target before the start is held at 0 instead of being refused.
    EXPECT_EQ(stream.Seek(-10, SeekOrigin::Beginning), 0);
    EXPECT_EQ(stream.Seek(-5, SeekOrigin::End), static_cast<std::int64_t>(data.size()) - 5);
    // Counts from the position the previous seek left: size - 5 + 2 = size - 3.
    EXPECT_EQ(stream.Seek(2, SeekOrigin::Current), static_cast<std::int64_t>(data.size()) - 3);
  }
}

TEST(CompressedBlobStreamTest, WritesOnlyAtTheEnd) {
  TLDBMemoryStream container;
  TLDBCompressedBLOBStream stream(container, false, true, Descriptor(kCompressionZlib, 1, kSmallBlock));
  const std::vector<std::uint8_t> data = TextLike(10);
  stream.Write(data.data(), 10);
  stream.SetPosition(0);
  // Away from the end a write takes nothing, reports 0 and leaves the size alone; it does not
  // throw, so a caller has to look at the result.
  EXPECT_EQ(stream.Write(data.data(), 10), 0);
  EXPECT_EQ(stream.GetSize(), 10);
  EXPECT_EQ(stream.Write(data.data(), 0), 0);
  // Once the value is empty, position 0 is its end, so the next write is accepted again.
  stream.SetSize(0);
  EXPECT_EQ(stream.Descriptor().BlockCount, 0);
  EXPECT_EQ(stream.Write(data.data(), 10), 10);
  EXPECT_EQ(ReadAll(stream), data);
}

TEST(CompressedBlobStreamTest, WritingBeyondTheEndFillsWithZeros) {
  for (std::uint8_t algorithm : {kCompressionZlib, kCompressionBzip, kCompressionPpm}) {
    TLDBMemoryStream container;
    TLDBCompressedBLOBStream stream(container, false, true, Descriptor(algorithm, 2, kSmallBlock));
    // Seeking past the end is allowed even in an empty value.
    stream.Seek(2500, SeekOrigin::Beginning);
    const std::vector<std::uint8_t> data = TextLike(10);
    // The result counts only the caller's 10 bytes, not the 2500 zeros that fill the space before
    // them.
    ASSERT_EQ(stream.Write(data.data(), 10), 10);
    EXPECT_EQ(stream.GetSize(), 2510);
    // 2510 bytes make two full blocks and a third of 510; the zeros are stored in blocks like
    // other data.
    EXPECT_EQ(stream.Descriptor().BlockCount, 3);
    std::vector<std::uint8_t> expected(2500, 0);
    expected.insert(expected.end(), data.begin(), data.end());
    EXPECT_EQ(ReadAll(stream), expected);

    // Growing through SetSize fills with zeros as well, first in the last block and then in a new
    // one.
    stream.SetSize(4000);
    EXPECT_EQ(stream.GetSize(), 4000);
    expected.resize(4000, 0);
    EXPECT_EQ(ReadAll(stream), expected);
  }
}

TEST(CompressedBlobStreamTest, TruncationKeepsWholeBlocksAndRewritesThePartOne) {
  const std::vector<std::uint8_t> data = TextLike(2 * kSmallBlock, 4);
  TLDBMemoryStream container;
  TLDBCompressedBLOBStream stream(container, false, true, Descriptor(kCompressionZlib, 9, kSmallBlock));
  stream.Write(data.data(), static_cast<std::int32_t>(data.size()));
  const std::int64_t secondHeader = HeaderAt(container, 0).NextOffset;
  const std::int64_t fullLength = container.GetSize();

  // Cuts the second block at 100 bytes, so that block has to be compressed anew behind its old
  // header position.
  stream.SetSize(kSmallBlock + 100);
  EXPECT_EQ(stream.Descriptor().BlockCount, 2);
  // Truncation also moves the position to the new end, so writing can go on from there.
  EXPECT_EQ(stream.GetPosition(), kSmallBlock + 100);
  const BLOBBlockHeader rewritten = HeaderAt(container, secondHeader);
  EXPECT_EQ(rewritten.UncompressedBlockSize, 100);
  // The container is cut right behind the shorter block.
  EXPECT_EQ(container.GetSize(), secondHeader + 20 + rewritten.CompressedSize);
  EXPECT_EQ(ReadAll(stream), std::vector<std::uint8_t>(data.begin(), data.begin() + kSmallBlock + 100));
  EXPECT_LT(container.GetSize(), fullLength);

  const std::int64_t lengthBefore = container.GetSize();
  // This cut falls on a block boundary, so the second block only leaves the block count and
  // nothing is compressed again.
  stream.SetSize(kSmallBlock);
  EXPECT_EQ(stream.Descriptor().BlockCount, 1);
  EXPECT_EQ(stream.Descriptor().UncompressedSize, kSmallBlock);
  // The bytes of the dropped block stay in the container; the descriptor's count decides what
  // belongs to the value.
  EXPECT_EQ(container.GetSize(), lengthBefore);
  EXPECT_EQ(ReadAll(stream), std::vector<std::uint8_t>(data.begin(), data.begin() + kSmallBlock));
  // The compressed size does follow the cut and now covers the first block alone.
  EXPECT_EQ(stream.CompressedSize(), HeaderAt(container, 0).CompressedSize);
}

// A stored two-block value whose container a test may damage before reading it.
class DamagedBlobTest : public ::testing::TestWithParam<std::uint8_t> {
protected:
  // Must run before Patch and ReadSecondBlock, which rely on the filled container, the descriptor
  // and the position of the second header.
  void Store() {
    TLDBCompressedBLOBStream writer(container, false, true, Descriptor(GetParam(), 5, kSmallBlock));
    writer.Write(data.data(), static_cast<std::int32_t>(data.size()));
    stored = writer.Descriptor();
    secondHeader = HeaderAt(container, 0).NextOffset;
  }
  // XOR with a mask other than zero is sure to change the byte. The cast is needed because
  // Memory() gives read-only access.
  void Patch(std::int64_t at, std::uint8_t mask) { const_cast<std::uint8_t*>(container.Memory())[at] ^= mask; }
  // Opens a new reader on the container each time, so a patch is seen whether it makes the opening
  // or the reading fail.
  std::int32_t ReadSecondBlock() {
    container.SetPosition(0);
    TLDBCompressedBLOBStream reader(container, false, false, stored);
    std::vector<std::uint8_t> buffer(kSmallBlock);
    // Starting at the boundary makes the read want the second block only.
    reader.SetPosition(kSmallBlock);
    return reader.Read(buffer.data(), kSmallBlock);
  }

  const std::vector<std::uint8_t> data = TextLike(2 * kSmallBlock, 8);
  TLDBMemoryStream container;
  BLOBStreamDescriptor stored;
  std::int64_t secondHeader = 0;
};

TEST_P(DamagedBlobTest, WrongChecksumIsDetected) {
  Store();
  // Byte 8 of a header begins its checksum, so the data still unpacks correctly and only the
  // comparison can fail.
  Patch(secondHeader + 8, 0x01);
  const ELDBException e = CaughtFrom([&] { ReadSecondBlock(); });
  EXPECT_EQ(e.NativeError(), EngineError::BlobBlockChecksumMismatch);
  // rfind with position 0 tests for a prefix; the checksums that follow in the message vary with
  // the data.
  EXPECT_EQ(std::string(e.what()).rfind("Decompress buffer failed. CheckSum = ", 0), 0u);
}

TEST_P(DamagedBlobTest, DamagedCompressedBytesAreDetected) {
  Store();
  const BLOBBlockHeader header = HeaderAt(container, secondHeader);
  // Leaves the first 8 compressed bytes as they are and alters every seventh byte after them.
  for (std::int64_t i = 8; i < header.CompressedSize; i += 7) Patch(secondHeader + 20 + i, 0xA5);
  const std::int32_t code = CaughtFrom([&] { ReadSecondBlock(); }).NativeError();
  // Which check fires depends on the algorithm: the codec may give up, may deliver the wrong
  // number of bytes, or may deliver wrong bytes that only the checksum reveals.
  EXPECT_TRUE(code == EngineError::CannotDecompressBlobBlock ||
              code == EngineError::DecompressedBlobBlockSizeMismatch || code == EngineError::BlobBlockChecksumMismatch)
      << code;
}

TEST_P(DamagedBlobTest, ImpossibleHeaderSizesAreRefusedBeforeReading) {
  Store();
  // Byte 5 is the second byte of the uncompressed size: 1000 is 0x03E8 and turns into 0x43E8, or
  // 17384.
  Patch(secondHeader + 5, 0x40);  // an uncompressed size beyond the block size
  EXPECT_EQ(CaughtFrom([&] { ReadSecondBlock(); }).NativeError(), EngineError::DamagedBlobBlockHeader);
}

// The counterpart to the damage tests: it shows that their errors come from the patches and not
// from the fixture.
TEST_P(DamagedBlobTest, UndamagedValueReads) {
  Store();
  EXPECT_EQ(ReadSecondBlock(), kSmallBlock);
}

INSTANTIATE_TEST_SUITE_P(Algorithms, DamagedBlobTest,
                         ::testing::Values(kCompressionZlib, kCompressionBzip, kCompressionPpm));

// Headers whose sizes no block of the value can have are refused when the value is opened,
// so that neither a read nor a truncation follows them past the block list (a last block
// claiming 30 blocks' worth of bytes once sent a truncation to block 25 of 3).
TEST(CompressedBlobStreamTest, DamagedHeadersAreRefusedWhenOpened) {
  struct Case {
    const char* damage;
    std::int64_t block;
    std::int64_t fieldOffset;  // 0 CompressedSize, 4 UncompressedBlockSize, 12 NextOffset
    std::int64_t value;
  };
  const std::vector<Case> cases = {
      {"last block larger than a block", 2, 4, 30 * kSmallBlock},
      {"middle block shorter than a block", 1, 4, 600},
      {"empty block", 2, 4, 0},
      {"no compressed bytes", 0, 0, 0},
      {"negative compressed size", 1, 0, -5},
      {"next header inside the compressed bytes", 0, 12, 19},
  };
  for (const Case& c : cases) {
    // Three full blocks, so a size of 600 is impossible for the middle block.
    const std::vector<std::uint8_t> data = TextLike(3 * kSmallBlock);
    TLDBMemoryStream container;
    BLOBStreamDescriptor stored;
    {
      TLDBCompressedBLOBStream writer(container, false, true, Descriptor(kCompressionZlib, 5, kSmallBlock));
      writer.Write(data.data(), static_cast<std::int32_t>(data.size()));
      stored = writer.Descriptor();
    }
    std::int64_t header = 0;
    // Walks the chain to the chosen block while all its headers are still intact.
    for (std::int64_t b = 0; b < c.block; ++b) header += HeaderAt(container, header).NextOffset;
    auto* bytes = const_cast<std::uint8_t*>(container.Memory()) + header + c.fieldOffset;
    // NextOffset has eight bytes, the other two fields have four.
    const int width = c.fieldOffset == 12 ? 8 : 4;
    // Writes the low bytes first; -5 is cut to its four low bytes, FB FF FF FF.
    for (int i = 0; i < width; ++i) bytes[i] = static_cast<std::uint8_t>(static_cast<std::uint64_t>(c.value) >> (8 * i));
    // Tolerance does not extend to headers that contradict the value, so both settings must give
    // the same error.
    for (const bool tolerant : {false, true}) {
      container.SetPosition(0);
      const ELDBException e = CaughtFrom([&] {
        TLDBCompressedBLOBStream reader(container, tolerant, false, stored);
        reader.SetSize(2 * kSmallBlock + 500);
      });
      EXPECT_EQ(e.NativeError(), EngineError::DamagedBlobBlockHeader) << c.damage;
      // The message numbers blocks from 0, as the cases do.
      EXPECT_EQ(std::string(e.what()).rfind("Damaged BLOB block header. Block = " + std::to_string(c.block), 0), 0u)
          << e.what();
    }
  }
}

TEST(CompressedBlobStreamTest, ShorterUncompressedSizeInTheHeaderIsDetected) {
  const std::vector<std::uint8_t> data = TextLike(kSmallBlock);
  TLDBMemoryStream container;
  BLOBStreamDescriptor stored;
  {
    TLDBCompressedBLOBStream writer(container, false, true, Descriptor(kCompressionZlib, 5, kSmallBlock));
    writer.Write(data.data(), kSmallBlock);
    stored = writer.Descriptor();
  }
  BLOBBlockHeader header = HeaderAt(container, 0);
  // 600 is a possible size for a last block, so the value still opens; the fault shows only once
  // the block unpacks to 1000 bytes.
  header.UncompressedBlockSize = 600;
  const auto bytes = header.ToBytes();
  std::copy(bytes.begin(), bytes.end(), const_cast<std::uint8_t*>(container.Memory()));
  container.SetPosition(0);
  TLDBCompressedBLOBStream reader(container, false, false, stored);
  std::uint8_t byte;
  // Even a one-byte read unpacks the whole block and checks its size.
  const ELDBException e = CaughtFrom([&] { reader.Read(&byte, 1); });
  EXPECT_EQ(e.NativeError(), EngineError::DecompressedBlobBlockSizeMismatch);
  EXPECT_STREQ(e.what(), "Decompress buffer failed. UncompSize = 1000, Header.UncompSize = 600 - Native error: 10088");
}

TEST(CompressedBlobStreamTest, FailedCompressionIsAnError) {
  TLDBMemoryStream container;
  // Mode 0 is outside the range the codec takes, yet opening the stream succeeds.
  TLDBCompressedBLOBStream stream(container, false, true, Descriptor(kCompressionBzip, 0, kSmallBlock));
  const std::uint8_t byte = 1;
  // One byte far from filling a block is already compressed within the write, so the error
  // surfaces here and not at a later flush.
  const ELDBException e = CaughtFrom([&] { stream.Write(&byte, 1); });
  EXPECT_EQ(e.NativeError(), EngineError::CompressBufferFailed);
  EXPECT_STREQ(e.what(),
               "Compress buffer failed. CompAlg = 2, CompMode = 0, InSize = 1, OutSize = 0 - Native error: 10085");
}

TEST(CompressedBlobStreamTest, TruncatedContainer) {
  const std::vector<std::uint8_t> data = TextLike(3 * kSmallBlock);
  TLDBMemoryStream container;
  BLOBStreamDescriptor stored;
  {
    TLDBCompressedBLOBStream writer(container, false, true, Descriptor(kCompressionZlib, 5, kSmallBlock));
    writer.Write(data.data(), static_cast<std::int32_t>(data.size()));
    stored = writer.Descriptor();
  }
  const std::int64_t secondHeader = HeaderAt(container, 0).NextOffset;
  const std::int64_t thirdHeader = secondHeader + HeaderAt(container, secondHeader).NextOffset;
  // Cuts the container 10 bytes into the third header, leaving two complete blocks.
  container.SetSize(thirdHeader + 10);
  container.SetPosition(0);
  const ELDBException e = CaughtFrom([&] { TLDBCompressedBLOBStream reader(container, false, false, stored); });
  EXPECT_EQ(e.NativeError(), EngineError::BlobBlockHeaderBeyondContainer);
  // The size asked for reaches to the end of the 20-byte header that could not be read.
  EXPECT_EQ(std::string(e.what()), "Stream size = " + std::to_string(thirdHeader + 10) +
                                       " too small. Should be at least = " + std::to_string(thirdHeader + 20) +
                                       " - Native error: 10082");

  container.SetPosition(0);
  TLDBCompressedBLOBStream tolerant(container, true, false, stored);
  // The tolerant reader drops what it cannot reach and corrects its descriptor: 2 blocks and 2000
  // bytes, although the stored one says 3 and 3000.
  EXPECT_EQ(tolerant.Descriptor().BlockCount, 2);
  EXPECT_EQ(tolerant.GetSize(), 2 * kSmallBlock);
  EXPECT_EQ(ReadAll(tolerant), std::vector<std::uint8_t>(data.begin(), data.begin() + 2 * kSmallBlock));
}

TEST(CompressedBlobStreamTest, NoneKeepsRawBytesAfterTheStart) {
  TLDBMemoryStream container;
  const std::vector<std::uint8_t> prefix = {9, 9, 9};
  container.Write(prefix.data(), 3);
  BLOBStreamDescriptor d = Descriptor(kCompressionNone, 0, 0);
  // The value begins behind three bytes that belong to something else and must stay untouched.
  d.StartPosition = 3;
  const std::vector<std::uint8_t> data = TextLike(50);
  BLOBStreamDescriptor stored;
  {
    TLDBCompressedBLOBStream stream(container, false, true, d);
    EXPECT_EQ(stream.Write(data.data(), 50), 50);
    // Positions count from the start of the value, not of the container.
    EXPECT_EQ(stream.GetPosition(), 50);
    EXPECT_EQ(stream.Descriptor().UncompressedSize, 50);
    stream.SetSize(40);
    // 3 + 40: without compression there are no headers, and a truncation shortens the container at
    // once.
    EXPECT_EQ(container.GetSize(), 43);
    EXPECT_EQ(stream.Descriptor().UncompressedSize, 40);
    stored = stream.Descriptor();
  }
  EXPECT_TRUE(std::equal(data.begin(), data.begin() + 40, container.Memory() + 3));
  TLDBCompressedBLOBStream reopened(container, false, false, stored);
  EXPECT_EQ(ReadAll(reopened), std::vector<std::uint8_t>(data.begin(), data.begin() + 40));

  // One byte more than is there: 3 + 41 = 44, but the container ends at 43.
  stored.UncompressedSize = 41;
  const ELDBException e = CaughtFrom([&] { TLDBCompressedBLOBStream s(container, false, false, stored); });
  EXPECT_STREQ(e.what(), "Stream size = 43 too small. Should be at least = 44 - Native error: 10081");
  // The tolerant reader accepts the same shortfall.
  EXPECT_NO_THROW(TLDBCompressedBLOBStream(container, true, false, stored));
}

TEST(CompressedBlobStreamTest, NewCompressedValueTakesTheDefaultBlockSizeOfItsMode) {
  TLDBMemoryStream container;
  // A block size of 0 leaves the choice to the mode, and mode 4 stands for 1048576 bytes.
  TLDBCompressedBLOBStream stream(container, false, true, Descriptor(kCompressionZlib, 4, 0));
  EXPECT_EQ(stream.BlockSize(), 1048576);
  // The chosen size must also reach the descriptor, because a later reader learns the block size
  // from there.
  EXPECT_EQ(stream.Descriptor().BlockSize, 1048576);
}

}  // namespace
}  // namespace ldb
