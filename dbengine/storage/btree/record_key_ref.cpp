#include "dbengine/storage/btree/record_key_ref.h"

#include <cstring>

#include "dbengine/storage/definitions/field_defs.h"
#include "dbengine/storage/definitions/index_defs.h"
#include "dbengine/storage/errors_memory/ldb_exception.h"
#include "dbengine/storage/indexes/indexed_table.h"
#include "dbengine/storage/values/data_types.h"
#include "dbengine/storage/values/value_compare.h"

namespace ldb {
namespace {

constexpr std::uint32_t kKeyLocale = 1024;  // the user's default locale

template <class T>
int CompareStoredIntegers(const std::uint8_t* a, const std::uint8_t* b) {
  T first;
  T second;
  std::memcpy(&first, a, sizeof first);
  std::memcpy(&second, b, sizeof second);
  return first < second ? -1 : (second < first ? 1 : 0);
}

// Key parts start with their null flag; nulls sort below every value. Integer parts, the
// most common keys, are compared here directly rather than through the general comparison
// of values of any two types.
int ComparePartValues(const KeyColumnInfo& column, const std::uint8_t* a, const std::uint8_t* b) {
  const bool firstIsNull = a[0] != 0;
  const bool secondIsNull = b[0] != 0;
  if (firstIsNull || secondIsNull) return firstIsNull == secondIsNull ? 0 : (firstIsNull ? -1 : 1);
  switch (column.DataType) {
    case bdtInteger:
    case bdtDate:
    case bdtTime: return CompareStoredIntegers<std::int32_t>(a + 1, b + 1);
    case bdtLargeInt: return CompareStoredIntegers<std::int64_t>(a + 1, b + 1);
    case bdtSmallInt: return CompareStoredIntegers<std::int16_t>(a + 1, b + 1);
    default:
      return CompareValueBuffersSign(a + 1, b + 1, column.DataType, column.DataType, false, false, -1,
                                     column.CaseInsensitive, kKeyLocale);
  }
}

int CompareParts(const KeyColumnInfo& column, const std::uint8_t* a, const std::uint8_t* b) {
  const int order = ComparePartValues(column, a, b);
  return column.Descending ? -order : order;
}

}  // namespace

void TLDBRecordKeyRef::Init(const TLDBIndexDef& indexDef, IndexedTable& tableData) {
  TableData = &tableData;
  const TLDBFieldDefs* fieldDefs = tableData.IndexedFieldDefs();
  if (fieldDefs == nullptr) throw ELDBException(20045, "Pointer is nil");
  Columns.clear();
  std::int32_t keyOffset = 0;
  std::int32_t fullKeyOffset = 0;
  for (const TLDBIndexColumn& indexColumn : indexDef.Columns) {
    const TLDBFieldDef* field = fieldDefs->FindFieldDef(indexColumn.FieldName);
    if (field == nullptr)
      throw ELDBException::CreateFmt(20043, "Cannot find index field '%s'", indexColumn.FieldName);
    KeyColumnInfo column;
    column.FieldNo = fieldDefs->IndexOf(indexColumn.FieldName);
    column.RecordOffset = field->MemoryOffset;
    column.DataType = field->BaseType;
    column.Descending = indexColumn.Descending != 0;
    column.CaseInsensitive = indexColumn.CaseInsensitive != 0;
    const std::int32_t dataSize = field->MemoryDataSize;
    column.FullKeyPartSize = dataSize + 1;
    if (indexColumn.MaxIndexedSize < dataSize) {
      column.TruncationBytes = 2;
      column.KeyPartSize = indexColumn.MaxIndexedSize + 3;
    } else {
      column.TruncationBytes = 0;
      column.KeyPartSize = dataSize + 1;
    }
    column.KeyOffset = keyOffset;
    column.FullKeyOffset = fullKeyOffset;
    keyOffset += column.KeyPartSize;
    fullKeyOffset += column.FullKeyPartSize;
    Columns.push_back(column);
  }
  KeySize = keyOffset;
  FullKeySize = fullKeyOffset;
  CompareColumnCount = static_cast<std::int32_t>(Columns.size());
}

void TLDBRecordKeyRef::MakeKey(const std::uint8_t* recordBuffer, std::uint8_t* key,
                               std::optional<RecordID> recordId) {
  RecordBuffer = recordBuffer;
  RecordBufferID = recordId;
  for (const KeyColumnInfo& column : Columns) {
    std::uint8_t* part = key + column.KeyOffset;
    const bool isNull = IsFieldNull(column.FieldNo, recordBuffer);
    part[0] = isNull ? 1 : 0;
    const std::int32_t valueSize = column.KeyPartSize - column.TruncationBytes - 1;
    if (isNull)
      std::memset(part + 1, 0, static_cast<std::size_t>(valueSize));
    else
      std::memcpy(part + 1, recordBuffer + column.RecordOffset, static_cast<std::size_t>(valueSize));
    std::memset(part + 1 + valueSize, 0, static_cast<std::size_t>(column.TruncationBytes));
  }
}

void TLDBRecordKeyRef::MakeFullKey(const std::uint8_t* recordBuffer, std::uint8_t* fullKey) const {
  for (const KeyColumnInfo& column : Columns) {
    std::uint8_t* part = fullKey + column.FullKeyOffset;
    const bool isNull = IsFieldNull(column.FieldNo, recordBuffer);
    part[0] = isNull ? 1 : 0;
    const auto valueSize = static_cast<std::size_t>(column.FullKeyPartSize - 1);
    if (isNull)
      std::memset(part + 1, 0, valueSize);
    else
      std::memcpy(part + 1, recordBuffer + column.RecordOffset, valueSize);
  }
}

void TLDBRecordKeyRef::ReadFullKey(const RecordID& recordId, std::uint8_t* fullKey,
                                   std::int32_t sessionId) const {
  const TLDBFieldDefs* fieldDefs = TableData ? TableData->IndexedFieldDefs() : nullptr;
  if (fieldDefs == nullptr) throw ELDBException(20045, "Pointer is nil");
  EngineMemoryBlock record(fieldDefs->GetRecordSize(), true);
  if (!TableData->ReadRecord(sessionId, recordId, record.Bytes()))
    throw ELDBException(20170, "Cannot retreive record for index");
  MakeFullKey(record.Bytes(), fullKey);
}

int TLDBRecordKeyRef::CompareFullKeys(const std::uint8_t* a, const std::uint8_t* b) {
  for (std::int32_t i = 0; i < CompareColumnCount; ++i) {
    const KeyColumnInfo& column = Columns[static_cast<std::size_t>(i)];
    const int order = CompareParts(column, a + column.FullKeyOffset, b + column.FullKeyOffset);
    if (order != 0) return order;
  }
  return 0;
}

int TLDBRecordKeyRef::CompareKeys(const std::uint8_t* a, const std::uint8_t* b,
                                  const RecordID* recordIdA, std::int32_t sessionId,
                                  const std::uint8_t* entryPointerB, bool resolveTruncated) {
  for (std::int32_t i = 0; i < CompareColumnCount; ++i) {
    const KeyColumnInfo& column = Columns[static_cast<std::size_t>(i)];
    const int order = CompareParts(column, a + column.KeyOffset, b + column.KeyOffset);
    if (order != 0) return order;
    if (resolveTruncated && column.TruncationBytes == 2 && entryPointerB != nullptr &&
        !EndsInsidePrefix(column, a + column.KeyOffset) &&
        !(recordIdA == nullptr && RecordBufferID == RecordID::Load(entryPointerB)))
      return CompareByFullRecords(recordIdA, sessionId, entryPointerB);
  }
  return 0;
}

bool TLDBRecordKeyRef::EndsInsidePrefix(const KeyColumnInfo& column, const std::uint8_t* a) const {
  // The searched text ended inside the stored prefix when a terminator stands in it. (Looking
  // for it, rather than comparing again with a marker byte after the prefix, does not depend
  // on whether the collation ignores the marker character.)
  if (a[0] != 0) return true;
  const std::uint8_t* value = a + 1;
  const std::int32_t prefixSize = column.KeyPartSize - column.TruncationBytes - 1;
  if (column.DataType == bdtWideChar || column.DataType == bdtWideString) {
    for (std::int32_t i = 0; i + 1 < prefixSize; i += 2)
      if (value[i] == 0 && value[i + 1] == 0) return true;
    return false;
  }
  return std::memchr(value, 0, static_cast<std::size_t>(prefixSize)) != nullptr;
}

int TLDBRecordKeyRef::CompareByFullRecords(const RecordID* recordIdA, std::int32_t sessionId,
                                           const std::uint8_t* entryPointerB) {
  EngineMemoryBlock fullA = AllocFullKey();
  EngineMemoryBlock fullB = AllocFullKey();
  if (recordIdA != nullptr)
    ReadFullKey(*recordIdA, fullA.Bytes(), sessionId);
  else
    MakeFullKey(RecordBuffer, fullA.Bytes());
  ReadFullKey(RecordID::Load(entryPointerB), fullB.Bytes(), sessionId);
  return CompareFullKeys(fullA.Bytes(), fullB.Bytes());
}

}  // namespace ldb
