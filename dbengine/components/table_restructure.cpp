// TLDBTable::RestructureTable: the table rebuilt with its target definitions,
// its records moved over field by field id, the old table dropped only once
// every record has moved.

#include "dbengine/components/ldb_table.h"
#include "dbengine/components/log_line_break.h"
#include "dbengine/storage/definitions/record_buffer.h"
#include "dbengine/storage/errors_memory/ldb_exception.h"

namespace ldb {

namespace {

constexpr std::int32_t kRenameInTransaction = 20181;
constexpr std::int32_t kCreateInTransaction = 20182;
// Bounds of a restructure's progress.
constexpr int kRestructureUpperBound = 99;
constexpr int kRestructureLowerBound = 0;

ELDBException InTransactionError() {
  return ELDBException::CreateFmt(20180, "Cannot perform '%s' operation on a database in transaction",
                                  "RestructureTable");
}

}  // namespace

bool TLDBTable::RestructureTable(std::string& log) {
  CheckInactive();
  bool continueRestructure = true;
  const std::string name = TableName();
  // The table under its own name again, the new one gone: what every failure
  // comes back to.
  auto restore = [&] {
    if (TableName() == name) return;
    TLDBTable created;
    created.SetTableName(name);
    created.SetTemporary(Temporary());
    if (!Temporary()) created.SetDatabaseName(DatabaseName());
    if (created.Exists()) created.DeleteTable();
    Close();
    RenameTable(name);
  };

  try {
    RenameTable(GenerateUniqueName("OLD_" + name + "_"));
  } catch (const ELDBException& error) {
    // Inside a transaction nothing has been touched yet.
    if (error.NativeError() == kRenameInTransaction) throw InTransactionError();
    throw;
  }
  TLDBTable rebuilt;
  rebuilt.SetTableName(name);
  rebuilt.SetTemporary(Temporary());
  if (!Temporary()) rebuilt.SetDatabaseName(DatabaseName());
  rebuilt.AdvFieldDefs.Assign(TargetAdvFieldDefs);
  rebuilt.AdvIndexDefs.Assign(TargetAdvIndexDefs);
  try {
    rebuilt.CreateTableFromAdvancedDefs();
  } catch (const ELDBException& error) {
    restore();
    if (error.NativeError() == kCreateInTransaction) throw InTransactionError();
    log += std::string("Error restructuring table. Cannot create table due to error: ") + error.what() +
           kLineBreak;
    return false;
  } catch (const std::exception& error) {
    restore();
    log += std::string("Error restructuring table. Cannot create table due to error: ") + error.what() +
           kLineBreak;
    return false;
  }

  bool moved = false;
  try {
    rebuilt.Open();
    // Opening reads the stored definitions again; the field matching needs
    // the targets the caller set.
    TLDBAdvFieldDefs targets;
    targets.Assign(TargetAdvFieldDefs);
    Open();
    LoadAdvancedDefs();
    TargetAdvFieldDefs.Assign(targets);
    TLDBOperationProgress progress(*this, BeforeRestructure, OnRestructureProgress, AfterRestructure,
                                   "Restructure Table...");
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
    rebuilt.Close();
    restore();
    throw;
  }

  if (!moved) {
    restore();
    return false;
  }
  bool result = true;
  try {
    DeleteTable();
  } catch (const std::exception& error) {
    log += std::string("Error restructuring table. Cannot delete table due to error: ") + error.what() +
           kLineBreak;
    result = false;
  }
  SetTableName(name);
  return result;
}

}  // namespace ldb
