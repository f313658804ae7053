/*
 * Keeps one counter per field number beside the field definitions and moves records between their
 * stored and in-memory layouts. A null autoincrement field draws from its counter through
 * GetNextValue, while an explicit value can only push the counter up through RaiseAutoincValue;
 * both leave the new counter value in the session under the field's object id, where
 * GetCurrentValue looks it up. Offsets and counters have to be set up again after FieldDefs
 * changes, since the record copies rely on the offsets and counters are indexed by field number.
 * Nothing here takes a lock, so callers sharing a manager must serialise their calls.
 */
#include "dbengine/storage/tables/base_field_manager.h"

#include <cstring>

#include "dbengine/storage/access/base_session.h"
#include "dbengine/storage/access/session_sequence_value.h"
#include "dbengine/storage/definitions/record_buffer.h"
#include "dbengine/storage/errors_memory/ldb_exception.h"
#include "dbengine/storage/tables/field_value_store.h"

namespace ldb {
namespace {

bool IsSignedBaseType(std::uint8_t baseType) {
  return baseType == bdtShortInt || baseType == bdtSmallInt || baseType == bdtInteger ||
         baseType == bdtLargeInt;
}

// The field's integer value: signed types are sign-extended, so that an explicit negative
// value never raises the counter.
std::int64_t ReadInteger(const TLDBFieldDef& field, const std::uint8_t* recordBuffer) {
  const std::uint8_t* data = recordBuffer + field.MemoryOffset;
  // At most 8 bytes take part. A narrower field fills the low bytes of the zeroed raw value, which
  // relies on a little-endian host.
  const auto size = static_cast<std::size_t>(std::min(field.MemoryDataSize, 8));
  std::uint64_t raw = 0;
  std::memcpy(&raw, data, size);
  // A 2-byte signed field holding FE FF gives raw 65534; bit 15 is set, so the upper 48 bits are
  // filled with ones and the result is -2. The size test keeps the shift below 64 bits, where it
  // would be undefined.
  if (IsSignedBaseType(field.BaseType) && size < 8 && (raw >> (size * 8 - 1)) & 1)
    raw |= ~std::uint64_t{0} << (size * 8);
  return static_cast<std::int64_t>(raw);
}

void WriteInteger(const TLDBFieldDef& field, std::int64_t value, std::uint8_t* recordBuffer) {
  std::memcpy(recordBuffer + field.MemoryOffset, &value,
              static_cast<std::size_t>(std::min(field.MemoryDataSize, 8)));
}

}  // namespace

std::int64_t TLDBBaseFieldManager::GetNextAutoincValue(std::int32_t fieldNo) {
  if (fieldNo < 0 || fieldNo >= FieldDefs.GetCount())
    throw ELDBException::CreateFmt(EngineError::AutoincFieldNotFound, "Field #%d not found", fieldNo);
  // The counters are sized apart from FieldDefs, by InitAutoincValues or by the count that
  // LoadAutoincValues reads, so a valid field number can still lack a counter.
  if (fieldNo >= static_cast<std::int32_t>(counters_.size()))
    throw ELDBException::CreateFmt(EngineError::AutoincCounterNotFound, "Field #%d not found", fieldNo);
  const TLDBFieldDef& field = FieldDefs.GetFieldDef(fieldNo);
  std::int64_t& counter = counters_[static_cast<std::size_t>(fieldNo)];
  counter += field.AutoincIncrement != 0 ? field.AutoincIncrement : 1;
  // With increment 5, maximum 100 and minimum 1, a cycled counter at 98 reaches 103 and restarts
  // at 1; the overshoot is not carried over. Reaching exactly 100 is still allowed.
  if (field.AutoincMaxValue != 0 && counter > field.AutoincMaxValue) {
    if (!field.AutoincCycled)
      throw ELDBException::CreateFmt(EngineError::AutoincMaxValueExceeded, "Autoinc max value exceeded for field '%s'",
                                     field.Name);
    counter = field.AutoincMinValue;
  }
  return counter;
}

void TLDBBaseFieldManager::SetDefaults(TLDBBaseSession&, std::uint8_t* recordBuffer) {
  for (std::int32_t fieldNo = 0; fieldNo < FieldDefs.GetCount(); ++fieldNo) {
    const TLDBFieldDef& field = FieldDefs.GetFieldDef(fieldNo);
    // A field without a default keeps whatever the buffer holds, null bit included, so the caller
    // has to prepare the buffer first.
    if (!field.DefaultValue.IsNull())
      StoreFieldValue(field.DefaultValue, field, fieldNo, recordBuffer);
  }
}

void TLDBBaseFieldManager::SetAutoincValues(TLDBBaseSession& session,
                                            std::uint8_t* recordBuffer) {
  for (std::int32_t fieldNo = 0; fieldNo < FieldDefs.GetCount(); ++fieldNo) {
    const TLDBFieldDef& field = FieldDefs.GetFieldDef(fieldNo);
    if (!IsAutoincAdvancedType(field.AdvancedType)) continue;
    // The null bit alone decides, so a default that SetDefaults stored earlier counts as an
    // explicit value here.
    if (IsFieldNull(fieldNo, recordBuffer)) {
      WriteInteger(field, GetNextValue(session, fieldNo), recordBuffer);
      // Cleared only after a value was obtained: if GetNextValue throws, the field is still marked
      // null.
      SetFieldNull(false, fieldNo, recordBuffer);
    } else {
      RaiseAutoincValue(session, fieldNo, ReadInteger(field, recordBuffer));
    }
  }
}

std::int64_t TLDBBaseFieldManager::GetNextValue(TLDBBaseSession& session, std::int32_t fieldNo) {
  const std::int64_t value = GetNextAutoincValue(fieldNo);
  RememberInSession(session, fieldNo, value);
  return value;
}

std::int64_t TLDBBaseFieldManager::GetCurrentValue(TLDBBaseSession& session,
                                                   std::int32_t fieldNo) {
  const TLDBFieldDef& field = FieldDefs.GetFieldDef(fieldNo);
  // The cast yields null both when the session holds nothing under this id and when it holds an
  // object of another kind, so both cases raise the same error. The counter itself is not
  // consulted, as other sessions may have moved it on.
  const auto* stored =
      dynamic_cast<const TLDBSessionNamedObjectSequenceValue*>(session.FindNamedObjectByID(field.ObjectID));
  if (stored == nullptr)
    throw ELDBException::CreateFmt(EngineError::NoSequenceLastValue,
                                   "No SequenceLastValue in session for sequence '%s'. Call GetNextVal first",
                                   field.Name);
  return stored->LastValue;
}

void TLDBBaseFieldManager::RaiseAutoincValue(TLDBBaseSession& session, std::int32_t fieldNo,
                                             std::int64_t value) {
  std::int64_t& counter = counters_.at(static_cast<std::size_t>(fieldNo));
  // With the counter at 10, an explicit 25 moves it to 25 and the next draw with increment 1 gives
  // 26. An explicit 7 changes neither the counter nor the session's last value.
  if (value <= counter) return;
  counter = value;
  RememberInSession(session, fieldNo, value);
}

void TLDBBaseFieldManager::RememberInSession(TLDBBaseSession& session, std::int32_t fieldNo,
                                             std::int64_t value) {
  session.SetNamedObject(std::make_unique<TLDBSessionNamedObjectSequenceValue>(
      FieldDefs.GetFieldDef(fieldNo).ObjectID, value));
}

void TLDBBaseFieldManager::LoadFromStream(TLDBStream& stream) {
  // The order matters: offsets and counters are both derived from the loaded definitions. Counters
  // begin at their initial values here, so saved ones must be loaded with LoadAutoincValues
  // afterwards or they would be overwritten.
  FieldDefs.LoadFromStream(stream);
  CalculateOffsets();
  InitAutoincValues();
}

void TLDBBaseFieldManager::SaveToStream(TLDBStream& stream) const { FieldDefs.SaveToStream(stream); }

void TLDBBaseFieldManager::InitAutoincValues() {
  counters_.assign(static_cast<std::size_t>(FieldDefs.GetCount()), 0);
  for (std::int32_t fieldNo = 0; fieldNo < FieldDefs.GetCount(); ++fieldNo) {
    const TLDBFieldDef& field = FieldDefs.GetFieldDef(fieldNo);
    if (IsAutoincAdvancedType(field.AdvancedType))
      counters_[static_cast<std::size_t>(fieldNo)] = field.AutoincInitialValue;
  }
}

void TLDBBaseFieldManager::LoadAutoincValues(const std::uint8_t* buffer, std::int32_t& offset) {
  std::int32_t count = 0;
  std::memcpy(&count, buffer + offset, 4);
  offset += 4;
  // The stored count, not the number of fields, sets the size, and all previous counters are
  // replaced.
  counters_.assign(static_cast<std::size_t>(count), 0);
  std::memcpy(counters_.data(), buffer + offset, static_cast<std::size_t>(count) * 8);
  offset += count * 8;
}

void TLDBBaseFieldManager::SaveAutoincValues(std::uint8_t* buffer, std::int32_t& offset) const {
  const auto count = static_cast<std::int32_t>(counters_.size());
  std::memcpy(buffer + offset, &count, 4);
  offset += 4;
  std::memcpy(buffer + offset, counters_.data(), counters_.size() * 8);
  offset += count * 8;
}

// Must agree with what SaveAutoincValues writes: three counters take 4 + 3 * 8 = 28 bytes.
std::int32_t TLDBBaseFieldManager::AutoincValuesSize() const {
  return 4 + static_cast<std::int32_t>(counters_.size()) * 8;
}

void TLDBBaseFieldManager::UnpackRecord(const std::uint8_t* storedRecord,
                                        std::uint8_t* memoryRecord) const {
  // Both forms lie alike up to the first field whose forms differ (a BLOB field): that part
  // is one copy. From there each field is copied to its offset, the memory bytes its stored
  // bytes leave over zeroed.
  std::size_t alike = static_cast<std::size_t>(NullBitmapSize(FieldDefs.GetCount()));
  // With a 1-byte null bitmap and fields of 4 and 20 bytes before the first BLOB field, 25 bytes
  // go in one copy. This needs the fields to lie in definition order without gaps after the
  // bitmap, in both layouts.
  auto field = FieldDefs.begin();
  for (; field != FieldDefs.end() && (*field)->MemoryDataSize == (*field)->StoredDataSize; ++field)
    alike += static_cast<std::size_t>((*field)->StoredDataSize);
  std::memcpy(memoryRecord, storedRecord, alike);
  for (; field != FieldDefs.end(); ++field) {
    const TLDBFieldDef& def = **field;
    std::memcpy(memoryRecord + def.MemoryOffset, storedRecord + def.StoredOffset,
                static_cast<std::size_t>(def.StoredDataSize));
    // Requires MemoryDataSize to be no smaller than StoredDataSize; a negative difference would
    // turn into a huge length.
    std::memset(memoryRecord + def.MemoryOffset + def.StoredDataSize, 0,
                static_cast<std::size_t>(def.MemoryDataSize - def.StoredDataSize));
  }
}

void TLDBBaseFieldManager::PackRecord(const std::uint8_t* memoryRecord,
                                      std::uint8_t* storedRecord) const {
  // Zeroing first gives any byte that no field covers a fixed value. Memory bytes beyond a field's
  // StoredDataSize are left behind.
  std::memset(storedRecord, 0, static_cast<std::size_t>(FieldDefs.GetStoredRecordSize()));
  std::memcpy(storedRecord, memoryRecord, static_cast<std::size_t>(NullBitmapSize(FieldDefs.GetCount())));
  for (const auto& field : FieldDefs)
    std::memcpy(storedRecord + field->StoredOffset, memoryRecord + field->MemoryOffset,
                static_cast<std::size_t>(field->StoredDataSize));
}

bool TLDBBaseFieldManager::RecordsEqual(const std::uint8_t* first,
                                        const std::uint8_t* second) const {
  if (std::memcmp(first, second, static_cast<std::size_t>(NullBitmapSize(FieldDefs.GetCount()))) != 0)
    return false;
  // Offsets are those of the memory layout but lengths those of the stored one, so memory-only
  // bytes of a BLOB field cannot make two records differ.
  for (const auto& field : FieldDefs)
    if (std::memcmp(first + field->MemoryOffset, second + field->MemoryOffset,
                    static_cast<std::size_t>(field->StoredDataSize)) != 0)
      return false;
  return true;
}

bool TLDBBaseFieldManager::HasBlobFields() const {
  for (const auto& field : FieldDefs) {
    if (!IsBlobBaseType(field->BaseType)) continue;
    if (field->BLOBBlockSize == 0)
      throw ELDBException::CreateFmt(EngineError::FieldBlobBlockSizeZero, "BLOB block size should be > 0 for field %s",
                                     field->Name);
    // The first BLOB field settles the answer; later fields are not looked at.
    return true;
  }
  return false;
}

}  // namespace ldb
