/*
 * Stateless byte and word loops plus a clock-based seed. The hashes xor their key stream into data
 * here and wipe their chaining words, and TimeSeed feeds SeededScramble when a wipe pass needs
 * varying bytes. A size or count of zero leaves the buffers untouched.
 */
#include "dbengine/storage/crypto/crypto_bytes.h"

#include <ctime>

namespace ldb {

std::int32_t CompareBytes(const void* p1, const void* p2, std::int32_t size) {
  const auto* a = static_cast<const std::uint8_t*>(p1);
  const auto* b = static_cast<const std::uint8_t*>(p2);
  for (std::int32_t i = 0; i < size; ++i) {
    // Both bytes are widened to signed before the subtraction, so 0x01 against 0xFF gives -254 and
    // not a wrapped byte.
    if (a[i] != b[i]) return static_cast<std::int32_t>(a[i]) - static_cast<std::int32_t>(b[i]);
  }
  return 0;
}

void XorBytes(const void* i1, const void* i2, std::int32_t size, void* dest) {
  const auto* a = static_cast<const std::uint8_t*>(i1);
  const auto* b = static_cast<const std::uint8_t*>(i2);
  auto* d = static_cast<std::uint8_t*>(dest);
  for (std::int32_t i = 0; i < size; ++i) d[i] = static_cast<std::uint8_t>(a[i] ^ b[i]);
}

void SwapBytes32(const std::uint32_t* source, std::uint32_t* dest, std::int32_t count) {
  for (std::int32_t i = count - 1; i >= 0; --i) dest[i] = SwapBytes32(source[i]);
}

std::int32_t SeededScramble(std::int32_t seed, void* buffer, std::int32_t size) {
  if (buffer == nullptr) return seed;
  auto* bytes = static_cast<std::uint8_t*>(buffer);
  auto state = static_cast<std::uint32_t>(seed);
  for (std::int32_t i = 0; i < size; ++i) {
    // The input byte enters the low byte of the seed and the multiplication carries it upward.
    // Seed 0 and byte 1 give 134775813 + 1 = 0x08088406, so the byte becomes 0x08.
    state = (state & 0xFFFFFF00u) | ((state ^ bytes[i]) & 0xFFu);
    state = state * 134775813u + 1u;
    bytes[i] = static_cast<std::uint8_t>(state >> 24);
  }
  return static_cast<std::int32_t>(state);
}

std::int32_t TimeSeed() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  const std::int64_t millisecondOfDay =
      (static_cast<std::int64_t>(now.tv_sec) % 86400) * 1000 + now.tv_nsec / 1000000;
  timespec counter{};
  clock_gettime(CLOCK_MONOTONIC, &counter);
  const auto ticks =
      static_cast<std::uint64_t>(counter.tv_sec) * 1000000000u + static_cast<std::uint64_t>(counter.tv_nsec);
  // Both halves of the nanosecond count are folded in, since the low 32 bits alone repeat about
  // every 4.3 seconds.
  const auto mixed = static_cast<std::uint32_t>(millisecondOfDay) ^ static_cast<std::uint32_t>(ticks) ^
                     static_cast<std::uint32_t>(ticks >> 32);
  return static_cast<std::int32_t>(mixed);
}

void WipeBytes(void* data, std::size_t size, std::uint8_t value) {
  volatile auto* bytes = static_cast<volatile std::uint8_t*>(data);
  for (std::size_t i = 0; i < size; ++i) bytes[i] = value;
}

}  // namespace ldb
