#include "dbengine/storage/streams/engine_crc32.h"

#include <zlib.h>

#include <array>

namespace ldb {
namespace {

// The register after one byte of each value, for pieces too short for the library's call.
constexpr std::array<std::uint32_t, 256> kByteSteps = [] {
  std::array<std::uint32_t, 256> steps{};
  for (std::uint32_t value = 0; value < 256; ++value) {
    std::uint32_t c = value;
    for (int bit = 0; bit < 8; ++bit) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    steps[value] = c;
  }
  return steps;
}();

// Below this length a byte at a time costs less than the library's set-up; the rollback
// journal checks a few short pieces for every page a commit changes in place.
constexpr std::int64_t kShortPiece = 32;

}  // namespace

std::uint32_t EngineCrc32(std::uint32_t start, const void* data, std::int64_t length) {
  if (!data || length <= 0) return start;
  if (length < kShortPiece) {
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    std::uint32_t c = start;
    for (std::int64_t i = 0; i < length; ++i) c = kByteSteps[(c ^ bytes[i]) & 0xFFu] ^ (c >> 8);
    return c;
  }
  // The library's CRC-32 is the same register complemented before and after; it is several
  // times faster than a byte table on longer pieces (the rollback journal checks every page
  // image a commit writes over).
  return ~static_cast<std::uint32_t>(
      crc32_z(~static_cast<uLong>(start) & 0xFFFFFFFFu, static_cast<const Bytef*>(data), static_cast<z_size_t>(length)));
}

}  // namespace ldb
