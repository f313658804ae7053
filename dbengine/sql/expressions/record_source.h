#pragma once
// What an expression needs of the rows of a cursor: the record layout, the buffer of the
// current row, and the few record operations that key searches and memo fields take. The
// cursor of the access layer implements it; field nodes read values in place from record
// buffers of this layout.

#include <cstdint>
#include <string>
#include <string_view>

#include "dbengine/storage/definitions/field_defs.h"
#include "dbengine/storage/values/ldb_variant.h"

namespace ldb {

class TLDBRecordSource {
public:
  // The number of the field of that name (ignoring letter case; a cursor also finds the
  // table field that one of its fields maps to), or -1.
  virtual std::int32_t FindField(std::string_view name) const = 0;
  // Type, size and memory offset of a field found by FindField.
  virtual const TLDBFieldDef& FieldDef(std::int32_t fieldNo) const = 0;

  virtual std::uint8_t* CurrentRecordBuffer() const = 0;
  // Makes another buffer current for a while (a correlated subquery reads the outer row it
  // was bound to); the caller puts the previous one back.
  virtual void SetCurrentRecordBuffer(std::uint8_t* buffer) = 0;

  virtual std::int32_t RecordBufferSize() const = 0;
  // An empty record buffer of this layout, all fields null, from the engine's memory
  // manager; the caller frees it there.
  virtual std::uint8_t* AllocRecordBuffer() const = 0;
  // Empties a record buffer of this layout, as AllocRecordBuffer gives it.
  virtual void ClearRecordBuffer(std::uint8_t* buffer) const = 0;
  // Writes a value into a record buffer as that field, converted to the field's type and
  // cut to its size; a null value sets the field's null bit.
  virtual void SetFieldValue(std::int32_t fieldNo, const TLDBVariant& value,
                             std::uint8_t* buffer) const = 0;
  // The whole content of a BLOB or memo field of a record buffer.
  virtual std::string ReadMemoText(std::int32_t fieldNo, const std::uint8_t* buffer) const = 0;

protected:
  ~TLDBRecordSource() = default;
};

}  // namespace ldb
