/*
 * Converts the security block between its struct and its 280-byte file image at fixed offsets,
 * which both directions must share or stored files become unreadable.
 */
#include "dbengine/storage/file/database_security_block.h"

#include <algorithm>

#include "dbengine/storage/file/file_bytes.h"

namespace ldb {

std::array<std::uint8_t, DatabaseSecurityBlock::kSize> DatabaseSecurityBlock::ToBytes() const {
  std::array<std::uint8_t, kSize> bytes{};
  StoreLE(&bytes[0], BlockLength);
  bytes[2] = Cipher;
  bytes[3] = Reserved3;
  std::copy(Check.Block.begin(), Check.Block.end(), bytes.begin() + 4);
  // The 256 check bytes from 4 end at 260; the 4-byte CRC puts Reserved at 264, whose 16 bytes end
  // at 280.
  StoreLE(&bytes[260], Check.Crc);
  std::copy(Reserved.begin(), Reserved.end(), bytes.begin() + 264);
  return bytes;
}

// Validates nothing: `bytes` must have kSize readable bytes, and OpenDatabase checks BlockLength
// afterwards.
DatabaseSecurityBlock DatabaseSecurityBlock::FromBytes(const std::uint8_t* bytes) {
  DatabaseSecurityBlock block;
  block.BlockLength = LoadLE<std::int16_t>(bytes);
  block.Cipher = bytes[2];
  block.Reserved3 = bytes[3];
  std::copy(bytes + 4, bytes + 260, block.Check.Block.begin());
  block.Check.Crc = LoadLE<std::uint32_t>(bytes + 260);
  std::copy(bytes + 264, bytes + kSize, block.Reserved.begin());
  return block;
}

}  // namespace ldb
