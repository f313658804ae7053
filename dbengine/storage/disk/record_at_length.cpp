#include "dbengine/storage/disk/record_at_length.h"

#include <cstring>

#include "dbengine/storage/definitions/field_defs.h"
#include "dbengine/storage/definitions/record_buffer.h"
#include "dbengine/storage/values/data_types.h"

namespace ldb {
namespace {

// The bytes a field's value takes at its length, of at most `available`: a text up to and
// with its ending zero (one or two bytes wide), all of them when it has none.
std::int32_t ValueLength(const TLDBFieldDef& field, const std::uint8_t* value, std::int32_t available) {
  const std::int32_t full = field.StoredDataSize;
  if (!IsStringBaseType(field.BaseType)) return full;
  const std::int32_t limit = available < full ? available : full;
  if (IsWideStringBaseType(field.BaseType)) {
    for (std::int32_t at = 0; at + 1 < limit; at += 2)
      if (value[at] == 0 && value[at + 1] == 0) return at + 2;
    return full;
  }
  const void* end = std::memchr(value, 0, static_cast<std::size_t>(limit > 0 ? limit : 0));
  return end == nullptr ? full : static_cast<std::int32_t>(static_cast<const std::uint8_t*>(end) - value) + 1;
}

}  // namespace

std::int32_t PackRecordAtLength(const TLDBFieldDefs& fields, const std::uint8_t* memoryRecord, std::uint8_t* stored) {
  const std::int32_t count = fields.GetCount();
  std::int32_t length = NullBitmapSize(count);
  std::memcpy(stored, memoryRecord, static_cast<std::size_t>(length));
  std::int32_t fieldNo = 0;
  for (const auto& def : fields) {
    if (IsFieldNull(fieldNo++, memoryRecord)) continue;
    const TLDBFieldDef& field = *def;
    const std::uint8_t* value = memoryRecord + field.MemoryOffset;
    const std::int32_t size = ValueLength(field, value, field.StoredDataSize);
    std::memcpy(stored + length, value, static_cast<std::size_t>(size));
    length += size;
  }
  return length;
}

bool UnpackRecordAtLength(const TLDBFieldDefs& fields, const std::uint8_t* stored, std::int32_t length,
                          std::uint8_t* record, WholeRecordForm form) {
  const std::int32_t count = fields.GetCount();
  std::int32_t at = NullBitmapSize(count);
  if (length < at) return false;
  std::memcpy(record, stored, static_cast<std::size_t>(at));
  const bool memory = form == WholeRecordForm::Memory;
  std::int32_t fieldNo = 0;
  for (const auto& def : fields) {
    const TLDBFieldDef& field = *def;
    std::uint8_t* target = record + (memory ? field.MemoryOffset : field.StoredOffset);
    const std::int32_t room = memory ? field.MemoryDataSize : field.StoredDataSize;
    std::int32_t size = 0;
    if (!IsFieldNull(fieldNo++, stored)) {
      size = ValueLength(field, stored + at, length - at);
      if (at + size > length) return false;
      std::memcpy(target, stored + at, static_cast<std::size_t>(size));
      at += size;
    }
    std::memset(target + size, 0, static_cast<std::size_t>(room - size));
  }
  return at == length;
}

}  // namespace ldb
