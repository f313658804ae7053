#pragma once
// The 280-byte security block after the file header: the cipher code and the encrypted
// check block by which a wrong password is recognised.

#include <array>
#include <cstdint>

#include "dbengine/storage/crypto/page_encryption.h"

namespace ldb {

struct DatabaseSecurityBlock {
  static constexpr std::int32_t kSize = 280;

  std::int16_t BlockLength = kSize;
  std::uint8_t Cipher = 0;
  std::uint8_t Reserved3 = 0;
  TPasswordCheckBlock Check;  // all zero in an unencrypted file
  std::array<std::uint8_t, 16> Reserved{};

  std::array<std::uint8_t, kSize> ToBytes() const;
  static DatabaseSecurityBlock FromBytes(const std::uint8_t* bytes);
};

}  // namespace ldb
