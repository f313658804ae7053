#include "dbengine/storage/streams/engine_crc32.h"

#include <array>

namespace ldb {
namespace {

constexpr std::array<std::uint32_t, 256> MakeCrcTable() {
  std::array<std::uint32_t, 256> table{};
  for (std::uint32_t i = 0; i < 256; ++i) {
    std::uint32_t c = i;
    for (int bit = 0; bit < 8; ++bit) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    table[i] = c;
  }
  return table;
}

constexpr std::array<std::uint32_t, 256> kCrcTable = MakeCrcTable();

}  // namespace

std::uint32_t EngineCrc32(std::uint32_t start, const void* data, std::int64_t length) {
  if (!data || length <= 0) return start;
  const auto* bytes = static_cast<const std::uint8_t*>(data);
  for (std::int64_t i = 0; i < length; ++i)
    start = (start >> 8) ^ kCrcTable[(start ^ bytes[i]) & 0xFF];
  return start;
}

}  // namespace ldb
