#pragma once
// Field definitions and the record layout they fix: a null bitmap followed by each field's
// data, in a memory form and a stored form that differ only for BLOB fields (10 bytes in
// memory, 6 stored).

#include <cstdint>
#include <memory>

#include "dbengine/storage/definitions/meta_object_defs.h"
#include "dbengine/storage/values/ldb_variant.h"

namespace ldb {

inline constexpr std::int32_t kDefaultBLOBBlockSize = 102400;
inline constexpr std::int32_t kStoredBLOBFieldSize = 6;

class TLDBFieldDef : public TLDBMetaObjectDef {
public:
  TLDBFieldDef() : TLDBMetaObjectDef(-1) {}
  TLDBFieldDef(const TLDBFieldDef&) = default;
  TLDBFieldDef& operator=(const TLDBFieldDef&) = default;

  BaseDataType BaseType = bdtNone;
  AdvancedFieldType AdvancedType = aftNone;
  std::int32_t Size = 0;
  std::int32_t StoredDataSize = 0;
  std::int32_t MemoryDataSize = 0;
  std::int32_t StoredOffset = 0;
  std::int32_t MemoryOffset = 0;
  std::int32_t TableFieldNo = 0;  // a cursor's own list only; neither copied nor stored
  TLDBVariant DefaultValue;
  std::uint8_t BLOBCompressionAlgorithm = 0;
  std::uint8_t BLOBCompressionMode = 0;
  std::int32_t BLOBBlockSize = kDefaultBLOBBlockSize;
  std::int64_t AutoincIncrement = 1;
  std::int64_t AutoincInitialValue = 0;
  std::int64_t AutoincMinValue = 0;
  std::int64_t AutoincMaxValue = INT64_MAX;
  std::uint8_t AutoincCycled = 0;

  // Stores the declared type and size and derives the storage type and both data sizes;
  // 30007 "Unsupported data type '%s'" for a declared type without storage type.
  void SetDataType(std::uint8_t advancedType, std::int32_t size);
  void Assign(const TLDBFieldDef& source);

  void LoadFromStream(TLDBStream& stream) override;
  void SaveToStream(TLDBStream& stream) const override;

private:
  void CalculateDataSizes();
};

class TLDBFieldDefs : public TLDBMetaObjectDefs<TLDBFieldDef> {
public:
  TLDBFieldDef& GetFieldDef(std::int32_t index) const { return GetDef(index); }
  TLDBFieldDef& AddFieldDef();
  TLDBFieldDef* FindFieldDef(std::string_view name) const { return FindByName(name); }

  // Both offsets start after the null bitmap and advance by each field's data size.
  void CalculateOffsets();
  std::int32_t GetRecordSize() const;        // memory record
  std::int32_t GetStoredRecordSize() const;  // stored record

protected:
  std::unique_ptr<TLDBFieldDef> LoadEntry(TLDBStream& stream) override;
  std::unique_ptr<TLDBFieldDef> CopyEntry(const TLDBFieldDef& def) const override;
};

}  // namespace ldb
