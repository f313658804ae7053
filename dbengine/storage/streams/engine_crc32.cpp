#include "dbengine/storage/streams/engine_crc32.h"

#include <array>

namespace ldb {
namespace {

// kCrcTables[0] steps the register over one byte; kCrcTables[k] over a byte followed by k zero
// bytes, so that eight bytes are taken in one step of independent look-ups (the rollback
// journal checks every page image a commit writes over, which makes this a commit's hot loop).
using CrcTables = std::array<std::array<std::uint32_t, 256>, 8>;

constexpr CrcTables MakeCrcTables() {
  CrcTables tables{};
  for (std::uint32_t i = 0; i < 256; ++i) {
    std::uint32_t c = i;
    for (int bit = 0; bit < 8; ++bit) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    tables[0][i] = c;
  }
  for (std::size_t k = 1; k < tables.size(); ++k)
    for (std::uint32_t i = 0; i < 256; ++i)
      tables[k][i] = (tables[k - 1][i] >> 8) ^ tables[0][tables[k - 1][i] & 0xFF];
  return tables;
}

constexpr CrcTables kCrcTables = MakeCrcTables();

std::uint32_t LoadLittleEndian32(const std::uint8_t* bytes) {
  return static_cast<std::uint32_t>(bytes[0]) | static_cast<std::uint32_t>(bytes[1]) << 8 |
         static_cast<std::uint32_t>(bytes[2]) << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
}

}  // namespace

std::uint32_t EngineCrc32(std::uint32_t start, const void* data, std::int64_t length) {
  if (!data || length <= 0) return start;
  const auto* bytes = static_cast<const std::uint8_t*>(data);
  const auto& t = kCrcTables;
  for (; length >= 8; bytes += 8, length -= 8) {
    const std::uint32_t low = LoadLittleEndian32(bytes) ^ start;
    const std::uint32_t high = LoadLittleEndian32(bytes + 4);
    start = t[7][low & 0xFF] ^ t[6][(low >> 8) & 0xFF] ^ t[5][(low >> 16) & 0xFF] ^ t[4][low >> 24] ^
            t[3][high & 0xFF] ^ t[2][(high >> 8) & 0xFF] ^ t[1][(high >> 16) & 0xFF] ^ t[0][high >> 24];
  }
  for (; length > 0; ++bytes, --length) start = (start >> 8) ^ t[0][(start ^ *bytes) & 0xFF];
  return start;
}

}  // namespace ldb
