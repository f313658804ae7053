/*
 * Converts numbers to and from a fixed byte order, so the stored bytes are the same whatever the
 * machine's own order: a 16-bit 0x0102 is stored as 02 01.
 */
#pragma once
// Little-endian integers and doubles at byte positions of the database file's structures.

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <type_traits>

namespace ldb {

template <class T>
void StoreLE(std::uint8_t* at, T value) {
  static_assert(std::is_arithmetic_v<T>);
  auto raw = std::bit_cast<std::array<std::uint8_t, sizeof(T)>>(value);
  if constexpr (std::endian::native == std::endian::big) std::reverse(raw.begin(), raw.end());
  // Copied bytewise, so the position needs no alignment for T.
  std::memcpy(at, raw.data(), sizeof(T));
}

template <class T>
T LoadLE(const std::uint8_t* at) {
  static_assert(std::is_arithmetic_v<T>);
  std::array<std::uint8_t, sizeof(T)> raw;
  std::memcpy(raw.data(), at, sizeof(T));
  if constexpr (std::endian::native == std::endian::big) std::reverse(raw.begin(), raw.end());
  return std::bit_cast<T>(raw);
}

}  // namespace ldb
