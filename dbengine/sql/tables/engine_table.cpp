/*
 * Runs one cursor over one table and owns the two buffers it works in, buffer_ for the current
 * record and keyBuffer_ for a search key. Opening allocates buffer_ and hands it to the cursor;
 * First, Next, FindKey and GoToBookmark fill it through Read, and field values are taken from it.
 * Read turns a failed read into Eof, which the value readers test before they touch the buffer.
 * The table must be open before records are appended, walked or searched.
 */
#include "dbengine/sql/tables/engine_table.h"

#include <utility>

#include "dbengine/sql/expressions/blob_content_value.h"
#include "dbengine/storage/definitions/constraint_defs.h"
#include "dbengine/storage/errors_memory/ldb_exception.h"
#include "platform/text/ascii_case.h"

namespace ldb {

TLDBEngineTable::TLDBEngineTable(TLDBBaseSession& session, std::string tableName, bool temporary) {
  cursor_.Session = &session;
  cursor_.TableName = std::move(tableName);
  cursor_.Temporary = temporary;
}

TLDBEngineTable::~TLDBEngineTable() {
  try {
    if (dropOnClose_)
      Drop();
    else
      Close();
  } catch (...) {
    // A result table that cannot be dropped is left to the store's clean-up at session end.
  }
}

void TLDBEngineTable::Create(const TLDBFieldDefs& fields, const TLDBIndexDefs& indexes) {
  Close();
  cursor_.CreateTable(fields, indexes, TLDBConstraintDefs());
  // Set before Open, so that the destructor also drops a temporary table that was created but
  // could not be opened.
  dropOnClose_ = cursor_.Temporary;
  Open();
}

void TLDBEngineTable::Open() {
  if (IsOpen()) return;
  OpenForWalk();
  First();
}

[[gnu::hot]] void TLDBEngineTable::OpenForWalk() {
  // When Resume leaves the cursor open, its definitions and buffer_ are still the right ones and
  // nothing is allocated again.
  cursor_.Resume();
  if (IsOpen()) return;
  // Opening fills the cursor's field definitions.
  cursor_.Open(TLDBFieldDefs(), TLDBIndexDefs(), TLDBConstraintDefs());
  // A cursor its session closed leaves the buffer of its last opening.
  cursor_.FreeRecordBuffer(buffer_);
  // Allocated only after opening, because AllocRecordBuffer takes its size from the cursor's
  // record layout.
  buffer_ = cursor_.AllocRecordBuffer();
  cursor_.CurrentRecordBuffer = buffer_;
}

void TLDBEngineTable::Close() {
  // The session may have closed the cursor already; the buffers are this handle's.
  if (IsOpen()) cursor_.Close();
  cursor_.FreeRecordBuffer(buffer_);
  // The null left in keyBuffer_ makes FindKey allocate a new one, in the size of the next opening.
  cursor_.FreeRecordBuffer(keyBuffer_);
  cursor_.CurrentRecordBuffer = nullptr;
}

void TLDBEngineTable::Drop() {
  Close();
  cursor_.DeleteTable();
  // Cleared last: if DeleteTable throws, a temporary table stays marked and the destructor tries
  // again.
  dropOnClose_ = false;
}

std::int32_t TLDBEngineTable::FieldNo(std::string_view name) const {
  for (std::int32_t i = 0; i < FieldCount(); ++i)
    if (text::SameText(FieldDef(i).Name, name)) return i;
  return -1;
}

void TLDBEngineTable::Append(const std::vector<TLDBVariant>& values) {
  cursor_.CurrentRecordBuffer = buffer_;
  cursor_.InitRecord(buffer_, false);
  for (std::size_t i = 0; i < values.size(); ++i) {
    const auto fieldNo = static_cast<std::int32_t>(i);
    const TLDBFieldDef& field = FieldDef(fieldNo);
    // Only BLOB content needs the blob writer, which takes the cursor's field number; a null BLOB
    // is stored like every other value, by table field number.
    if (IsBlobBaseType(field.BaseType) && !values[i].IsNull())
      cursor_.WriteBlobContent(CursorFieldNo(fieldNo), BlobContentOf(values[i], field.BaseType), true);
    else
      cursor_.SetFieldValue(values[i], fieldNo, buffer_, true);
  }
  cursor_.PostRecord(true);
  // A refused record shows in LastResult; without this test the row would be lost unnoticed.
  if (cursor_.LastResult != crDone)
    throw ELDBException::CreateFmt(EngineError::CannotAddRecordToTable, "Cannot add a record to table %s. %s",
                                   TableName(), cursor_.LastErrorMessage);
}

// Reverses TableFieldNo by search: in a projection of table fields 2 and 0, table field 0 is
// cursor field 1 and table field 1 gives -1.
std::int32_t TLDBEngineTable::CursorFieldNo(std::int32_t tableFieldNo) const {
  for (std::int32_t i = 0; i < cursor_.FieldDefs.GetCount(); ++i)
    if (cursor_.FieldDefs.GetFieldDef(i).TableFieldNo == tableFieldNo) return i;
  return -1;
}

// Read sets Eof but does not clear it, so First and GoToBookmark reset the position before they
// call it.
void TLDBEngineTable::Read(GetRecordMode mode) {
  cursor_.CurrentRecordBuffer = buffer_;
  if (cursor_.GetRecord(mode) != grDone) cursor_.Eof = true;
}

[[gnu::hot]] void TLDBEngineTable::First() {
  cursor_.CurrentRecordBuffer = buffer_;
  cursor_.SetToBegin();
  Read(grmNext);
  cursor_.Bof = cursor_.Eof;  // an empty table has no current record at either end
}

[[gnu::hot]] void TLDBEngineTable::Next() {
  if (!Eof()) Read(grmNext);
}

void TLDBEngineTable::GoToBookmark(const TLDBCursorPosition& bookmark) {
  cursor_.RestorePosition(bookmark);
  // The restored position is only flags and a record id, while buffer_ still holds the record read
  // last, so the record is read again. One that can no longer be read leaves Eof set.
  if (!cursor_.Bof && !cursor_.Eof) Read(grmCurrent);
}

std::int64_t TLDBEngineTable::RecordCount() { return cursor_.GetRecordCount(); }

void TLDBEngineTable::GetFieldValue(std::int32_t fieldNo, TLDBVariant& value, bool copy) const {
  GetFieldValue(FieldDef(fieldNo), fieldNo, value);
  // Until here the value points into buffer_; assigning it to itself with the copy flag lets it
  // outlast the next move.
  if (copy) value.Assign(value, true);
}

void TLDBEngineTable::GetBlobFieldValue(const TLDBFieldDef& field, std::int32_t fieldNo,
                                        TLDBVariant& value) const {
  // The caller has already tested Eof, so buffer_ holds a record whose null bit can be read.
  if (IsFieldNull(fieldNo, buffer_))
    value.Clear(field.BaseType);
  else
    SetBlobContentValue(value, field.BaseType, cursor_.ReadBlobText(fieldNo, buffer_));
}

bool TLDBEngineTable::FindKey(const std::string& indexName, const std::vector<TLDBVariant>& key) {
  const TLDBIndexDef* index = cursor_.IndexDefs.FindIndexDef(indexName);
  if (index == nullptr || key.size() > index->Columns.size())
    throw ELDBException::CreateFmt(EngineError::SearchIndexMissing, "Nil pointer occured");
  if (!text::SameText(cursor_.IndexName, indexName)) cursor_.SetIndexName(index->Name);
  if (keyBuffer_ == nullptr) keyBuffer_ = cursor_.AllocDataSetBuffer();
  // The buffer is reused between searches, so values of an earlier, longer key must go first.
  cursor_.InitDataSetBuffer(keyBuffer_);
  for (std::size_t i = 0; i < key.size(); ++i)
    cursor_.SetFieldValue(key[i], FieldNo(index->Columns[i].FieldName), keyBuffer_, true);
  cursor_.FindKeyBuffer = keyBuffer_;
  // A key may cover fewer columns than the index: one value for an index over two fields compares
  // the first column only.
  cursor_.FindKeyFieldCount = static_cast<std::int32_t>(key.size());
  cursor_.CurrentRecordBuffer = buffer_;
  if (!cursor_.FindKey(ScanConditionKind::Equal)) {
    cursor_.Bof = cursor_.Eof = true;
    return false;
  }
  // Loads the record found into buffer_; if that read fails, Eof is set and the search answers
  // false.
  Read(grmCurrent);
  return !Eof();
}

void TLDBEngineTable::SetOrder(const std::vector<std::string>& fields,
                               const std::vector<std::string>& orders,
                               const std::vector<std::string>& cases, bool distinct) {
  if (distinct) {
    cursor_.SetTemporaryIndex(fields, orders, cases);
  } else {
    std::string indexName;
    cursor_.AddTemporaryIndex(fields, orders, indexName, cases);
    cursor_.SetIndexName(indexName);
  }
  // The former position means nothing in the new order, so the walk starts over.
  First();
}

}  // namespace ldb
