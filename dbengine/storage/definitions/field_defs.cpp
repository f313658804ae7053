/*
 * Describes the fields of a table, derives how many bytes each one takes and lays them out in a
 * record. The declared type and size determine a storage type, which gives a memory size and a
 * stored size; the list then adds these up behind the null bitmap. Streams hold the types and size
 * but not the derived sizes, which are recomputed on loading. Offsets are a separate step:
 * CalculateOffsets has to run after the fields or their sizes change.
 */
#include "dbengine/storage/definitions/field_defs.h"

#include "dbengine/storage/definitions/record_buffer.h"
#include "dbengine/storage/errors_memory/data_type_sizes.h"

namespace ldb {

void TLDBFieldDef::SetDataType(std::uint8_t advancedType, std::int32_t size) {
  const BaseDataType base = AdvancedTypeToBaseType(advancedType);
  // Checked before any member is assigned, so a refused type leaves the definition as it was.
  if (base == bdtNone)
    throw ELDBException::CreateFmt(EngineError::UnsupportedDataType, "Unsupported data type '%s'",
                                   AdvancedTypeToName(advancedType));
  AdvancedType = static_cast<AdvancedFieldType>(advancedType);
  BaseType = base;
  Size = size;
  // Needs BaseType and Size already set. Offsets of this and later fields are not updated here.
  CalculateDataSizes();
}

void TLDBFieldDef::CalculateDataSizes() {
  MemoryDataSize = GetBaseTypeDataSize(BaseType, Size);
  // A BLOB field's stored size is fixed at 6 bytes whatever its declared size; other fields take
  // the same room in both forms.
  StoredDataSize = IsBlobBaseType(BaseType) ? kStoredBLOBFieldSize : MemoryDataSize;
}

void TLDBFieldDef::Assign(const TLDBFieldDef& source) {
  if (this == &source) return;
  // The number belongs to the target's place in its own list, so it is kept aside while the
  // whole-object copy overwrites it.
  const std::int32_t tableFieldNo = TableFieldNo;
  *this = source;
  TableFieldNo = tableFieldNo;
}

void TLDBFieldDef::SaveToStream(TLDBStream& stream) const {
  TLDBMetaObjectDef::SaveToStream(stream);
  WriteValue<std::uint8_t>(stream, BaseType, EngineError::CannotWriteFieldBaseType);
  WriteValue<std::uint8_t>(stream, AdvancedType, EngineError::CannotWriteFieldAdvancedType);
  WriteValue(stream, Size, EngineError::CannotWriteFieldSize);
  // These three settings exist in the stream only for BLOB types, so BaseType has to be written
  // before them for the loader to know whether to expect them.
  if (IsBlobBaseType(BaseType)) {
    WriteValue(stream, BLOBCompressionAlgorithm, EngineError::CannotWriteBlobCompressionAlgorithm);
    WriteValue(stream, BLOBCompressionMode, EngineError::CannotWriteBlobCompressionMode);
    WriteValue(stream, BLOBBlockSize, EngineError::CannotWriteBlobBlockSize);
  }
  WriteValue(stream, AutoincIncrement, EngineError::CannotWriteAutoincIncrement);
  WriteValue(stream, AutoincInitialValue, EngineError::CannotWriteAutoincInitialValue);
  WriteValue(stream, AutoincMinValue, EngineError::CannotWriteAutoincMinValue);
  WriteValue(stream, AutoincMaxValue, EngineError::CannotWriteAutoincMaxValue);
  WriteValue(stream, AutoincCycled, EngineError::CannotWriteAutoincCycled);
  DefaultValue.SaveToStream(stream);
}

// A definition that cannot be read names the field, once its name is read.
void TLDBFieldDef::LoadFromStream(TLDBStream& stream) try {
  // Emptied first so that the handler below can tell whether the name was read; otherwise a reused
  // object would blame the field it held before.
  Name.clear();
  TLDBMetaObjectDef::LoadFromStream(stream);
  BaseType = static_cast<BaseDataType>(ReadValue<std::uint8_t>(stream, EngineError::CannotReadFieldBaseType));
  AdvancedType =
      static_cast<AdvancedFieldType>(ReadValue<std::uint8_t>(stream, EngineError::CannotReadFieldAdvancedType));
  Size = ReadValue<std::int32_t>(stream, EngineError::CannotReadFieldSize);
  DefaultValue.SetNull();
  // For other types nothing is read and the members keep their present values.
  if (IsBlobBaseType(BaseType)) {
    BLOBCompressionAlgorithm = ReadValue<std::uint8_t>(stream, EngineError::CannotReadBlobCompressionAlgorithm);
    BLOBCompressionMode = ReadValue<std::uint8_t>(stream, EngineError::CannotReadBlobCompressionMode);
    BLOBBlockSize = ReadValue<std::int32_t>(stream, EngineError::CannotReadBlobBlockSize);
  }
  AutoincIncrement = ReadValue<std::int64_t>(stream, EngineError::CannotReadAutoincIncrement);
  AutoincInitialValue = ReadValue<std::int64_t>(stream, EngineError::CannotReadAutoincInitialValue);
  AutoincMinValue = ReadValue<std::int64_t>(stream, EngineError::CannotReadAutoincMinValue);
  AutoincMaxValue = ReadValue<std::int64_t>(stream, EngineError::CannotReadAutoincMaxValue);
  AutoincCycled = ReadValue<std::uint8_t>(stream, EngineError::CannotReadAutoincCycled);
  DefaultValue.LoadFromStream(stream);
  // Comes after the type and size are read, since neither data size is in the stream.
  CalculateDataSizes();
} catch (const ELDBException& error) {
  throw error.WithNote(Name.empty() ? std::string("a field's name") : "field '" + Name + "'");
}

TLDBFieldDef& TLDBFieldDefs::AddFieldDef() {
  return GetDef(Add(std::make_unique<TLDBFieldDef>()));
}

// With a 1-byte bitmap and a 4-byte field, a BLOB and another field, the stored offsets are 1, 5
// and 11 and the memory offsets 1, 5 and 15. The data sizes must be current beforehand.
void TLDBFieldDefs::CalculateOffsets() {
  std::int32_t stored = NullBitmapSize(GetCount());
  std::int32_t memory = stored;
  for (const auto& def : *this) {
    def->StoredOffset = stored;
    def->MemoryOffset = memory;
    stored += def->StoredDataSize;
    memory += def->MemoryDataSize;
  }
}

// Summed afresh from the data sizes, so it does not depend on CalculateOffsets having run.
std::int32_t TLDBFieldDefs::GetRecordSize() const {
  std::int32_t size = NullBitmapSize(GetCount());
  for (const auto& def : *this) size += def->MemoryDataSize;
  return size;
}

std::int32_t TLDBFieldDefs::GetStoredRecordSize() const {
  std::int32_t size = NullBitmapSize(GetCount());
  for (const auto& def : *this) size += def->StoredDataSize;
  return size;
}

std::unique_ptr<TLDBFieldDef> TLDBFieldDefs::LoadEntry(TLDBStream& stream) {
  auto def = std::make_unique<TLDBFieldDef>();
  def->LoadFromStream(stream);
  return def;
}

std::unique_ptr<TLDBFieldDef> TLDBFieldDefs::CopyEntry(const TLDBFieldDef& def) const {
  // Copy-constructed in one step, as a cursor opening copies every definition; the cursor's
  // own field number is not copied, as in Assign.
  auto copy = std::make_unique<TLDBFieldDef>(def);
  // The copy constructor brought the source's number along; 0 restores the default of a new
  // definition.
  copy->TableFieldNo = 0;
  return copy;
}

}  // namespace ldb
