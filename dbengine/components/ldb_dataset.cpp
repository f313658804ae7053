/*
 * Bridges the generic dataset class to an engine cursor. Opening takes a database through the
 * session, gets a cursor from the derived class and hangs two engine record buffers on it; closing
 * undoes this in reverse. Records pass between the engine's layout and vectors of values in
 * ReadRecord and WriteRecord, which work through the cursor's CurrentRecordBuffer, so a method has
 * to point that at the right buffer before it calls the cursor. recordBuffer_ carries the records
 * read and posted, while oldRecord_ holds the image before an edit and also takes the reads of
 * searches and bookmark checks.
 */
#include "dbengine/components/ldb_dataset.h"

#include <cstring>

#include "dbengine/components/ldb_blob_stream.h"
#include "dbengine/components/ldb_database.h"
#include "dbengine/components/ldb_engine_error.h"
#include "dbengine/components/ldb_query.h"
#include "dbengine/components/ldb_session.h"
#include "dbengine/components/ldb_session_list.h"
#include "dbengine/sql/session/local_cursor.h"
#include "dbengine/sql/session/local_session.h"
#include "dbengine/storage/errors_memory/ldb_exception.h"
#include "dbengine/storage/errors_memory/memory_manager.h"
#include "dbengine/storage/values/data_types.h"
#include "dbengine/storage/values/engine_code_page.h"
#include "dbengine/storage/values/ldb_variant.h"
#include "platform/text/ascii_case.h"
#include "platform/text/utf8.h"

