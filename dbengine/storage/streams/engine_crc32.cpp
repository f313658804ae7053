#include "dbengine/storage/streams/engine_crc32.h"

#include <zlib.h>

namespace ldb {

std::uint32_t EngineCrc32(std::uint32_t start, const void* data, std::int64_t length) {
  if (!data || length <= 0) return start;
  // The library's CRC-32 is the same register complemented before and after; it is several
  // times faster than a byte table (the rollback journal checks every page image a commit
  // writes over).
  return ~static_cast<std::uint32_t>(
      crc32_z(~static_cast<uLong>(start) & 0xFFFFFFFFu, static_cast<const Bytef*>(data), static_cast<z_size_t>(length)));
}

}  // namespace ldb
