/*
 * Gives expressions access to a local cursor's records by passing each call on to the cursor.
 * FindField turns a name into a table field number, which is what FieldDef, SetFieldValue and
 * ReadMemoText take.
 */
#include "dbengine/sql/session/cursor_record_source.h"

#include "dbengine/sql/session/local_cursor.h"

namespace ldb {

std::int32_t TLDBCursorRecordSource::FindField(std::string_view name) const {
  // The cursor's own names win over the table's, and a table field the cursor does not show is
  // still found below. A cursor field 0 that shows table field 3 gives 3.
  const std::int32_t cursorFieldNo = cursor_.FieldDefs.IndexOf(name);
  if (cursorFieldNo >= 0) return cursor_.FieldDefs.GetFieldDef(cursorFieldNo).TableFieldNo;
  return cursor_.TableFieldDefs.IndexOf(name);
}

const TLDBFieldDef& TLDBCursorRecordSource::FieldDef(std::int32_t fieldNo) const {
  return cursor_.TableFieldDefs.GetFieldDef(fieldNo);
}

std::uint8_t* TLDBCursorRecordSource::CurrentRecordBuffer() const {
  return cursor_.CurrentRecordBuffer;
}

// Only the pointer changes, so the buffer must outlive its use as the current record.
void TLDBCursorRecordSource::SetCurrentRecordBuffer(std::uint8_t* buffer) {
  cursor_.CurrentRecordBuffer = buffer;
}

std::int32_t TLDBCursorRecordSource::RecordBufferSize() const { return cursor_.RecordBufferSize; }

std::uint8_t* TLDBCursorRecordSource::AllocRecordBuffer() const {
  std::uint8_t* buffer = cursor_.AllocRecordBuffer();
  ClearRecordBuffer(buffer);
  return buffer;
}

void TLDBCursorRecordSource::ClearRecordBuffer(std::uint8_t* buffer) const { cursor_.InitRecord(buffer, false); }

[[gnu::hot]] void TLDBCursorRecordSource::SetFieldValue(std::int32_t fieldNo, const TLDBVariant& value,
                                           std::uint8_t* buffer) const {
  cursor_.SetFieldValue(value, fieldNo, buffer, true);
}

std::string TLDBCursorRecordSource::ReadMemoText(std::int32_t fieldNo,
                                                 const std::uint8_t* buffer) const {
  return cursor_.ReadBlobText(fieldNo, buffer);
}

}  // namespace ldb
