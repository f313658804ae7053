#pragma once
// Record buffers: a null bitmap of ceil(field count / 8) bytes (bit n of the bitmap, least
// significant bit first, belongs to field n; 1 means null) followed by each field's data at
// its offset. Record ids name a stored record.

#include <cstdint>
#include <string>
#include <string_view>

namespace ldb {

// A record's id: a 32-bit page number followed by a 16-bit row within the page (6 bytes
// stored).
struct RecordID {
  std::int32_t PageNo = -1;
  std::uint16_t RowNo = 0;
  friend bool operator==(const RecordID&, const RecordID&) = default;
};
inline constexpr int kStoredRecordIDSize = 6;

inline std::int32_t NullBitmapSize(std::int32_t fieldCount) { return (fieldCount + 7) / 8; }

bool IsFieldNull(std::int32_t fieldNo, const void* recordBuffer);
void SetFieldNull(bool isNull, std::int32_t fieldNo, void* recordBuffer);

// `prefix` followed by a pseudo-random number below 1000000; callers try again while the
// name is taken.
std::string GenerateUniqueName(std::string_view prefix);

}  // namespace ldb
