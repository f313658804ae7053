/*
 * Ties SQL type names, declared types, storage types and dataset field types together in one
 * constant table and answers conversions between them by scanning it from the top. The first
 * matching row wins, so the row order decides which of several synonyms or shared codes comes
 * back. Lookups take raw bytes; a code that no row carries gives a none value or "Unknown", while
 * an unmatched dataset field type throws. The predicates at the end do not read the table: they
 * compare enumerator values, so they depend on the numbering in the header.
 */
#include "dbengine/storage/values/data_types.h"

#include <array>
#include <string>

#include "dbengine/storage/errors_memory/ldb_exception.h"

namespace ldb {
namespace {

using namespace data;

// Moving a row can change lookup results. For example, bdtInteger is carried by INTEGER, AUTOINC
// and AUTOINCINTEGER, and yields aftInteger only because INTEGER stands first. The array size must
// match the rows: a size too large would add zeroed rows, and aftNone would then find one and get
// an empty name instead of "Unknown".
constexpr std::array<TSQLFieldType, 60> kDataTypeTable{{
    {"CHAR", aftChar, bdtChar, ftFixedChar},
    {"FIXEDCHAR", aftChar, bdtChar, ftFixedChar},
    {"STRING", aftString, bdtString, ftString},
    {"VARCHAR", aftString, bdtString, ftString},
    {"VARCHAR2", aftString, bdtString, ftString},
    {"WIDECHAR", aftWideChar, bdtWideChar, ftWideString},
    {"FIXEDWIDECHAR", aftWideChar, bdtWideChar, ftWideString},
    {"WIDESTRING", aftWideString, bdtWideString, ftWideString},
    {"WIDEVARCHAR", aftWideString, bdtWideString, ftWideString},
    {"SMALLINT", aftSmallInt, bdtSmallInt, ftSmallint},
    {"SIGNEDINT16", aftSmallInt, bdtSmallInt, ftSmallint},
    {"SHORTINT", aftShortInt, bdtShortInt, ftSmallint},
    {"SIGNEDINT8", aftShortInt, bdtShortInt, ftSmallint},
    {"INTEGER", aftInteger, bdtInteger, ftInteger},
    {"SIGNEDINT32", aftInteger, bdtInteger, ftInteger},
    {"LARGEINT", aftLargeInt, bdtLargeInt, ftLargeint},
    {"INT64", aftLargeInt, bdtLargeInt, ftLargeint},
    {"SIGNEDINT64", aftLargeInt, bdtLargeInt, ftLargeint},
    {"WORD", aftWord, bdtWord, ftWord},
    {"UNSIGNEDINT16", aftWord, bdtWord, ftWord},
    {"BYTE", aftByte, bdtByte, ftWord},
    {"UNSIGNEDINT8", aftByte, bdtByte, ftWord},
    {"CARDINAL", aftCardinal, bdtCardinal, ftLargeint},
    {"UNSIGNEDINT32", aftCardinal, bdtCardinal, ftLargeint},
    {"AUTOINC", aftAutoinc, bdtInteger, ftAutoInc},
    {"AUTOINCSHORTINT", aftAutoincShortInt, bdtShortInt, ftAutoInc},
    {"AUTOINCSMALLINT", aftAutoincSmallInt, bdtSmallInt, ftAutoInc},
    {"AUTOINCINTEGER", aftAutoincInteger, bdtInteger, ftAutoInc},
    {"AUTOINCLARGEINT", aftAutoincLargeInt, bdtLargeInt, ftLargeint},
    {"AUTOINCBYTE", aftAutoincByte, bdtByte, ftAutoInc},
    {"AUTOINCWORD", aftAutoincWord, bdtWord, ftAutoInc},
    {"AUTOINCCARDINAL", aftAutoincCardinal, bdtCardinal, ftAutoInc},
    {"FLOAT", aftFloat, bdtFloat, ftFloat},
    {"FLOAT", aftFloat, bdtFloat, ftBCD},
    {"SINGLE", aftSingle, bdtSingle, ftFloat},
    {"DOUBLE", aftFloat, bdtFloat, ftFloat},
    {"EXTENDED", aftExtended, bdtExtended, ftFloat},
    {"LOGICAL", aftLogical, bdtLogical, ftBoolean},
    {"BOOLEAN", aftLogical, bdtLogical, ftBoolean},
    {"BOOL", aftLogical, bdtLogical, ftBoolean},
    {"BIT", aftLogical, bdtLogical, ftBoolean},
    {"CURRENCY", aftCurrency, bdtCurrency, ftCurrency},
    {"MONEY", aftCurrency, bdtCurrency, ftCurrency},
    {"DATE", aftDate, bdtDate, ftDate},
    {"TIME", aftTime, bdtTime, ftTime},
    {"DATETIME", aftDateTime, bdtDateTime, ftDateTime},
    {"TIMESTAMP", aftTimeStamp, bdtDateTime, ftTimeStamp},
    {"BYTES", aftBytes, bdtBytes, ftBytes},
    {"VARBYTES", aftVarBytes, bdtVarBytes, ftVarBytes},
    {"BLOB", aftBlob, bdtBlob, ftBlob},
    {"BLOB", aftBlob, bdtBlob, ftParadoxOle},
    {"BLOB", aftBlob, bdtBlob, ftTypedBinary},
    {"BLOB", aftBlob, bdtBlob, ftDBaseOle},
    {"GRAPHIC", aftGraphic, bdtBlob, ftGraphic},
    {"MEMO", aftMemo, bdtMemo, ftMemo},
    {"CLOB", aftMemo, bdtMemo, ftMemo},
    {"FORMATTEDMEMO", aftFormattedMemo, bdtMemo, ftFmtMemo},
    {"WIDEMEMO", aftWideMemo, bdtWideMemo, ftBlob},
    {"WIDECLOB", aftWideMemo, bdtWideMemo, ftMemo},
    {"GUID", aftGuid, bdtChar, ftGuid},
}};

constexpr std::string_view kUnknownName = "Unknown";

// A plain linear scan. The returned pointer refers to the constant table, so it stays valid for
// the whole run; nullptr means that no row matched, and callers must test for it.
template <typename Match>
const TSQLFieldType* FirstRow(Match match) {
  for (const TSQLFieldType& row : kDataTypeTable)
    if (match(row)) return &row;
  return nullptr;
}

// The byte is compared as a number and not cast to the enumeration first, so a code outside the
// enumeration simply matches nothing.
const TSQLFieldType* FirstRowWithAdvanced(std::uint8_t advancedType) {
  return FirstRow([&](const TSQLFieldType& row) { return row.AdvancedType == advancedType; });
}

const TSQLFieldType* FirstRowWithBase(std::uint8_t baseType) {
  return FirstRow([&](const TSQLFieldType& row) { return row.BaseType == baseType; });
}

// Both ends are included.
bool InRange(std::uint8_t code, int low, int high) { return code >= low && code <= high; }

}  // namespace

std::span<const TSQLFieldType> DataTypeTable() { return kDataTypeTable; }

// Several declared types fold into one storage type: aftGraphic gives bdtBlob, aftTimeStamp gives
// bdtDateTime and aftGuid gives bdtChar.
BaseDataType AdvancedTypeToBaseType(std::uint8_t advancedType) {
  const TSQLFieldType* row = FirstRowWithAdvanced(advancedType);
  return row ? row->BaseType : bdtNone;
}

// Not the inverse of AdvancedTypeToBaseType: aftAutoinc goes to bdtInteger, which comes back as
// aftInteger, and aftGuid comes back as aftChar.
AdvancedFieldType BaseTypeToAdvancedType(std::uint8_t baseType) {
  const TSQLFieldType* row = FirstRowWithBase(baseType);
  return row ? row->AdvancedType : aftNone;
}

// The repeated FLOAT and BLOB rows serve this direction: ftBCD finds aftFloat, and ftParadoxOle,
// ftTypedBinary and ftDBaseOle find aftBlob.
AdvancedFieldType FieldTypeToAdvancedType(data::TFieldType fieldType) {
  const TSQLFieldType* row =
      FirstRow([&](const TSQLFieldType& r) { return r.FieldType == fieldType; });
  if (!row)
    throw ELDBException::CreateFmt(EngineError::UnknownFieldDataType, "Unknown DataType: '%s'",
                                   std::to_string(static_cast<int>(fieldType)));
  return row->AdvancedType;
}

// With aftWideMemo the WIDEMEMO row precedes WIDECLOB, so the answer is ftBlob and not ftMemo.
data::TFieldType AdvancedTypeToFieldType(std::uint8_t advancedType) {
  const TSQLFieldType* row = FirstRowWithAdvanced(advancedType);
  return row ? row->FieldType : data::ftUnknown;
}

// Synonyms collapse to the first name, so a field declared DOUBLE reports FLOAT and one declared
// BIT reports LOGICAL. The view points at a literal and needs no owner.
std::string_view AdvancedTypeToName(std::uint8_t advancedType) {
  const TSQLFieldType* row = FirstRowWithAdvanced(advancedType);
  return row ? row->Name : kUnknownName;
}

std::string_view BaseTypeToName(std::uint8_t baseType) {
  const TSQLFieldType* row = FirstRowWithBase(baseType);
  return row ? row->Name : kUnknownName;
}

// aftGuid lies far from the other text types in the numbering, so it needs its own test; it is
// stored as bdtChar.
bool IsStringAdvancedType(std::uint8_t t) { return InRange(t, aftChar, aftWideString) || t == aftGuid; }
bool IsWideStringAdvancedType(std::uint8_t t) { return t == aftWideChar || t == aftWideString; }
bool IsBytesAdvancedType(std::uint8_t t) { return t == aftBytes || t == aftVarBytes; }
bool IsStringOrBytesAdvancedType(std::uint8_t t) {
  return IsStringAdvancedType(t) || IsBytesAdvancedType(t);
}
// The two ranges leave out codes 29 to 32 (bytes, blob and graphic) and also aftGuid, although
// IsStringAdvancedType accepts the latter.
bool IsComparableAdvancedType(std::uint8_t t) {
  return InRange(t, aftChar, aftTimeStamp) || InRange(t, aftMemo, aftWideMemo);
}

}  // namespace ldb
