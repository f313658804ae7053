// TLDBTable::RestructureTable: the table rebuilt with its target definitions,
// its records moved over field by field id, and the new table put in the old
// one's place only once every record has moved.

#include <optional>

#include "dbengine/components/ldb_table.h"
#include "dbengine/components/log_line_break.h"
#include "dbengine/sql/session/local_cursor.h"
#include "dbengine/sql/session/scratch_tables.h"
#include "dbengine/sql/session/table_rebuild_hold.h"
#include "dbengine/storage/errors_memory/ldb_exception.h"

namespace ldb {

namespace {

// Bounds of a restructure's progress.
constexpr int kRestructureUpperBound = 99;
constexpr int kRestructureLowerBound = 0;

ELDBException InTransactionError() {
  return ELDBException::CreateFmt(EngineError::OperationInTransaction,
                                  "Cannot perform '%s' operation on a database in transaction", "RestructureTable");
}

}  // namespace

bool TLDBTable::RestructureTable(std::string& log) {
  CheckInactive();
  CheckTableName();
  const std::string name = TableName();
  // The new table is built and filled beside the old one, which keeps its name and rows
  // until one change of the table list drops it and gives its name to the new one: a kill
  // at any moment leaves the old table or the new one under the name, each whole.
  TLDBTable rebuilt;
  rebuilt.SetTemporary(Temporary());
  if (!Temporary()) rebuilt.SetDatabaseName(DatabaseName());
  TLDBBaseSession* session = nullptr;
  {
    OperationCursor cursor(*this, dbfTableOperation);
    session = cursor->Session;
    // A temporary table's store ends with its process: nothing of it is left over.
    if (!Temporary()) DropLeftScratchTables(*session, name);
    // Creating a table replaces one of the same name: the name must be free.
    rebuilt.SetTableName(NewScratchTableName(*session, name));
  }
  rebuilt.AdvFieldDefs.Assign(TargetAdvFieldDefs);
  rebuilt.AdvIndexDefs.Assign(TargetAdvIndexDefs);
  try {
    rebuilt.CreateTableNamingConstraintsAfter(name, true);
  } catch (const ELDBException& error) {
    if (error.Error() == EngineError::CreateTableInTransaction) throw InTransactionError();
    log += std::string("Error restructuring table. Cannot create table due to error: ") + error.what() +
           kLineBreak;
    return false;
  } catch (const std::exception& error) {
    log += std::string("Error restructuring table. Cannot create table due to error: ") + error.what() +
           kLineBreak;
    return false;
  }
  const auto dropRebuilt = [&] {
    rebuilt.Close();
    try {
      rebuilt.DeleteTable();
    } catch (const std::exception&) {
      // What the caller needs to hear about is why the restructure failed.
    }
  };

  // From before the rows are read until the rebuilt table has the name (see
  // TLDBTableRebuildHold).
  std::optional<TLDBTableRebuildHold> hold;
  bool moved = false;
  try {
    if (!Temporary()) hold.emplace(*session, name);
    rebuilt.Open();
    // Opening reads the stored definitions again; the field matching needs the targets the
    // caller set.
    TLDBAdvFieldDefs targets;
    targets.Assign(TargetAdvFieldDefs);
    Open();
    LoadAdvancedDefs();
    TargetAdvFieldDefs.Assign(targets);
    TLDBOperationProgress progress(*this, BeforeRestructure, OnRestructureProgress, AfterRestructure,
                                   "Restructure Table...");
    bool continueRestructure = true;
    progress.Begin();
    try {
      moved = CopyRecords(*this, rebuilt, kRestructureUpperBound, kRestructureLowerBound, progress.Progress(),
                          true, false, continueRestructure, log);
    } catch (...) {
      progress.End();
      throw;
    }
    progress.End();
    rebuilt.Close();
    Close();
  } catch (...) {
    Close();
    dropRebuilt();
    throw;
  }
  if (!moved) {
    dropRebuilt();
    return false;
  }
  try {
    ReplaceBy(rebuilt.TableName());
  } catch (const std::exception& error) {
    dropRebuilt();
    log += std::string("Error restructuring table. Cannot delete table due to error: ") + error.what() +
           kLineBreak;
    return false;
  }
  return true;
}

}  // namespace ldb
