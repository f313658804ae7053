/*
 * Drives one cursor and two record buffers so that a statement can walk, insert, edit and delete
 * the rows of one table. buffer_ holds the row being worked on; asRead_ holds either a row kept
 * from a walk or the old image of an edit, so starting an edit drops the kept row. A change goes
 * through StartInsert or StartEdit, then SetValue or SetBlobContent, then Post; RunAsOneChange
 * wraps a series of them and undoes it on failure. Read marks let MoveTo, StartEdit and
 * DeleteCurrent avoid reading a row again.
 */
#include "dbengine/sql/statements/statement_table.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <utility>

#include "dbengine/sql/expressions/blob_content_value.h"
#include "dbengine/storage/definitions/constraint_defs.h"
#include "dbengine/storage/definitions/index_defs.h"
#include "dbengine/storage/errors_memory/ldb_exception.h"
#include "dbengine/storage/errors_memory/memory_manager.h"
#include "dbengine/storage/file/lock_wait.h"
#include "dbengine/storage/tables/database_data.h"
#include "dbengine/storage/tables/table_data.h"

namespace ldb {
namespace {

constexpr std::string_view kNativeErrorLead = " - Native error: ";
constexpr TLDBLockWait kLockWait{2250, std::chrono::milliseconds(40)};
std::atomic<std::uint64_t> openedTables{0};

}  // namespace

TLDBStatementTable::TLDBStatementTable(TLDBLocalSession& session, const std::string& tableName)
    : serial_(++openedTables) {
  cursor_.Session = &session;
  cursor_.TableName = tableName;
  // A statement moves to each row it changes.
  cursor_.FindsNeighbourOnDelete = false;
  // Opening fills the cursor's field definitions from the table.
  cursor_.Open(TLDBFieldDefs(), TLDBIndexDefs(), TLDBConstraintDefs());
  // No destructor runs for a table that cannot have its buffers: it lets go of what it holds.
  try {
    buffer_ = cursor_.AllocRecordBuffer();
    asRead_ = cursor_.AllocRecordBuffer();
  } catch (...) {
    cursor_.FreeRecordBuffer(buffer_);
    cursor_.Close();
    throw;
  }
  cursor_.CurrentRecordBuffer = buffer_;
  // The database object and its generation number together identify the definitions this opening
  // was made with; DefinitionsUnchanged compares both.
  openedOn_ = session.DatabaseData;
  openedOnGeneration_ = openedOn_ != nullptr ? openedOn_->DefinitionsGeneration() : 0;
}

TLDBStatementTable::~TLDBStatementTable() {
  cursor_.FreeRecordBuffer(buffer_);
  EngineMemoryManager.FreeAndNillMem(asRead_);
  cursor_.Close();
}

std::int32_t TLDBStatementTable::FieldNo(const std::string& name) const {
  const std::int32_t fieldNo = FindField(name);
  if (fieldNo < 0)
    throw ELDBException::CreateFmt(EngineError::FieldToRestructureNotFound, "Field '%s' not found", name);
  return fieldNo;
}

void TLDBStatementTable::LetGo() {
  keptRead_.reset();
  readMark_.reset();
  walkMark_.reset();
  cursor_.Pause();
  letGo_ = true;
}

bool TLDBStatementTable::TakeUp() {
  letGo_ = false;
  // Checked before Resume and again after it, because resuming can itself bring in definitions
  // that another program changed.
  if (!DefinitionsUnchanged()) return false;
  cursor_.Resume();
  cursor_.CurrentRecordBuffer = buffer_;
  return DefinitionsUnchanged();
}

bool TLDBStatementTable::DefinitionsUnchanged() const {
  return openedOn_ != nullptr && cursor_.Session->DatabaseData == openedOn_ &&
         openedOn_->DefinitionsGeneration() == openedOnGeneration_;
}

void TLDBStatementTable::StartInsert() {
  keptRead_.reset();
  readMark_.reset();
  inserting_ = true;
  cursor_.CurrentRecordBuffer = buffer_;
  cursor_.InitRecord(buffer_, true);
}

void TLDBStatementTable::StartEdit() {
  keptRead_.reset();
  // The mark is taken out of readMark_, so it serves one edit at most; the field changes that
  // follow make buffer_ differ from the row that was read.
  const std::optional<TLDBLocalCursor::ReadMark> readMark = std::exchange(readMark_, std::nullopt);
  inserting_ = false;
  cursor_.CurrentRecordBuffer = buffer_;
  // The unchanged row is saved before any SetValue: the cursor gets it as the old record, and
  // OldValuesOfEdit reads from it.
  std::memcpy(asRead_, buffer_, static_cast<std::size_t>(cursor_.RecordBufferSize));
  cursor_.OldRecordBuffer = asRead_;
  edited_.clear();
  if (readMark)
    cursor_.EditRecordAsRead(*readMark);
  else
    cursor_.EditRecord();
  if (cursor_.LastResult != crDone) RaiseRefusal("edit", cursor_.LastResult, cursor_.LastErrorMessage);
}

void TLDBStatementTable::SetValue(std::int32_t fieldNo, const TLDBVariant& value) {
  readMark_.reset();
  const TLDBFieldDef& field = Field(fieldNo);
  // Fields of an insert are not listed, since taking an insert back deletes the row and needs no
  // old values.
  if (!inserting_) edited_.push_back(fieldNo);
  // The record holds only a reference to a BLOB's content: the bytes go through a stream.
  if (IsBlobAdvancedType(field.AdvancedType)) {
    SetBlobContent(fieldNo, value.IsNull() ? std::string() : BlobContentOf(value, field.BaseType));
    return;
  }
  cursor_.SetFieldValue(value, fieldNo, buffer_, false);
}

void TLDBStatementTable::SetBlobContent(std::int32_t fieldNo, std::string_view content) {
  readMark_.reset();
  if (!inserting_) edited_.push_back(fieldNo);
  cursor_.CurrentRecordBuffer = buffer_;
  cursor_.WriteBlobContent(fieldNo, content, inserting_);
}

void TLDBStatementTable::Post(bool isInsert) {
  // Read before the post: a replaced BLOB value is gone afterwards.
  MadeChange change = keepingChanges_ && !isInsert ? OldValuesOfEdit() : MadeChange{};
  cursor_.CurrentRecordBuffer = buffer_;
  cursor_.PostRecord(isInsert);
  if (cursor_.LastResult != crDone) {
    // Result and message are copied before CancelRecord, so the refusal raised is that of the post
    // itself.
    const std::int32_t result = cursor_.LastResult;
    const std::string message = cursor_.LastErrorMessage;
    if (!isInsert) cursor_.CancelRecord(false);
    RaiseRefusal(isInsert ? "insert" : "update", result, message);
  }
  if (!keepingChanges_) return;
  change.Row = cursor_.RecordID;
  change.Inserted = isInsert;
  made_.push_back(std::move(change));
}

TLDBStatementTable::MadeChange TLDBStatementTable::OldValuesOfEdit() {
  MadeChange change;
  // A field set twice is listed twice; sorting and removing repeats turns 3, 1, 3 into 1, 3, so
  // one old value is saved for each field.
  std::sort(edited_.begin(), edited_.end());
  edited_.erase(std::unique(edited_.begin(), edited_.end()), edited_.end());
  // GetFieldValue is given no buffer, so the cursor is pointed at asRead_ for the loop and back at
  // buffer_ on both ways out.
  cursor_.CurrentRecordBuffer = asRead_;
  try {
    TLDBVariant value;
    for (const std::int32_t fieldNo : edited_) {
      if (IsBlobAdvancedType(Field(fieldNo).AdvancedType)) {
        change.OldContents.emplace_back(fieldNo, cursor_.ReadBlobText(fieldNo, asRead_));
      } else {
        cursor_.GetFieldValue(value, fieldNo, false);
        change.OldValues.emplace_back(fieldNo, value);  // a copy: the value refers to the record
      }
    }
  } catch (...) {
    cursor_.CurrentRecordBuffer = buffer_;
    throw;
  }
  cursor_.CurrentRecordBuffer = buffer_;
  return change;
}

bool TLDBStatementTable::TakeBackChanges() {
  std::vector<MadeChange> made;
  // The list is emptied first, and RunAsOneChange has already switched keepingChanges_ off, so the
  // posts and deletions below are not recorded as new changes.
  made.swap(made_);
  // The statement's failure may be memory running out: taking its changes back must not.
  const TLDBMemoryLimitLifted lifted;
  try {
    // Newest first: if a field went from 1 to 2 and then to 3, the later edit is put back to 2
    // before the earlier one is put back to 1. A row inserted and then edited is edited back
    // before it is deleted.
    for (auto change = made.rbegin(); change != made.rend(); ++change) {
      MoveTo(change->Row);
      if (change->Inserted) {
        DeleteCurrent();
        continue;
      }
      StartEdit();
      for (const auto& [fieldNo, value] : change->OldValues) SetValue(fieldNo, value);
      for (const auto& [fieldNo, content] : change->OldContents) SetBlobContent(fieldNo, content);
      Post(false);
    }
  } catch (...) {
    // The statement's own error is the one to report; the transaction's rollback still
    // undoes whatever could not be taken back here.
    return false;
  }
  return true;
}

void TLDBStatementTable::DeleteCurrent() {
  const std::optional<TLDBLocalCursor::ReadMark> readMark = std::exchange(readMark_, std::nullopt);
  cursor_.CurrentRecordBuffer = buffer_;
  if (readMark)
    cursor_.DeleteRecordAsRead(*readMark);
  else
    cursor_.DeleteRecord();
  if (cursor_.LastResult != crDone) RaiseRefusal("delete", cursor_.LastResult, cursor_.LastErrorMessage);
  // Stays set until the next RunAsOneChange in a transaction: made_ has no entry for a deleted
  // row, so one deletion is enough to require MarkForRollback if the work fails later.
  deletedKept_ = deletedKept_ || keepingChanges_;
}

void TLDBStatementTable::RunAsOneChange(EngineError lockCode, const std::function<void()>& work) {
  if (cursor_.Session->InTransaction) {
    made_.clear();
    deletedKept_ = false;
    keepingChanges_ = true;
    try {
      work();
    } catch (...) {
      keepingChanges_ = false;
      if (!TakeBackChanges() || deletedKept_) cursor_.Session->MarkForRollback();
      throw;
    }
    keepingChanges_ = false;
    made_.clear();
    return;
  }
  if (!cursor_.TakeWriteLockForChange(kLockWait)) throw ELDBException(lockCode, "Table is locked");
  // The outer try covers beginning and committing as well as the work, so an exception from any of
  // them gives the write lock back. A failure in the work is rolled back while the lock is still
  // held.
  try {
    cursor_.BeginImplicitTransaction();
    try {
      work();
    } catch (...) {
      cursor_.RollbackImplicitTransaction();
      throw;
    }
    cursor_.CommitImplicitTransaction();
  } catch (...) {
    cursor_.GiveBackWriteLockForChange();
    throw;
  }
  cursor_.GiveBackWriteLockForChange();
}

bool TLDBStatementTable::Next() {
  readMark_.reset();
  cursor_.CurrentRecordBuffer = buffer_;
  return cursor_.GetRecord(grmNext) == grDone;
}

void TLDBStatementTable::SetToBegin() {
  keptRead_.reset();
  readMark_.reset();
  walkMark_ = cursor_.MarkRead();
  cursor_.SetToBegin();
}

void TLDBStatementTable::KeepCurrentRead() {
  keptRead_.reset();
  const TLDBTableData* table = cursor_.TableData;
  const bool shared = cursor_.SharesLocks();
  // Where locks are shared, a row is kept only if SetToBegin took a walk mark; without one, MoveTo
  // could not tell whether the kept row is still current.
  if ((shared && !walkMark_) || table == nullptr || table->FieldManager->HasBlobFields()) return;
  std::memcpy(asRead_, buffer_, static_cast<std::size_t>(cursor_.RecordBufferSize));
  keptRead_ = cursor_.RecordID;
  keptMark_ = shared ? walkMark_ : std::nullopt;
}

void TLDBStatementTable::MoveTo(const RecordID& recordID) {
  cursor_.CurrentRecordBuffer = buffer_;
  cursor_.RecordID = recordID;
  cursor_.Bof = false;
  cursor_.Eof = false;
  readMark_.reset();
  const std::optional<TLDBLocalCursor::ReadMark> keptMark = std::exchange(keptMark_, std::nullopt);
  // The kept row is used up whether or not it matches, so it serves one MoveTo at most. With row A
  // kept, MoveTo(A) copies asRead_ if its mark holds, while MoveTo(B) reads from the table; an
  // empty keptRead_ equals no row.
  if (std::exchange(keptRead_, std::nullopt) == recordID && (!keptMark || cursor_.MarkHolds(*keptMark))) {
    std::memcpy(buffer_, asRead_, static_cast<std::size_t>(cursor_.RecordBufferSize));
    readMark_ = keptMark;
    return;
  }
  // The mark is taken before the read, so a change that comes between the two is not missed when
  // the mark is tested later.
  const TLDBLocalCursor::ReadMark mark = cursor_.MarkRead();
  if (cursor_.GetRecord(grmCurrent) != grDone)
    throw ELDBException::CreateFmt(EngineError::TableRefusedRecord, "Cannot read record in table '%s'",
                                   cursor_.TableName);
  readMark_ = mark;
}

void TLDBStatementTable::RaiseRefusal(std::string_view operation, std::int32_t result,
                                      const std::string& message) const {
  if (result == crTableLockFailed) throw ELDBException(EngineError::TableLockedForChange, "Table is locked");
  if (result == crPostException) {
    // The cursor keeps the message of the error that refused the row, with its code at the
    // end; the error goes on with that code.
    const std::size_t lead = message.rfind(kNativeErrorLead);
    if (lead != std::string::npos) {
      try {
        // The text after the marker becomes the code and the text before it the message: "Bad
        // value - Native error: 10403" raises 10403 with "Bad value". When no number can be read,
        // control falls through to the general error below, with the full message.
        const int code = std::stoi(message.substr(lead + kNativeErrorLead.size()));
        throw ELDBException(static_cast<EngineError>(code), message.substr(0, lead));
      } catch (const std::invalid_argument&) {
      } catch (const std::out_of_range&) {
      }
    }
    throw ELDBException(EngineError::TableRefusedRecord, message);
  }
  throw ELDBException::CreateFmt(EngineError::TableRefusedRecord, "Cannot %s record in table '%s' (%d)",
                                 std::string(operation), cursor_.TableName, result);
}

}  // namespace ldb
