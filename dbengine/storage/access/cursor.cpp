/*
 * Implements what a cursor can do without reaching into the table: record layout and buffers,
 * field access, position, projection, range and the attached filter. Record buffers are laid out
 * by table fields, so a cursor field number is first turned into a table field number through
 * TableFieldNo. A change of index, range or filter ends in ResetFilterBitmap, which keeps results
 * gathered under the old conditions from being used under the new ones. SetRecordLayout has to run
 * before a buffer is allocated, as the sizes come from it.
 */
#include "dbengine/storage/access/cursor.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "dbengine/storage/errors_memory/ldb_exception.h"
#include "dbengine/storage/errors_memory/memory_manager.h"
#include "dbengine/storage/tables/engine_field_data.h"
#include "dbengine/storage/tables/field_value_store.h"
#include "dbengine/storage/tables/record_search.h"
#include "dbengine/storage/values/ldb_variant.h"

namespace ldb {
namespace {

constexpr const char* kInvalidFieldNo = "Invalid field number - FieldNo = %d, FieldCount = %d";
// The record id and the bookmark flag follow the data.
constexpr std::int32_t kBookmarkSize = kStoredRecordIDSize + 1;

}  // namespace

// Constructor and destructor are defined here because the header only declares TLDBRecordSearch,
// and unique_ptr needs the complete type to delete one.
TLDBCursor::TLDBCursor() = default;

TLDBCursor::~TLDBCursor() = default;

void TLDBCursor::RenameField(const std::string& oldName, const std::string& newName) {
  TLDBFieldDef* field = TableFieldDefs.FindFieldDef(oldName);
  if (field == nullptr)
    throw ELDBException::CreateFmt(EngineError::CursorFieldToRenameNotFound, "Field '%s' not found", oldName);
  // Both lookups come before the change, so a refused rename alters nothing. A new name equal to
  // the old one is refused too, since this lookup finds the field itself.
  if (TableFieldDefs.FindFieldDef(newName) != nullptr)
    throw ELDBException::CreateFmt(EngineError::CursorFieldNameTaken,
                                   "Cannot rename field '%s'. Field '%s' already exists", oldName, newName);
  field->Name = newName;
}

void TLDBCursor::FreeRecordBuffer(std::uint8_t*& buffer) {
  EngineMemoryManager.FreeAndNillMem(buffer);
}

void TLDBCursor::SetIndexName(const std::string& name) {
  IndexName = name;
  const TLDBIndexDef* index = IndexDefs.FindIndexDef(name);
  // A name that IndexDefs lacks still stays in IndexName, while id -1 puts the cursor in physical
  // order.
  CurrentIndexID = index == nullptr ? -1 : index->ObjectID;
  ResetFilterBitmap();  // its positions belong to the former order
}

// With dataEnd 50 the record id takes bytes 50 to 55 and the bookmark flag byte 56, so a record
// buffer has 57 bytes and calculated fields start at 57. A key buffer carries no flag and has 56.
void TLDBCursor::SetRecordLayout(std::int32_t dataOffset, std::int32_t dataEnd) {
  DataOffset = dataOffset;
  RecordBufferSize = dataEnd + kBookmarkSize;
  RecordSize = dataEnd + kBookmarkSize;
  KeyBufferSize = dataEnd + kStoredRecordIDSize;
  KeyInfoOffset = dataEnd;
  CalcFieldsOffset = dataEnd + kBookmarkSize;
  BookmarkOffset = dataEnd;
}

bool TLDBCursor::GetFieldData(std::int32_t fieldNo, void* buffer,
                              const std::uint8_t* recordBuffer) const {
  if (fieldNo < 0 || fieldNo >= FieldDefs.GetCount())
    throw ELDBException::CreateFmt(EngineError::CursorFieldNumberInvalidToRead, kInvalidFieldNo, fieldNo,
                                   FieldDefs.GetCount());
  // The cursor's number is translated because the buffer holds the whole table record, even when
  // the field list is a projection.
  return EngineGetFieldData(FieldDefs.GetFieldDef(fieldNo).TableFieldNo, TableFieldDefs, buffer,
                            recordBuffer);
}

void TLDBCursor::SetFieldData(std::int32_t fieldNo, const void* buffer,
                              std::uint8_t* recordBuffer) {
  if (fieldNo < 0 || fieldNo >= FieldDefs.GetCount())
    throw ELDBException::CreateFmt(EngineError::CursorFieldNumberInvalidToWrite, kInvalidFieldNo, fieldNo,
                                   FieldDefs.GetCount());
  EngineSetFieldData(FieldDefs.GetFieldDef(fieldNo).TableFieldNo, TableFieldDefs, buffer,
                     recordBuffer);
}

[[gnu::hot]]
const TLDBFieldDef& TLDBCursor::ChosenField(std::int32_t fieldNo, bool useTableFields, EngineError tableFieldsCode,
                                            EngineError cursorFieldsCode, std::int32_t& nullBitNo) const {
  const TLDBFieldDefs& list = useTableFields ? TableFieldDefs : FieldDefs;
  if (fieldNo < 0 || fieldNo >= list.GetCount())
    throw ELDBException::CreateFmt(useTableFields ? tableFieldsCode : cursorFieldsCode,
                                   kInvalidFieldNo, fieldNo, list.GetCount());
  const TLDBFieldDef& field = list.GetFieldDef(fieldNo);
  // The null bitmap follows the table's field order: if cursor field 0 shows table field 3, its
  // null bit is 3. Using the cursor's number would test another field's bit.
  nullBitNo = useTableFields ? fieldNo : field.TableFieldNo;
  return field;
}

void TLDBCursor::GetFieldValue(TLDBVariant& value, std::int32_t fieldNo,
                               bool useTableFields) const {
  std::int32_t nullBitNo = 0;
  const TLDBFieldDef& field = ChosenField(fieldNo, useTableFields, EngineError::ReadTableFieldNumberInvalid,
                                          EngineError::ReadCursorFieldNumberInvalid, nullBitNo);
  ReadFieldValue(value, field, nullBitNo);
}

[[gnu::hot]] void TLDBCursor::SetFieldValue(const TLDBVariant& value, std::int32_t fieldNo,
                               std::uint8_t* buffer, bool useTableFields) {
  std::int32_t nullBitNo = 0;
  const TLDBFieldDef& field = ChosenField(fieldNo, useTableFields, EngineError::WriteTableFieldNumberInvalid,
                                          EngineError::WriteCursorFieldNumberInvalid, nullBitNo);
  StoreFieldValue(value, field, nullBitNo, buffer != nullptr ? buffer : CurrentRecordBuffer);
}

std::uint8_t* TLDBCursor::AllocRecordBuffer() const {
  return static_cast<std::uint8_t*>(EngineMemoryManager.AllocMem(RecordBufferSize));
}

std::uint8_t* TLDBCursor::AllocDataSetBuffer() const {
  return static_cast<std::uint8_t*>(EngineMemoryManager.GetMem(KeyBufferSize));
}

void TLDBCursor::InitDataSetBuffer(std::uint8_t* buffer) {
  // Covers the record id behind the data as well, so that a reused buffer keeps nothing of the key
  // it held before.
  std::memset(buffer, 0, static_cast<std::size_t>(KeyBufferSize));
  InitRecord(buffer, false);
}

// Reads no record: the record buffer keeps what was read last until the caller reads again with
// grmCurrent.
void TLDBCursor::RestorePosition(const TLDBCursorPosition& position) {
  Bof = position.Bof;
  Eof = position.Eof;
  RecordID = position.RecordID;
}

void TLDBCursor::SetProjection(const std::vector<std::string>& fieldNames,
                               const std::vector<std::string>& aliases) {
  if (fieldNames.size() != aliases.size())
    throw ELDBException::CreateFmt(EngineError::ProjectionAliasCountDiffers,
                                   "Error - different lists length. L1 = %d, L2 = %d", fieldNames.size(),
                                   aliases.size());
  if (fieldNames.empty())
    throw ELDBException(EngineError::ProjectionWithoutFields, "No fields were specified while setting projection");
  // Cleared only after both checks on the lists, so lists refused there leave the former
  // projection in place.
  FieldDefs.Clear();
  for (std::size_t i = 0; i < fieldNames.size(); ++i) {
    const std::int32_t tableFieldNo = TableFieldDefs.IndexOf(fieldNames[i]);
    if (tableFieldNo < 0)
      throw ELDBException::CreateFmt(EngineError::ProjectionFieldNotFound, "Cannot find field %s", fieldNames[i]);
    // A copy is added entry by entry: projected names may repeat until aliases rename them.
    auto copy = std::make_unique<TLDBFieldDef>(TableFieldDefs.GetFieldDef(tableFieldNo));
    // Ties the copy to its table field. Its memory offset is copied from the table's definition,
    // so values are still found in the full record after a rename.
    copy->TableFieldNo = tableFieldNo;
    const std::string& alias = aliases[i];
    if (!alias.empty()) {
      std::string name = alias;
      // Each try appends to the alias itself, not to the last try: with "Total" and "Total_1"
      // taken, the next "Total" becomes "Total_2".
      for (std::int32_t suffix = 1; FieldDefs.IndexOf(name) >= 0; ++suffix)
        name = alias + "_" + std::to_string(suffix);
      copy->Name = name;
    }
    FieldDefs.Add(std::move(copy));
  }
}

void TLDBCursor::SetRange(const std::uint8_t* lowKey, const std::uint8_t* highKey,
                          std::int32_t lowFieldCount, std::int32_t highFieldCount,
                          bool lowExclusive, bool highExclusive) {
  // Only the pointers are kept, so both key buffers must stay alive and unmoved until the range is
  // cancelled or replaced.
  RangeLowKey = lowKey;
  RangeHighKey = highKey;
  RangeLowFieldCount = lowFieldCount;
  RangeHighFieldCount = highFieldCount;
  RangeLowExclusive = lowExclusive;
  RangeHighExclusive = highExclusive;
  ResetFilterBitmap();
}

void TLDBCursor::CancelRange() {
  // Null keys are enough, as HasRange looks at nothing else; the counts and exclusive flags stay
  // until the next SetRange overwrites them.
  RangeLowKey = RangeHighKey = nullptr;
  ResetFilterBitmap();
}

void TLDBCursor::SetFilterExpression(RowPredicate* expression, bool firstOption,
                                     bool secondOption) {
  // The kept search was prepared for the former expression, so it goes before another is attached.
  // A null expression removes the query filter for good, unlike DetachFilterExpression, which
  // saves the search.
  ForgetKeptSearch();
  QueryFilterExpression = expression;
  if (expression != nullptr) expression->BindToCursor(*this, firstOption, secondOption);
  ResetFilterBitmap();
}

void TLDBCursor::DetachFilterExpression() {
  // Moved away before the reset, which therefore does not reach it; its remembered match is
  // cleared on reattaching instead.
  searchSetAside_ = std::move(KeptSearch);
  QueryFilterExpression = nullptr;
  ResetFilterBitmap();
}

void TLDBCursor::ReattachFilterExpression(RowPredicate* expression) {
  // Must come before the reset below, because ResetFilterBitmap clears the remembered match of
  // KeptSearch only.
  KeptSearch = std::move(searchSetAside_);
  QueryFilterExpression = expression;
  // The records may have changed while the filter was away: its bitmap, and the one match the
  // search's last run found, are found anew.
  ResetFilterBitmap();
}

// Drops the set-aside search too; otherwise a later reattachment could bring back one made for a
// filter already replaced.
void TLDBCursor::ForgetKeptSearch() {
  KeptSearch.reset();
  searchSetAside_.reset();
}

[[gnu::hot]] void TLDBCursor::ResetFilterBitmap() {
  // Done ahead of the bitmap test, since a search can be kept while there is no bitmap, and its
  // remembered match is outdated all the same.
  if (KeptSearch) KeptSearch->ForgetSoleMatch();
  if (!FilterBitmap) return;
  // Invalid and outdated: the next search starts it afresh, in the cursor's order then.
  FilterBitmap->Valid = false;
  FilterBitmap->ChangeCounter = -1;
}

}  // namespace ldb
