/*
 * Lays out the key of a record, writes it and orders two keys. Init turns the index's columns into
 * offsets for two forms of key, the stored one with its text cut and the full one; the code that
 * writes and compares keys follows those offsets. CompareKeys goes column by column on the stored
 * bytes, and where a cut text leaves the order open it turns to full keys or hands the question
 * back to its caller. A comparison without a searched record id uses the buffer the last MakeKey
 * remembered, so MakeKey must come first and the buffer must still be there.
 */
#include "dbengine/storage/btree/record_key_ref.h"

#include <cstring>

#include "dbengine/storage/btree/btree_page.h"
#include "dbengine/storage/definitions/field_defs.h"
#include "dbengine/storage/definitions/index_defs.h"
#include "dbengine/storage/errors_memory/ldb_exception.h"
#include "dbengine/storage/indexes/indexed_table.h"
#include "dbengine/storage/values/data_types.h"
#include "dbengine/storage/values/value_compare.h"

namespace ldb {
namespace {

constexpr std::uint32_t kKeyLocale = TLDBRecordKeyRef::kTextLocale;

// Copies the numbers out because a part's data follows a one-byte flag and may be unaligned.
// Comparing instead of subtracting avoids overflow between values far apart.
template <class T>
int CompareStoredIntegers(const std::uint8_t* a, const std::uint8_t* b) {
  T first;
  T second;
  std::memcpy(&first, a, sizeof first);
  std::memcpy(&second, b, sizeof second);
  return first < second ? -1 : (second < first ? 1 : 0);
}

// Key parts start with their null flag; nulls sort below every value. Integer and narrow
// text parts, the most common keys, are compared here directly rather than through the
// general comparison of values of any two types.
int ComparePartValues(const KeyColumnInfo& column, const std::uint8_t* a, const std::uint8_t* b) {
  const bool firstIsNull = a[0] != 0;
  const bool secondIsNull = b[0] != 0;
  if (firstIsNull || secondIsNull) return firstIsNull == secondIsNull ? 0 : (firstIsNull ? -1 : 1);
  // The commonest key of all is tested before the switch, whose jump costs more.
  if (column.DataType == bdtInteger) return CompareStoredIntegers<std::int32_t>(a + 1, b + 1);
  switch (column.DataType) {
    case bdtDate:
    case bdtTime: return CompareStoredIntegers<std::int32_t>(a + 1, b + 1);
    case bdtLargeInt: return CompareStoredIntegers<std::int64_t>(a + 1, b + 1);
    case bdtSmallInt: return CompareStoredIntegers<std::int16_t>(a + 1, b + 1);
    case bdtChar:
    case bdtString: return CompareSign(CompareNarrowTextBuffers(a + 1, b + 1, -1, column.CaseInsensitive, kKeyLocale));
    default:
      return CompareValueBuffersSign(a + 1, b + 1, column.DataType, column.DataType, false, false, -1,
                                     column.CaseInsensitive, kKeyLocale);
  }
}

// The turn for a descending column covers the null flag too, so nulls come last there.
int CompareParts(const KeyColumnInfo& column, const std::uint8_t* a, const std::uint8_t* b) {
  const int order = ComparePartValues(column, a, b);
  return column.Descending ? -order : order;
}

std::int32_t CharacterSize(std::uint8_t type) { return IsWideStringBaseType(type) ? 2 : 1; }
// The data bytes of a part without its flag and truncation bytes: a text cut to 20 bytes has a
// part of 23, and 23 - 2 - 1 gives 20.
std::int32_t PrefixSize(const KeyColumnInfo& column) {
  return column.KeyPartSize - column.TruncationBytes - 1;
}

// The order of two parts of a column that stores prefixes, at least one of them cut short:
// -1 or 1 when every pair of values with these prefixes orders so, 0 when the prefixes
// cannot tell. A prefix ordered alone by the collation is no such bound: "Aaa...b" sorts after
// "aaa...c" on its first 20 characters but before it as a whole.
int CompareCutParts(const KeyColumnInfo& column, const std::uint8_t* a, bool aCut,
                    const std::uint8_t* b, bool bCut) {
  if (a[0] != 0 || b[0] != 0) return CompareParts(column, a, b);  // a null is never cut
  // The limit is passed in characters, so a prefix of 40 bytes counts as 20 for a wide column.
  const int order = CompareTextBeginningBuffers(
      a + 1, aCut, b + 1, bCut, column.DataType, PrefixSize(column) / CharacterSize(column.DataType),
      column.CaseInsensitive, kKeyLocale);
  // Negating leaves 0 as it is, so an order the prefixes cannot tell stays open in a descending
  // column.
  return column.Descending ? -order : order;
}

}  // namespace

// Replaces any earlier layout and undoes AllowNarrowLeaves, which therefore has to be called again
// after it.
void TLDBRecordKeyRef::Init(const TLDBIndexDef& indexDef, IndexedTable& tableData) {
  TableData = &tableData;
  const TLDBFieldDefs* fieldDefs = tableData.IndexedFieldDefs();
  if (fieldDefs == nullptr) throw ELDBException(EngineError::FieldDefsMissing, "Pointer is nil");
  Columns.clear();
  std::int32_t keyOffset = 0;
  std::int32_t fullKeyOffset = 0;
  for (const TLDBIndexColumn& indexColumn : indexDef.Columns) {
    const TLDBFieldDef* field = fieldDefs->FindFieldDef(indexColumn.FieldName);
    if (field == nullptr)
      throw ELDBException::CreateFmt(EngineError::IndexFieldNotFoundOnInit, "Cannot find index field '%s'",
                                     indexColumn.FieldName);
    KeyColumnInfo column;
    column.FieldNo = fieldDefs->IndexOf(indexColumn.FieldName);
    column.RecordOffset = field->MemoryOffset;
    column.DataType = field->BaseType;
    column.Descending = indexColumn.Descending != 0;
    column.CaseInsensitive = indexColumn.CaseInsensitive != 0;
    const std::int32_t dataSize = field->MemoryDataSize;
    column.FullKeyPartSize = dataSize + 1;
    // With an indexed size of 20, a narrow field of 51 bytes gets a stored part of 23 (flag, 20
    // bytes, two zeros) and a full part of 52, and may be cut since 50 > 20. A field of 21 bytes
    // gets the same stored part but is never cut, since 21 - 1 is not above 20.
    if (indexColumn.MaxIndexedSize < dataSize) {
      column.TruncationBytes = 2;
      column.KeyPartSize = indexColumn.MaxIndexedSize + 3;
      // A field no longer than the prefix (its terminator aside) is stored whole.
      column.MayCut = IsStringBaseType(column.DataType) &&
                      dataSize - CharacterSize(column.DataType) > indexColumn.MaxIndexedSize;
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
  // While MinLeafKeySize equals KeySize, StoredKeySize reports every key at its full width.
  KeySize = keyOffset;
  MinLeafKeySize = keyOffset;
  FullKeySize = fullKeyOffset;
  // The comparisons stop after this many columns, while the methods that write keys walk all of
  // Columns.
  CompareColumnCount = static_cast<std::int32_t>(Columns.size());
}

// Only the last part can shrink, since the parts before it must stay at their fixed offsets. It
// needs the sizes Init sets.
void TLDBRecordKeyRef::AllowNarrowLeaves(std::int32_t pageDataSize) {
  if (Columns.empty() || !IsStringBaseType(Columns.back().DataType)) return;
  MinLeafKeySize = NarrowestLeafKeySize(KeySize, Columns.back().KeyOffset, PointerSize, pageDataSize);
}

// With the last part at offset 5, a narrow "abc" takes 5 + 1 + 3 + 1 = 10 bytes, the same text in
// a wide column 5 + 1 + 6 + 2 = 14, and a null 6.
std::int32_t TLDBRecordKeyRef::StoredKeySize(const std::uint8_t* key) const {
  if (MinLeafKeySize == KeySize) return KeySize;
  const KeyColumnInfo& column = Columns.back();
  const std::uint8_t* part = key + column.KeyOffset;
  // The flag alone is enough for a null, because a comparison looks at no data byte once a flag is
  // set.
  if (part[0] != 0) return column.KeyOffset + 1;
  const std::uint8_t* value = part + 1;
  const std::int32_t prefixSize = PrefixSize(column);
  if (IsWideStringBaseType(column.DataType)) {
    // Steps by whole characters: the bytes 41 00 00 01 hold two zeros in a row that belong to two
    // different characters and end nothing.
    for (std::int32_t i = 0; i + 1 < prefixSize; i += 2)
      if (value[i] == 0 && value[i + 1] == 0) return column.KeyOffset + 1 + i + 2;
    return KeySize;
  }
  const void* end = std::memchr(value, 0, static_cast<std::size_t>(prefixSize));
  // No terminator within the prefix means the text fills it, so the part is kept whole with its
  // truncation bytes.
  if (end == nullptr) return KeySize;
  return column.KeyOffset + 1 + static_cast<std::int32_t>(static_cast<const std::uint8_t*>(end) - value) + 1;
}

[[gnu::hot]] void TLDBRecordKeyRef::MakeKey(const std::uint8_t* recordBuffer, std::uint8_t* key,
                               std::optional<RecordID> recordId) {
  // Only the address is kept, so the buffer must outlive the comparisons that fall back on it. A
  // call without a record id also drops the id of the call before.
  RecordBuffer = recordBuffer;
  RecordBufferID = recordId;
  for (const KeyColumnInfo& column : Columns) {
    std::uint8_t* part = key + column.KeyOffset;
    const bool isNull = IsFieldNull(column.FieldNo, recordBuffer);
    part[0] = isNull ? 1 : 0;
    const std::int32_t valueSize = column.KeyPartSize - column.TruncationBytes - 1;
    // Zeroing the data of a null gives all null parts of a column the same bytes.
    if (isNull)
      std::memset(part + 1, 0, static_cast<std::size_t>(valueSize));
    else
      std::memcpy(part + 1, recordBuffer + column.RecordOffset, static_cast<std::size_t>(valueSize));
    // The zeros end a text that fills its prefix, narrow or wide; for a column without truncation
    // the size is 0 and nothing is written.
    std::memset(part + 1 + valueSize, 0, static_cast<std::size_t>(column.TruncationBytes));
  }
}

// Leaves RecordBuffer and RecordBufferID alone, so that ReadFullKey can build the key of another
// record in the middle of a comparison without losing the searched one.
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

// True proves the keys equal, but false does not prove them different: the whole field is
// compared, including bytes past the stored prefix or behind a text's terminator, and letters that
// differ only in case count as different.
bool TLDBRecordKeyRef::SameColumnBytes(const std::uint8_t* firstRecord, const std::uint8_t* secondRecord) const {
  for (const KeyColumnInfo& column : Columns) {
    const bool isNull = IsFieldNull(column.FieldNo, firstRecord);
    if (isNull != IsFieldNull(column.FieldNo, secondRecord)) return false;
    if (!isNull && std::memcmp(firstRecord + column.RecordOffset, secondRecord + column.RecordOffset,
                               static_cast<std::size_t>(column.FullKeyPartSize - 1)) != 0)
      return false;
  }
  return true;
}

// Reads the record as it is stored now, which may differ from the one its index entry was made
// from.
void TLDBRecordKeyRef::ReadFullKey(const RecordID& recordId, std::uint8_t* fullKey,
                                   std::int32_t sessionId) const {
  const TLDBFieldDefs* fieldDefs = TableData ? TableData->IndexedFieldDefs() : nullptr;
  if (fieldDefs == nullptr) throw ELDBException(EngineError::FieldDefsMissing, "Pointer is nil");
  EngineMemoryBlock record(fieldDefs->GetRecordSize(), true);
  if (!TableData->ReadRecord(sessionId, recordId, record.Bytes()))
    throw ELDBException(EngineError::RecordForIndexKeyMissing, "Cannot retreive record for index");
  MakeFullKey(record.Bytes(), fullKey);
}

// Full keys hold every value whole, so no record is read here, but a and b must be laid out by
// FullKeyOffset, not KeyOffset.
int TLDBRecordKeyRef::CompareFullKeys(const std::uint8_t* a, const std::uint8_t* b) {
  for (std::int32_t i = 0; i < CompareColumnCount; ++i) {
    const KeyColumnInfo& column = Columns[static_cast<std::size_t>(i)];
    const int order = CompareParts(column, a + column.FullKeyOffset, b + column.FullKeyOffset);
    if (order != 0) return order;
  }
  return 0;
}

// Describes the first column only. An empty result stands for a key whose first column may be cut
// or has a type not listed here.
[[gnu::hot]] SearchedKey TLDBRecordKeyRef::Searched(const std::uint8_t* a) const {
  if (CompareColumnCount < 1 || Columns.front().MayCut) return {};
  const KeyColumnInfo& column = Columns.front();
  // Counts the compared columns, not the stored ones: a key of three columns compared on one is
  // alone too.
  const bool alone = CompareColumnCount == 1;
  const auto integer = [&](SearchedKey::Form form) {
    return SearchedKey(form, column.KeyOffset, a, column.Descending, alone);
  };
  switch (column.DataType) {
    case bdtInteger:
    case bdtDate:
    case bdtTime: return integer(SearchedKey::Form::Int32);
    case bdtLargeInt: return integer(SearchedKey::Form::Int64);
    case bdtSmallInt: return integer(SearchedKey::Form::Int16);
    case bdtChar:
    case bdtString:
      return SearchedKey(column.KeyOffset, PrefixSize(column), a, column.Descending, alone, column.CaseInsensitive,
                         kKeyLocale);
    default: return {};
  }
}

// A column is decided by its stored parts if both hold whole values. Otherwise the kind of key b
// is says how far the prefixes may be trusted and whether a record may be read. Later columns
// matter only once the earlier ones tie.
int TLDBRecordKeyRef::CompareKeys(const std::uint8_t* a, const std::uint8_t* b,
                                  const RecordID* recordIdA, std::int32_t sessionId,
                                  const std::uint8_t* entryPointerB, ComparedKey compared) {
  for (std::int32_t i = 0; i < CompareColumnCount; ++i) {
    const KeyColumnInfo& column = Columns[static_cast<std::size_t>(i)];
    const std::uint8_t* partA = a + column.KeyOffset;
    const std::uint8_t* partB = b + column.KeyOffset;
    // A column that cannot cut skips the search for a terminator and goes straight to the plain
    // comparison.
    const bool aCut = column.MayCut && !EndsInsidePrefix(column, partA);
    const bool bCut = column.MayCut && !EndsInsidePrefix(column, partB);
    if (!aCut && !bCut) {
      const int order = CompareParts(column, partA, partB);
      if (order != 0) return order;
      continue;
    }
    const int order = CompareCutParts(column, partA, aCut, partB, bCut);
    switch (compared) {
      case ComparedKey::LeafEntry:
        // A prefix order other than 0 holds for all values with these prefixes, so no record has
        // to be read.
        if (order != 0) return order;
        // The record's own entry ties with its key whatever the record holds now.
        if (entryPointerB == nullptr ||
            (recordIdA == nullptr && RecordBufferID == RecordID::Load(entryPointerB)))
          continue;
        // Returns for the whole key, not just this column: the full keys are compared from the
        // first column on, so the parts after this one need no look.
        return CompareByFullRecords(recordIdA, sessionId, entryPointerB);
      case ComparedKey::Separator:
        // Of a cut separator only "less" is taken as final; a tie or "greater" is passed back as
        // kOrderedByChild.
        if (bCut) return order < 0 ? order : kOrderedByChild;
        if (order != 0) return order;
        // Here the separator's value is whole and only the searched one is cut, so the searched
        // record's full value settles the column without reading the separator's record.
        if (const int full = CompareSearchedValue(column, recordIdA, sessionId, partB); full != 0)
          return full;
        continue;
      case ComparedKey::StoredSeparator:
        // No record is read in this case. "Less" always stands and "greater" only against a whole
        // separator; a tie is left to the child even if the separator is whole.
        if (order < 0 || (order > 0 && !bCut)) return order;
        return kOrderedByChild;
    }
  }
  return 0;
}

// A text that exactly fills the prefix counts as cut, since its terminator lies outside: with a
// prefix of 20 bytes, 19 narrow characters are whole and 20 are not. The zeros behind the prefix
// are left out of the search, or every text would seem whole.
bool TLDBRecordKeyRef::EndsInsidePrefix(const KeyColumnInfo& column, const std::uint8_t* a) const {
  // Looking for a terminator, rather than comparing again with a marker byte after the
  // prefix, does not depend on whether the collation ignores the marker character.
  if (a[0] != 0) return true;
  const std::uint8_t* value = a + 1;
  const std::int32_t prefixSize = PrefixSize(column);
  if (IsWideStringBaseType(column.DataType)) {
    for (std::int32_t i = 0; i + 1 < prefixSize; i += 2)
      if (value[i] == 0 && value[i + 1] == 0) return true;
    return false;
  }
  return std::memchr(value, 0, static_cast<std::size_t>(prefixSize)) != nullptr;
}

// With a null id the table is not read, but the buffer given to the last MakeKey must still hold
// the record.
EngineMemoryBlock TLDBRecordKeyRef::SearchedFullKey(const RecordID* recordIdA,
                                                    std::int32_t sessionId) const {
  EngineMemoryBlock fullA = AllocFullKey();
  if (recordIdA != nullptr)
    ReadFullKey(*recordIdA, fullA.Bytes(), sessionId);
  else
    MakeFullKey(RecordBuffer, fullA.Bytes());
  return fullA;
}

// Reads one record, or two when recordIdA is given. The entry pointer must not be null;
// CompareKeys checks that before it calls.
int TLDBRecordKeyRef::CompareByFullRecords(const RecordID* recordIdA, std::int32_t sessionId,
                                           const std::uint8_t* entryPointerB) {
  EngineMemoryBlock fullA = SearchedFullKey(recordIdA, sessionId);
  EngineMemoryBlock fullB = AllocFullKey();
  ReadFullKey(RecordID::Load(entryPointerB), fullB.Bytes(), sessionId);
  return CompareFullKeys(fullA.Bytes(), fullB.Bytes());
}

// A full part and a stored part with a whole value share one form, flag then data, so CompareParts
// can take one of each. The full key is built for all columns though one is used.
int TLDBRecordKeyRef::CompareSearchedValue(const KeyColumnInfo& column, const RecordID* recordIdA,
                                           std::int32_t sessionId, const std::uint8_t* wholePartB) {
  EngineMemoryBlock fullA = SearchedFullKey(recordIdA, sessionId);
  return CompareParts(column, fullA.Bytes() + column.FullKeyOffset, wholePartB);
}

}  // namespace ldb
