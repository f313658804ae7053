#include "dbengine/storage/definitions/field_defs.h"

#include "dbengine/storage/definitions/record_buffer.h"
#include "dbengine/storage/errors_memory/data_type_sizes.h"

namespace ldb {

void TLDBFieldDef::SetDataType(std::uint8_t advancedType, std::int32_t size) {
  const BaseDataType base = AdvancedTypeToBaseType(advancedType);
  if (base == bdtNone)
    throw ELDBException::CreateFmt(30007, "Unsupported data type '%s'",
                                   AdvancedTypeToName(advancedType));
  AdvancedType = static_cast<AdvancedFieldType>(advancedType);
  BaseType = base;
  Size = size;
  CalculateDataSizes();
}

void TLDBFieldDef::CalculateDataSizes() {
  MemoryDataSize = GetBaseTypeDataSize(BaseType, Size);
  StoredDataSize = IsBlobBaseType(BaseType) ? kStoredBLOBFieldSize : MemoryDataSize;
}

void TLDBFieldDef::Assign(const TLDBFieldDef& source) {
  if (this == &source) return;
  const std::int32_t tableFieldNo = TableFieldNo;
  *this = source;
  TableFieldNo = tableFieldNo;
}

void TLDBFieldDef::SaveToStream(TLDBStream& stream) const {
  TLDBMetaObjectDef::SaveToStream(stream);
  WriteValue<std::uint8_t>(stream, BaseType, 10170);
  WriteValue<std::uint8_t>(stream, AdvancedType, 10171);
  WriteValue(stream, Size, 10172);
  if (IsBlobBaseType(BaseType)) {
    WriteValue(stream, BLOBCompressionAlgorithm, 10175);
    WriteValue(stream, BLOBCompressionMode, 10176);
    WriteValue(stream, BLOBBlockSize, 10177);
  }
  WriteValue(stream, AutoincIncrement, 30412);
  WriteValue(stream, AutoincInitialValue, 30413);
  WriteValue(stream, AutoincMinValue, 30414);
  WriteValue(stream, AutoincMaxValue, 30415);
  WriteValue(stream, AutoincCycled, 30416);
  DefaultValue.SaveToStream(stream);
}

void TLDBFieldDef::LoadFromStream(TLDBStream& stream) {
  TLDBMetaObjectDef::LoadFromStream(stream);
  BaseType = static_cast<BaseDataType>(ReadValue<std::uint8_t>(stream, 10187));
  AdvancedType = static_cast<AdvancedFieldType>(ReadValue<std::uint8_t>(stream, 10188));
  Size = ReadValue<std::int32_t>(stream, 10189);
  DefaultValue.SetNull();
  if (IsBlobBaseType(BaseType)) {
    BLOBCompressionAlgorithm = ReadValue<std::uint8_t>(stream, 10192);
    BLOBCompressionMode = ReadValue<std::uint8_t>(stream, 10193);
    BLOBBlockSize = ReadValue<std::int32_t>(stream, 10194);
  }
  AutoincIncrement = ReadValue<std::int64_t>(stream, 30407);
  AutoincInitialValue = ReadValue<std::int64_t>(stream, 30408);
  AutoincMinValue = ReadValue<std::int64_t>(stream, 30409);
  AutoincMaxValue = ReadValue<std::int64_t>(stream, 30410);
  AutoincCycled = ReadValue<std::uint8_t>(stream, 30411);
  DefaultValue.LoadFromStream(stream);
  CalculateDataSizes();
}

TLDBFieldDef& TLDBFieldDefs::AddFieldDef() {
  return GetDef(Add(std::make_unique<TLDBFieldDef>()));
}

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
  copy->TableFieldNo = 0;
  return copy;
}

}  // namespace ldb
