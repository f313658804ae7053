#include "dbengine/sql/session/table_rebuild_hold.h"

#include <utility>

#include "dbengine/sql/session/local_cursor.h"
#include "dbengine/storage/file/table_lock_type.h"
#include "dbengine/storage/tables/exclusive_table_hold.h"

namespace ldb {
namespace {

constexpr auto kExclusiveLock = static_cast<std::int32_t>(TableLockType::ExclusiveLock);

}  // namespace

TLDBTableRebuildHold::TLDBTableRebuildHold(TLDBBaseSession& session, std::string tableName)
    : session_(session), tableName_(std::move(tableName)) {
  TLDBLocalCursor table;
  table.Session = &session_;
  table.TableName = tableName_;
  table.Open(TLDBFieldDefs(), TLDBIndexDefs(), TLDBConstraintDefs());
  try {
    // The lock is the session's: it outlasts the cursor that asked for it.
    TLDBExclusiveTableHold(*table.TableData, session_.SessionID).LeaveToSession();
  } catch (...) {
    table.Close();
    throw;
  }
  table.Close();
}

TLDBTableRebuildHold::~TLDBTableRebuildHold() {
  try {
    // Once the rebuilt copy has the name, the lock went with the old table's locks, and the
    // release finds none held.
    if (!session_.TableExists(tableName_)) return;
    TLDBLocalCursor table;
    table.Session = &session_;
    table.TableName = tableName_;
    table.Open(TLDBFieldDefs(), TLDBIndexDefs(), TLDBConstraintDefs());
    table.UnlockTable(kExclusiveLock, true);
    table.Close();
  } catch (...) {
    // The rebuild's own outcome has been reported; a lock a release failed to give back goes
    // as the session lets go of the file.
  }
}

}  // namespace ldb
