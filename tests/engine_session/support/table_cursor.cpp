/*
 * Builds small tables for the session tests and drives one cursor on a table the way a dataset
 * would. The free functions turn short literals into field and index definitions and variants, and
 * CreateTable stores a table from them. A TableCursor then opens that table by name and does its
 * posting and reading through a single record buffer. Each of those methods points the cursor at
 * that buffer first, so a move decides which record the next read, update or delete works on.
 */
#include "support/table_cursor.h"

#include <cstring>

#include "dbengine/storage/errors_memory/memory_manager.h"

namespace ldb::session_test {

std::unique_ptr<TLDBFieldDefs> MakeFields(std::initializer_list<FieldShape> shapes) {
  auto made = std::make_unique<TLDBFieldDefs>();
  TLDBFieldDefs& fields = *made;
  for (const FieldShape& shape : shapes) {
    TLDBFieldDef& field = fields.AddFieldDef();
    field.Name = shape.Name;
    field.SetDataType(shape.Type, shape.Size);
  }
  // Offsets depend on the type and size of the fields, so they are worked out once, after the last
  // field has been added.
  fields.CalculateOffsets();
  return made;
}

std::unique_ptr<TLDBIndexDefs> MakeIndex(const std::string& name, const std::string& column) {
  auto indexes = std::make_unique<TLDBIndexDefs>();
  TLDBIndexDef& index = indexes->AddIndexDef();
  index.Name = name;
  index.Columns.push_back({column});
  return indexes;
}

TLDBVariant Int(std::int32_t value) {
  TLDBVariant v;
  v.SetAsInteger(value);
  return v;
}

TLDBVariant Text(const std::string& value) {
  TLDBVariant v;
  v.SetAsString(value);
  return v;
}

void CreateTable(TLDBBaseSession& session, const std::string& table, const TLDBFieldDefs& fields,
                 const TLDBIndexDefs& indexes, const TLDBConstraintDefs& constraints) {
  TLDBLocalCursor creator;
  creator.Session = &session;
  creator.TableName = table;
  creator.CreateTable(fields, indexes, constraints);
}

TableCursor::TableCursor(TLDBBaseSession& session, const std::string& table, bool temporary) {
  cursor_.Session = &session;
  cursor_.TableName = table;
  cursor_.Temporary = temporary;
  // The definitions passed in are empty, so the FieldDefs that FieldNo searches have to come from
  // the stored table.
  cursor_.Open(TLDBFieldDefs(), TLDBIndexDefs(), TLDBConstraintDefs());
  cursor_.InitFieldDefs();
  buffer_ = cursor_.AllocRecordBuffer();
  asRead_ = cursor_.AllocRecordBuffer();
  cursor_.CurrentRecordBuffer = buffer_;
}

TableCursor::~TableCursor() {
  // This may run after a disconnect has already closed the cursor, so freeing the buffers must not
  // depend on an open table.
  cursor_.FreeRecordBuffer(buffer_);
  EngineMemoryManager.FreeAndNillMem(asRead_);
}

std::int32_t TableCursor::FieldNo(const std::string& field) const {
  const std::int32_t fieldNo = cursor_.FieldDefs.IndexOf(field);
  // An unknown name throws here, so a negative field number never reaches the cursor.
  if (fieldNo < 0) throw ELDBException::CreateFmt(static_cast<EngineError>(99001), "No field %s", field);
  return fieldNo;
}

void TableCursor::Set(const std::string& field, const TLDBVariant& value) {
  cursor_.SetFieldValue(value, FieldNo(field), buffer_, false);
}

std::int32_t TableCursor::Insert(const FieldValues& values) {
  cursor_.CurrentRecordBuffer = buffer_;
  // The buffer still holds the last record read or posted. Initialising it keeps fields that are
  // missing from the values from carrying over into the new row.
  cursor_.InitRecord(buffer_, true);
  for (const auto& [field, value] : values) Set(field, value);
  cursor_.PostRecord(true);
  return cursor_.LastResult;
}

std::int32_t TableCursor::Update(const FieldValues& values) {
  cursor_.CurrentRecordBuffer = buffer_;
  // The copy must be made before any value is set, since it stands for the record as it was read.
  std::memcpy(asRead_, buffer_, static_cast<std::size_t>(cursor_.RecordBufferSize));
  cursor_.OldRecordBuffer = asRead_;
  cursor_.EditRecord();
  // When the edit is refused, for instance because the record lock was not granted, its result is
  // returned with nothing set and nothing posted.
  if (cursor_.LastResult != crDone) return cursor_.LastResult;
  for (const auto& [field, value] : values) Set(field, value);
  cursor_.PostRecord(false);
  return cursor_.LastResult;
}

std::int32_t TableCursor::Delete() {
  cursor_.CurrentRecordBuffer = buffer_;
  cursor_.DeleteRecord();
  return cursor_.LastResult;
}

bool TableCursor::MoveTo(const std::string& field, std::int32_t value) {
  cursor_.CurrentRecordBuffer = buffer_;
  cursor_.SetToBegin();
  // A null field gives an empty optional, which equals no number, so such records are passed over.
  // On success the buffer holds the record found, ready for Update or Delete.
  while (cursor_.GetRecord(grmNext) == grDone)
    if (Integer(field) == value) return true;
  return false;
}

std::optional<std::int32_t> TableCursor::Integer(const std::string& field) {
  cursor_.CurrentRecordBuffer = buffer_;
  TLDBVariant value;
  cursor_.GetFieldValue(value, FieldNo(field), false);
  if (value.IsNull()) return std::nullopt;
  return value.AsInteger();
}

std::string TableCursor::String(const std::string& field) {
  cursor_.CurrentRecordBuffer = buffer_;
  TLDBVariant value;
  cursor_.GetFieldValue(value, FieldNo(field), false);
  // A null and an empty string both come back as an empty string.
  return value.IsNull() ? std::string() : value.AsString();
}

std::vector<std::int32_t> TableCursor::Integers(const std::string& field) {
  std::vector<std::int32_t> values;
  cursor_.CurrentRecordBuffer = buffer_;
  // Reading starts over from the first record, so the position set by an earlier MoveTo is lost.
  // Nulls are listed as -1 and look the same as a stored -1.
  cursor_.SetToBegin();
  while (cursor_.GetRecord(grmNext) == grDone) values.push_back(Integer(field).value_or(-1));
  return values;
}

}  // namespace ldb::session_test
