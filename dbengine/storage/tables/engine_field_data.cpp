/*
 * Translates single field values between the record's memory layout and the widths callers use.
 * Reading and writing mirror each other: a few numeric types are converted, and the rest are
 * copied at their field width, with text handled specially on writing. The null bit is settled
 * before the value in both directions, so a null field never reaches the conversion. Callers must
 * supply buffers that fit the caller-side width, for instance 8 bytes for a single-precision
 * field.
 */
#include "dbengine/storage/tables/engine_field_data.h"

#include <cstring>

#include "dbengine/storage/definitions/field_defs.h"
#include "dbengine/storage/definitions/record_buffer.h"
#include "dbengine/storage/errors_memory/ldb_exception.h"
#include "dbengine/storage/values/extended80.h"

namespace ldb {
namespace {

constexpr const char* kInvalidFieldNumber = "Invalid field number - FieldNo = %d, FieldCount = %d";

// Converts in either direction, despite its name: writing a field uses it to narrow, so the
// caller's value must fit the field's type. The copies through locals allow source and destination
// to be unaligned, as fields in a record may be.
template <class To, class From>
void Widen(const void* source, void* destination) {
  From value;
  std::memcpy(&value, source, sizeof value);
  const To widened = static_cast<To>(value);
  std::memcpy(destination, &widened, sizeof widened);
}

// Text is taken up to its terminator, cut to the field's width, and always ends with one.
void CopyTerminatedText(const std::uint8_t* text, std::uint8_t* target, std::int32_t fieldSize,
                        std::int32_t unit) {
  // The zero fill supplies the terminator and also clears the tail, so equal texts give equal
  // bytes when records are compared with memcmp.
  std::memset(target, 0, static_cast<std::size_t>(fieldSize));
  // One unit is held back for the terminator: a 5-byte field has room for 4 single-byte
  // characters, so "abcdefg" is kept as "abcd".
  const std::int32_t room = fieldSize - unit;
  for (std::int32_t at = 0; at + unit <= room; at += unit) {
    // A wide character ends the text only when both its bytes are zero; "A" is stored as 41 00,
    // and its zero byte must not stop the copy.
    if (text[at] == 0 && (unit == 1 || text[at + 1] == 0)) break;
    std::memcpy(target + at, text + at, static_cast<std::size_t>(unit));
  }
}

}  // namespace

bool EngineGetFieldData(std::int32_t fieldNo, const TLDBFieldDefs& fieldDefs, void* destination,
                        const std::uint8_t* recordBuffer) {
  if (fieldNo < 0 || fieldNo >= fieldDefs.GetCount())
    throw ELDBException::CreateFmt(EngineError::FieldNumberInvalidToRead, kInvalidFieldNumber, fieldNo,
                                   fieldDefs.GetCount());
  if (recordBuffer == nullptr) throw ELDBException(EngineError::RecordBufferMissingToRead, "Nil pointer occured");
  // The null test comes before the destination test, so a caller can pass a null destination just
  // to learn whether the field has a value, for BLOB fields too.
  if (IsFieldNull(fieldNo, recordBuffer)) return false;
  if (destination == nullptr) return true;
  const TLDBFieldDef& field = fieldDefs.GetFieldDef(fieldNo);
  if (IsBlobAdvancedType(field.AdvancedType)) return true;
  const std::uint8_t* source = recordBuffer + field.MemoryOffset;
  switch (field.AdvancedType) {
    case aftShortInt: Widen<std::int16_t, std::int8_t>(source, destination); break;
    case aftCardinal: Widen<std::int64_t, std::uint32_t>(source, destination); break;
    case aftSingle: Widen<double, float>(source, destination); break;
    case aftExtended: {
      // Rounded to double precision, so reading an extended value and writing it back can lose its
      // lowest bits.
      const double value = static_cast<double>(LoadExtended80(source));
      std::memcpy(destination, &value, sizeof value);
      break;
    }
    default:
      std::memcpy(destination, source, static_cast<std::size_t>(field.MemoryDataSize));
  }
  return true;
}

void EngineSetFieldData(std::int32_t fieldNo, const TLDBFieldDefs& fieldDefs, const void* source,
                        std::uint8_t* recordBuffer) {
  if (fieldNo < 0 || fieldNo >= fieldDefs.GetCount())
    throw ELDBException::CreateFmt(EngineError::FieldNumberInvalidToWrite, kInvalidFieldNumber, fieldNo,
                                   fieldDefs.GetCount());
  const TLDBFieldDef& field = fieldDefs.GetFieldDef(fieldNo);
  const auto* bytes = static_cast<const std::uint8_t*>(source);
  // The pointer is tested first, since a null source is valid here. An empty string therefore
  // cannot be told from null once stored.
  const bool emptyText =
      bytes != nullptr && IsStringAdvancedType(field.AdvancedType) &&
      (IsWideStringAdvancedType(field.AdvancedType) ? bytes[0] == 0 && bytes[1] == 0
                                                    : bytes[0] == 0);
  if (bytes == nullptr || emptyText) {
    SetFieldNull(true, fieldNo, recordBuffer);
    return;
  }
  SetFieldNull(false, fieldNo, recordBuffer);
  std::uint8_t* target = recordBuffer + field.MemoryOffset;
  switch (field.AdvancedType) {
    case aftShortInt: Widen<std::int8_t, std::int16_t>(source, target); break;
    case aftCardinal: Widen<std::uint32_t, std::int64_t>(source, target); break;
    case aftSingle: Widen<float, double>(source, target); break;
    case aftExtended: {
      double value;
      std::memcpy(&value, source, sizeof value);
      StoreExtended80(value, target);
      break;
    }
    default:
      if (IsStringAdvancedType(field.AdvancedType))
        CopyTerminatedText(bytes, target, field.MemoryDataSize,
                           IsWideStringAdvancedType(field.AdvancedType) ? 2 : 1);
      else
        std::memcpy(target, source, static_cast<std::size_t>(field.MemoryDataSize));
  }
}

bool EngineBuffersEqual(const void* first, const void* second, std::int32_t length) {
  // Both pointers are checked even for length 0, because memcmp requires valid pointers whatever
  // the length; separate error codes tell which side was missing.
  if (first == nullptr) throw ELDBException(EngineError::FirstRecordBufferMissingToCompare, "Nil pointer occured");
  if (second == nullptr) throw ELDBException(EngineError::SecondRecordBufferMissingToCompare, "Nil pointer occured");
  return std::memcmp(first, second, static_cast<std::size_t>(length)) == 0;
}

}  // namespace ldb
