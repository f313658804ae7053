#pragma once
// Record buffers: a null bitmap of ceil(field count / 8) bytes (bit n of the bitmap, least
// significant bit first, belongs to field n; 1 means null) followed by each field's data at
// its offset. Record ids name a stored record.

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace ldb {

// A record's id: a 32-bit page number followed by a 16-bit row within the page. Stored in 6
// bytes, little-endian, page number first; record managers that number their records use
// the 48-bit view, page number above row.
struct RecordID {
  std::int32_t PageNo = -1;
  std::uint16_t RowNo = 0;
  friend bool operator==(const RecordID&, const RecordID&) = default;

  // The 6-byte stored form; inline, as every index entry and record step reads one.
  void Store(void* sixBytes) const {
    auto* bytes = static_cast<std::uint8_t*>(sixBytes);
    std::memcpy(bytes, &PageNo, 4);
    std::memcpy(bytes + 4, &RowNo, 2);
  }
  static RecordID Load(const void* sixBytes) {
    const auto* bytes = static_cast<const std::uint8_t*>(sixBytes);
    RecordID id;
    std::memcpy(&id.PageNo, bytes, 4);
    std::memcpy(&id.RowNo, bytes + 4, 2);
    return id;
  }
  // The 48-bit number (page number taken as unsigned 32 bits) and back.
  std::uint64_t As48Bit() const {
    return (std::uint64_t{static_cast<std::uint32_t>(PageNo)} << 16) | RowNo;
  }
  static RecordID From48Bit(std::uint64_t value) {
    return RecordID{static_cast<std::int32_t>(static_cast<std::uint32_t>(value >> 16)),
                    static_cast<std::uint16_t>(value & 0xFFFFu)};
  }
};
inline constexpr int kStoredRecordIDSize = 6;

inline std::int32_t NullBitmapSize(std::int32_t fieldCount) { return (fieldCount + 7) / 8; }

// Read for every field value, so inline.
inline bool IsFieldNull(std::int32_t fieldNo, const void* recordBuffer) {
  const auto* bitmap = static_cast<const std::uint8_t*>(recordBuffer);
  return (bitmap[fieldNo / 8] >> (fieldNo % 8)) & 1;
}
void SetFieldNull(bool isNull, std::int32_t fieldNo, void* recordBuffer);

// `prefix` followed by a pseudo-random number below 1000000; callers try again while the
// name is taken.
std::string GenerateUniqueName(std::string_view prefix);

}  // namespace ldb
