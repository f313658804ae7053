#pragma once
// The 40-byte header at the start of every page of a database file, and the page types.

#include <array>
#include <cstdint>
#include <string_view>

#include "dbengine/storage/errors_memory/error_codes.h"

namespace ldb {

enum class PageType : std::uint16_t {
  Unknown = 0,
  Empty = 1,
  EAM = 2,
  PFS = 3,
  FileSystemDirectory = 4,
  ActiveSessionList = 5,
  TableList = 6,
  TableLocks = 7,
  TableMetaData = 8,
  TableMostUpdated = 9,
  TableRecord = 10,
  TableBlob = 11,
  TableIndex = 12,
};

inline constexpr std::int32_t kPageHeaderSize = 40;
// A change counter of this value on disk marks a freed (or unreadable) page.
inline constexpr std::int32_t kFreedPageChangeCounter = 2147483647;

struct PageHeader {
  static constexpr std::array<std::uint8_t, 4> kSignature{0x4C, 0x44, 0x42, 0x50};  // "LDBP"
  static constexpr std::int32_t kChangeCounterOffset = 4;
  static constexpr std::int32_t kPageTypeOffset = 8;
  static constexpr std::int32_t kNextPageOffset = 10;

  std::array<std::uint8_t, 4> Signature = kSignature;
  std::int32_t ChangeCounter = 0;
  std::uint16_t Type = static_cast<std::uint16_t>(PageType::Unknown);
  std::int32_t NextPage = -1;
  std::uint32_t DataCrc = 0;
  std::uint8_t Reserved18 = 0;
  std::uint8_t Reserved19 = 0;
  std::uint8_t Cipher = 0;
  std::uint8_t Reserved21 = 0;
  std::int32_t OwningTable = -1;
  std::int32_t Reserved26 = -1;
  std::int16_t Reserved30 = 0;
  std::array<std::uint8_t, 8> Reserved32{};

  void ToBytes(std::uint8_t* page) const;
  static PageHeader FromBytes(const std::uint8_t* page);
};

// The engine's name of a page type ("TableList Page"); 30382 "Unknown Page Type: (%d)" for a
// code above 12.
std::string_view PageTypeName(std::uint16_t type);

// Raises `failure` with "Wrong page type. Found '%s', but wanted: '%s'" when the types
// differ.
void CheckPageType(std::uint16_t found, std::uint16_t wanted, EngineError failure);

}  // namespace ldb
