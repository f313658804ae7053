#pragma once
// A small in-memory table for expression tests: field definitions, rows kept as record
// buffers of the engine's layout, and a current row. It is the record source a cursor
// would be.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "dbengine/sql/expressions/record_source.h"
#include "dbengine/storage/definitions/field_defs.h"
#include "dbengine/storage/values/ldb_variant.h"

namespace ldb::testing_support {

// Values of test rows.
TLDBVariant Int(std::int32_t value);
TLDBVariant Large(std::int64_t value);
TLDBVariant Real(double value);
TLDBVariant Text(std::string_view value);
TLDBVariant Bool(bool value);
TLDBVariant Null();

class TestTable : public TLDBRecordSource {
public:
  struct Column {
    std::string Name;
    std::uint8_t Type;
    std::int32_t Size = 0;
  };
  explicit TestTable(std::vector<Column> columns);
  ~TestTable();

  void AddRow(const std::vector<TLDBVariant>& values);
  std::int32_t RowCount() const { return static_cast<std::int32_t>(rows_.size()); }
  void MoveTo(std::int32_t row) { current_ = rows_.at(static_cast<std::size_t>(row)); }
  std::uint8_t* Row(std::int32_t row) const { return rows_.at(static_cast<std::size_t>(row)); }

  std::int32_t FindField(std::string_view name) const override;
  const TLDBFieldDef& FieldDef(std::int32_t fieldNo) const override { return defs_.GetFieldDef(fieldNo); }
  std::uint8_t* CurrentRecordBuffer() const override { return current_; }
  void SetCurrentRecordBuffer(std::uint8_t* buffer) override { current_ = buffer; }
  std::int32_t RecordBufferSize() const override { return defs_.GetRecordSize(); }
  std::uint8_t* AllocRecordBuffer() const override;
  void ClearRecordBuffer(std::uint8_t* buffer) const override;
  void SetFieldValue(std::int32_t fieldNo, const TLDBVariant& value, std::uint8_t* buffer) const override;
  std::string ReadMemoText(std::int32_t fieldNo, const std::uint8_t* buffer) const override;

  // The value of a field in a record buffer (a key, for instance); null when the field is.
  TLDBVariant ReadField(std::int32_t fieldNo, const std::uint8_t* buffer) const;

private:
  TLDBFieldDefs defs_;
  std::vector<std::uint8_t*> rows_;
  std::uint8_t* current_ = nullptr;
  // Memo fields keep their text outside the record: the buffer holds an index into it.
  mutable std::vector<std::string> memos_;
};

}  // namespace ldb::testing_support
