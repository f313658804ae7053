/*
 * Checks the engine's small storage containers and record helpers: integer and bit arrays, the
 * array of block headers, the null bitmap, stored record ids and generated names. The bit array
 * gets the most attention, because its searches, counts and stream form have to agree however it
 * was filled or resized. Two of its tests therefore compare it with a plain model, a bit by bit
 * scan or a vector of bools. Out of range arguments and short streams are run through CodeOf,
 * which gives the engine error code to compare.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "dbengine/storage/definitions/bits_array.h"
#include "dbengine/storage/definitions/block_headers_array.h"
#include "dbengine/storage/definitions/integer_array.h"
#include "dbengine/storage/definitions/record_buffer.h"
#include "dbengine/storage/errors_memory/ldb_exception.h"
#include "dbengine/storage/streams/memory_stream.h"
#include "tests/support/engine_error.h"
#include "value_test_support.h"

namespace ldb {
namespace {

using testing_support::CodeOf;

// The growth step starts at 10 and doubles before each use, up to 100: the capacity rises by 20,
// 40, 80, then by 100 instead of 160, and by 100 again.
TEST(IntegerArray, CapacityGrowsByDoublingStepsAndShrinksOnlyBySetSize) {
  TLDBIntegerArray array(0, 10, 100);
  std::vector<std::int32_t> capacities;
  // 241 appends are one more than the capacity of 240, so the last one forces the step to 340.
  for (int i = 0; i < 241; ++i) {
    array.Append(i);
    if (capacities.empty() || capacities.back() != array.Capacity())
      capacities.push_back(array.Capacity());
  }
  EXPECT_EQ(capacities, (std::vector<std::int32_t>{20, 60, 140, 240, 340}));
  // Deleting moves the later values down, so index 0 now holds 1 and the value 0 is gone. The
  // capacity stays.
  array.Delete(0);
  EXPECT_EQ(array.Count(), 240);
  EXPECT_EQ(array.Capacity(), 340);
  EXPECT_EQ(array[0], 1);
  EXPECT_TRUE(array.Contains(240));
  EXPECT_FALSE(array.Contains(0));
  array.SetSize(239);
  EXPECT_EQ(array.Capacity(), 239);  // unused room 101 exceeds the shrink step 10
  array.SetSize(0);
  EXPECT_EQ(array.Capacity(), 0);
  array.Append(7);
  EXPECT_EQ(array.Capacity(), 100);  // the steps reached so far are kept
}

// Ordinals count the set bits from 0, so with bits 2, 5 and 9 set, bit 9 has ordinal 2.
TEST(BitsArray, CountsAndOrdinals) {
  TLDBBitsArray bits;
  bits.SetSize(12);
  for (int bit : {2, 5, 9}) bits.SetBit(bit, true);
  bits.SetBit(5, true);  // already set: the count stays
  EXPECT_EQ(bits.SetCount(), 3);
  EXPECT_EQ(bits.BitNoOfOrdinal(2), 9);
  EXPECT_EQ(bits.OrdinalOfBitNo(9), 2);
  // Bit 6 is clear; the answer is the ordinal of the nearest set bit before it, bit 5.
  EXPECT_EQ(bits.OrdinalOfBitNo(6), 1);
  std::int64_t found = -1;
  // The arguments are first, forward, the result, and the current bit. With first true the walk
  // begins at the end its direction implies, here the last bit, and the 0 given as current plays
  // no part.
  EXPECT_TRUE(bits.FindNext(true, false, found, 0));
  EXPECT_EQ(found, 9);
  // With first false the current bit itself is skipped, so from 2 the next set bit is 5, and after
  // 9 there is none.
  EXPECT_TRUE(bits.FindNext(false, true, found, 2));
  EXPECT_EQ(found, 5);
  EXPECT_FALSE(bits.FindNext(false, true, found, 9));
  EXPECT_TRUE(bits.FindFirst(false, found));
  EXPECT_EQ(found, 0);
  // Twelve bits are numbered 0 to 11, and three set bits have ordinals 0 to 2, so 12 and 3 are the
  // first values refused. Each method raises its own code.
  EXPECT_EQ(CodeOf([&] { bits.GetBit(12); }), EngineError::BitNumberInvalidToGet);
  EXPECT_EQ(CodeOf([&] { bits.SetBit(12, true); }), EngineError::BitNumberInvalidToSet);
  EXPECT_EQ(CodeOf([&] { bits.BitNoOfOrdinal(3); }), EngineError::BitNumberInvalidForOrdinal);
  EXPECT_EQ(CodeOf([&] { bits.OrdinalOfBitNo(12); }), EngineError::OrdinalInvalidForBitNumber);
}

// Long runs of clear bits, ending at or across word and array boundaries, and runs of set bits
// within and across bytes and at the end, are passed in both directions; every answer equals
// that of a look at each bit in turn.
TEST(BitsArray, FindNextAcrossLongClearRuns) {
  const std::vector<std::vector<std::int64_t>> layouts = {{},
                                                          {0},
                                                          {1000},
                                                          {999},
                                                          {0, 999},
                                                          {7, 8, 63, 64, 65},
                                                          {130, 131, 700},
                                                          {15, 16, 17, 520, 521, 990},
                                                          {2, 3, 4, 5, 6, 7, 8, 9, 10, 12, 14},
                                                          {995, 996, 997, 998, 999, 1000, 1001, 1002, 1003, 1006}};
  // 1000 bits fill 125 bytes exactly; 1001 and 1007 use one and seven bits of a further byte.
  // Layout bits that do not fit the size are left out, so the layout with bit 1000 alone is an
  // empty array at size 1000.
  for (const std::int64_t size : {1000, 1001, 1007}) {
    for (const auto& layout : layouts) {
      TLDBBitsArray bits;
      bits.SetSize(size);
      for (const std::int64_t bit : layout)
        if (bit < size) bits.SetBit(bit, true);
      // The reference answer, found with GetBit alone. A start outside the bits gives -1 at once,
      // which covers the steps beyond either end below.
      const auto slow = [&](std::int64_t from, bool forward) -> std::int64_t {
        for (std::int64_t bit = from; bit >= 0 && bit < size; bit += forward ? 1 : -1)
          if (bits.GetBit(bit)) return bit;
        return -1;
      };
      for (const bool forward : {true, false}) {
        std::int64_t found = -1;
        const std::int64_t first = slow(forward ? 0 : size - 1, forward);
        EXPECT_EQ(bits.FindNext(true, forward, found, 0) ? found : -1, first);
        for (std::int64_t current = 0; current < size; ++current) {
          const std::int64_t expected = slow(current + (forward ? 1 : -1), forward);
          found = -1;
          // The condition is evaluated before found is read, so found holds the new result.
          // Starting from each position, set or clear, also tests walks that begin in the middle
          // of a run.
          ASSERT_EQ(bits.FindNext(false, forward, found, current) ? found : -1, expected)
              << "size " << size << " from " << current << (forward ? " forward" : " backward");
        }
      }
    }
  }
}

// After SetAll the spare bits of the last byte are set too: a walk forward stops at the last
// bit, and one backward begins there.
TEST(BitsArray, FindNextAfterSetAllStaysWithinTheBits) {
  for (const std::int64_t size : {1, 8, 9, 1000, 1001, 1007}) {
    SCOPED_TRACE(size);
    TLDBBitsArray bits;
    bits.SetSize(size);
    bits.SetAll();
    // Starting at -1 stands for the place before the first bit, so the walk must find bit 0.
    for (std::int64_t current = -1; current < size; ++current) {
      std::int64_t found = -1;
      ASSERT_EQ(bits.FindNext(false, true, found, current) ? found : -1, current + 1 < size ? current + 1 : -1)
          << current;
    }
    std::int64_t found = -1;
    EXPECT_TRUE(bits.FindNext(true, false, found, 0));
    EXPECT_EQ(found, size - 1);
    // The last bit cleared, the spare ones after it still set: a walk forward ends before it.
    bits.SetBit(size - 1, false);
    found = -1;
    // For size 1 the start is -1 again. With 9 bits, the second byte still has seven spare bits
    // set, and none of them may be reported as bit 9 or later.
    EXPECT_EQ(bits.FindNext(false, true, found, size - 2) ? found : -1, -1);
  }
}

// SetAll fills whole bytes: with 10 bits the second byte becomes 255, not 3, while the count stays
// 10.
TEST(BitsArray, SetAllAndResizing) {
  TLDBBitsArray bits;
  bits.SetSize(10);
  bits.SetAll();
  EXPECT_EQ(bits.SetCount(), 10);
  EXPECT_EQ(bits.Bits()[1], 255);
  EXPECT_EQ(bits.BitNoOfOrdinal(3), 3);
  // Growing after SetAll: the bits that become valid are clear.
  bits.SetSize(16);
  // Bits 10 to 15 were set as spare bits and must be cleared when the size takes them in.
  // CountSetBits has to agree with SetCount; otherwise they would give 16 and 10.
  EXPECT_EQ(bits.SetCount(), 10);
  EXPECT_EQ(bits.CountSetBits(), 10);
  // The count must follow the bits cut off: of ten set bits, four remain.
  bits.SetSize(4);
  EXPECT_EQ(bits.SetCount(), 4);
  bits.SetSize(0);
  EXPECT_EQ(bits.SetCount(), 0);
}

// Bits set far apart, in any order, with growing, shrinking and SetAll between: every
// reading agrees with a plain vector of the same bits, also after a stream round trip.
TEST(BitsArray, SparseBitsReadAsAPlainVectorOfThem) {
  TLDBBitsArray bits;
  std::vector<bool> plain;
  // Changes the array and the model together; bits gained by growing are false in both.
  const auto resize = [&](std::int64_t size) {
    bits.SetSize(size);
    plain.resize(static_cast<std::size_t>(size), false);
  };
  const auto set = [&](std::int64_t bit, bool value) {
    bits.SetBit(bit, value);
    plain[static_cast<std::size_t>(bit)] = value;
  };
  // Compares every way of reading the array with the model: single bits, counts, ordinals in both
  // directions, walks, the first clear bit and a stream round trip. It changes neither of them, so
  // it can be called after each step.
  const auto expectSame = [&](const TLDBBitsArray& read, const std::string& step) {
    SCOPED_TRACE(step);
    const auto size = static_cast<std::int64_t>(plain.size());
    ASSERT_EQ(read.BitCount(), size);
    std::vector<std::int64_t> set;
    for (std::int64_t bit = 0; bit < size; ++bit) {
      ASSERT_EQ(read.GetBit(bit), plain[static_cast<std::size_t>(bit)]) << bit;
      if (plain[static_cast<std::size_t>(bit)]) set.push_back(bit);
    }
    EXPECT_EQ(read.SetCount(), static_cast<std::int64_t>(set.size()));
    EXPECT_EQ(read.CountSetBits(), static_cast<std::int64_t>(set.size()));
    for (std::size_t i = 0; i < set.size(); ++i) {
      EXPECT_EQ(read.BitNoOfOrdinal(static_cast<std::int64_t>(i)), set[i]);
      EXPECT_EQ(read.OrdinalOfBitNo(set[i]), static_cast<std::int64_t>(i));
    }
    std::int64_t found = -1;
    std::vector<std::int64_t> forward, backward;
    // The first call finds the starting bit; each later one continues from the bit just found.
    // Walking backward yields descending numbers, hence the reversal before comparing.
    for (bool more = read.FindNext(true, true, found, 0); more; more = read.FindNext(false, true, found, found))
      forward.push_back(found);
    for (bool more = read.FindNext(true, false, found, 0); more; more = read.FindNext(false, false, found, found))
      backward.push_back(found);
    EXPECT_EQ(forward, set);
    std::reverse(backward.begin(), backward.end());
    EXPECT_EQ(backward, set);
    // When all bits are set there is no clear one, and FindFirst must return false rather than
    // report a spare position.
    const auto firstClear = std::find(plain.begin(), plain.end(), false);
    EXPECT_EQ(read.FindFirst(false, found), firstClear != plain.end());
    if (firstClear != plain.end()) {
      EXPECT_EQ(found, firstClear - plain.begin());
    }
    TLDBMemoryStream stream;
    read.SaveToStream(stream);
    // Two 4-byte counts, then the bits rounded up to whole bytes: 21 bits take 8 + 3 = 11. Bits
    // that are far apart are still written in full.
    ASSERT_EQ(stream.GetSize(), 8 + (size + 7) / 8);
    stream.SetPosition(0);
    TLDBBitsArray loaded;
    loaded.LoadFromStream(stream);
    for (std::int64_t bit = 0; bit < size; ++bit)
      ASSERT_EQ(loaded.GetBit(bit), plain[static_cast<std::size_t>(bit)]) << "loaded " << bit;
    EXPECT_EQ(loaded.SetCount(), read.SetCount());
  };
  resize(100000);
  expectSame(bits, "empty");
  set(77777, true);
  expectSame(bits, "one far bit");
  set(99999, true);
  set(5, true);
  set(40000, true);
  expectSame(bits, "bits below and above");
  set(77777, false);
  set(6, false);
  // Bit 6 was already clear, so clearing it must not lower the count; only 77777 does, leaving 5,
  // 40000 and 99999.
  expectSame(bits, "cleared again");
  // The sizes close in on bit 40000: 45000 drops 99999, 40001 keeps 40000 as the very last bit,
  // 40000 drops it, and 3 drops bit 5 as well.
  resize(45000);
  expectSame(bits, "shrunk past the last bit");
  resize(40001);
  expectSame(bits, "shrunk to the last bit");
  resize(40000);
  expectSame(bits, "shrunk below the last bit");
  resize(3);
  expectSame(bits, "shrunk below every bit");
  // 21 bits leave three spare ones in the third byte, which SetAll may set; the growth to 30000
  // below must not let them appear.
  resize(21);
  bits.SetAll();
  std::fill(plain.begin(), plain.end(), true);
  expectSame(bits, "all set");
  resize(30000);
  set(29990, true);
  expectSame(bits, "grown after SetAll");
  // Going through size 0 must leave nothing of the earlier bits when the array grows again.
  resize(0);
  resize(64);
  set(63, true);
  set(0, true);
  expectSame(bits, "emptied and set at both ends");
}

// The stored form starts with the bit count and the set count, 4 bytes each, low byte first,
// followed by 3 bytes for 20 bits.
TEST(BitsArray, StreamRoundTrip) {
  TLDBBitsArray bits;
  bits.SetSize(20);
  bits.SetBit(3, true);
  bits.SetBit(19, true);
  TLDBMemoryStream stream;
  bits.SaveToStream(stream);
  ASSERT_EQ(stream.GetSize(), 4 + 4 + 3);
  EXPECT_EQ(stream.Memory()[0], 20);
  EXPECT_EQ(stream.Memory()[4], 2);
  stream.SetPosition(0);
  TLDBBitsArray loaded;
  loaded.LoadFromStream(stream);
  EXPECT_EQ(loaded.BitCount(), 20);
  EXPECT_EQ(loaded.SetCount(), 2);
  EXPECT_TRUE(loaded.GetBit(19));
  TLDBMemoryStream shortStream;
  // Six bytes hold the bit count and only half of the set count, so loading fails at the second
  // number with its own code.
  shortStream.Write(stream.Memory(), 6);
  shortStream.SetPosition(0);
  EXPECT_EQ(CodeOf([&] { loaded.LoadFromStream(shortStream); }), EngineError::CannotReadRecordSetCount);
}

// A set count read from a stream may promise more set bits than the bytes hold: mapping an
// ordinal past the real ones fails instead of reading beyond the bits.
TEST(BitsArray, OrdinalBeyondTheRealSetBitsOfALoadedArray) {
  TLDBMemoryStream stream;
  const std::int32_t bitCount = 9, promisedSetCount = 5;
  stream.Write(&bitCount, 4);
  stream.Write(&promisedSetCount, 4);
  const std::uint8_t bytes[2] = {0x05, 0x01};  // bits 0, 2 and 8
  stream.Write(bytes, 2);
  stream.SetPosition(0);
  TLDBBitsArray bits;
  bits.LoadFromStream(stream);
  EXPECT_EQ(bits.BitNoOfOrdinal(2), 8);
  // Ordinal 4 lies below the promised count of 5, so a check against that count alone would let it
  // pass; the search must also stop at the end of the bits.
  EXPECT_EQ(CodeOf([&] { bits.BitNoOfOrdinal(4); }), EngineError::BitNumberInvalidForOrdinal);
}

// A position belongs to the last block that starts at or before it: 199 is in block 0 and 200 in
// block 1. Positions before the first start give block 0, those past the last start give the last
// block, and an empty array gives 0 too.
TEST(BlockHeadersArray, FindBlockByBinarySearch) {
  TLDBCompressedStreamBlockHeadersArray blocks;
  EXPECT_EQ(blocks.FindBlock(5), 0);
  for (std::int64_t position : {100, 200, 300}) {
    BLOBBlockHeader header;
    // The size only serves as a mark here, to recognise the header again by its index.
    header.CompressedSize = static_cast<std::int32_t>(position);
    blocks.AppendItem(header, position);
  }
  EXPECT_EQ(blocks.Count(), 3);
  EXPECT_EQ(blocks.Capacity(), 20);
  struct Case {
    std::int64_t position;
    std::int64_t block;
  };
  for (const Case& c : {Case{0, 0}, Case{100, 0}, Case{199, 0}, Case{200, 1}, Case{300, 2},
                        Case{100000, 2}})
    EXPECT_EQ(blocks.FindBlock(c.position), c.block) << c.position;
  EXPECT_EQ(blocks.Header(1).CompressedSize, 200);
}

// Field numbers start at 0 and each byte holds eight, lowest bit first: field 9 is bit 1 of byte
// 1, hence 0x02. Its neighbour 8 must stay untouched. The bitmap size rounds up to whole bytes.
TEST(RecordBuffers, NullBitmap) {
  std::uint8_t buffer[3] = {0, 0, 0};
  SetFieldNull(true, 9, buffer);
  EXPECT_EQ(buffer[1], 0x02);
  EXPECT_TRUE(IsFieldNull(9, buffer));
  EXPECT_FALSE(IsFieldNull(8, buffer));
  SetFieldNull(false, 9, buffer);
  EXPECT_EQ(buffer[1], 0);
  EXPECT_EQ(NullBitmapSize(9), 2);
  EXPECT_EQ(NullBitmapSize(8), 1);
}

// The stored form writes the 4-byte and then the 2-byte part, each low byte first. The 48-bit view
// instead has the first part in its upper 32 bits, so the stored bytes are not simply the view
// written out.
TEST(RecordBuffers, RecordIDStoredFormAnd48BitView) {
  struct Case {
    RecordID id;
    std::array<std::uint8_t, 6> stored;
    std::uint64_t view;
  };
  const Case cases[] = {
      {{0x01020304, 0x0506}, {0x04, 0x03, 0x02, 0x01, 0x06, 0x05}, 0x010203040506ull},
      {{0, 7}, {0, 0, 0, 0, 7, 0}, 7},
      {{-1, 0xFFFF}, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, 0xFFFFFFFFFFFFull},
  };
  // Both forms are checked in both directions. The last case shows that a first part of -1 comes
  // back as -1 and does not spill beyond 48 bits.
  for (const Case& c : cases) {
    std::array<std::uint8_t, kStoredRecordIDSize> bytes{};
    c.id.Store(bytes.data());
    EXPECT_EQ(bytes, c.stored);
    EXPECT_EQ(RecordID::Load(bytes.data()), c.id);
    EXPECT_EQ(c.id.As48Bit(), c.view);
    EXPECT_EQ(RecordID::From48Bit(c.view), c.id);
  }
}

TEST(RecordBuffers, UniqueNames) {
  for (int i = 0; i < 100; ++i) {
    const std::string name = GenerateUniqueName("TEMPORARY_INDEX_");
    ASSERT_EQ(name.rfind("TEMPORARY_INDEX_", 0), 0u);
    // The prefix is 16 characters long; what follows must be a number below 1000000 without
    // leading zeros.
    const std::string digits = name.substr(16);
    ASSERT_FALSE(digits.empty());
    EXPECT_LT(std::stol(digits), 1000000);
    EXPECT_TRUE(digits == "0" || digits[0] != '0');
  }
}

}  // namespace
}  // namespace ldb
