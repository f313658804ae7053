#pragma once
// The 20-byte lock area after the security block: a length field, then bytes that serve only
// as lock positions between processes.

#include <array>
#include <cstdint>

#include "dbengine/storage/file/file_bytes.h"

namespace ldb {

struct DatabaseLockArea {
  static constexpr std::int16_t kSize = 20;
  static constexpr std::int32_t kTableListLockOffset = 3;
  static constexpr std::int32_t kDatabaseLockOffset = 4;
  // The smallest length that still holds both lock bytes.
  static constexpr std::int16_t kSmallestValidLength = 5;

  static std::array<std::uint8_t, kSize> ToBytes() {
    std::array<std::uint8_t, kSize> bytes{};
    StoreLE(&bytes[0], kSize);
    return bytes;
  }
};

}  // namespace ldb
