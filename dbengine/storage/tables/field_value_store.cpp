#include "dbengine/storage/tables/field_value_store.h"

#include <algorithm>
#include <cstring>

#include "dbengine/storage/definitions/field_defs.h"
#include "dbengine/storage/definitions/record_buffer.h"
#include "dbengine/storage/values/data_types.h"
#include "dbengine/storage/values/value_conversion.h"
#include "dbengine/storage/values/ldb_variant.h"

namespace ldb {

namespace {

[[gnu::hot]]
void StoreFieldBytes(const void* data, std::int32_t dataSize, const TLDBFieldDef& field, std::int32_t nullBitNo,
                     std::uint8_t* recordBuffer) {
  std::uint8_t* target = recordBuffer + field.MemoryOffset;
  const auto width = static_cast<std::size_t>(field.MemoryDataSize);
  const auto size = std::min(width, static_cast<std::size_t>(dataSize));
  if (size == width && !IsStringBaseType(field.BaseType)) {
    // A number that fills its field leaves nothing to clear; copied at the common widths
    // without a call.
    if (size == 8)
      std::memcpy(target, data, 8);
    else if (size == 4)
      std::memcpy(target, data, 4);
    else
      std::memcpy(target, data, size);
  } else {
    std::memset(target, 0, width);
    std::memcpy(target, data, size);
    if (IsStringBaseType(field.BaseType)) {
      const std::size_t terminator = IsWideStringBaseType(field.BaseType) ? 2 : 1;
      if (width >= terminator) std::memset(target + width - terminator, 0, terminator);
    }
  }
  SetFieldNull(false, nullBitNo, recordBuffer);
}

// Stores a text, or a number that fits no number type of the field, converted by the variant;
// an empty text becomes null. Apart, so that the other values build no variant.
void StoreConvertedValue(const TLDBVariant& value, const TLDBFieldDef& field, std::int32_t nullBitNo,
                         std::uint8_t* recordBuffer) {
  TLDBVariant converted = value;
  converted.ConvertTo(field.BaseType);
  if (converted.IsNull())
    SetFieldNull(true, nullBitNo, recordBuffer);
  else
    StoreFieldBytes(converted.Data(), converted.DataSize(), field, nullBitNo, recordBuffer);
}

}  // namespace

[[gnu::hot]] void StoreFieldValue(const TLDBVariant& value, const TLDBFieldDef& field, std::int32_t nullBitNo,
                     std::uint8_t* recordBuffer) {
  if (value.IsNull()) {
    SetFieldNull(true, nullBitNo, recordBuffer);
    return;
  }
  // A value of the field's type is stored as it is, and a number converted to another number
  // type in place (as the variant would convert it), both without a converted copy.
  if (value.DataType() == field.BaseType) {
    StoreFieldBytes(value.Data(), value.DataSize(), field, nullBitNo, recordBuffer);
    return;
  }
  std::uint8_t number[kSmallNumberSize];
  const std::int32_t dataSize = ConvertNumberInPlace(value.Data(), value.DataType(), field.BaseType, number);
  if (dataSize == 0)
    StoreConvertedValue(value, field, nullBitNo, recordBuffer);
  else
    StoreFieldBytes(number, dataSize, field, nullBitNo, recordBuffer);
}

}  // namespace ldb
