// Edit, post and delete with their locks and checks, BLOB streams and implicit transactions
// of TLDBLocalCursor.

#include <chrono>
#include <cstring>
#include <exception>

#include "dbengine/sql/session/local_cursor.h"
#include "dbengine/storage/access/base_session.h"
#include "dbengine/storage/errors_memory/ldb_exception.h"
#include "dbengine/storage/errors_memory/memory_manager.h"
#include "dbengine/storage/tables/table_data.h"

namespace ldb {
namespace {

// Table lock types of a shared database file.
constexpr std::int32_t kBlobLock = 1;
constexpr std::int32_t kEditLock = 2;
constexpr std::int32_t kTransactionLock = 3;
constexpr std::int32_t kWriteLock = 4;

using std::chrono::milliseconds;
constexpr TLDBLockWait kEditTableWait{900, milliseconds(100)};
constexpr TLDBLockWait kDeleteTableWait{900, milliseconds(100)};
constexpr TLDBLockWait kPostTableWait{2250, milliseconds(40)};
constexpr TLDBLockWait kBlobTableWait{2250, milliseconds(40)};
constexpr TLDBLockWait kRecordWait{15, milliseconds(100)};

constexpr std::uint8_t kInsertedBookmark = 3;

constexpr const char* kInvalidFieldNo = "Invalid field number - FieldNo = %d, FieldCount = %d";

// The cursor's record buffer as the caller had it, put back unless the operation keeps the
// fresh record.
class SavedRecord {
public:
  SavedRecord(std::uint8_t* buffer, std::int32_t size)
      : buffer_(buffer), copy_(size, false), size_(static_cast<std::size_t>(size)) {
    std::memcpy(copy_.Bytes(), buffer_, size_);
  }
  const std::uint8_t* Bytes() { return copy_.Bytes(); }
  void PutBack() { std::memcpy(buffer_, copy_.Bytes(), size_); }

private:
  std::uint8_t* buffer_;
  EngineMemoryBlock copy_;
  std::size_t size_;
};

}  // namespace

bool TLDBLocalCursor::ReReadCurrent() {
  return TableData->ReadRecord(SessionID(), RecordID, CurrentRecordBuffer);
}

bool TLDBLocalCursor::SameRecord(const std::uint8_t* first, const std::uint8_t* second) const {
  return TableData->FieldManager->RecordsEqual(first, second);
}

TLDBLocalCursor::ReadMark TLDBLocalCursor::MarkRead() {
  if (!SharesLocks()) {
    // A table in memory keeps no page generation that a rollback moves.
    if (TableData == nullptr || TableData->PageManager == nullptr) return {};
    return {ReadMark::kFileHeldAlone, TableData->PageManager->ChangeGeneration(), TableData->RecordChangeCounter()};
  }
  TLDBTableData& table = OpenTable(EngineError::TableOfCursorNotOpen, "Nil pointer occured");
  return {table.HoldKeepingCommitsOff(SessionID()), table.PageManager->ChangeGeneration(),
          table.RecordChangeCounter()};
}

bool TLDBLocalCursor::MarkHolds(const ReadMark& mark) {
  if (mark.Hold == 0) return false;
  TLDBTableData& table = OpenTable(EngineError::TableOfCursorNotOpen, "Nil pointer occured");
  const std::uint64_t hold = SharesLocks() ? table.HoldKeepingCommitsOff(SessionID()) : ReadMark::kFileHeldAlone;
  return hold == mark.Hold && table.PageManager->ChangeGeneration() == mark.Generation &&
         table.RecordChangeCounter() == mark.RecordChanges;
}

// ---- the write lock of a change ----

bool TLDBLocalCursor::TakeWriteLockForChange(TLDBLockWait wait) {
  if (!LockTable(kWriteLock, wait)) return false;
  changeWriteLocked_ = SharesLocks();
  return true;
}

void TLDBLocalCursor::GiveBackWriteLockForChange() {
  changeWriteLocked_ = false;
  UnlockTable(kWriteLock, false);
}

// ---- edit ----

void TLDBLocalCursor::EditRecord() { Edit(nullptr); }

void TLDBLocalCursor::EditRecordAsRead(const ReadMark& mark) { Edit(&mark); }

void TLDBLocalCursor::Edit(const ReadMark* asRead) {
  TLDBTableData& table = OpenTable(EngineError::TableOfCursorNotOpen, "Nil pointer occured");
  TLDBTableLock lock(table);
  LastResult = crDone;
  if (Temporary) {
    LastResult = crEditRefusedTemporary;
    return;
  }
  if (!SharesLocks()) return;
  const std::int32_t tableLock = InTransaction() ? kTransactionLock : kEditLock;
  // The write lock of a change covers the edit's table lock.
  const bool ownTableLock = !changeWriteLocked_;
  if (ownTableLock && !table.LockTable(SessionID(), tableLock, kEditTableWait)) {
    LastResult = crTableLockFailed;
    return;
  }
  const auto releaseTableLock = [&] {
    if (ownTableLock) table.UnlockTable(SessionID(), tableLock, false);
  };
  if (!table.LockRecord(SessionID(), RecordID, kRecordWait)) {
    releaseTableLock();
    LastResult = crRecordLockFailed;
    return;
  }
  const auto releaseLocks = [&] {
    table.UnlockRecord(SessionID(), RecordID);
    releaseTableLock();
  };
  try {
    // Asked with the locks held: a record read since is the stored one as long as the mark
    // holds, and needs no second read.
    if (asRead == nullptr || !MarkHolds(*asRead)) {
      SavedRecord saved(CurrentRecordBuffer, RecordBufferSize);
      if (!ReReadCurrent()) {
        LastResult = crNotFound;
        saved.PutBack();
      } else if (!SameRecord(saved.Bytes(), CurrentRecordBuffer)) {
        LastResult = crChangedByOtherUser;
        saved.PutBack();
      }
    }
  } catch (...) {
    releaseLocks();
    throw;
  }
  // On success both locks stay until the record is posted or cancelled, or the cursor closes.
  if (LastResult != crDone) {
    releaseLocks();
    return;
  }
  editLocked_ = true;
  editTableLocked_ = ownTableLock;
  editStored_.assign(CurrentRecordBuffer, CurrentRecordBuffer + RecordBufferSize);
  const std::uint64_t commitsKeptOff = table.PageManager->MultiUser() ? table.HoldKeepingCommitsOff(SessionID()) : 0;
  editRead_ = EditRead{RecordID, table.PageManager->ChangeGeneration(), commitsKeptOff};
}

const std::uint8_t* TLDBLocalCursor::StoredAsEditRead() const {
  if (!editLocked_ || !editRead_ || editRead_->Record != RecordID ||
      editRead_->Generation != TableData->PageManager->ChangeGeneration())
    return nullptr;
  // Another program's commit is seen only by reading again, unless the hold the edit was read
  // under has kept every such commit off since. Asked under the post's table lock.
  if (TableData->PageManager->MultiUser() &&
      (editRead_->CommitsKeptOff == 0 || editRead_->CommitsKeptOff != TableData->HoldKeepingCommitsOff(SessionID())))
    return nullptr;
  return editStored_.data();
}

void TLDBLocalCursor::CancelRecord(bool isInsert) {
  TLDBTableData& table = OpenTable(EngineError::TableOfCursorNotOpen, "Nil pointer occured");
  TLDBTableLock lock(table);
  LastResult = crDone;
  FreeBlobs(true);
  if (isInsert) table.FreeRecordBlobs(CurrentRecordBuffer);
  if (!isInsert && SharesLocks()) ReleaseEditLocks(table);
}

void TLDBLocalCursor::ReleaseEditLocks(TLDBTableData& table) {
  editRead_.reset();
  // A post refused after its checks let the edit's locks go already; a cancel that follows
  // finds nothing of the edit's to let go.
  if (!editLocked_) return;
  table.UnlockRecord(SessionID(), RecordID);
  if (editTableLocked_ && !InTransaction()) table.UnlockTable(SessionID(), kEditLock, false);
  editLocked_ = false;
}

// ---- post ----

void TLDBLocalCursor::PreparePost(bool isInsert) {
  if (isInsert) {
    // Another process or session may have inserted meanwhile: its counters are in the
    // table's header.
    if (InDatabaseFile()) TableData->LoadCountersForInsert(SessionID());
    TableData->FieldManager->SetAutoincValues(*Session, CurrentRecordBuffer);
  }
  if (!Temporary && TableData->ConstraintManager)
    TableData->ConstraintManager->CheckConstraints(SessionID(), CurrentRecordBuffer, true,
                                                   RecordID, isInsert, OldRecordBuffer);
}

void TLDBLocalCursor::PostInsert() {
  if (!TableData->InsertRecord(*this)) {
    LastResult = crInsertFailed;
    return;
  }
  StoreBookmark(kInsertedBookmark);
}

void TLDBLocalCursor::PostUpdate() {
  RecordID = RecordID::Load(CurrentRecordBuffer + BookmarkOffset);
  // Read once under the table's lock, unless the edit's read still stands: the edit must
  // still start from the stored record, and the change replaces that very record.
  const std::uint8_t* stored = StoredAsEditRead();
  if (stored == nullptr) {
    storedRead_.resize(static_cast<std::size_t>(RecordBufferSize));
    if (!TableData->ReadRecord(SessionID(), RecordID, storedRead_.data())) {
      LastResult = crNotFound;
      return;
    }
    stored = storedRead_.data();
  }
  if (OldRecordBuffer != nullptr && !SameRecord(OldRecordBuffer, stored)) {
    LastResult = crChangedByOtherUser;
    return;
  }
  if (!TableData->UpdateRecord(*this, stored)) LastResult = crUpdateFailed;
}

void TLDBLocalCursor::PostRecord(bool isInsert) {
  TLDBTableData& table = OpenTable(EngineError::TableOfCursorNotOpen, "Nil pointer occured");
  TLDBTableLock lock(table);
  LastResult = crDone;
  LastErrorMessage.clear();
  const bool shared = SharesLocks();
  const bool inTransaction = InTransaction();
  const std::int32_t tableLock = inTransaction ? kTransactionLock : kWriteLock;
  // The write lock of a change is the post's own.
  const bool ownTableLock = shared && !changeWriteLocked_;
  if (ownTableLock && !table.LockTable(SessionID(), tableLock, kPostTableWait)) {
    LastResult = crTableLockFailed;
    return;
  }
  const auto releaseLocks = [&] {
    if (!shared) return;
    // A refused preparation keeps the edit's locks for another try.
    if (!isInsert && LastResult != crPostException) ReleaseEditLocks(table);
    if (ownTableLock && !inTransaction) table.UnlockTable(SessionID(), kWriteLock, false);
  };
  try {
    try {
      PreparePost(isInsert);
    } catch (const std::exception& e) {
      LastResult = crPostException;
      LastErrorMessage = e.what();
      releaseLocks();
      return;
    }
    FreeBlobs(true);
    if (isInsert)
      PostInsert();
    else
      PostUpdate();
  } catch (...) {
    releaseLocks();
    throw;
  }
  releaseLocks();
}

// ---- delete ----

void TLDBLocalCursor::DeleteRecord() { Delete(nullptr); }

void TLDBLocalCursor::DeleteRecordAsRead(const ReadMark& mark) { Delete(&mark); }

void TLDBLocalCursor::Delete(const ReadMark* asRead) {
  TLDBTableData& table = OpenTable(EngineError::TableOfCursorNotOpen, "Nil pointer occured");
  TLDBTableLock lock(table);
  LastResult = crDone;
  if (Temporary) {
    LastResult = crDeleteRefusedTemporary;
    return;
  }
  const bool shared = SharesLocks();
  const bool inTransaction = InTransaction();
  const std::int32_t tableLock = inTransaction ? kTransactionLock : kWriteLock;
  // The write lock of a change is the deletion's own.
  const bool ownTableLock = shared && !changeWriteLocked_;
  const auto releaseTableLock = [&] {
    if (ownTableLock && !inTransaction) table.UnlockTable(SessionID(), tableLock, false);
  };
  if (shared) {
    if (ownTableLock &&
        !table.LockTable(SessionID(), tableLock, kDeleteTableWait)) {
      LastResult = crTableLockFailed;
      return;
    }
    if (!table.LockRecord(SessionID(), RecordID, kRecordWait)) {
      if (ownTableLock) table.UnlockTable(SessionID(), tableLock, false);
      LastResult = crRecordLockFailed;
      return;
    }
  }
  const auto releaseLocks = [&] {
    if (!shared) return;
    table.UnlockRecord(SessionID(), RecordID);
    releaseTableLock();
  };
  try {
    RecordID = RecordID::Load(CurrentRecordBuffer + BookmarkOffset);
    // The record as stored now, beside the one the cursor holds: another user's change since
    // the cursor read it refuses the deletion. A record read under a mark that still holds is
    // the stored one.
    if (asRead != nullptr && MarkHolds(*asRead)) {
      storedRead_.assign(CurrentRecordBuffer, CurrentRecordBuffer + RecordBufferSize);
    } else {
      storedRead_.resize(static_cast<std::size_t>(RecordBufferSize));
      if (!TableData->ReadRecord(SessionID(), RecordID, storedRead_.data()))
        LastResult = crDeleteNotFound;
      else if (!SameRecord(storedRead_.data(), CurrentRecordBuffer))
        LastResult = crDeletedChangedByOtherUser;
    }
    if (LastResult == crDone && !table.DeleteRecord(*this, storedRead_.data())) LastResult = crDeleteFailed;
  } catch (...) {
    releaseLocks();
    throw;
  }
  releaseLocks();
}

// ---- BLOB streams ----

TLDBStream* TLDBLocalCursor::OpenBlob(std::int32_t fieldNo, std::int32_t mode, bool editing,
                                      bool inserting) {
  TLDBTableData& table = OpenTable(EngineError::TableOfCursorNotOpen, "Nil pointer occured");
  TLDBTableLock lock(table);
  const bool shared = SharesLocks();
  if (shared) {
    if (!table.LockTable(SessionID(), kBlobLock, kBlobTableWait))
      return nullptr;
  }
  const auto releaseLock = [&] {
    if (shared) table.UnlockTable(SessionID(), kBlobLock, false);
  };
  try {
    // Another process may have changed the record since it was read.
    if (shared && !editing && !inserting) {
      const TLDBCursorPosition position = SavePosition();
      const bool read = ReReadCurrent();
      RestorePosition(position);
      if (!read) {
        releaseLock();
        return nullptr;
      }
    }
    if (fieldNo < 0 || fieldNo >= FieldDefs.GetCount())
      throw ELDBException::CreateFmt(EngineError::BlobFieldNumberInvalidToOpen, kInvalidFieldNo, fieldNo,
                                     FieldDefs.GetCount());
    const std::int32_t tableFieldNo = FieldDefs.GetFieldDef(fieldNo).TableFieldNo;
    if (mode != bomRead) {
      for (const auto& stream : BlobStreams)
        if (stream->IsWritable() && stream->TableFieldNo() == tableFieldNo)
          throw ELDBException::CreateFmt(EngineError::BlobNotWritable,
                                         "BLOB field already opened. FieldNo = %d, FieldName = %s", tableFieldNo,
                                         TableFieldDefs.GetFieldDef(tableFieldNo).Name);
    }
    BlobStreams.push_back(std::make_unique<TLDBLocalBLOBStream>(
        table.CreateBlobStream(*this, tableFieldNo, mode), tableFieldNo, mode, this));
  } catch (...) {
    releaseLock();
    throw;
  }
  releaseLock();
  return BlobStreams.back().get();
}

void TLDBLocalCursor::CloseStream(std::size_t position) {
  TLDBLocalBLOBStream& stream = *BlobStreams[position];
  if (stream.IsWritable())
    TableData->WriteBlob(*this, stream.TableFieldNo(), stream.BlobData());
  else if (!stream.Modified() && InDatabaseFile())
    TableData->FreeBlob(CurrentRecordBuffer, stream.TableFieldNo());
  BlobStreams.erase(BlobStreams.begin() + static_cast<std::ptrdiff_t>(position));
}

void TLDBLocalCursor::CloseBlob(std::int32_t fieldNo) {
  TLDBTableData& table = OpenTable(EngineError::TableOfCursorNotOpen, "Nil pointer occured");
  TLDBTableLock lock(table);
  if (fieldNo < 0 || fieldNo >= FieldDefs.GetCount())
    throw ELDBException::CreateFmt(EngineError::BlobToCloseInvalid, kInvalidFieldNo, fieldNo, FieldDefs.GetCount());
  const std::int32_t tableFieldNo = FieldDefs.GetFieldDef(fieldNo).TableFieldNo;
  for (std::size_t i = 0; i < BlobStreams.size();) {
    if (BlobStreams[i]->TableFieldNo() == tableFieldNo)
      CloseStream(i);
    else
      ++i;
  }
}

void TLDBLocalCursor::FreeBlobs(bool onlyWritable) {
  if (TableData == nullptr) return;
  for (std::size_t i = 0; i < BlobStreams.size();) {
    if (!onlyWritable || BlobStreams[i]->IsWritable())
      CloseStream(i);
    else
      ++i;
  }
}

void TLDBLocalCursor::WriteBlobContent(std::int32_t fieldNo, std::string_view content, bool inserting) {
  TLDBStream* stream = OpenBlob(fieldNo, bomWrite, !inserting, inserting);
  if (stream == nullptr) throw ELDBException(EngineError::TableLockedForChange, "Table is locked");
  stream->SetSize(0);  // marks the content changed, also when it becomes empty
  if (!content.empty()) stream->Write(content.data(), static_cast<std::int32_t>(content.size()));
  CloseBlob(fieldNo);
}

std::string TLDBLocalCursor::ReadBlobText(std::int32_t tableFieldNo, const std::uint8_t* buffer) {
  TLDBTableData& table = OpenTable(EngineError::TableOfCursorNotOpen, "Nil pointer occured");
  TLDBTableLock lock(table);
  std::uint8_t* const current = CurrentRecordBuffer;
  CurrentRecordBuffer = const_cast<std::uint8_t*>(buffer);
  std::unique_ptr<TLDBStream> stream;
  try {
    stream = table.CreateBlobStream(*this, tableFieldNo, bomRead);
  } catch (...) {
    CurrentRecordBuffer = current;
    throw;
  }
  CurrentRecordBuffer = current;
  std::string text(static_cast<std::size_t>(stream->GetSize()), '\0');
  stream->SetPosition(0);
  if (!text.empty()) {
    const std::int32_t read = stream->Read(text.data(), static_cast<std::int32_t>(text.size()));
    text.resize(static_cast<std::size_t>(read));
  }
  return text;
}

// ---- transactions and checks ----

std::int64_t TLDBLocalCursor::GetAutoincValue(std::int32_t fieldNo) {
  return OpenTable(EngineError::TableOfCursorNotOpen, "Nil pointer occured").GetAutoincValue(fieldNo, *Session);
}

void TLDBLocalCursor::BeginImplicitTransaction() {
  if (!InTransaction()) ImplicitTransactionPending = true;
}

void TLDBLocalCursor::CommitImplicitTransaction() {
  if (InTransaction() || !ImplicitTransactionPending) return;
  OpenTable(EngineError::TableOfCursorNotOpen, "Nil pointer occured").CommitChanges(SessionID(), false);
  ImplicitTransactionPending = false;
}

void TLDBLocalCursor::RollbackImplicitTransaction() {
  if (InTransaction() || !ImplicitTransactionPending) return;
  TLDBTableData& table = OpenTable(EngineError::TableOfCursorNotOpen, "Nil pointer occured");
  ImplicitTransactionPending = false;
  // The statement's failure may be memory running out: its rollback must still go through.
  const TLDBMemoryLimitLifted lifted;
  table.RollbackChanges(SessionID(), false);
  table.RefreshTableHeader(SessionID());
}

bool TLDBLocalCursor::CheckConstraints(bool isInsert) {
  TLDBTableData& table = OpenTable(EngineError::TableOfCursorNotOpen, "Nil pointer occured");
  if (!table.ConstraintManager) return true;
  return table.ConstraintManager->CheckConstraints(SessionID(), CurrentRecordBuffer, false,
                                                   RecordID, isInsert, OldRecordBuffer);
}

}  // namespace ldb
