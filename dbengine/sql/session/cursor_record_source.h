#pragma once
// TLDBCursorRecordSource: a local cursor as the rows that expressions read. Field numbers are
// those of the table's fields, so that an expression reads any record buffer of the cursor's
// layout; a cursor field's name (a projection alias too) finds the table field it shows.

#include <cstdint>
#include <string>
#include <string_view>

#include "dbengine/sql/expressions/record_source.h"

namespace ldb {

class TLDBLocalCursor;

class TLDBCursorRecordSource : public TLDBRecordSource {
public:
  explicit TLDBCursorRecordSource(TLDBLocalCursor& cursor) : cursor_(cursor) {}

  std::int32_t FindField(std::string_view name) const override;
  const TLDBFieldDef& FieldDef(std::int32_t fieldNo) const override;
  std::uint8_t* CurrentRecordBuffer() const override;
  void SetCurrentRecordBuffer(std::uint8_t* buffer) override;
  std::int32_t RecordBufferSize() const override;
  std::uint8_t* AllocRecordBuffer() const override;
  void ClearRecordBuffer(std::uint8_t* buffer) const override;
  void SetFieldValue(std::int32_t fieldNo, const TLDBVariant& value,
                     std::uint8_t* buffer) const override;
  std::string ReadMemoText(std::int32_t fieldNo, const std::uint8_t* buffer) const override;

private:
  TLDBLocalCursor& cursor_;
};

}  // namespace ldb