namespace ldb {
namespace {

constexpr const char* kMemoryStore = "MEMORY";
constexpr const char* kTemporaryStore = "TEMP";
// Must agree with what RecordID::Load reads, since BookmarkOf cuts this many bytes out of a record
// and InternalGotoBookmark loads them back.
constexpr std::size_t kBookmarkSize = 6;

// A mode other than next or prior rereads the record the cursor stands on.
GetRecordMode EngineMode(data::TGetMode mode) {
  switch (mode) {
    case data::gmNext: return grmNext;
    case data::gmPrior: return grmPrior;
    default: return grmCurrent;
  }
}

// Covers the text BLOB types as well as bdtBlob; ReadField tells them apart afterwards.
bool IsBlobField(const TLDBFieldDef& field) { return IsBlobBaseType(field.BaseType); }
bool IsBytesField(const TLDBFieldDef& field) { return field.BaseType == bdtBytes || field.BaseType == bdtVarBytes; }

}  // namespace

TLDBDataSet::TLDBDataSet() = default;

TLDBDataSet::~TLDBDataSet() {
  // The derived dataset closes the cursor (Destroying); what is left is the database.
  dbFlags_.clear();
  // After DropDatabase the pointer is null, so a database that has already gone is not closed
  // again from here.
  if (database_ != nullptr) {
    database_->RemoveDataSet(*this);
    database_->Session().CloseDatabase(*database_);
  }
}

void TLDBDataSet::SetDatabaseName(const std::string& name) {
  // Setting the name it already has is accepted even while the database is held; only a real
  // change is refused.
  if (name == databaseName_) return;
  if (Active() || database_ != nullptr) throw data::EDatabaseError("Cannot perform this operation on an open database");
  databaseName_ = name;
  inMemory_ = text::SameText(name, kMemoryStore);
}

void TLDBDataSet::SetSessionName(const std::string& name) {
  CheckInactive();
  sessionName_ = name;
}

void TLDBDataSet::SetInMemory(bool inMemory) {
  CheckInactive();
  inMemory_ = inMemory;
  if (inMemory) databaseName_ = kMemoryStore;
}

// Opens the database once per call, and each call needs a matching CloseDatabase. SetDBFlag keeps
// that balance by calling it only for the first flag. A name such as "temp" is passed on as
// "TEMP".
TLDBDatabase& TLDBDataSet::GetDatabase() {
  // The shared stores answer to their own names whatever the letter case.
  const std::string alias = inMemory_                                   ? std::string(kMemoryStore)
                            : text::SameText(databaseName_, kTemporaryStore) ? std::string(kTemporaryStore)
                                                                             : databaseName_;
  return Sessions().GetSession(sessionName_).OpenDatabase(alias);
}

// Works as a set of reasons, not a counter: setting a flag twice still takes one clearing. With
// dbfOpened and dbfProvider both set, closing the dataset clears the first and the database stays
// held until the second goes too.
void TLDBDataSet::SetDBFlag(int flag, bool value) {
  if (value) {
    if (DBFlag(flag)) return;
    if (dbFlags_.empty()) {
      // Done before the flag is inserted, so if opening the database throws, no flag is left
      // claiming a database that is not held.
      database_ = &GetDatabase();
      database_->AddDataSet(*this);
    }
    dbFlags_.insert(flag);
    return;
  }
  if (!DBFlag(flag)) return;
  dbFlags_.erase(flag);
  if (!dbFlags_.empty()) return;
  // The member is cleared before the database is told, so a call that comes back to this dataset
  // during the closing finds no database held.
  TLDBDatabase* database = database_;
  database_ = nullptr;
  database->RemoveDataSet(*this);
  database->Session().CloseDatabase(*database);
}

void TLDBDataSet::Disconnect() { Close(); }

void TLDBDataSet::DropDatabase() {
  // With the flags gone too, a later SetDBFlag(flag, false) returns early and does not close the
  // database a second time.
  dbFlags_.clear();
  database_ = nullptr;
}

// ---- opening and closing ----

void TLDBDataSet::InternalOpen() {
  if (databaseName_.empty()) throw data::EDatabaseError("DatabaseName property is blank");
  // The database has to be held before CreateHandle is asked for a cursor on it.
  SetDBFlag(dbfOpened, true);
  try {
    AttachCursor(CreateHandle());
    FieldDefs().Clear();
    for (std::int32_t i = 0; i < cursor_->FieldDefs.GetCount(); ++i) {
      const TLDBFieldDef& field = cursor_->FieldDefs.GetFieldDef(i);
      const data::TFieldType type = AdvancedTypeToFieldType(field.AdvancedType);
      // Only string and byte fields carry a size; the others are given 0.
      int size = data::IsStringFieldType(type) || IsBytesField(field) ? field.Size : 0;
      // Replaces the size worked out above: a GUID field gets 38 whatever the engine definition
      // says.
      if (type == data::ftGuid) size = 38;
      FieldDefs().Add(field.Name, type, size);
    }
    CursorOpened();
    ApplyMasterLink();
  } catch (...) {
    // Also works when the opening failed early: without a cursor ReleaseCursor does nothing, and
    // the flag is still cleared.
    CloseHandle();
    throw;
  }
}

void TLDBDataSet::AttachCursor(TLDBLocalCursor* cursor) {
  if (cursor == nullptr) throw ELDBException(EngineError::CannotCreateTableHandle, "Error creating table handle");
  // Stored before the buffers are allocated, so that a failure further on lets CloseHandle find
  // the cursor and release it.
  cursor_ = cursor;
  recordBuffer_ = cursor_->AllocRecordBuffer();
  oldRecord_ = cursor_->AllocRecordBuffer();
  cursor_->CurrentRecordBuffer = recordBuffer_;
  ApplyFilters();
}

void TLDBDataSet::ReleaseCursor() {
  if (cursor_ == nullptr) return;
  // The callback captures this dataset, so it is removed before the cursor is handed back.
  cursor_->FilterCallback = nullptr;
  if (recordBuffer_ != nullptr) cursor_->FreeRecordBuffer(recordBuffer_);
  EngineMemoryManager.FreeAndNillMem(oldRecord_);
  cursor_->CurrentRecordBuffer = nullptr;
  cursor_->OldRecordBuffer = nullptr;
  // cursor_ is still set during this call, so the derived class can reach the cursor it has to let
  // go of.
  DestroyHandle();
  cursor_ = nullptr;
}

void TLDBDataSet::RenewCursor() {
  // dbfOpened stays set between the two steps, so the database is not closed and reopened.
  // CursorOpened and ApplyMasterLink are not run here; a caller that needs them has to see to it.
  ReleaseCursor();
  AttachCursor(CreateHandle());
}

void TLDBDataSet::InternalClose() { CloseHandle(); }

void TLDBDataSet::CloseHandle() {
  // The cursor goes first, because clearing the flag may close the database it works on.
  ReleaseCursor();
  SetDBFlag(dbfOpened, false);
}

// ---- records ----

void TLDBDataSet::ReadRecord(const std::uint8_t* engineRecord, std::vector<data::Variant>& values) const {
  // GetFieldValue is given no buffer and reads the cursor's current record. The pointer is
  // therefore switched for the loop and put back on success and on an exception, which matters
  // when the filter callback gets here from inside a cursor operation.
  std::uint8_t* const current = cursor_->CurrentRecordBuffer;
  cursor_->CurrentRecordBuffer = const_cast<std::uint8_t*>(engineRecord);
  // One slot per cursor field, so a value's index is the field's index; WriteRecord counts on the
  // same order.
  values.assign(static_cast<std::size_t>(cursor_->FieldDefs.GetCount()), data::Variant());
  try {
    for (std::int32_t i = 0; i < cursor_->FieldDefs.GetCount(); ++i)
      values[static_cast<std::size_t>(i)] = ReadField(engineRecord, i);
  } catch (...) {
    cursor_->CurrentRecordBuffer = current;
    throw;
  }
  cursor_->CurrentRecordBuffer = current;
}

data::Variant TLDBDataSet::ReadField(const std::uint8_t* engineRecord, std::int32_t i) const {
  const TLDBFieldDef& field = cursor_->FieldDefs.GetFieldDef(i);
  TLDBVariant value;
  cursor_->GetFieldValue(value, i, false);
  if (value.IsNull()) return data::Variant();
  if (IsBlobField(field)) {
    // BLOBs are addressed by the field's number in its table, not by its position in the cursor.
    std::string text = cursor_->ReadBlobText(field.TableFieldNo, engineRecord);
    if (field.BaseType == bdtBlob) return data::Variant::FromBlob(data::TBytes(text.begin(), text.end()));
    // Empty text in a BLOB reads as null, whereas an empty bdtBlob above stays a value of zero
    // bytes.
    return text.empty() ? data::Variant() : data::Variant(std::move(text));
  }
  if (IsBytesField(field)) {
    const auto* bytes = static_cast<const std::uint8_t*>(value.Data());
    return data::Variant::FromBlob(data::TBytes(bytes, bytes + value.DataSize()));
  }
  return value.GetAsVariant();
}

// On an edit, fields equal to `before` are skipped: if only the second of three values changed,
// WriteField runs for i = 1 alone. This also spares an unchanged BLOB from being opened and
// written again. Without `before`, as on an insert, each value is written.
void TLDBDataSet::WriteRecord(const std::vector<data::Variant>& values, const std::vector<data::Variant>* before,
                              std::uint8_t* engineRecord, bool inserting) {
  cursor_->CurrentRecordBuffer = engineRecord;
  // Bounded by both counts, so a shorter list of values leaves the remaining fields of the engine
  // record as they were.
  for (std::int32_t i = 0; i < cursor_->FieldDefs.GetCount() && i < static_cast<std::int32_t>(values.size()); ++i) {
    const data::Variant& value = values[static_cast<std::size_t>(i)];
    if (before != nullptr && i < static_cast<std::int32_t>(before->size()) && (*before)[static_cast<std::size_t>(i)] == value) {
      continue;
    }
    WriteField(value, i, engineRecord, inserting);
  }
}

void TLDBDataSet::WriteField(const data::Variant& value, std::int32_t i, std::uint8_t* engineRecord, bool inserting) {
  const TLDBFieldDef& field = cursor_->FieldDefs.GetFieldDef(i);
  if (IsBlobField(field)) {
    TLDBStream* stream = cursor_->OpenBlob(i, bomWrite, !inserting, inserting);
    // A BLOB that cannot be opened for writing is reported as a failed table lock.
    if (stream == nullptr) throw ELDBEngineError(crTableLockFailed, ELDBEngineError::TextOf(crTableLockFailed, ""));
    const data::TBytes bytes = value.IsNull() ? data::TBytes() : value.AsBlob();
    if (!bytes.empty()) stream->Write(bytes.data(), static_cast<std::int32_t>(bytes.size()));
    return;
  }
  // A null value leaves this as constructed, and that is what gets stored. Byte fields pass their
  // raw bytes under the field's own base type instead of going through the variant conversion.
  TLDBVariant engineValue;
  if (IsBytesField(field) && !value.IsNull()) {
    const data::TBytes bytes = value.AsBlob();
    engineValue.SetData(bytes.data(), static_cast<std::int32_t>(bytes.size()), field.BaseType, true);
  } else if (!value.IsNull()) {
    engineValue.SetAsVariant(value);
  }
  cursor_->SetFieldValue(engineValue, i, engineRecord, false);
}

// The id is copied out of the record, so the bookmark stays usable after the buffer is filled with
// another record.
data::TBookmark TLDBDataSet::BookmarkOf(const std::uint8_t* engineRecord) const {
  const std::uint8_t* id = engineRecord + cursor_->BookmarkOffset;
  return data::TBookmark(std::vector<std::uint8_t>(id, id + kBookmarkSize));
}

// EditRecord, PostRecord and DeleteRecord leave their outcome in LastResult, so this has to follow
// them directly to turn a refusal into an exception.
void TLDBDataSet::CheckEngineResult() const {
  const std::int32_t result = cursor_->LastResult;
  if (result != crDone) throw ELDBEngineError(result, ELDBEngineError::TextOf(result, cursor_->LastErrorMessage));
}

void TLDBDataSet::InternalFirst() { cursor_->SetToBegin(); }

void TLDBDataSet::InternalLast() { cursor_->SetToEnd(); }

data::TGetResult TLDBDataSet::GetRecord(data::TRecordBuffer& buffer, data::TGetMode mode) {
  // Set again on each read, because searches and bookmark checks point the cursor at oldRecord_.
  cursor_->CurrentRecordBuffer = recordBuffer_;
  switch (cursor_->GetRecord(EngineMode(mode))) {
    case grDone:
      ReadRecord(recordBuffer_, buffer.data);
      buffer.bookmark = BookmarkOf(recordBuffer_);
      buffer.flag = data::bfCurrent;
      return data::grOK;
    case grNoPrior: return data::grBOF;
    case grNoNext: return data::grEOF;
    default: return data::grError;
  }
}

// Only sets the position and reads nothing; the record arrives with the next GetRecord. Both end
// flags are cleared so the cursor no longer counts as standing before the first or after the last
// record. A bookmark of another size leaves the position alone.
void TLDBDataSet::InternalGotoBookmark(const data::TBookmark& bookmark) {
  if (bookmark.Bytes().size() != kBookmarkSize) return;
  cursor_->RecordID = RecordID::Load(bookmark.Bytes().data());
  cursor_->Bof = false;
  cursor_->Eof = false;
}

bool TLDBDataSet::ReadAtBookmark(const data::TBookmark& bookmark, std::uint8_t* engineRecord) {
  // Needed although InternalGotoBookmark checks too: that one returns silently, and the read below
  // would then succeed on whatever record the cursor was at.
  if (bookmark.Bytes().size() != kBookmarkSize) return false;
  InternalGotoBookmark(bookmark);
  cursor_->CurrentRecordBuffer = engineRecord;
  return cursor_->GetRecord(grmCurrent) == grDone;
}

bool TLDBDataSet::BookmarkValid(const data::TBookmark& bookmark) {
  if (cursor_ == nullptr || bookmark.IsEmpty()) return false;
  // ReadAtBookmark moves the cursor and redirects its buffer, so both are put back before
  // returning.
  const TLDBCursorPosition position = cursor_->SavePosition();
  const bool valid = ReadAtBookmark(bookmark, oldRecord_);
  cursor_->RestorePosition(position);
  cursor_->CurrentRecordBuffer = recordBuffer_;
  return valid;
}

int TLDBDataSet::CompareBookmarks(const data::TBookmark& first, const data::TBookmark& second) {
  // An empty bookmark sorts after one that is not empty, and two empty ones are equal.
  if (first.IsEmpty() || second.IsEmpty()) return first.IsEmpty() == second.IsEmpty() ? 0 : first.IsEmpty() ? 1 : -1;
  if (cursor_ == nullptr) throw ELDBException(EngineError::CursorMissingToCompareBookmarks, "Nil pointer occured");
  const TLDBCursorPosition position = cursor_->SavePosition();
  // Order follows the current record numbers: bookmarks on records 3 and 7 compare as -1. One
  // whose record cannot be read counts as -1 and so sorts before those that can, and two such
  // bookmarks compare equal.
  const auto numberAt = [&](const data::TBookmark& bookmark) -> std::int64_t {
    return ReadAtBookmark(bookmark, oldRecord_) ? cursor_->GetRecNo() : -1;
  };
  const std::int64_t firstNo = numberAt(first);
  const std::int64_t secondNo = numberAt(second);
  cursor_->RestorePosition(position);
  cursor_->CurrentRecordBuffer = recordBuffer_;
  return firstNo == secondNo ? 0 : firstNo > secondNo ? 1 : -1;
}

int TLDBDataSet::GetRecordCount() { return cursor_ == nullptr ? 0 : static_cast<int>(cursor_->GetRecordCount()); }

int TLDBDataSet::GetRecNo() { return static_cast<int>(cursor_->GetRecNo()); }

void TLDBDataSet::InternalSetRecNo(int recNo) {
  const std::int64_t count = cursor_->GetRecordCount();
  // With no records the range 1 to 0 would be invalid for std::clamp.
  if (count == 0) return;
  // Out of range numbers go to the nearest end: with 50 records, 0 becomes 1 and 99 becomes 50.
  cursor_->SetRecNo(std::clamp<std::int64_t>(recNo, 1, count));
}

// ---- editing ----

void TLDBDataSet::InternalInitRecord(data::TRecordBuffer& buffer) {
  // The new record is set up by the engine and then read back, so the dataset shows the values the
  // engine starts it with.
  cursor_->InitRecord(recordBuffer_, true);
  std::vector<data::Variant> values;
  ReadRecord(recordBuffer_, values);
  buffer.data = std::move(values);
}

void TLDBDataSet::InternalEdit() {
  if (readOnly_) return;
  cursor_->CurrentRecordBuffer = recordBuffer_;
  // Reads the record afresh, so the edit begins from what is stored now and fails here if the
  // record has gone.
  if (cursor_->GetRecord(grmCurrent) != grDone) {
    throw ELDBEngineError(crNotFound, ELDBEngineError::TextOf(crNotFound, ""));
  }
  // Taken before EditRecord and before any new value is written, so the cursor can tell the old
  // record from the changed one.
  std::memcpy(oldRecord_, recordBuffer_, static_cast<std::size_t>(cursor_->RecordBufferSize));
  cursor_->OldRecordBuffer = oldRecord_;
  cursor_->EditRecord();
  CheckEngineResult();
}

void TLDBDataSet::InternalPost() {
  if (readOnly_) throw ELDBException(EngineError::ReadOnlyDatasetCannotPost, "Dataset is in read only mode");
  const bool inserting = State() == data::dsInsert;
  if (inserting) {
    cursor_->CurrentRecordBuffer = recordBuffer_;
    // recordBuffer_ is shared with ordinary reads, so the record is set up again and nothing left
    // from another record gets into the new one.
    cursor_->InitRecord(recordBuffer_, false);
    WriteRecord(ActiveBuffer().data, nullptr, recordBuffer_, true);
  } else {
    // The buffer still holds the record InternalEdit read, and only values that differ from the
    // dataset's old ones are written over it.
    WriteRecord(ActiveBuffer().data, OldBuffer() == nullptr ? nullptr : &OldBuffer()->data, recordBuffer_, false);
    cursor_->OldRecordBuffer = oldRecord_;
  }
  cursor_->CurrentRecordBuffer = recordBuffer_;
  cursor_->PostRecord(inserting);
  CheckEngineResult();
  // The dataset goes on from the record just posted.
  InternalGotoBookmark(BookmarkOf(recordBuffer_));
}

void TLDBDataSet::InternalCancel() {
  if (cursor_ == nullptr) return;
  cursor_->CurrentRecordBuffer = recordBuffer_;
  cursor_->CancelRecord(State() == data::dsInsert);
}

void TLDBDataSet::InternalRefresh() {
  // Which records the filter and range let through is worked out again.
  if (cursor_ != nullptr) cursor_->ResetFilterBitmap();
}

void TLDBDataSet::InternalDelete() {
  if (readOnly_) throw ELDBException(EngineError::ReadOnlyDatasetCannotDelete, "Dataset is in read only mode");
  cursor_->CurrentRecordBuffer = recordBuffer_;
  // Brings the record into recordBuffer_ before the delete, and reports one that has gone with its
  // own error code.
  if (cursor_->GetRecord(grmCurrent) != grDone) {
    throw ELDBEngineError(crDeleteNotFound, ELDBEngineError::TextOf(crDeleteNotFound, ""));
  }
  cursor_->DeleteRecord();
  CheckEngineResult();
}

// ---- filters and searches ----

void TLDBDataSet::FilterChanged() { ApplyFilters(); }

void TLDBDataSet::ApplyFilters() {
  // The text filter and the callback are independent: the text needs Filtered and a non-empty
  // Filter, the callback only Filtered. With both in place a record has to pass both.
  if (Filtered() && !Filter().empty()) {
    cursor_->SetFilter(Utf8ToEngineNarrow(Filter()), FilterOptions().Contains(data::foCaseInsensitive),
                       !FilterOptions().Contains(data::foNoPartialCompare));
  } else {
    cursor_->CancelFilter();
  }
  if (Filtered()) {
    cursor_->FilterCallback = [this](const std::uint8_t* engineRecord) { return FilterCallbackAccepts(engineRecord); };
  } else {
    cursor_->FilterCallback = nullptr;
  }
  // Comes last, so that which records are visible is worked out from the new filters and not from
  // the earlier ones.
  cursor_->ResetFilterBitmap();
}

bool TLDBDataSet::FilterCallbackAccepts(const std::uint8_t* engineRecord) {
  // Without a handler the record passes before its fields are read, which saves loading its BLOBs
  // for nothing.
  if (!OnFilterRecord) return true;
  data::TRecordBuffer record;
  ReadRecord(engineRecord, record.data);
  return RecordFilterAccepts(record);
}

bool TLDBDataSet::Locate(const std::string& keyFields, const std::vector<data::Variant>& keyValues,
                         data::TLocateOptions options) {
  CheckBrowseMode();
  if (cursor_ == nullptr) throw ELDBException(EngineError::CursorMissingToLocate, "Nil pointer occured");
  std::vector<std::string> names;
  // Splits at semicolons and trims: "Name; City" gives "Name" and "City". An empty string still
  // gives one empty name.
  for (std::size_t start = 0;;) {
    const std::size_t end = keyFields.find(';', start);
    names.push_back(text::Trim(keyFields.substr(start, end == std::string::npos ? std::string::npos : end - start)));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  std::vector<TLDBVariant> values(keyValues.size());
  for (std::size_t i = 0; i < keyValues.size(); ++i) {
    // Null keys keep their place as untouched values, so values and names stay paired by index.
    if (!keyValues[i].IsNull()) values[i].SetAsVariant(keyValues[i]);
  }
  // Brings the cursor to the dataset's active record, so the position saved next is the one to
  // return to when nothing is found.
  InternalSetToRecord();
  const TLDBCursorPosition position = cursor_->SavePosition();
  cursor_->CurrentRecordBuffer = oldRecord_;
  const bool found = cursor_->Locate(names, values, options.Contains(data::loPartialKey),
                                     options.Contains(data::loCaseInsensitive));
  cursor_->CurrentRecordBuffer = recordBuffer_;
  if (!found) {
    cursor_->RestorePosition(position);
    return false;
  }
  // Taken while oldRecord_ still holds the match. The cursor then goes back, and GotoBookmark
  // makes the move so that the dataset's own records follow it.
  const data::TBookmark bookmark = BookmarkOf(oldRecord_);
  cursor_->RestorePosition(position);
  GotoBookmark(bookmark);
  return true;
}

bool TLDBDataSet::FindRecord(bool restart, bool goForward) {
  CheckBrowseMode();
  if (cursor_ == nullptr) throw ELDBException(EngineError::CursorMissingToFindRecord, "Nil pointer occured");
  InternalSetToRecord();
  const TLDBCursorPosition position = cursor_->SavePosition();
  // With Filtered on, the engine already applies the text; with it off, the text is set for this
  // one search and cancelled afterwards.
  const bool filterForSearch = !Filtered() && !Filter().empty();
  if (filterForSearch) {
    cursor_->SetFilter(Utf8ToEngineNarrow(Filter()), FilterOptions().Contains(data::foCaseInsensitive),
                       !FilterOptions().Contains(data::foNoPartialCompare));
  }
  // Without a restart the search goes on from the active record, so FindNext and FindPrior do not
  // return that same record.
  if (restart) {
    if (goForward) {
      cursor_->SetToBegin();
    } else {
      cursor_->SetToEnd();
    }
  }
  cursor_->CurrentRecordBuffer = oldRecord_;
  const bool found = cursor_->GetRecord(goForward ? grmNext : grmPrior) == grDone;
  cursor_->CurrentRecordBuffer = recordBuffer_;
  // Removed before GotoBookmark, so the dataset moves among its usual records and not just those
  // matching the text.
  if (filterForSearch) cursor_->CancelFilter();
  const data::TBookmark bookmark = found ? BookmarkOf(oldRecord_) : data::TBookmark();
  cursor_->RestorePosition(position);
  if (!found) return false;
  GotoBookmark(bookmark);
  return true;
}

// ---- BLOB streams ----

std::unique_ptr<TLDBBLOBStream> TLDBDataSet::CreateBlobStream(data::TField& field, TBlobStreamMode mode) {
  // Both writing modes are refused on a read-only dataset, while reading stays possible.
  if (mode != TBlobStreamMode::bmRead && readOnly_)
    throw ELDBException(EngineError::ReadOnlyDatasetCannotOpenBlobForWriting, "Dataset is in read only mode");
  return std::make_unique<TLDBBLOBStream>(*this, field, mode);
}

// ---- provider support ----

bool TLDBDataSet::PSInTransaction() const {
  // Asks the session, so a transaction this dataset did not start counts as well; a closed dataset
  // answers false.
  return cursor_ != nullptr && cursor_->Session != nullptr && cursor_->Session->InTransaction;
}

void TLDBDataSet::PSReset() {
  if (!Active()) return;
  Close();
  Open();
}

void TLDBDataSet::PSStartTransaction() {
  // Holds the database until PSEndTransaction, even if the dataset is closed in between.
  SetDBFlag(dbfProvider, true);
  try {
    database_->StartTransaction();
  } catch (...) {
    SetDBFlag(dbfProvider, false);
    throw;
  }
}

void TLDBDataSet::PSEndTransaction(bool commit) {
  if (database_ != nullptr) {
    if (commit) {
      database_->Commit(true);
    } else {
      database_->Rollback();
    }
  }
  // Cleared after the commit or rollback, because it may be the last flag and close the database.
  SetDBFlag(dbfProvider, false);
}

std::int64_t TLDBDataSet::PSExecuteStatement(const std::string& sql, const data::TParams& params) {
  // Inside a provider transaction the flag is already set and must survive this call; otherwise it
  // is taken only for the statement. Clearing it regardless could close the database in the middle
  // of the transaction.
  const bool held = DBFlag(dbfProvider);
  SetDBFlag(dbfProvider, true);
  std::int64_t rows = 0;
  try {
    // Lives only in this block, so the query is destroyed before the flag below is cleared.
    TLDBQuery query;
    query.SetSessionName(sessionName_);
    query.SetDatabaseName(databaseName_);
    query.SetInMemory(inMemory_);
    query.SQL().Add(sql);
    query.Params().AssignValues(params);
    query.ExecSQL();
    rows = query.RowsAffected();
  } catch (...) {
    if (!held) SetDBFlag(dbfProvider, false);
    throw;
  }
  if (!held) SetDBFlag(dbfProvider, false);
  return rows;
}

}  // namespace ldb
