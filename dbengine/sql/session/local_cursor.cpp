// Tables, opening, definitions, navigation and searches of TLDBLocalCursor.

#include "dbengine/sql/session/local_cursor.h"

#include <cstring>

#include "dbengine/sql/session/expression_predicate.h"
#include "dbengine/sql/session/local_session.h"
#include "dbengine/storage/access/base_session.h"
#include "dbengine/storage/errors_memory/ldb_exception.h"
#include "dbengine/storage/file/table_lock_type.h"
#include "dbengine/storage/tables/database_data.h"
#include "dbengine/storage/tables/exclusive_table_hold.h"
#include "dbengine/storage/tables/record_search.h"
#include "dbengine/storage/tables/table_data.h"
#include "platform/text/ascii_case.h"

namespace ldb {
namespace {

// Shared by the table operations, Open and Resume for a name that has no table data object; the %s
// takes TableName.
constexpr const char* kTableNotFound = "Table not found, table name = %s";

// Gives Locate its field list as one text: {"City", "Name"} becomes "City;Name". The separator
// depends on the text gathered so far, so an empty list gives an empty string and an empty first
// name adds no leading semicolon.
std::string JoinFieldNames(const std::vector<std::string>& names) {
  std::string joined;
  for (const std::string& name : names) {
    if (!joined.empty()) joined += ';';
    joined += name;
  }
  return joined;
}

}  // namespace

TLDBLocalCursor::TLDBLocalCursor() : recordSource_(*this) {}

// Virtual calls made from a destructor stop at the class being destroyed, so this runs the Close
// defined here even for a derived cursor.
TLDBLocalCursor::~TLDBLocalCursor() {
  try {
    Close();
  } catch (...) {
    // A destructor must not throw.
  }
}

// Fetches the storage from the session at each call and stores it in DatabaseData, so a session
// that has since connected elsewhere is followed. Callers get a reference because a missing
// session or storage has already been raised here.
[[gnu::hot]] TLDBDatabaseData& TLDBLocalCursor::SessionStorage() {
  if (Session == nullptr || Session->DatabaseData == nullptr)
    throw ELDBException(EngineError::SessionStorageNotConnected, "Session is not connected to a database");
  DatabaseData = Session->DatabaseData;
  return *DatabaseData;
}

// The one null check for TableData. The caller supplies code and message, so the same missing
// table is reported differently by, for example, Lock and Unlock.
[[gnu::hot]] TLDBTableData& TLDBLocalCursor::OpenTable(EngineError nilCode, const char* message) const {
  if (TableData == nullptr) throw ELDBException(nilCode, message);
  return *TableData;
}

TLDBLocalSession* TLDBLocalCursor::LocalSession() const {
  return dynamic_cast<TLDBLocalSession*>(Session);
}

std::int32_t TLDBLocalCursor::SessionID() const {
  return Session != nullptr ? Session->SessionID : kNoSessionID;
}

bool TLDBLocalCursor::InTransaction() const { return Session != nullptr && Session->InTransaction; }

// Decided by the session's database name alone: a name that is not one of the shared stores counts
// as a file. Without a session the answer is false.
bool TLDBLocalCursor::InDatabaseFile() const {
  return Session != nullptr && !TLDBLocalSession::IsSharedStoreName(Session->DatabaseName);
}

[[gnu::hot]] bool TLDBLocalCursor::SharesLocks() const {
  return Session != nullptr && Session->MultiUser && InDatabaseFile();
}

// ---- table-level operations ----

template <class Operation>
void TLDBLocalCursor::RunTableOperation(Operation&& operation) {
  // The frame of every table operation here: lock the database, close the cursor, run the
  // operation, close again, announce the change. CreateTable calls DeleteTable from inside its own
  // operation, so this frame nests and the database lock must allow the same thread to take it
  // twice.
  TLDBDatabaseData& database = SessionStorage();
  TLDBDatabaseLock lock(database);
  // The cursor lets go of its table first, so the operation does not find this cursor among the
  // table's users.
  Close();
  try {
    operation(database);
  } catch (...) {
    // The operation hands this cursor to the table, so its state is cleared on the failing path as
    // well before the error goes on to the caller.
    Close();
    // A table operation that failed part way may still have changed definitions.
    database.DefinitionsChanged();
    throw;
  }
  Close();
  database.DefinitionsChanged();
}

void TLDBLocalCursor::CreateTable(const TLDBFieldDefs& fieldDefs, const TLDBIndexDefs& indexDefs,
                                  const TLDBConstraintDefs& constraintDefs) {
  RunTableOperation([&](TLDBDatabaseData& database) {
    // Replacing means dropping first. If the creation below fails, nothing here brings the former
    // table back.
    if (database.TableExists(TableName)) DeleteTable();
    // Fetched after the deletion, because DeleteTable drops the data object that stood under this
    // name.
    TLDBTableData* tableData = database.GetTableData(*this);
    if (tableData == nullptr) throw ELDBException(EngineError::TableDataMissingToCreate, "Pointer is nil");
    try {
      tableData->CreateTable(*this, fieldDefs, indexDefs, constraintDefs);
    } catch (...) {
      // No half-made table stays behind under the name.
      database.DropTableData(tableData);
      throw;
    }
  });
}

void TLDBLocalCursor::DeleteTable() {
  RunTableOperation([&](TLDBDatabaseData& database) {
    if (!database.TableExists(TableName))
      throw ELDBException::CreateFmt(EngineError::TableToDeleteMissing, "Table '%s' not found", TableName);
    TLDBTableData* tableData = database.GetTableData(*this);
    if (tableData == nullptr)
      throw ELDBException::CreateFmt(EngineError::TableToDeleteNotFound, kTableNotFound, TableName);
    // The deletion runs on the data object, so it must come before DropTableData; tableData must
    // not be used after that.
    tableData->DeleteTable(this, false);
    database.DropTableData(tableData);
  });
}

void TLDBLocalCursor::EmptyTable() {
  RunTableOperation([&](TLDBDatabaseData& database) {
    if (!database.TableExists(TableName))
      throw ELDBException::CreateFmt(EngineError::TableToEmptyMissing, "Table '%s' not found", TableName);
    TLDBTableData* tableData = database.GetTableData(*this);
    if (tableData == nullptr)
      throw ELDBException::CreateFmt(EngineError::TableToEmptyNotFound, kTableNotFound, TableName);
    tableData->EmptyTable(this);
  });
}

void TLDBLocalCursor::RenameTable(const std::string& newName) {
  RunTableOperation([&](TLDBDatabaseData& database) {
    if (!database.TableExists(TableName))
      throw ELDBException::CreateFmt(EngineError::TableToRenameMissing, "Table '%s' not found", TableName);
    // Compared without regard to letter case and before newName is looked up, so renaming Orders
    // to ORDERS is reported as a rename into itself, not as an existing table.
    if (text::SameText(TableName, newName))
      throw ELDBException::CreateFmt(EngineError::CannotRenameTableIntoItself, "Cannot rename table '%s' into itself",
                                     TableName);
    if (database.TableExists(newName))
      throw ELDBException::CreateFmt(EngineError::TableExists, "Table %s already exists", newName);
    TLDBTableData* tableData = database.GetTableData(*this);
    if (tableData == nullptr)
      throw ELDBException::CreateFmt(EngineError::TableToRenameNotFound, kTableNotFound, TableName);
    tableData->RenameTable(newName, this);
    // Changed only once the table has taken the new name; if the rename throws, the cursor still
    // points at the old one.
    TableName = newName;
  });
}

void TLDBLocalCursor::ReplaceTable(const std::string& replacementName) {
  RunTableOperation([&](TLDBDatabaseData& database) {
    // This table's own name is tested first, so when both are missing the error names this one.
    for (const std::string& name : {TableName, replacementName})
      if (!database.TableExists(name))
        throw ELDBException::CreateFmt(EngineError::TableToRenameMissing, "Table '%s' not found", name);
    // A carrier for session and name, which is what GetTableData is given to find the other table.
    // It is not opened here.
    TLDBLocalCursor replacementCursor;
    replacementCursor.Session = Session;
    replacementCursor.TableName = replacementName;
    TLDBTableData* replacement = database.GetTableData(replacementCursor);
    TLDBTableData* tableData = database.GetTableData(*this);
    if (tableData == nullptr || replacement == nullptr)
      throw ELDBException::CreateFmt(EngineError::TableToRenameNotFound, kTableNotFound, TableName);
    tableData->ReplaceBy(*replacement, this);
    // Only the replaced table's object is dropped; the replacement's object stays with the
    // database.
    database.DropTableData(tableData);
  });
}

// ---- opening and closing ----

void TLDBLocalCursor::Open(const TLDBFieldDefs& fieldDefs, const TLDBIndexDefs& indexDefs,
                           const TLDBConstraintDefs& constraintDefs) {
  // A suspended cursor also counts as opened, so Open does not attach it again; Resume does that.
  // The definitions passed in are ignored in this case.
  if (Opened) return;
  TLDBDatabaseData& database = SessionStorage();
  TLDBDatabaseLock lock(database);
  // Three cases follow: the table already has a data object, it exists but needs one, or it is
  // missing and may be created at design time.
  TLDBTableData* tableData = database.FindTableData(*this);
  if (tableData == nullptr) {
    if (database.TableExists(TableName)) {
      // A stored table of a database file gets its object now.
      tableData = database.GetTableData(*this);
    } else {
      // Creation at opening is confined to DesignTime on a shared store; a table missing from a
      // database file is an error even then.
      if (!DesignTime || InDatabaseFile())
        throw ELDBException::CreateFmt(EngineError::TableToOpenNotFound, kTableNotFound, TableName);
      tableData = database.GetTableData(*this);
      try {
        tableData->CreateTable(*this, fieldDefs, indexDefs, constraintDefs);
      } catch (...) {
        database.DropTableData(tableData);
        throw;
      }
      // Set after the creation succeeded. Close reads it to drop the table again, and Suspend and
      // Pause read it so that such a table is not left detached or idle.
      createdAtOpen_ = true;
    }
  }
  OpenTableData(*tableData);
}

// Connects the cursor, reads the definitions and marks it open as the last step but one, all under
// the table's lock. TableData has to be set before InitFieldDefs, which reads everything through
// it.
void TLDBLocalCursor::OpenTableData(TLDBTableData& tableData) {
  TLDBTableLock lock(tableData);
  tableData.ConnectCursor(*this);
  TableData = &tableData;
  SetToBegin();
  IndexDefs.Assign(tableData.IndexManager->IndexDefs());
  BlobStreams.clear();
  try {
    InitFieldDefs();
  } catch (...) {
    // Takes back the connection so the table does not keep a cursor that failed to open. Opened is
    // still false, so Open can be tried again.
    tableData.DisconnectCursor(*this);
    TableData = nullptr;
    throw;
  }
  FilterBitmap = std::make_unique<TLDBRecordBitmap>(&tableData);
  Opened = true;
  // Its session closes it before letting go of the storage the table lives in.
  if (TLDBLocalSession* session = LocalSession()) session->CursorOpened(*this);
}

// Copies the table's field definitions, derives the record layout from them and fills the cursor's
// own lists. It runs at opening and again after a field is renamed.
void TLDBLocalCursor::InitFieldDefs() {
  TLDBTableData& table = OpenTable(EngineError::TableOfCursorNotOpen, "Nil pointer occured");
  TableFieldDefs.Assign(table.FieldManager->FieldDefs);
  // The memory offsets read below are set by this call, so it must precede them.
  TableFieldDefs.CalculateOffsets();
  const std::int32_t count = TableFieldDefs.GetCount();
  // The data part runs from the first field's offset to the end of the last field. With the first
  // field at offset 2 and the last at offset 10 taking 4 bytes, it spans 2 to 14. This relies on
  // the last field lying last in memory; a table without fields gives 0 and 0.
  const std::int32_t dataOffset = count == 0 ? 0 : TableFieldDefs.GetFieldDef(0).MemoryOffset;
  std::int32_t dataEnd = 0;
  if (count > 0) {
    const TLDBFieldDef& last = TableFieldDefs.GetFieldDef(count - 1);
    dataEnd = last.MemoryOffset + last.MemoryDataSize;
  }
  SetRecordLayout(dataOffset, dataEnd);
  // A projection has its own FieldDefs with their own TableFieldNo links and keeps them. Otherwise
  // the cursor shows the table's fields one to one, so field i links to table field i.
  if (!Projected) {
    FieldDefs.Assign(TableFieldDefs);
    for (std::int32_t i = 0; i < count; ++i) FieldDefs.GetFieldDef(i).TableFieldNo = i;
  }
  if (table.ConstraintManager) ConstraintDefs.Assign(table.ConstraintManager->ConstraintDefs);
}

// Works on an open, suspended or never opened cursor and can be repeated: the table part is
// skipped when TableData is null, and the rest only clears state.
void TLDBLocalCursor::Close() {
  if (TableData != nullptr) {
    TLDBTableData* tableData = TableData;
    // The database's lock, not the table's: a table this cursor made may go below.
    TLDBDatabaseData& database = tableData->DatabaseData();
    TLDBDatabaseLock lock(database);
    // Comes before the test of Cursors, which would otherwise still count this cursor and never be
    // empty.
    Detach(*tableData);
    // Only a table this cursor made goes with it, and only when nobody else uses it.
    if (createdAtOpen_ && tableData->Cursors.empty()) {
      tableData->DeleteTable(this, false);
      database.DropTableData(tableData);
    }
    // Cleared even when other cursors kept the table alive: the table then stays, and this cursor
    // no longer has a claim to drop it.
    createdAtOpen_ = false;
  }
  BlobStreams.clear();
  ForgetKeptSearch();
  FilterBitmap.reset();
  FilterExpression.reset();
  searchPredicate_.reset();
  TableFieldDefs.Clear();
  // A projection's fields were not read from the table, so they outlive Close and serve the next
  // opening.
  if (!Projected) FieldDefs.Clear();
  IndexDefs.Clear();
  ConstraintDefs.Clear();
  // Opening again connects to the table again.
  Opened = false;
}

void TLDBLocalCursor::Detach(TLDBTableData& table) {
  // An edit given up with the cursor frees its record for the other sessions.
  ReleaseEditLocks(table);
  // Streams still open are dropped unwritten: no record is posted after Close, and the
  // record buffer they would write into may already be given up (a refused post leaves
  // its streams open for another try, and the caller may free the buffer first).
  BlobStreams.clear();
  // Comes after the edit locks were released, since that step still works through the connected
  // table.
  table.DisconnectCursor(*this);
  TableData = nullptr;
  Idle = false;
  if (TLDBLocalSession* session = LocalSession()) session->CursorClosed(*this);
}

// Leaves Opened true with TableData null, the pair of values that Suspended tests and Resume
// starts from.
void TLDBLocalCursor::Suspend() {
  if (TableData == nullptr) return;
  // A table the cursor made goes when the cursor closes; it is never left for later.
  if (createdAtOpen_) {
    // Close also clears Opened, so a later Resume of such a cursor returns without doing anything.
    Close();
    return;
  }
  // Held in a reference because Detach clears TableData while the lock is still needed.
  TLDBDatabaseData& database = TableData->DatabaseData();
  TLDBDatabaseLock lock(database);
  // What the table keeps for the record buffer (BLOB contents read) goes with the table.
  TableData->ReleaseRecordBuffer(CurrentRecordBuffer);
  Detach(*TableData);
  // The bitmap was made for the table being left; Resume makes a new one. Filter and search
  // condition are not restored, so a filter has to be set again after Resume.
  FilterBitmap.reset();
  FilterExpression.reset();
  searchPredicate_.reset();
}

// Either parks the cursor as idle, still connected, or suspends it. The result speaks only of the
// read lock: true when it was let go or when the caller did not ask for that.
[[gnu::hot]] bool TLDBLocalCursor::Pause(bool withReadLock) {
  if (TableData == nullptr) return !withReadLock;
  TLDBDatabaseLock lock(TableData->DatabaseData());
  // Staying connected is ruled out for a table this cursor made, an exclusive opening, an edit
  // holding locks, or a second cursor on the table. The table itself has the last word through
  // KeepsIdleCursor.
  const bool goesIdle = !createdAtOpen_ && !Exclusive && !editLocked_ && TableData->Cursors.size() == 1 &&
                        TableData->KeepsIdleCursor();
  bool readLockGone = !withReadLock;
  // The call stands left of the ||, so it runs even when readLockGone is already true. Asked for
  // no read lock, Pause keeps true whatever the table answers; asked for one and answered false,
  // it falls through to UnlockTable below.
  if (goesIdle) readLockGone = TableData->CursorGoesIdle(*this, withReadLock && SharesLocks()) || readLockGone;
  // A read lock the table did not let go of with the cursor goes as the statement gives it back.
  if (!readLockGone) readLockGone = UnlockTable(static_cast<std::int32_t>(TableLockType::ReadLock), false);
  // Suspend has to wait until here, because UnlockTable above needs TableData, which Suspend
  // clears.
  if (goesIdle)
    Idle = true;
  else
    Suspend();
  return readLockGone;
}

void TLDBLocalCursor::LetGoOfTable() {
  Idle = false;
  Suspend();
}

// Has a short way and a long way. An idle cursor tries to take up its kept connection; if that
// fails it is suspended and goes on like any suspended cursor, finding the table by name and
// connecting anew. A cursor in neither state is left alone.
[[gnu::hot]] void TLDBLocalCursor::Resume() {
  if (!Suspended() && !Idle) return;
  TLDBDatabaseData& database = SessionStorage();
  TLDBDatabaseLock lock(database);
  if (Idle) {
    // Still connected: nobody came for the table meanwhile.
    Idle = false;
    // False means the kept connection can no longer be used, which is not an error: the cursor
    // then takes the long way.
    bool holds = false;
    try {
      holds = TableData->TakeUpIdleCursor(*this);
    } catch (...) {
      // Leaves the cursor plainly suspended, so another Resume starts by looking the table up
      // again.
      Suspend();
      throw;
    }
    if (holds) {
      // Reading starts over from the beginning after either way; the position before the pause is
      // not kept.
      SetToBegin();
      return;
    }
    Suspend();
  }
  if (!Suspended()) return;
  // Unlike Open, this settles for FindTableData: a name without a data object is reported as not
  // found, and no table is created.
  TLDBTableData* tableData = database.FindTableData(*this);
  if (tableData == nullptr) throw ELDBException::CreateFmt(EngineError::TableToOpenNotFound, kTableNotFound, TableName);
  TLDBTableLock tableLock(*tableData);
  tableData->ConnectCursor(*this);
  TableData = tableData;
  SetToBegin();
  FilterBitmap = std::make_unique<TLDBRecordBitmap>(tableData);
  if (TLDBLocalSession* session = LocalSession()) session->CursorOpened(*this);
}

void TLDBLocalCursor::Lock() { OpenTable(EngineError::TableOfCursorNotOpen, "Nil pointer occured").Lock(); }
void TLDBLocalCursor::Unlock() { OpenTable(EngineError::TableOfCursorNotOpenToUnlock, "Nil pointer occured").Unlock(); }

// The table must be open even where no locks are shared, so a closed cursor raises an error for a
// single user too. After that, a cursor that shares no locks is told true without the table being
// asked.
bool TLDBLocalCursor::LockTable(std::int32_t lockType, TLDBLockWait wait) {
  TLDBTableData& table = OpenTable(EngineError::TableOfCursorNotOpenToLock, "Pointer is nil");
  return !SharesLocks() || table.LockTable(SessionID(), lockType, wait);
}

bool TLDBLocalCursor::UnlockTable(std::int32_t lockType, bool flag) {
  TLDBTableData& table = OpenTable(EngineError::TableOfCursorNotOpenToUnlockTable, "Pointer is nil");
  return !SharesLocks() || table.UnlockTable(SessionID(), lockType, flag);
}

// ---- definitions ----

void TLDBLocalCursor::RefreshDefinitions() {
  // Needs an open table; the callers have checked that through OpenTable and hold the table's
  // lock.
  TableData->DatabaseData().DefinitionsChanged();
  IndexDefs.Assign(TableData->IndexManager->IndexDefs());
  if (TableData->ConstraintManager)
    ConstraintDefs.Assign(TableData->ConstraintManager->ConstraintDefs);
}

void TLDBLocalCursor::CommitTableChanges() {
  TableData->CommitChanges(SessionID(), InTransaction());
}

void TLDBLocalCursor::RenameField(const std::string& oldName, const std::string& newName) {
  TLDBTableData& table = OpenTable(EngineError::TableOfCursorNotOpen, "Nil pointer occured");
  // Declared before the exclusive hold, so it is released after it, once the new definitions have
  // been read.
  TLDBTableLock lock(table);
  // No other program keeps the table open with the field under its old name.
  TLDBExclusiveTableHold exclusive(table, SessionID());
  table.RenameField(oldName, newName);
  table.DatabaseData().DefinitionsChanged();
  // Takes up the new name and recomputes the layout. A projection keeps its own FieldDefs, so
  // there only the table's list changes.
  InitFieldDefs();
}

void TLDBLocalCursor::RefuseIndexChangeInTransaction(EngineError code, const char* operation) const {
  if (InTransaction())
    throw ELDBException::CreateFmt(code, "Cannot perform '%s' operation on a database in transaction", operation);
}

// With a table attached the list is read afresh at each call; a suspended cursor answers with the
// list it last had.
TLDBIndexDefs& TLDBLocalCursor::GetIndexDefs() {
  if (TableData != nullptr) IndexDefs.Assign(TableData->IndexManager->IndexDefs());
  return IndexDefs;
}

void TLDBLocalCursor::AddIndex(const TLDBIndexDef& indexDef) {
  TLDBTableData& table = OpenTable(EngineError::TableOfCursorNotOpen, "Nil pointer occured");
  TLDBTableLock lock(table);
  RefuseIndexChangeInTransaction(EngineError::AddIndexInTransaction, "AddIndex");
  if (IndexDefs.FindIndexDef(indexDef.Name) != nullptr)
    throw ELDBException::CreateFmt(EngineError::CannotCreateIndex, "Cannot create index '%s'. Index already exists",
                                   indexDef.Name);
  // The table works on a copy, so whatever it fills in does not reach the caller's definition.
  TLDBIndexDef copy(indexDef);
  try {
    table.AddIndex(copy, *this);
  } catch (...) {
    // Undoes what the failed build had already changed, before the error goes on.
    table.RollbackChanges(SessionID(), InTransaction());
    throw;
  }
  // Committed first, so the database is told of new definitions only once the change stands.
  CommitTableChanges();
  RefreshDefinitions();
}

void TLDBLocalCursor::DeleteIndex(const std::string& indexName) {
  TLDBTableData& table = OpenTable(EngineError::TableOfCursorNotOpen, "Nil pointer occured");
  TLDBTableLock lock(table);
  RefuseIndexChangeInTransaction(EngineError::DeleteIndexInTransaction, "DeleteIndex");
  // Points into IndexDefs, which RefreshDefinitions assigns anew, so it must not be used after
  // that call.
  const TLDBIndexDef* index = IndexDefs.FindIndexDef(indexName);
  if (index == nullptr)
    throw ELDBException::CreateFmt(EngineError::CannotDeleteIndex, "Cannot delete index '%s'. Index not found",
                                   indexName);
  table.DeleteIndex(index->ObjectID, this);
  CommitTableChanges();
  RefreshDefinitions();
  // An order by the dropped index cannot go on, so it is cleared; if another index is active it
  // stays. Letter case is ignored in the comparison.
  if (text::SameText(IndexName, indexName)) SetIndexName(std::string());
}

void TLDBLocalCursor::DeleteAllIndexes() {
  TLDBTableData& table = OpenTable(EngineError::TableOfCursorNotOpen, "Nil pointer occured");
  TLDBTableLock lock(table);
  table.DeleteAllIndexes(this);
  CommitTableChanges();
  RefreshDefinitions();
  // No index is left to order by, so the active name is cleared without comparing.
  SetIndexName(std::string());
}

void TLDBLocalCursor::AddTemporaryIndex(const std::vector<std::string>& fieldNames,
                                        const std::vector<std::string>& orders,
                                        std::string& indexName,
                                        const std::vector<std::string>& cases) {
  TLDBTableData& table = OpenTable(EngineError::TableOfCursorNotOpen, "Nil pointer occured");
  std::vector<std::string> tableNames = fieldNames;
  // Turns aliases into table field names. If the cursor shows table field 3, Price, as Cost, then
  // Cost is not found in TableFieldDefs, its cursor field gives TableFieldNo 3, and the name
  // becomes Price. A table field wins over an alias of the same name, and a name known to neither
  // list goes to the table unchanged.
  for (std::string& name : tableNames) {
    if (TableFieldDefs.IndexOf(name) >= 0) continue;
    const std::int32_t cursorFieldNo = FieldDefs.IndexOf(name);
    if (cursorFieldNo >= 0)
      name = TableFieldDefs.GetFieldDef(FieldDefs.GetFieldDef(cursorFieldNo).TableFieldNo).Name;
  }
  table.AddTemporaryIndex(*this, tableNames, indexName, orders, cases);
  // Only this cursor's list is refreshed; the database is not told of changed definitions for a
  // temporary index.
  IndexDefs.Assign(table.IndexManager->IndexDefs());
}

void TLDBLocalCursor::SetTemporaryIndex(const std::vector<std::string>& fieldNames,
                                        const std::vector<std::string>& orders,
                                        const std::vector<std::string>& cases) {
  // Held across making and selecting the index, so the table does not change between the two. Both
  // ways out of the function give it back.
  Lock();
  try {
    std::string name;
    AddTemporaryIndex(fieldNames, orders, name, cases);
    SetIndexName(name);
    KeyStepFieldCount = static_cast<std::int32_t>(fieldNames.size());
    ResetFilterBitmap();
  } catch (...) {
    Unlock();
    throw;
  }
  Unlock();
}

// ---- records and navigation ----

void TLDBLocalCursor::InitRecord(std::uint8_t* buffer, bool applyDefaults) {
  // Sets the null flags that lie before the data, then clears the data up to the bookmark. With
  // DataOffset 2 and BookmarkOffset 14, bytes 0 and 1 become 0xFF, bytes 2 to 13 become 0, and the
  // bookmark from 14 on is untouched.
  std::memset(buffer, 0xFF, static_cast<std::size_t>(DataOffset));
  std::memset(buffer + DataOffset, 0, static_cast<std::size_t>(BookmarkOffset - DataOffset));
  // Defaults go over the nulls and zeros just written, so they come last. This step needs an open
  // table and a session.
  if (applyDefaults && !Temporary)
    OpenTable(EngineError::TableOfCursorNotOpen, "Nil pointer occured").FieldManager->SetDefaults(*Session, buffer);
}

void TLDBLocalCursor::FreeRecordBuffer(std::uint8_t*& buffer) {
  if (buffer == nullptr) return;
  // The table drops what it keeps for this buffer while the address is still valid; the base class
  // frees the buffer afterwards. A detached cursor skips this step.
  if (TableData != nullptr) TableData->ReleaseRecordBuffer(buffer);
  TLDBCursor::FreeRecordBuffer(buffer);
}

std::int64_t TLDBLocalCursor::GetRecordCount() {
  return OpenTable(EngineError::TableOfCursorNotOpen, "Nil pointer occured").GetRecordCount(*this);
}

[[gnu::hot]] GetRecordResult TLDBLocalCursor::GetRecord(GetRecordMode mode) {
  // The table data holds its lock for the step itself; the bookmark is the cursor's own.
  const GetRecordResult result =
      OpenTable(EngineError::TableOfCursorNotOpen, "Nil pointer occured").GetRecord(*this, mode);
  // With any other result no record was read, so the bookmark in the buffer is left as it was.
  if (result == grDone) StoreBookmark(0);
  return result;
}

bool TLDBLocalCursor::CollectMatches(std::vector<ldb::RecordID, EngineAllocator<ldb::RecordID>>& matches,
                                     std::size_t most, bool fromStart, ldb::RecordID& next) {
  return OpenTable(EngineError::TableOfCursorNotOpen, "Nil pointer occured")
      .CollectMatches(*this, matches, most, fromStart, next);
}

void TLDBLocalCursor::StoreBookmark(std::uint8_t flag) {
  // The bookmark is the record id with the flag byte right behind it. CurrentRecordBuffer must be
  // set and have room for both from BookmarkOffset on.
  RecordID.Store(CurrentRecordBuffer + BookmarkOffset);
  CurrentRecordBuffer[BookmarkOffset + kStoredRecordIDSize] = flag;
}

void TLDBLocalCursor::SetRecNo(std::int64_t recNo) {
  OpenTable(EngineError::TableOfCursorNotOpen, "Nil pointer occured").SetRecNo(*this, recNo);
}

std::int64_t TLDBLocalCursor::GetRecNo() {
  return OpenTable(EngineError::TableOfCursorNotOpen, "Nil pointer occured").GetRecNo(*this);
}

[[gnu::hot]] void TLDBLocalCursor::SetToBegin() {
  // Just the two flags move, here and in SetToEnd; RecordID and the record buffer stay as they
  // are. The pair is set together so that both are never true at once.
  Bof = true;
  Eof = false;
}

void TLDBLocalCursor::SetToEnd() {
  Eof = true;
  Bof = false;
}

// ---- filters and searches ----

void TLDBLocalCursor::SetFilter(const std::string& text, bool caseInsensitive,
                                bool partialCompare) {
  auto filter = std::make_unique<TLDBExpressionPredicate>();
  filter->Expression.ParseFilter(&recordSource_, text, partialCompare, caseInsensitive);
  // Reached only when the text has parsed; until then the new filter lives in the local pointer
  // and a throw discards it.
  FilterExpression = std::move(filter);
  ResetFilterBitmap();
}

void TLDBLocalCursor::CancelFilter() {
  FilterExpression.reset();
  // The bitmap goes with the filter, so it is reset after each change of FilterExpression, here as
  // in SetFilter.
  ResetFilterBitmap();
}

bool TLDBLocalCursor::Locate(const std::vector<std::string>& fieldNames,
                             const std::vector<TLDBVariant>& values, bool partialKey,
                             bool caseInsensitive) {
  TLDBTableData& table = OpenTable(EngineError::TableOfCursorNotOpen, "Nil pointer occured");
  std::vector<data::Variant> keys;
  keys.reserve(values.size());
  // Values are matched to the field names by position, so both lists must be in the same order.
  for (const TLDBVariant& value : values) keys.push_back(value.GetAsVariant());
  auto condition = std::make_unique<TLDBExpressionPredicate>();
  condition->Expression.BuildLocateCondition(&recordSource_, JoinFieldNames(fieldNames), keys,
                                             partialKey, caseInsensitive);
  // Kept in the member after the call, until the next search replaces it or Close or Suspend drops
  // it. If building the condition throws, the former one stays.
  searchPredicate_ = std::move(condition);
  return LocateBy(table);
}

bool TLDBLocalCursor::LocateBy(TLDBTableData& table) {
  // Covers the search and the bookmark together, so the record found and the id stored with it
  // belong to the same state of the table.
  TLDBTableLock lock(table);
  if (!table.Locate(*this, searchPredicate_.get())) return false;
  StoreBookmark(0);
  return true;
}

bool TLDBLocalCursor::LocateValue(const std::string& fieldName, std::int32_t option,
                                  const TLDBVariant& value) {
  TLDBTableData& table = OpenTable(EngineError::TableOfCursorNotOpen, "Nil pointer occured");
  auto condition = std::make_unique<TLDBExpressionPredicate>();
  // The operator code is narrowed to one byte, so it must lie between 0 and 255 to arrive
  // unchanged.
  condition->Expression.BuildFieldComparison(&recordSource_, fieldName, value,
                                             static_cast<std::uint8_t>(option));
  searchPredicate_ = std::move(condition);
  return LocateBy(table);
}

// Goes straight to the table with the kind of condition; unlike Locate, it builds no predicate and
// stores no bookmark here.
bool TLDBLocalCursor::FindKey(ScanConditionKind kind) {
  return OpenTable(EngineError::TableOfCursorNotOpen, "Nil pointer occured").FindKey(*this, kind);
}

}  // namespace ldb
