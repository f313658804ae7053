/*
 * Holds an exclusive table lock for the lifetime of an object: the constructor takes it or raises
 * an error, and the destructor gives it back. The table must outlive the hold, which keeps only a
 * pointer to it.
 */
#include "dbengine/storage/tables/exclusive_table_hold.h"

#include "dbengine/storage/errors_memory/ldb_exception.h"
#include "dbengine/storage/file/table_lock_type.h"
#include "dbengine/storage/tables/table_data.h"

namespace ldb {
namespace {

constexpr auto kExclusiveLock = static_cast<std::int32_t>(TableLockType::ExclusiveLock);

}  // namespace

void RaiseTableHeldByAnotherProgram(const std::string& tableName) {
  throw ELDBException::CreateFmt(EngineError::TableOpenByOtherUser,
                                 "Cannot access table '%s' in exclusive mode. Probably the table is open by another user",
                                 tableName);
}

TLDBExclusiveTableHold::TLDBExclusiveTableHold(TLDBTableData& table, std::int32_t sessionID)
    : table_(&table), sessionID_(sessionID) {
  // Throwing from the constructor means the destructor does not run, so a lock that was never
  // obtained is not released.
  if (!table.LockTable(sessionID, kExclusiveLock, kTableOpenWait)) RaiseTableHeldByAnotherProgram(table.TableName);
}

TLDBExclusiveTableHold::~TLDBExclusiveTableHold() {
  if (table_ == nullptr) return;
  // An exception leaving a destructor would end the process.
  try {
    table_->UnlockTable(sessionID_, kExclusiveLock, true);
  } catch (...) {
    // The change itself has been reported; a release that fails leaves a lock the file's
    // close drops.
  }
}

}  // namespace ldb
