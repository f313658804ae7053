#pragma once
// Byte helpers shared by the engine's ciphers and hashes.

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>

namespace ldb {

// 0 when the `size` bytes are equal, otherwise the first differing byte of `p1` minus that of
// `p2`, both taken as unsigned.
std::int32_t CompareBytes(const void* p1, const void* p2, std::int32_t size);

// dest[i] = i1[i] xor i2[i] for i below `size`; `dest` may be `i1` or `i2`.
void XorBytes(const void* i1, const void* i2, std::int32_t size, void* dest);

// The four bytes of `value` in reverse order: how the ciphers read big-endian words.
constexpr std::uint32_t SwapBytes32(std::uint32_t value) {
  return (value >> 24) | ((value >> 8) & 0x0000FF00u) | ((value << 8) & 0x00FF0000u) | (value << 24);
}

// Converts `count` words from `source` into `dest`, last word first, so the two arrays may be
// the same.
void SwapBytes32(const std::uint32_t* source, std::uint32_t* dest, std::int32_t count);

// Byte `index` (0 the lowest) of `word`.
constexpr std::uint8_t ByteOf(std::uint32_t word, int index) { return static_cast<std::uint8_t>(word >> (8 * index)); }

// The substitution box that undoes `box`.
constexpr std::array<std::uint8_t, 256> Invert(const std::array<std::uint8_t, 256>& box) {
  std::array<std::uint8_t, 256> inverse{};
  for (int x = 0; x < 256; ++x) inverse[box[static_cast<std::size_t>(x)]] = static_cast<std::uint8_t>(x);
  return inverse;
}

constexpr std::uint32_t RotateLeft32(std::uint32_t value, std::uint32_t count) {
  return std::rotl(value, static_cast<int>(count & 31u));
}
constexpr std::uint32_t RotateRight32(std::uint32_t value, std::uint32_t count) {
  return std::rotr(value, static_cast<int>(count & 31u));
}

// A cheap scrambler for wiping: each byte in turn is mixed into the low byte of the seed, the
// seed advances as a linear congruential generator, and the byte becomes the seed's top byte.
// Returns the final seed; a null buffer returns the seed unchanged.
std::int32_t SeededScramble(std::int32_t seed, void* buffer, std::int32_t size);

// Milliseconds of the current UTC day mixed with the monotonic high-resolution clock.
std::int32_t TimeSeed();

// Fills `size` bytes with `value` in a way the compiler may not drop as a dead store, so that
// key material is really overwritten before its memory is released.
void WipeBytes(void* data, std::size_t size, std::uint8_t value);

}  // namespace ldb
