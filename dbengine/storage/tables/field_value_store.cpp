#include "dbengine/storage/tables/field_value_store.h"

#include <algorithm>
#include <cstring>

#include "dbengine/storage/definitions/field_defs.h"
#include "dbengine/storage/definitions/record_buffer.h"
#include "dbengine/storage/values/data_types.h"
#include "dbengine/storage/values/value_conversion.h"
#include "dbengine/storage/values/ldb_variant.h"

namespace ldb {

void StoreFieldValue(const TLDBVariant& value, const TLDBFieldDef& field, std::int32_t nullBitNo,
                     std::uint8_t* recordBuffer) {
  if (value.IsNull()) {
    SetFieldNull(true, nullBitNo, recordBuffer);
    return;
  }
  std::uint8_t* target = recordBuffer + field.MemoryOffset;
  const auto width = static_cast<std::size_t>(field.MemoryDataSize);
  // A value of the field's type is stored as it is, and a number converted to another number
  // type in place (as the variant would convert it), both without a converted copy.
  TLDBVariant converted;
  const void* data = value.Data();
  std::int32_t dataSize = value.DataSize();
  std::uint8_t number[kSmallNumberSize];
  if (value.DataType() != field.BaseType) {
    dataSize = ConvertNumberInPlace(value.Data(), value.DataType(), field.BaseType, number);
    data = number;
    if (dataSize == 0) {
      converted = value;
      converted.ConvertTo(field.BaseType);
      if (converted.IsNull()) {  // an empty text is stored as null
        SetFieldNull(true, nullBitNo, recordBuffer);
        return;
      }
      data = converted.Data();
      dataSize = converted.DataSize();
    }
  }
  const auto size = std::min(width, static_cast<std::size_t>(dataSize));
  std::memset(target, 0, width);
  std::memcpy(target, data, size);
  if (IsStringBaseType(field.BaseType)) {
    const std::size_t terminator = IsWideStringBaseType(field.BaseType) ? 2 : 1;
    if (width >= terminator) std::memset(target + width - terminator, 0, terminator);
  }
  SetFieldNull(false, nullBitNo, recordBuffer);
}

}  // namespace ldb
