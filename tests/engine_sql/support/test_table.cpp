/*
 * Keeps test rows as raw record buffers laid out by the engine's field definitions. The
 * constructor fixes the layout; AddRow allocates a buffer, fills it through SetFieldValue and
 * makes it current, and ReadField turns the bytes back into a value. Memo text stays in a list of
 * the table, with its index in the record, so a memo must be read through the table that wrote it.
 * The destructor frees the rows added; a buffer taken directly from AllocRecordBuffer is not
 * tracked here.
 */
#include "support/test_table.h"

#include <cstring>

#include "dbengine/storage/definitions/record_buffer.h"
#include "dbengine/storage/errors_memory/memory_manager.h"
#include "platform/text/ascii_case.h"

namespace ldb::testing_support {

TLDBVariant Int(std::int32_t value) {
  TLDBVariant v(bdtInteger);
  v.SetAsInteger(value);
  return v;
}
TLDBVariant Large(std::int64_t value) {
  TLDBVariant v(bdtLargeInt);
  v.SetAsLargeInt(value);
  return v;
}
TLDBVariant Real(double value) {
  TLDBVariant v(bdtFloat);
  v.SetAsDouble(value);
  return v;
}
TLDBVariant Text(std::string_view value) {
  TLDBVariant v(bdtString);
  v.SetAsString(value);
  return v;
}
TLDBVariant Bool(bool value) {
  TLDBVariant v(bdtLogical);
  v.SetAsBoolean(value);
  return v;
}
TLDBVariant Null() { return TLDBVariant(bdtInteger); }

TestTable::TestTable(std::vector<Column> columns) {
  for (const Column& column : columns) {
    TLDBFieldDef& def = defs_.AddFieldDef();
    def.Name = column.Name;
    def.SetDataType(column.Type, column.Size);
  }
  // Has to follow the last column, as the offsets and the record size depend on all of them.
  defs_.CalculateOffsets();
}

TestTable::~TestTable() {
  for (std::uint8_t*& row : rows_) EngineMemoryManager.FreeAndNillMem(reinterpret_cast<void*&>(row));
}

void TestTable::AddRow(const std::vector<TLDBVariant>& values) {
  std::uint8_t* row = AllocRecordBuffer();
  // Fewer values than columns are allowed: the remaining fields stay null, as AllocRecordBuffer
  // left them.
  for (std::size_t i = 0; i < values.size(); ++i) SetFieldValue(static_cast<std::int32_t>(i), values[i], row);
  rows_.push_back(row);
  current_ = row;
}

std::int32_t TestTable::FindField(std::string_view name) const {
  for (std::int32_t i = 0; i < defs_.GetCount(); ++i)
    if (text::SameText(defs_.GetFieldDef(i).Name, name)) return i;
  return -1;
}

std::uint8_t* TestTable::AllocRecordBuffer() const {
  auto* buffer = static_cast<std::uint8_t*>(EngineMemoryManager.AllocMem(RecordBufferSize()));
  ClearRecordBuffer(buffer);
  return buffer;
}

void TestTable::ClearRecordBuffer(std::uint8_t* buffer) const {
  for (std::int32_t i = 0; i < defs_.GetCount(); ++i) SetFieldNull(true, i, buffer);
}

void TestTable::SetFieldValue(std::int32_t fieldNo, const TLDBVariant& value, std::uint8_t* buffer) const {
  const TLDBFieldDef& def = FieldDef(fieldNo);
  std::uint8_t* data = buffer + def.MemoryOffset;
  // Clears what a longer earlier value left behind, and gives a null field zero bytes.
  std::memset(data, 0, static_cast<std::size_t>(def.MemoryDataSize));
  SetFieldNull(value.IsNull(), fieldNo, buffer);
  if (value.IsNull()) return;
  if (def.BaseType == bdtMemo) {
    // Texts are appended and never removed, so an index held by another buffer stays valid when a
    // memo is written again.
    memos_.push_back(value.AsString());
    const auto index = static_cast<std::int32_t>(memos_.size() - 1);
    std::memcpy(data, &index, sizeof index);
    return;
  }
  TLDBVariant converted(value);
  converted.ConvertTo(def.BaseType);
  // Text is cut to the column and always keeps its terminator.
  const std::int32_t size = std::min(converted.DataSize(), def.MemoryDataSize);
  std::memcpy(data, converted.Data(), static_cast<std::size_t>(size));
  if (IsStringBaseType(def.BaseType)) {
    const std::int32_t unit = IsWideStringBaseType(def.BaseType) ? 2 : 1;
    // In a narrow column of 4 bytes, a longer text "abcdef" is copied as "abcd", and zeroing the
    // last byte leaves "abc". Wide text loses a whole two-byte unit.
    std::memset(data + def.MemoryDataSize - unit, 0, static_cast<std::size_t>(unit));
  }
}

std::string TestTable::ReadMemoText(std::int32_t fieldNo, const std::uint8_t* buffer) const {
  // The field must not be null, since a null memo stores no index of its own.
  std::int32_t index = 0;
  std::memcpy(&index, buffer + FieldDef(fieldNo).MemoryOffset, sizeof index);
  return memos_.at(static_cast<std::size_t>(index));
}

TLDBVariant TestTable::ReadField(std::int32_t fieldNo, const std::uint8_t* buffer) const {
  const TLDBFieldDef& def = FieldDef(fieldNo);
  TLDBVariant value(def.BaseType);
  if (IsFieldNull(fieldNo, buffer)) return value;
  value.SetData(buffer + def.MemoryOffset, def.MemoryDataSize, def.BaseType, true);
  return value;
}

}  // namespace ldb::testing_support
