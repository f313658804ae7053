#include "dbengine/sql/statements/statement_table.h"

#include <cstring>

#include "dbengine/sql/expressions/blob_content_value.h"
#include "dbengine/storage/definitions/constraint_defs.h"
#include "dbengine/storage/definitions/index_defs.h"
#include "dbengine/storage/errors_memory/ldb_exception.h"
#include "dbengine/storage/errors_memory/memory_manager.h"

namespace ldb {
namespace {

constexpr std::string_view kNativeErrorLead = " - Native error: ";
// Write lock of a table, as the cursor takes it for a post.
constexpr std::int32_t kTableWriteLock = 4;
constexpr std::int32_t kLockTries = 2250;
constexpr std::int32_t kLockDelayMs = 40;

}  // namespace

TLDBStatementTable::TLDBStatementTable(TLDBLocalSession& session, const std::string& tableName) {
  cursor_.Session = &session;
  cursor_.TableName = tableName;
  cursor_.Open(TLDBFieldDefs(), TLDBIndexDefs(), TLDBConstraintDefs());
  cursor_.InitFieldDefs();
  buffer_ = cursor_.AllocRecordBuffer();
  asRead_ = cursor_.AllocRecordBuffer();
  cursor_.CurrentRecordBuffer = buffer_;
}

TLDBStatementTable::~TLDBStatementTable() {
  cursor_.FreeRecordBuffer(buffer_);
  EngineMemoryManager.FreeAndNillMem(asRead_);
  cursor_.Close();
}

std::int32_t TLDBStatementTable::FieldNo(const std::string& name) const {
  const std::int32_t fieldNo = cursor_.FieldDefs.IndexOf(name);
  if (fieldNo < 0) throw ELDBException::CreateFmt(30259, "Field '%s' not found", name);
  return fieldNo;
}

void TLDBStatementTable::StartInsert() {
  inserting_ = true;
  cursor_.CurrentRecordBuffer = buffer_;
  cursor_.InitRecord(buffer_, true);
}

void TLDBStatementTable::StartEdit() {
  inserting_ = false;
  cursor_.CurrentRecordBuffer = buffer_;
  std::memcpy(asRead_, buffer_, static_cast<std::size_t>(cursor_.RecordBufferSize));
  cursor_.OldRecordBuffer = asRead_;
  cursor_.EditRecord();
  if (cursor_.LastResult != crDone) RaiseRefusal("edit", cursor_.LastResult, cursor_.LastErrorMessage);
}

void TLDBStatementTable::SetValue(std::int32_t fieldNo, const TLDBVariant& value) {
  const TLDBFieldDef& field = Field(fieldNo);
  // The record holds only a reference to a BLOB's content: the bytes go through a stream.
  if (IsBlobAdvancedType(field.AdvancedType)) {
    SetBlobContent(fieldNo, value.IsNull() ? std::string() : BlobContentOf(value, field.BaseType));
    return;
  }
  cursor_.SetFieldValue(value, fieldNo, buffer_, false);
}

void TLDBStatementTable::SetBlobContent(std::int32_t fieldNo, std::string_view content) {
  cursor_.CurrentRecordBuffer = buffer_;
  cursor_.WriteBlobContent(fieldNo, content, inserting_);
}

void TLDBStatementTable::Post(bool isInsert) {
  cursor_.CurrentRecordBuffer = buffer_;
  cursor_.PostRecord(isInsert);
  if (cursor_.LastResult != crDone) {
    const std::int32_t result = cursor_.LastResult;
    const std::string message = cursor_.LastErrorMessage;
    if (!isInsert) cursor_.CancelRecord(false);
    RaiseRefusal(isInsert ? "insert" : "update", result, message);
  }
}

void TLDBStatementTable::DeleteCurrent() {
  cursor_.CurrentRecordBuffer = buffer_;
  cursor_.DeleteRecord();
  if (cursor_.LastResult != crDone) RaiseRefusal("delete", cursor_.LastResult, cursor_.LastErrorMessage);
}

void TLDBStatementTable::RunAsOneChange(std::int32_t lockCode, const std::function<void()>& work) {
  if (cursor_.Session->InTransaction) {
    work();
    return;
  }
  if (!cursor_.LockTable(kTableWriteLock, kLockTries, kLockDelayMs)) throw ELDBException(lockCode, "Table is locked");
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
    cursor_.UnlockTable(kTableWriteLock, false);
    throw;
  }
  cursor_.UnlockTable(kTableWriteLock, false);
}

bool TLDBStatementTable::Next() {
  cursor_.CurrentRecordBuffer = buffer_;
  return cursor_.GetRecord(grmNext) == grDone;
}

void TLDBStatementTable::MoveTo(const RecordID& recordID) {
  cursor_.CurrentRecordBuffer = buffer_;
  cursor_.RecordID = recordID;
  cursor_.Bof = false;
  cursor_.Eof = false;
  if (cursor_.GetRecord(grmCurrent) != grDone)
    throw ELDBException::CreateFmt(30360, "Cannot read record in table '%s'", cursor_.TableName);
}

void TLDBStatementTable::RaiseRefusal(std::string_view operation, std::int32_t result,
                                      const std::string& message) const {
  if (result == crTableLockFailed) throw ELDBException(20224, "Table is locked");
  if (result == crPostException) {
    // The cursor keeps the message of the error that refused the row, with its code at the
    // end; the error goes on with that code.
    const std::size_t lead = message.rfind(kNativeErrorLead);
    if (lead != std::string::npos) {
      try {
        const int code = std::stoi(message.substr(lead + kNativeErrorLead.size()));
        throw ELDBException(code, message.substr(0, lead));
      } catch (const std::invalid_argument&) {
      } catch (const std::out_of_range&) {
      }
    }
    throw ELDBException(30360, message);
  }
  throw ELDBException::CreateFmt(30360, "Cannot %s record in table '%s' (%d)", std::string(operation),
                                 cursor_.TableName, result);
}

}  // namespace ldb
