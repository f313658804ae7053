/*
 * Checks the engine's CRC-32 variant, the lookup of compression names and block sizes, and the
 * three codecs behind CompressBuffer and DecompressBuffer. The CRC results are held against zlib's
 * crc32 over many lengths and alignments. The codecs are tested mainly by packing and unpacking
 * generated data and comparing it with the input, and further tests cover refused arguments,
 * damaged input and the four bytes that open a PPM block. Decompression needs the uncompressed
 * size from the caller, so the tests carry it along with the packed bytes.
 */
#include <gtest/gtest.h>
#include <zlib.h>

#include <random>
#include <vector>

#include "dbengine/storage/streams/compression_codecs.h"
#include "dbengine/storage/streams/engine_crc32.h"
#include "dbengine/storage/streams/ppm_coder.h"
#include "tests/engine_storage/foundation/sample_data.h"

namespace ldb {
namespace {

using test_support::Noise;
using test_support::TextLike;

// Returns false for a refused call, a failed decompression and a wrong result alike, so a failing
// test does not show which of them happened.
bool RoundTrips(std::uint8_t algorithm, std::uint8_t mode, const std::vector<std::uint8_t>& input) {
  std::vector<std::uint8_t> packed, unpacked;
  const auto size = static_cast<std::int32_t>(input.size());
  if (!CompressBuffer(algorithm, mode, input.data(), size, packed)) return false;
  if (!DecompressBuffer(algorithm, packed.data(), static_cast<std::int32_t>(packed.size()), size, unpacked))
    return false;
  return unpacked == input;
}

TEST(EngineCrc32Test, KnownValues) {
  EXPECT_EQ(EngineCrc32(0, "abc", 3), 0xCA6598D0u);
  // With nothing to add the register comes back as it was given: for a length of zero, for a null
  // pointer and for a negative length.
  EXPECT_EQ(EngineCrc32(0, "", 0), 0u);
  EXPECT_EQ(EngineCrc32(0x1234, nullptr, 5), 0x1234u);
  EXPECT_EQ(EngineCrc32(0x1234, "abc", -1), 0x1234u);
  // Started from all ones and complemented, the variant is the standard CRC-32.
  EXPECT_EQ(~EngineCrc32(0xFFFFFFFFu, "123456789", 9), 0xCBF43926u);
  EXPECT_EQ(EngineCrc32(0, "123456789", 9), 0x2DFD2D88u);
}

TEST(EngineCrc32Test, MatchesTheStandardCrcAndChainsOverPieces) {
  const std::vector<std::uint8_t> data = Noise(10000);
  // zlib's crc32 complements the register at entry and exit, while the engine's function does
  // neither; starting from all ones and complementing the result makes them comparable.
  EXPECT_EQ(~EngineCrc32(0xFFFFFFFFu, data.data(), 10000), crc32(0, data.data(), 10000));
  const std::uint32_t whole = EngineCrc32(0, data.data(), 10000);
  // A result can be passed on unchanged as the start of the next piece, here 3333 + 6667 bytes.
  EXPECT_EQ(EngineCrc32(EngineCrc32(0, data.data(), 3333), data.data() + 3333, 6667), whole);
}

TEST(EngineCrc32Test, EveryLengthAndStartOfAPieceMatchesTheStandardCrc) {
  // Pieces of every short length at every alignment, the register started from all ones and
  // from values met in chains of pieces.
  const std::vector<std::uint8_t> data = Noise(64);
  for (std::int64_t start = 0; start < 8; ++start)
    for (std::int64_t length = 0; start + length <= 64; ++length)
      EXPECT_EQ(~EngineCrc32(0xFFFFFFFFu, data.data() + start, length),
                crc32(0, data.data() + start, static_cast<uInt>(length)))
          << "start " << start << " length " << length;
  // 13 + 51 bytes make up the whole 64, and the second call starts at an odd offset.
  for (const std::uint32_t from : {0x00000000u, 0x12345678u, 0xFFFFFFFFu, 0x80000001u})
    EXPECT_EQ(EngineCrc32(EngineCrc32(from, data.data(), 13), data.data() + 13, 51), EngineCrc32(from, data.data(), 64))
        << from;
}

TEST(EngineCrc32Test, LongPiecesAtEveryAlignmentAndTailMatchTheStandardCrc) {
  // Pieces go 64 bytes at a time, then 16, then a byte at a time: every count of 16-byte
  // steps after the 64-byte ones and every tail, at every alignment of the piece, and pieces as
  // long as a journal's page images, chained from the values a record's header leaves.
  const std::vector<std::uint8_t> data = Noise(70000);
  for (std::int64_t start = 0; start < 16; ++start)
    for (std::int64_t length = 16; length <= 272; ++length)
      EXPECT_EQ(~EngineCrc32(0xFFFFFFFFu, data.data() + start, length),
                crc32(0, data.data() + start, static_cast<uInt>(length)))
          << "start " << start << " length " << length;
  for (const std::int64_t length : {4096, 4095, 8192 + 17, 65536})
    for (const std::uint32_t from : {0x00000000u, 0x9E3779B9u, 0xFFFFFFFFu}) {
      const std::uint32_t whole = EngineCrc32(from, data.data() + 5, length);
      // zlib expects an already complemented CRC as its start, so the raw register value is
      // complemented on the way in and the result compared with the complement of the engine's.
      EXPECT_EQ(~whole, crc32(~from & 0xFFFFFFFFu, data.data() + 5, static_cast<uInt>(length))) << length;
      // The 12-byte first piece moves the start of the second from offset 5 to 17, so its
      // alignment differs from that of the whole.
      EXPECT_EQ(EngineCrc32(EngineCrc32(from, data.data() + 5, 12), data.data() + 17, length - 12), whole) << length;
    }
}

// Names match without regard to case but only as a whole: an unknown or empty name, or one with a
// trailing space, gives 0, the value for no compression.
TEST(CompressionNamesTest, AlgorithmFromName) {
  const std::pair<const char*, std::uint8_t> cases[] = {
      {"zlib", 1}, {"ZLIB", 1}, {"Bzip", 2}, {"ppm", 3}, {"none", 0}, {"lzma", 0}, {"", 0}, {"ZLIB ", 0}};
  for (const auto& [name, algorithm] : cases) EXPECT_EQ(CompressionAlgorithmFromName(name), algorithm) << name;
}

// The cases sit on both ends of the ranges 1 to 3, 4 to 6 and 7 to 9, where a shifted boundary
// would show.
TEST(CompressionNamesTest, DefaultBlockSizeByMode) {
  const std::pair<std::uint8_t, std::int32_t> cases[] = {
      {0, 102400}, {1, 524288}, {3, 524288}, {4, 1048576}, {6, 1048576}, {7, 1572864}, {9, 1572864}};
  for (const auto& [mode, size] : cases) EXPECT_EQ(DefaultCompressedBlockSize(mode), size) << int{mode};
}

TEST(CodecsTest, EveryAlgorithmAndModeRoundTrips) {
  // One byte, compressible text, noise that hardly shrinks and a long run of one value.
  const std::vector<std::vector<std::uint8_t>> inputs = {
      {0x41}, TextLike(5000), Noise(3000), std::vector<std::uint8_t>(4000, 0x00)};
  for (std::uint8_t algorithm : {kCompressionZlib, kCompressionBzip, kCompressionPpm})
    for (std::uint8_t mode = 1; mode <= 9; ++mode)
      for (std::size_t i = 0; i < inputs.size(); ++i)
        EXPECT_TRUE(RoundTrips(algorithm, mode, inputs[i]))
            << "algorithm " << int{algorithm} << " mode " << int{mode} << " input " << i;
}

TEST(CodecsTest, CompressionShrinksTextLikeData) {
  const std::vector<std::uint8_t> text = TextLike(50000);
  for (std::uint8_t algorithm : {kCompressionZlib, kCompressionBzip, kCompressionPpm}) {
    std::vector<std::uint8_t> packed;
    ASSERT_TRUE(CompressBuffer(algorithm, 5, text.data(), 50000, packed));
    // Less than 16666 bytes for 50000; an algorithm that merely stored the data would fail here.
    EXPECT_LT(packed.size(), text.size() / 3) << int{algorithm};
  }
}

TEST(CodecsTest, RefusedCalls) {
  const std::vector<std::uint8_t> data = TextLike(100);
  // Filled beforehand, so that finding it empty proves that a refused call clears the output.
  std::vector<std::uint8_t> out{1, 2, 3};
  EXPECT_FALSE(CompressBuffer(kCompressionNone, 1, data.data(), 100, out));
  EXPECT_TRUE(out.empty());
  // 4 is one past the last algorithm; the calls below try an empty input and the modes 0 and 10 on
  // either side of 1 to 9.
  EXPECT_FALSE(CompressBuffer(4, 1, data.data(), 100, out));
  EXPECT_FALSE(CompressBuffer(kCompressionZlib, 1, data.data(), 0, out));
  EXPECT_FALSE(CompressBuffer(kCompressionBzip, 0, data.data(), 100, out));
  EXPECT_FALSE(CompressBuffer(kCompressionPpm, 10, data.data(), 100, out));
  EXPECT_FALSE(DecompressBuffer(kCompressionNone, data.data(), 100, 100, out));
  EXPECT_FALSE(DecompressBuffer(kCompressionZlib, data.data(), 0, 100, out));
}

TEST(CodecsTest, DamagedOrTruncatedInputFails) {
  const std::vector<std::uint8_t> text = TextLike(20000);
  for (std::uint8_t algorithm : {kCompressionZlib, kCompressionBzip, kCompressionPpm}) {
    std::vector<std::uint8_t> packed, out;
    ASSERT_TRUE(CompressBuffer(algorithm, 6, text.data(), 20000, packed));
    const auto size = static_cast<std::int32_t>(packed.size());

    // Half of the packed bytes with the full expected size: the codec must report the failure and
    // leave no partial output.
    EXPECT_FALSE(DecompressBuffer(algorithm, packed.data(), size / 2, 20000, out)) << int{algorithm};
    EXPECT_TRUE(out.empty());

    std::vector<std::uint8_t> damaged = packed;
    // Damage starts at byte 8 and hits every 97th byte, so the first bytes, among them PPM's
    // parameter word, stay intact and the decoder really starts.
    for (std::size_t i = 8; i < damaged.size(); i += 97) damaged[i] ^= 0x5A;
    // A decoder may run through damaged data without noticing, so success is allowed as long as
    // the text comes out wrong.
    if (DecompressBuffer(algorithm, damaged.data(), size, 20000, out)) {
      EXPECT_NE(out, text) << int{algorithm};  // the block CRC catches what the codec cannot
    }
  }
}

TEST(CodecsTest, ZlibUsesAStandardStream) {
  const std::vector<std::uint8_t> text = TextLike(3000);
  std::vector<std::uint8_t> packed;
  ASSERT_TRUE(CompressBuffer(kCompressionZlib, 9, text.data(), 3000, packed));
  std::vector<std::uint8_t> out(3000);
  uLongf outSize = 3000;
  // zlib itself unpacks the block, which shows that the engine puts nothing of its own around the
  // zlib stream.
  ASSERT_EQ(uncompress(out.data(), &outSize, packed.data(), packed.size()), Z_OK);
  EXPECT_EQ(out, text);
}

TEST(PpmCoderTest, ParameterWordAndSingleByte) {
  const std::uint8_t byte = 0x7A;
  std::vector<std::uint8_t> packed, out;
  ASSERT_TRUE(CompressBuffer(kCompressionPpm, 1, &byte, 1, packed));
  ASSERT_GE(packed.size(), 4u);
  // The first two bytes read 0x6011, low byte first. The lowest four bits hold the order less one
  // (1 for order 2), the next eight the megabytes less one (1 for 2 MB), and the top four hold 6.
  EXPECT_EQ(packed[0], 0x11);
  EXPECT_EQ(packed[1], 0x60);
  EXPECT_EQ(packed[2], 0x00);
  EXPECT_EQ(packed[3], 0x00);
  ASSERT_TRUE(DecompressBuffer(kCompressionPpm, packed.data(), static_cast<std::int32_t>(packed.size()), 1, out));
  EXPECT_EQ(out, std::vector<std::uint8_t>{byte});

  ASSERT_TRUE(CompressBuffer(kCompressionPpm, 9, &byte, 1, packed));
  // The same layout at the upper end: 0xF is 16 - 1 and 0x63 is 99, or 100 - 1.
  EXPECT_EQ(packed[0] | packed[1] << 8, 0x663F);  // order 16, 100 MB
}

TEST(PpmCoderTest, ModeTable) {
  const std::tuple<std::uint8_t, int, int> cases[] = {{1, 2, 2},  {2, 3, 3},  {3, 4, 7},
                                                      {4, 5, 16}, {5, 7, 22}, {6, 8, 25},
                                                      {7, 10, 40}, {8, 13, 100}, {9, 16, 100}};
  for (const auto& [mode, order, memory] : cases) {
    EXPECT_EQ(PpmParametersForMode(mode).order, order);
    EXPECT_EQ(PpmParametersForMode(mode).memoryMB, memory);
  }
  // Mode 0 has no parameters, which an order of 0 signals.
  EXPECT_EQ(PpmParametersForMode(0).order, 0);
}

TEST(PpmCoderTest, OtherVariantsAndShortBlocksDecodeToNothing) {
  const std::vector<std::uint8_t> text = TextLike(500);
  std::vector<std::uint8_t> packed, out;
  ASSERT_TRUE(CompressBuffer(kCompressionPpm, 2, text.data(), 500, packed));
  // The second byte holds the top four bits of the parameter word; values other than 6 there are
  // refused.
  for (std::uint8_t variantByte : {0x70, 0x50, 0x00}) {
    std::vector<std::uint8_t> other = packed;
    other[1] = variantByte;
    EXPECT_FALSE(DecompressBuffer(kCompressionPpm, other.data(), static_cast<std::int32_t>(other.size()), 500, out));
  }
  std::vector<std::uint8_t> highBit = packed;
  // The third byte of the block has to be zero as well.
  highBit[2] = 0x01;
  EXPECT_FALSE(DecompressBuffer(kCompressionPpm, highBit.data(), static_cast<std::int32_t>(highBit.size()), 500, out));
  // Three bytes cannot hold the four-byte opening, so nothing is decoded.
  EXPECT_EQ(PpmDecompress(packed.data(), 3, out.data(), 0), 0);
  // More data than the caller expects is a failure, not a write past the buffer.
  EXPECT_FALSE(DecompressBuffer(kCompressionPpm, packed.data(), static_cast<std::int32_t>(packed.size()), 499, out));
}

TEST(PpmCoderTest, DeterministicAndCoversEveryByteValue) {
  // 768 bytes run through all 256 values three times, as the cast wraps.
  std::vector<std::uint8_t> everyByte(256 * 3);
  for (std::size_t i = 0; i < everyByte.size(); ++i) everyByte[i] = static_cast<std::uint8_t>(i);
  const std::vector<std::uint8_t> repeated(10000, 0xFF);
  for (std::uint8_t mode = 1; mode <= 9; ++mode) {
    EXPECT_TRUE(RoundTrips(kCompressionPpm, mode, everyByte)) << int{mode};
    EXPECT_TRUE(RoundTrips(kCompressionPpm, mode, repeated)) << int{mode};
  }
  const std::vector<std::uint8_t> text = TextLike(30000);
  std::vector<std::uint8_t> first, second;
  ASSERT_TRUE(CompressBuffer(kCompressionPpm, 4, text.data(), 30000, first));
  ASSERT_TRUE(CompressBuffer(kCompressionPpm, 4, text.data(), 30000, second));
  // Equal output from two calls shows that no model state is carried over from one block to the
  // next.
  EXPECT_EQ(first, second);
}

// Contexts followed by more different bytes than the escape-estimation table has rows (43)
// share its last row, and binary contexts after bytes from 0x40 on take the upper half of
// their cells; data that reaches both still codes back to itself.
TEST(PpmCoderTest, WideAlphabetsReachTheLastEscapeEstimationRow) {
  // The fixed seed gives the same data on every run.
  std::mt19937 random(43);
  std::vector<std::uint8_t> wide(60000);
  // Each byte is seven times the one before plus 0 to 89, so up to 90 different bytes can follow a
  // given one, well over 43.
  for (std::size_t i = 1; i < wide.size(); ++i)
    wide[i] = static_cast<std::uint8_t>(wide[i - 1] * 7 + random() % 90);
  for (std::uint8_t mode : {1, 3, 5, 8})
    EXPECT_TRUE(RoundTrips(kCompressionPpm, mode, wide)) << int{mode};
}

TEST(PpmCoderTest, SurvivesModelMemoryExhaustion) {
  // More text than an eighth of 2 MB and more contexts than the rest holds: the model
  // restarts, identically on both sides.
  const std::vector<std::uint8_t> noise = Noise(400000, 9);
  // Mode 1 has the smallest model, 2 MB; an eighth of that is 262144 bytes, which 400000 bytes
  // exceed.
  EXPECT_TRUE(RoundTrips(kCompressionPpm, 1, noise));
}

}  // namespace
}  // namespace ldb
