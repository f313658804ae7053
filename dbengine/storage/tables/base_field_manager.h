#pragma once
// TLDBBaseFieldManager: a table's field definitions and what depends on them while the
// table is in use: the record layouts, the defaults of new records, and the autoincrement
// counters with the last value each session took from them.

#include <cstdint>
#include <vector>

#include "dbengine/storage/definitions/field_defs.h"

namespace ldb {

class TLDBBaseSession;
class TLDBStream;

class TLDBBaseFieldManager {
public:
  TLDBBaseFieldManager() = default;
  virtual ~TLDBBaseFieldManager() = default;
  TLDBBaseFieldManager(const TLDBBaseFieldManager&) = delete;
  TLDBBaseFieldManager& operator=(const TLDBBaseFieldManager&) = delete;

  TLDBFieldDefs FieldDefs;

  // Advances the field's counter by its increment (1 when the increment is 0) and returns
  // it. Past a maximum other than 0: 20160 "Autoinc max value exceeded for field '%s'", or
  // back to the minimum for a cycled field. 30402 / 30403 "Field #%d not found".
  virtual std::int64_t GetNextAutoincValue(std::int32_t fieldNo);
  // Writes every non-null default into the record and marks the field not null.
  virtual void SetDefaults(TLDBBaseSession& session, std::uint8_t* recordBuffer);
  // Gives every null autoincrement field its next value; an explicit value raises the
  // counter when it is larger.
  virtual void SetAutoincValues(TLDBBaseSession& session, std::uint8_t* recordBuffer);
  // The next value, remembered in the session as the sequence's last value.
  virtual std::int64_t GetNextValue(TLDBBaseSession& session, std::int32_t fieldNo);
  // The session's last value of the field's sequence; 30012 when it took none.
  virtual std::int64_t GetCurrentValue(TLDBBaseSession& session, std::int32_t fieldNo);

  void LoadFromStream(TLDBStream& stream);
  void SaveToStream(TLDBStream& stream) const;
  // Table header form of the counters: int32 count, then count int64 values, at `offset`,
  // which advances past them.
  void LoadAutoincValues(const std::uint8_t* buffer, std::int32_t& offset);
  void SaveAutoincValues(std::uint8_t* buffer, std::int32_t& offset) const;
  std::int32_t AutoincValuesSize() const;

  void CalculateOffsets() { FieldDefs.CalculateOffsets(); }
  // Every autoincrement field starts at its initial value, every other counter at 0.
  void InitAutoincValues();
  std::int64_t AutoincValue(std::int32_t fieldNo) const { return counters_.at(static_cast<std::size_t>(fieldNo)); }

  // Stored layout <-> memory layout.
  void UnpackRecord(const std::uint8_t* storedRecord, std::uint8_t* memoryRecord) const;
  void PackRecord(const std::uint8_t* memoryRecord, std::uint8_t* storedRecord) const;
  // Null bitmaps and every field's stored bytes equal.
  bool RecordsEqual(const std::uint8_t* first, const std::uint8_t* second) const;
  // 10421 "BLOB block size should be > 0 for field %s" for a BLOB field without block size.
  bool HasBlobFields() const;
  void RaiseAutoincValue(TLDBBaseSession& session, std::int32_t fieldNo, std::int64_t value);

private:
  void RememberInSession(TLDBBaseSession& session, std::int32_t fieldNo, std::int64_t value);

  std::vector<std::int64_t> counters_;
};

}  // namespace ldb
