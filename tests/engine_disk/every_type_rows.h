#pragma once
// "every_type": a table with a field of each type a record holds in its own bytes (all but the
// BLOB kinds, whose records hold a reference), and rows made byte by byte in the record
// buffer's form, so that what reads back can be compared byte for byte: nulls spread over
// the fields, texts of every length from empty to full, the other fields any bytes.

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "dbengine/storage/definitions/field_defs.h"
#include "dbengine/storage/definitions/record_buffer.h"
#include "dbengine/storage/values/data_types.h"
#include "tests/engine_access/fixture/test_database.h"

namespace ldb::disk_test {

inline std::unique_ptr<TLDBFieldDefs> EveryTypeFields() {
  return access_test::MakeFields({{"id", aftInteger},      {"ch", aftChar, 4},         {"code", aftString, 20},
                                  {"wch", aftWideChar, 3}, {"wide", aftWideString, 9}, {"i8", aftShortInt},
                                  {"i16", aftSmallInt},    {"i64", aftLargeInt},       {"u8", aftByte},
                                  {"u16", aftWord},        {"u32", aftCardinal},       {"f32", aftSingle},
                                  {"f64", aftFloat},       {"f80", aftExtended},       {"day", aftDate},
                                  {"tm", aftTime},         {"stamp", aftDateTime},     {"flag", aftLogical},
                                  {"money", aftCurrency},  {"raw", aftBytes, 5},       {"vraw", aftVarBytes, 7}});
}

// The row with this id (the first field, never null) in the record buffer's form, the text
// fields `longer` characters longer (up to their size) than the row was first written.
inline std::vector<std::uint8_t> EveryTypeRow(const TLDBFieldDefs& fields, std::int32_t id, std::int32_t longer = 0) {
  std::vector<std::uint8_t> row(static_cast<std::size_t>(fields.GetRecordSize()), 0);
  std::uint32_t noise = static_cast<std::uint32_t>(id) * 2654435761u;
  const auto next = [&noise] {
    noise = noise * 1103515245u + 12345u;
    return static_cast<std::uint8_t>(noise >> 16);
  };
  for (std::int32_t fieldNo = 0; fieldNo < fields.GetCount(); ++fieldNo) {
    const TLDBFieldDef& field = fields.GetFieldDef(fieldNo);
    std::uint8_t* value = row.data() + field.MemoryOffset;
    if (fieldNo == 0) {
      std::memcpy(value, &id, sizeof id);
      continue;
    }
    if ((id + fieldNo) % 6 == 0) {
      SetFieldNull(true, fieldNo, row.data());
      continue;
    }
    if (!IsStringBaseType(field.BaseType)) {
      for (std::int32_t i = 0; i < field.MemoryDataSize; ++i) value[i] = next();
      continue;
    }
    const std::int32_t unit = IsWideStringBaseType(field.BaseType) ? 2 : 1;
    const std::int32_t characters = std::min(field.Size, (id * 7 + fieldNo) % (field.Size + 1) + longer);
    for (std::int32_t i = 0; i < characters * unit; i += unit) value[i] = static_cast<std::uint8_t>('a' + next() % 26);
  }
  return row;
}

}  // namespace ldb::disk_test
