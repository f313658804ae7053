/*
 * Pins the exact results of the byte helpers behind the crypto code: comparison, word swapping,
 * rotation and the seeded scramble.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>

#include "dbengine/storage/crypto/crypto_bytes.h"

namespace ldb {
namespace {

TEST(CompareBytes, GivesTheDifferenceOfTheFirstUnequalBytesAsUnsigned) {
  const std::uint8_t a[] = {1, 2, 200, 4};
  const std::uint8_t b[] = {1, 2, 3, 9};
  // 200 - 3 = 197 requires unsigned bytes; read as signed, 200 would be -56 and the sign would
  // turn. With length 2 the unequal third byte is not reached.
  EXPECT_EQ(CompareBytes(a, b, 4), 197);
  EXPECT_EQ(CompareBytes(b, a, 4), -197);
  EXPECT_EQ(CompareBytes(a, b, 2), 0);
}

TEST(SwapBytes32, ReversesWordsAlsoInPlace) {
  EXPECT_EQ(SwapBytes32(0x11223344u), 0x44332211u);
  std::array<std::uint32_t, 3> words = {0x01020304u, 0xA0B0C0D0u, 0xFF000000u};
  SwapBytes32(words.data(), words.data(), 3);
  EXPECT_EQ(words, (std::array<std::uint32_t, 3>{0x04030201u, 0xD0C0B0A0u, 0x000000FFu}));
}

TEST(Rotations, TakeTheCountModulo32) {
  EXPECT_EQ(RotateLeft32(0x80000001u, 1), 0x00000003u);
  // 33 modulo 32 is 1, so the low bit moves to the top. A count of 32 must change nothing, whereas
  // a plain C++ shift by 32 is undefined for this type.
  EXPECT_EQ(RotateRight32(0x80000001u, 33), 0xC0000000u);
  EXPECT_EQ(RotateLeft32(0x12345678u, 32), 0x12345678u);
}

// The byte becomes the top byte of the advanced seed after the old byte was mixed in.
TEST(SeededScramble, FollowsTheLinearCongruentialStep) {
  std::uint8_t buffer[2] = {0x10, 0x20};
  const std::int32_t seed = SeededScramble(0x01020304, buffer, 2);
  std::uint32_t s = 0x01020304u;
  // Only the low byte of the seed is mixed: 0x04 xor 0x10 is 0x14, so s is 0x01020314 before the
  // multiplication, which wraps at 32 bits.
  s = (s & 0xFFFFFF00u) | ((s ^ 0x10u) & 0xFFu);
  s = s * 134775813u + 1u;
  EXPECT_EQ(buffer[0], s >> 24);
  s = (s & 0xFFFFFF00u) | ((s ^ 0x20u) & 0xFFu);
  s = s * 134775813u + 1u;
  EXPECT_EQ(buffer[1], s >> 24);
  EXPECT_EQ(static_cast<std::uint32_t>(seed), s);
  // A null buffer returns the seed unchanged, even with a size of 5.
  EXPECT_EQ(SeededScramble(77, nullptr, 5), 77);
}

}  // namespace
}  // namespace ldb
