#pragma once
// A table for index tests: field definitions, records kept in a map, and in-memory page
// stores with the page layout of a database file (4096-byte pages, 40-byte header, 4056
// bytes of data) for permanent indexes and without header for temporary ones.

#include <cstdint>
#include <cstring>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "dbengine/storage/definitions/field_defs.h"
#include "dbengine/storage/definitions/index_defs.h"
#include "dbengine/storage/definitions/record_buffer.h"
#include "dbengine/storage/indexes/base_index_manager.h"
#include "dbengine/storage/indexes/indexed_record.h"
#include "dbengine/storage/indexes/indexed_table.h"
#include "dbengine/storage/pages/in_memory_page_manager.h"

namespace ldb::test {

inline constexpr std::int32_t kSession = 1;

struct FieldDecl {
  std::string Name;
  AdvancedFieldType Type;
  std::int32_t Size = 0;
};

class TestTable : public IndexedTable {
public:
  explicit TestTable(const std::vector<FieldDecl>& fields) {
    for (const FieldDecl& declared : fields) {
      TLDBFieldDef& field = fieldDefs.AddFieldDef();
      field.Name = declared.Name;
      field.SetDataType(declared.Type, declared.Size);
    }
    fieldDefs.CalculateOffsets();
  }

  TLDBFieldDefs fieldDefs;
  TLDBInMemoryPageManager pages{4096, 40};
  TLDBInMemoryPageManager temporaryPages{4096, 0};
  std::map<std::uint64_t, std::vector<std::uint8_t>> records;
  std::int32_t changeCounter = 0;
  std::int32_t readCount = 0;

  // A record with every field null.
  std::vector<std::uint8_t> NullRecord() const {
    std::vector<std::uint8_t> record(static_cast<std::size_t>(fieldDefs.GetRecordSize()));
    for (std::int32_t i = 0; i < fieldDefs.GetCount(); ++i) SetFieldNull(true, i, record.data());
    return record;
  }
  template <class T>
  void SetValue(std::vector<std::uint8_t>& record, std::int32_t fieldNo, T value) const {
    SetFieldNull(false, fieldNo, record.data());
    std::memcpy(record.data() + fieldDefs.GetFieldDef(fieldNo).MemoryOffset, &value, sizeof value);
  }
  void SetText(std::vector<std::uint8_t>& record, std::int32_t fieldNo, const std::string& text) const {
    const TLDBFieldDef& field = fieldDefs.GetFieldDef(fieldNo);
    SetFieldNull(false, fieldNo, record.data());
    std::memset(record.data() + field.MemoryOffset, 0, static_cast<std::size_t>(field.MemoryDataSize));
    std::memcpy(record.data() + field.MemoryOffset, text.data(), text.size());
  }
  // A record whose first field holds `value` (null when empty).
  std::vector<std::uint8_t> IntRecord(std::optional<std::int32_t> value) const {
    std::vector<std::uint8_t> record = NullRecord();
    if (value) SetValue(record, 0, *value);
    return record;
  }

  // Stores a record under the next record id: ten rows per page, pages from 1.
  RecordID Store(const std::vector<std::uint8_t>& record) {
    const auto ordinal = static_cast<std::int32_t>(nextOrdinal_++);
    const RecordID id{ordinal / 10 + 1, static_cast<std::uint16_t>(ordinal % 10)};
    records[id.As48Bit()] = record;
    ++changeCounter;
    return id;
  }

  const TLDBFieldDefs* IndexedFieldDefs() const override { return &fieldDefs; }
  TLDBPageManager& TablePageManager() override { return pages; }
  std::int32_t NewObjectID() override { return nextObjectID_++; }
  std::int32_t RecordChangeCounter() const override { return changeCounter; }
  bool ReadRecord(std::int32_t, const RecordID& recordId, std::uint8_t* recordBuffer) override {
    ++readCount;
    const auto found = records.find(recordId.As48Bit());
    if (found == records.end()) return false;
    std::memcpy(recordBuffer, found->second.data(), found->second.size());
    return true;
  }
  // Keys are put in and taken out with and without their records: any id a table could hold.
  bool HoldsRecordID(std::int32_t, const RecordID& recordId) override { return recordId.PageNo >= 0; }
  void ForEachRecord(std::int32_t, std::uint8_t* recordBuffer,
                     const std::function<void(const RecordID&)>& visit) override {
    for (const auto& [key, record] : records) {
      std::memcpy(recordBuffer, record.data(), record.size());
      visit(RecordID{static_cast<std::int32_t>(key >> 16), static_cast<std::uint16_t>(key & 0xFFFF)});
    }
  }

private:
  std::int64_t nextOrdinal_ = 0;
  std::int32_t nextObjectID_ = 1;
};

// An index definition over the named columns, each in `order` ("ASC" or "DESC") and
// case-sensitive.
inline TLDBIndexDef IndexInOrder(const std::vector<std::string>& fieldNames, const std::string& order) {
  TLDBIndexDef definition;
  definition.Name = "ix";
  definition.SetColumns(fieldNames, std::vector<std::string>(fieldNames.size(), order),
                        std::vector<std::string>(fieldNames.size(), "CASE"));
  return definition;
}

// An index definition over the named columns, ascending and case-sensitive.
inline TLDBIndexDef IndexOver(const std::vector<std::string>& fieldNames, bool unique = false) {
  TLDBIndexDef definition = IndexInOrder(fieldNames, "ASC");
  definition.Unique = unique ? 1 : 0;
  return definition;
}

inline IndexedRecord RecordAt(const RecordID& recordId, std::vector<std::uint8_t>& record,
                              const std::vector<std::uint8_t>* oldRecord = nullptr) {
  IndexedRecord indexed;
  indexed.SessionID = kSession;
  indexed.RecordID = recordId;
  indexed.CurrentRecordBuffer = record.data();
  indexed.OldRecordBuffer = oldRecord ? oldRecord->data() : nullptr;
  return indexed;
}

}  // namespace ldb::test
