#pragma once
// The engine's type system: the declared type of a field (AdvancedFieldType), the type its
// values are stored in (BaseDataType) and the constant table that ties both to their SQL names
// and to the dataset model's field types.

#include <cstdint>
#include <span>
#include <string_view>

#include "platform/data/field_type.h"

namespace ldb {

// Storage type of a value: how it is laid out in a record buffer, a key and a TLDBVariant.
// Codes come from files and streams too, so any byte may reach the routines below.
enum BaseDataType : std::uint8_t {
  bdtNone = 0,
  bdtChar = 1,
  bdtWideChar = 2,
  bdtString = 3,
  bdtWideString = 4,
  bdtShortInt = 5,
  bdtSmallInt = 6,
  bdtInteger = 7,
  bdtLargeInt = 8,
  bdtByte = 9,
  bdtWord = 10,
  bdtCardinal = 11,
  bdtSingle = 12,
  bdtFloat = 13,
  bdtExtended = 14,
  bdtDate = 15,
  bdtTime = 16,
  bdtDateTime = 17,
  bdtBlob = 18,
  bdtMemo = 19,
  bdtWideMemo = 20,
  bdtLogical = 21,
  bdtCurrency = 22,
  bdtBytes = 23,
  bdtVarBytes = 24,
};

inline constexpr int kBaseDataTypeCount = 24;

// Declared type of a field, as the SQL text and the table definition name it.
enum AdvancedFieldType : std::uint8_t {
  aftNone = 0,
  aftChar = 1,
  aftString = 2,
  aftWideChar = 3,
  aftWideString = 4,
  aftShortInt = 5,
  aftSmallInt = 6,
  aftInteger = 7,
  aftLargeInt = 8,
  aftByte = 9,
  aftWord = 10,
  aftCardinal = 11,
  aftAutoinc = 12,
  aftAutoincShortInt = 13,
  aftAutoincSmallInt = 14,
  aftAutoincInteger = 15,
  aftAutoincLargeInt = 16,
  aftAutoincByte = 17,
  aftAutoincWord = 18,
  aftAutoincCardinal = 19,
  aftSingle = 20,
  aftFloat = 21,
  aftExtended = 22,
  aftLogical = 23,
  aftCurrency = 24,
  aftDate = 25,
  aftTime = 26,
  aftDateTime = 27,
  aftTimeStamp = 28,
  aftBytes = 29,
  aftVarBytes = 30,
  aftBlob = 31,
  aftGraphic = 32,
  aftMemo = 33,
  aftFormattedMemo = 34,
  aftWideMemo = 35,
  aftGuid = 36,
};

// One row of DataTypeTable: the SQL name, the declared and storage types, and the field type
// of the dataset model that a field of the row shows as.
struct TSQLFieldType {
  std::string_view Name;
  AdvancedFieldType AdvancedType;
  BaseDataType BaseType;
  data::TFieldType FieldType;
};

// The 60 rows, in the order that decides every lookup (first matching row wins).
std::span<const TSQLFieldType> DataTypeTable();

BaseDataType AdvancedTypeToBaseType(std::uint8_t advancedType);
AdvancedFieldType BaseTypeToAdvancedType(std::uint8_t baseType);
// Raises 30289 "Unknown DataType: '%s'" (the ordinal) when no row carries the field type.
AdvancedFieldType FieldTypeToAdvancedType(data::TFieldType fieldType);
data::TFieldType AdvancedTypeToFieldType(std::uint8_t advancedType);  // ftUnknown if none
std::string_view AdvancedTypeToName(std::uint8_t advancedType);   // "Unknown" if none
std::string_view BaseTypeToName(std::uint8_t baseType);           // "Unknown" if none

// Asked for every value read and compared, so they are inline.
inline bool IsStringBaseType(std::uint8_t t) { return t >= bdtChar && t <= bdtWideString; }
inline bool IsWideStringBaseType(std::uint8_t t) { return t == bdtWideChar || t == bdtWideString; }
inline bool IsNumericBaseType(std::uint8_t t) { return (t >= bdtShortInt && t <= bdtExtended) || t == bdtCurrency; }
inline bool IsDateTimeBaseType(std::uint8_t t) { return t >= bdtDate && t <= bdtDateTime; }
inline bool IsBlobBaseType(std::uint8_t t) { return t >= bdtBlob && t <= bdtWideMemo; }
// SHORTINT to CARDINAL
inline bool IsIntegerBaseType(std::uint8_t t) { return t >= bdtShortInt && t <= bdtCardinal; }
// SINGLE, FLOAT, EXTENDED
inline bool IsFloatBaseType(std::uint8_t t) { return t >= bdtSingle && t <= bdtExtended; }

bool IsStringAdvancedType(std::uint8_t advancedType);
bool IsWideStringAdvancedType(std::uint8_t advancedType);
bool IsBytesAdvancedType(std::uint8_t advancedType);
bool IsStringOrBytesAdvancedType(std::uint8_t advancedType);
// Asked for every field of every record written, so inline.
inline bool IsAutoincAdvancedType(std::uint8_t t) { return t >= aftAutoinc && t <= aftAutoincCardinal; }
inline bool IsBlobAdvancedType(std::uint8_t t) { return t >= aftBlob && t <= aftWideMemo; }
bool IsComparableAdvancedType(std::uint8_t advancedType);

}  // namespace ldb
