/*
 * Carries out the operations on one table that do not depend on how it is stored: building its
 * managers, altering it, and writing records. A change to a record passes through the record
 * manager and the index manager, then brings the cursor's filter bitmap up to date, lets the
 * storage react through RecordChanged, and commits last. AllOrNothing wraps these steps, so a
 * failure outside a transaction discards the session's page changes. Inside a transaction the
 * steps undo their own part and leave the rest to its owner. AddTemporaryIndex takes the database
 * lock itself, while the other operations here count on the caller holding it.
 */
#include "dbengine/storage/tables/table_data.h"

#include <algorithm>

#include "dbengine/storage/access/base_session.h"
#include "dbengine/storage/access/cursor.h"
#include "dbengine/storage/definitions/name_length.h"
#include "dbengine/storage/errors_memory/ldb_exception.h"
#include "dbengine/storage/errors_memory/memory_manager.h"
#include "dbengine/storage/indexes/indexed_record.h"
#include "dbengine/storage/pages/page_manager.h"
#include "dbengine/storage/tables/database_data.h"
#include "platform/text/ascii_case.h"

namespace ldb {
namespace {

// Work done without a cursor, or by a cursor with no session, is booked under kSystemSessionID, so
// page changes and their commit or rollback still meet under one id.
std::int32_t SessionIDOf(const TLDBCursor* cursor) {
  return cursor != nullptr && cursor->Session != nullptr ? cursor->Session->SessionID
                                                         : kSystemSessionID;
}

// Takes back the part of a failed change that was made; when that fails as well, the change
// stays half made, and the session's transaction is marked so that only its rollback ends it.
// The change's own failure is the one that passes out.
template <typename TakeBack>
void TakeBackOrMarkForRollback(TLDBCursor& cursor, TakeBack&& takeBack) {
  try {
    takeBack();
  } catch (...) {
    // The exception from takeBack ends here, so the caller's own `throw;` still passes on the
    // first failure. A cursor without a session has no transaction to mark.
    if (cursor.Session != nullptr) cursor.Session->MarkForRollback();
  }
}

}  // namespace

TLDBTableData::TLDBTableData(TLDBDatabaseData& databaseData, TLDBPageManager* pageManager,
                             std::string tableName)
    : PageManager(pageManager), TableName(std::move(tableName)), databaseData_(databaseData) {}

// Members would otherwise be destroyed in reverse order of declaration, the record manager first.
// The explicit resets turn that round.
TLDBTableData::~TLDBTableData() {
  // The managers go in this order: field, index, constraint, record.
  FieldManager.reset();
  IndexManager.reset();
  ConstraintManager.reset();
  RecordManager.reset();
}

// The lock belongs to the database, not to the table: holding it for one table also holds off work
// on the other tables of the same database.
[[gnu::hot]] void TLDBTableData::Lock() { databaseData_.Lock(); }
[[gnu::hot]] void TLDBTableData::Unlock() { databaseData_.Unlock(); }

// Overwrites whatever ids the definitions carry. Fields, indexes and constraints draw from the
// same source in the database, so callers pass their own copies, never the definitions they were
// given.
void TLDBTableData::AssignObjectIDs(TLDBFieldDefs& defs) {
  for (const auto& def : defs) def->ObjectID = databaseData_.GetNewObjectID();
}
void TLDBTableData::AssignObjectIDs(TLDBIndexDefs& defs) {
  for (const auto& def : defs) def->ObjectID = databaseData_.GetNewObjectID();
}
void TLDBTableData::AssignObjectIDs(TLDBConstraintDefs& defs) {
  for (const auto& def : defs) def->ObjectID = databaseData_.GetNewObjectID();
}

void TLDBTableData::CreateFieldManager(const TLDBFieldDefs& fieldDefs) {
  FieldManager = std::make_unique<TLDBBaseFieldManager>();
  FieldManager->FieldDefs.Assign(fieldDefs);
  AssignObjectIDs(FieldManager->FieldDefs);
  // Cursors take their record layout from these offsets (see InitCursorLayout), so they must be
  // computed before a cursor is set up.
  FieldManager->CalculateOffsets();
  FieldManager->InitAutoincValues();
}

// IndexManager must exist already. The ids are given to a local copy because the caller's
// definitions are const.
void TLDBTableData::CreateIndexManager(const TLDBIndexDefs& indexDefs) {
  TLDBIndexDefs copy;
  copy.Assign(indexDefs);
  AssignObjectIDs(copy);
  IndexManager->AssignIndexDefs(copy);
}

void TLDBTableData::CreateConstraintManager(const TLDBConstraintDefs& constraintDefs) {
  // Built apart and installed only after each constraint has passed the kind check, so an
  // unsupported kind throws while the table still has its previous constraint manager.
  auto manager = std::make_unique<TLDBBaseConstraintManager>(*this);
  manager->ConstraintDefs.Assign(constraintDefs);
  AssignObjectIDs(manager->ConstraintDefs);
  for (const auto& constraint : manager->ConstraintDefs) {
    const std::uint8_t kind = constraint->ConstraintKind();
    if (kind != ckPrimary && kind != ckUnique && kind != ckNotNull && kind != ckCheck)
      throw ELDBException(EngineError::ConstraintKindWithoutManager, "Not implemented yet");
    // The reference holds at most kMaxNameLength characters of the name; a longer table name is
    // cut.
    constraint->TableRef = {TableName.substr(0, kMaxNameLength), -1};
  }
  ConstraintManager = std::move(manager);
  // `manager` is empty after the move, so the last steps go through the member. A failure from
  // here on leaves the new manager installed.
  ConstraintManager->ResolveAll();
  ConstraintManager->NameUnnamed();
}

// Throws rather than returning 0, so a caller can size a buffer with the result without checking
// it.
std::int32_t TLDBTableData::GetRecordBufferSize() const {
  if (!FieldManager || FieldManager->FieldDefs.GetCount() == 0)
    throw ELDBException(EngineError::RecordBufferSizeWithoutFields, "Error creating table - no fields were specified");
  return FieldManager->FieldDefs.GetRecordSize();
}

std::int32_t TLDBTableData::InitCursorLayout(TLDBCursor& cursor) {
  const std::int32_t size = GetRecordBufferSize();
  const TLDBFieldDefs& fields = FieldManager->FieldDefs;
  cursor.SetRecordLayout(fields.GetCount() == 0 ? 0 : fields.GetFieldDef(0).MemoryOffset, size);
  return size;
}

// Inside a transaction this does nothing: the session's page changes stay pending until the
// transaction's owner commits or cancels them.
void TLDBTableData::CommitChanges(std::int32_t sessionID, bool inTransaction) {
  if (!inTransaction) PageManager->ApplyChanges(sessionID);
}

void TLDBTableData::RollbackChanges(std::int32_t sessionID, bool inTransaction) {
  if (inTransaction) return;
  // Must come before the pages are cancelled; a removal still held afterwards could take out the
  // key of a record that is back in the table.
  ForgetHeldKeyRemovals(sessionID);
  PageManager->CancelChanges(sessionID);
}

void TLDBTableData::ForgetHeldKeyRemovals(std::int32_t sessionID) {
  if (IndexManager) IndexManager->ForgetKeyRemovals(sessionID);
}

// Idle cursors are let go even when forced. After that any connected cursor blocks an unforced
// delete, including the caller's own, as the cursor argument is not looked at.
void TLDBTableData::DeleteTable(TLDBCursor*, bool forced) {
  LetIdleCursorsGo();
  if (!forced && !Cursors.empty())
    throw ELDBException::CreateFmt(EngineError::CannotDeleteTable,
                                   "Cannot delete table '%s'. Table is open by another dataset", TableName);
}

// Open cursors do not block emptying, unlike deleting or renaming. Both managers may be absent, in
// which case their part is skipped.
void TLDBTableData::EmptyTable(TLDBCursor* cursor) {
  LetIdleCursorsGo();
  if (FieldManager) FieldManager->InitAutoincValues();
  EmptyAllIndexes(SessionIDOf(cursor));
}

void TLDBTableData::RenameTable(const std::string& newName, TLDBCursor*) {
  LetIdleCursorsGo();
  if (!Cursors.empty())
    throw ELDBException::CreateFmt(EngineError::TableToRenameIsOpen,
                                   "Cannot rename table '%s'. Table is open by another dataset", TableName);
  TableName = newName;
}

void TLDBTableData::ReplaceBy(TLDBTableData& replacement, TLDBCursor* cursor) {
  // Copied first, because DeleteTable is virtual and the name must outlast whatever a storage does
  // there. If the delete is refused, the replacement keeps its own name. The replacement must have
  // no cursor in use, or its rename throws after this table has been deleted.
  const std::string name = TableName;
  DeleteTable(cursor, false);
  replacement.RenameTable(name, nullptr);
}

// Idle cursors go before the new one is added, so the newcomer cannot be swept out by its own
// connection. The list is not checked for a cursor that is already in it.
void TLDBTableData::ConnectCursor(TLDBCursor& cursor) {
  LetIdleCursorsGo();
  Cursors.push_back(&cursor);
}

void TLDBTableData::LetIdleCursorsGo() {
  const auto isIdle = [](const TLDBCursor* cursor) { return cursor->Idle; };
  // Letting go takes the cursor off the list and clears its mark.
  for (auto idle = std::find_if(Cursors.begin(), Cursors.end(), isIdle); idle != Cursors.end();
       idle = std::find_if(Cursors.begin(), Cursors.end(), isIdle))
    (*idle)->LetGoOfTable();
}

// Removes each entry for the cursor, and does nothing when it is not connected.
void TLDBTableData::DisconnectCursor(TLDBCursor& cursor) { std::erase(Cursors, &cursor); }

void TLDBTableData::RenameField(const std::string& oldName, const std::string& newName) {
  // Both checks come before the first change, so a refused rename leaves the table as it was.
  // Renaming a field to its present name is refused too, since the lookup finds the field itself.
  TLDBFieldDef* field = FieldManager->FieldDefs.FindFieldDef(oldName);
  if (field == nullptr)
    throw ELDBException::CreateFmt(EngineError::TableFieldToRenameNotFound, "Field '%s' not found", oldName);
  if (FieldManager->FieldDefs.FindFieldDef(newName) != nullptr)
    throw ELDBException::CreateFmt(EngineError::TableFieldNameTaken,
                                   "Cannot rename field '%s'. Field '%s' already exists", oldName, newName);
  // Indexes and constraints are given the shortened name as stored, not newName, so they agree
  // with the definition. oldName must not refer to the definition's own Name, which is overwritten
  // before they look for the old one.
  field->Name = newName.substr(0, kMaxNameLength);
  IndexManager->RenameFieldInIndexes(oldName, field->Name);
  if (ConstraintManager) ConstraintManager->RenameField(oldName, field->Name);
}

void TLDBTableData::AddIndex(TLDBIndexDef& indexDef, TLDBCursor& cursor) {
  // Building an index can move the cursor, so its position is put back on success and on failure
  // alike. Nothing is committed here; that is left to the caller.
  const TLDBCursorPosition position = cursor.SavePosition();
  try {
    IndexManager->AddIndex(SessionIDOf(&cursor), indexDef);
    // A persistent index needs ConstraintManager to exist; a temporary index, or one on a
    // temporary table, never reaches it.
    if (!indexDef.Temporary && !cursor.Temporary) ConstraintManager->AddIndexConstraint(indexDef);
  } catch (...) {
    cursor.RestorePosition(position);
    throw;
  }
  cursor.RestorePosition(position);
}

void TLDBTableData::DeleteIndex(std::int32_t indexID, TLDBCursor* cursor) {
  if (cursor != nullptr) {
    // The constraint goes first, while the index definition can still be looked up to tell whether
    // it is temporary. An unknown id skips this step and is left to the index manager. Without a
    // cursor the constraints are not touched.
    const TLDBIndexDef* index = IndexManager->IndexDefs().FindByID(indexID);
    if (index != nullptr && !index->Temporary && !cursor->Temporary)
      ConstraintManager->DeleteIndexConstraint(indexID);
  }
  IndexManager->DeleteIndex(SessionIDOf(cursor), indexID);
}

void TLDBTableData::AddTemporaryIndex(TLDBCursor& cursor,
                                      const std::vector<std::string>& fieldNames,
                                      std::string& indexName,
                                      const std::vector<std::string>& orders,
                                      const std::vector<std::string>& cases) {
  TLDBTableLock lock(*this);
  const TLDBCursorPosition position = cursor.SavePosition();
  const std::int32_t sessionID = SessionIDOf(&cursor);
  // Read once, so the commit and the rollback below make the same choice.
  const bool inTransaction = cursor.Session != nullptr && cursor.Session->InTransaction;
  try {
    const std::int32_t indexID =
        IndexManager->FindOrCreateTemporaryIndex(sessionID, fieldNames, orders, cases);
    // The manager returns only an id, whether it found a fitting index or built one, so the name
    // handed back to the caller has to be looked up.
    const TLDBIndexDef* index = IndexManager->IndexDefs().FindByID(indexID);
    if (index == nullptr)
      throw ELDBException::CreateFmt(EngineError::IndexIdNotFound, "Cannot find index by ID = %d", indexID);
    indexName = index->Name;
    CommitChanges(sessionID, inTransaction);
  } catch (...) {
    cursor.RestorePosition(position);
    RollbackChanges(sessionID, inTransaction);
    throw;
  }
  cursor.RestorePosition(position);
}

void TLDBTableData::FreeRecordBlobs(std::uint8_t* recordBuffer) {
  if (!FieldManager->HasBlobFields()) return;
  const TLDBFieldDefs& fields = FieldManager->FieldDefs;
  for (std::int32_t fieldNo = 0; fieldNo < fields.GetCount(); ++fieldNo)
    if (IsBlobAdvancedType(fields.GetFieldDef(fieldNo).AdvancedType))
      FreeBlob(recordBuffer, fieldNo);
}

void TLDBTableData::DeleteAllIndexes(TLDBCursor* cursor) {
  // Takes the first definition each time because a deletion shrinks the list; counting upwards
  // would skip entries. With three indexes, index 0 is deleted three times.
  while (IndexManager->IndexDefs().GetCount() > 0)
    DeleteIndex(IndexManager->IndexDefs().GetIndexDef(0).ObjectID, cursor);
}

void TLDBTableData::EmptyAllIndexes(std::int32_t sessionID) {
  if (IndexManager) IndexManager->EmptyAllIndexes(sessionID);
}

bool TLDBTableData::IsDuplicateKey(std::int32_t sessionID, std::int32_t indexID,
                                   const RecordID&, bool inserting,
                                   const std::uint8_t* oldRecordBuffer,
                                   const std::uint8_t* recordBuffer) {
  // An empty table cannot hold a duplicate, so the index is not searched. For an update the old
  // buffer is passed along, so that the record's own present key can be told from another
  // record's.
  if (RecordManager->RecordCount == 0) return false;
  TLDBIndex& index = IndexManager->GetIndex(indexID);
  return inserting ? !index.IsKeyUnique(sessionID, recordBuffer)
                   : !index.IsUpdatedKeyUnique(sessionID, oldRecordBuffer, recordBuffer);
}

// Null until CreateFieldManager has run, so index code must be ready for a table without fields.
const TLDBFieldDefs* TLDBTableData::IndexedFieldDefs() const {
  return FieldManager ? &FieldManager->FieldDefs : nullptr;
}

std::int32_t TLDBTableData::NewObjectID() { return databaseData_.GetNewObjectID(); }

[[gnu::hot]] std::int32_t TLDBTableData::RecordChangeCounter() const {
  return RecordManager ? RecordManager->ChangeCounter : 0;
}

[[gnu::hot]] bool TLDBTableData::ReadRecord(std::int32_t sessionID, const RecordID& recordID,
                               std::uint8_t* recordBuffer) {
  return RecordManager->ReadRecordAt(sessionID, recordID, recordBuffer);
}

[[gnu::hot]] bool TLDBTableData::HoldsRecordID(std::int32_t sessionID, const RecordID& recordID) {
  // A negative page number is refused before the conversion to a row number. With a bound of 100,
  // row 99 is accepted and row 100 is not.
  if (recordID.PageNo < 0) return false;
  const std::int64_t rowNo = RecordIDToRowNo(recordID);
  return rowNo >= 0 && rowNo < RowBound(sessionID);
}

[[gnu::hot]] std::int64_t TLDBTableData::RowBound(std::int32_t sessionID) {
  FixedRowBound& fixed = fixedRowBound_;
  // The fixed bound serves only the session whose scan set it; another session asks the storage,
  // as its view of the pages may differ.
  if (!fixed.Active || fixed.SessionID != sessionID) return PageIndexToRowNo(sessionID);
  const std::int32_t changeCounter = RecordManager->ChangeCounter;
  // Rows starts at -1, so the first entry of a scan asks the storage. If the counter was 7 then
  // and still is, later entries reuse the bound; once a change makes it 8, it is asked for again.
  if (fixed.Rows < 0 || fixed.ChangeCounter != changeCounter) {
    fixed.Rows = PageIndexToRowNo(sessionID);
    fixed.ChangeCounter = changeCounter;
  }
  return fixed.Rows;
}

void TLDBTableData::ForEachRecord(std::int32_t sessionID, std::uint8_t* recordBuffer,
                                  const std::function<void(const RecordID&)>& visit) {
  RecordManager->ForEachRecord(sessionID, recordBuffer, visit);
}

// ---- writing records ----

void TLDBTableData::KeepBitmapInStep(TLDBCursor& cursor) {
  // Only a bitmap of row numbers can take one record in or out: in index order a new or
  // moved key shifts the positions of its neighbours, so such a bitmap stays outdated and is
  // rebuilt on its next use.
  TLDBRecordBitmap* bitmap = cursor.FilterBitmap.get();
  if (bitmap == nullptr || !bitmap->Valid || bitmap->IndexMode) return;
  // An update can move a record into the filter or out of it, so the bit is set or cleared.
  // cursor.RecordID must already name the changed record, which is why the insert sets it before
  // calling this.
  if (PassesFilter(cursor))
    bitmap->IncludeRecord(cursor.RecordID);
  else
    bitmap->ExcludeRecord(cursor.RecordID);
  // The cursor's own change is in the bits; any other change still shows as outdated.
  bitmap->ChangeCounter = RecordManager->ChangeCounter;
}

// Two cases leave the pages pending: an implicit transaction, tested here, and an explicit one,
// which CommitChanges tests.
void TLDBTableData::CommitUnlessImplicit(TLDBCursor& cursor) {
  if (cursor.ImplicitTransactionPending) return;
  CommitChanges(SessionIDOf(&cursor), cursor.Session != nullptr && cursor.Session->InTransaction);
}

template <class Step>
bool TLDBTableData::AllOrNothing(TLDBCursor& cursor, Step&& step) {
  try {
    // A false result passes out with no rollback, so a step may return false only when it has left
    // no change behind.
    return step();
  } catch (...) {
    // A record stored without its keys, or keys without their record, must not reach the
    // table: outside any transaction the session's page changes are thrown away here; inside
    // one, the transaction's owner rolls back.
    const std::int32_t sessionID = SessionIDOf(&cursor);
    const bool inTransaction = cursor.Session != nullptr && cursor.Session->InTransaction;
    if (!cursor.ImplicitTransactionPending && !inTransaction) {
      RollbackChanges(sessionID, false);
      // Must follow the rollback, so that the header is read again from pages without the failed
      // change.
      RefreshTableHeader(sessionID);
    }
    throw;
  }
}

bool TLDBTableData::InsertThroughManagers(TLDBCursor& cursor) {
  return AllOrNothing(cursor, [&] {
    const std::int32_t sessionID = SessionIDOf(&cursor);
    RecordID recordID;
    // The record is stored first because its keys need the id it is given. On a refusal the cursor
    // and the indexes are still untouched.
    if (!RecordManager->InsertRecord(sessionID, cursor.CurrentRecordBuffer, recordID)) return false;
    // The last two members are the record's current and previous contents. An insert has no
    // previous one, an update fills both, and a delete passes the stored record as the current
    // one.
    const IndexedRecord record{sessionID, recordID, cursor.CurrentRecordBuffer, nullptr};
    try {
      IndexManager->InsertRecordKeys(record);
    } catch (...) {
      // A transaction goes on after the failure: neither the record nor any key of it may stay.
      TakeBackOrMarkForRollback(cursor, [&] {
        IndexManager->GiveBackRecordKeys(record);
        RecordManager->DeleteRecord(sessionID, recordID);
      });
      throw;
    }
    cursor.RecordID = recordID;
    cursor.Bof = cursor.Eof = false;
    KeepBitmapInStep(cursor);
    // Comes before the commit, so that a header stored by the subclass goes out with the same
    // pages as the record.
    RecordChanged(sessionID);
    CommitUnlessImplicit(cursor);
    return true;
  });
}

bool TLDBTableData::UpdateThroughManagers(TLDBCursor& cursor, const std::uint8_t* stored) {
  return AllOrNothing(cursor, [&] {
    const std::int32_t sessionID = SessionIDOf(&cursor);
    // The record manager overwrites the old values here, so `stored` must be a separate buffer
    // from CurrentRecordBuffer: it is the only source for the old keys and for undoing the edit.
    if (!RecordManager->UpdateRecord(sessionID, cursor.CurrentRecordBuffer, cursor.RecordID))
      return false;
    const IndexedRecord record{sessionID, cursor.RecordID, cursor.CurrentRecordBuffer, stored};
    try {
      IndexManager->UpdateRecordKeys(record);
    } catch (...) {
      // The indexes before the one that failed hold the new keys: they give them back and the
      // record its old values, so that the edit is undone whole.
      TakeBackOrMarkForRollback(cursor, [&] {
        IndexManager->GiveBackRecordKeys(record);
        RecordManager->UpdateRecord(sessionID, stored, cursor.RecordID);
      });
      throw;
    }
    KeepBitmapInStep(cursor);
    RecordChanged(sessionID);
    CommitUnlessImplicit(cursor);
    return true;
  });
}

bool TLDBTableData::DeleteThroughManagers(TLDBCursor& cursor, std::uint8_t* stored) {
  return AllOrNothing(cursor, [&] {
    const std::int32_t sessionID = SessionIDOf(&cursor);
    const IndexedRecord record{sessionID, cursor.RecordID, stored, nullptr};
    // A record that stays must keep its keys: a transaction goes on after the failure, and
    // the keys held for removal would leave the indexes without it.
    bool removed = false;
    try {
      // The keys leave before the record, the reverse of an insert, so a failure at either call
      // needs only the keys given back.
      IndexManager->DeleteRecordKeys(record);
      removed = RecordManager->DeleteRecord(sessionID, cursor.RecordID);
    } catch (...) {
      TakeBackOrMarkForRollback(cursor, [&] { IndexManager->GiveBackRecordKeys(record); });
      throw;
    }
    // A refusal is not an exception, so the handler above has not run and the keys are given back
    // here.
    if (!removed) {
      IndexManager->GiveBackRecordKeys(record);
      return false;
    }
    if (TLDBRecordBitmap* bitmap = cursor.FilterBitmap.get();
        bitmap != nullptr && bitmap->Valid && !bitmap->IndexMode) {
      // A deleted record matches no filter, so its bit is cleared without evaluating one. As with
      // other changes, a bitmap in index order is left to be rebuilt.
      bitmap->ExcludeRecord(cursor.RecordID);
      bitmap->ChangeCounter = RecordManager->ChangeCounter;
    }
    RecordChanged(sessionID);
    CommitUnlessImplicit(cursor);
    return true;
  });
}

// Must run before the delete, since the search starts from the record itself. In the order 10, 20,
// 30, a cursor on 20 gets 30, a cursor on 30 gets 20, and a lone record gives none.
std::optional<RecordID> TLDBTableData::NeighbourOfCurrent(TLDBCursor& cursor) {
  if (!cursor.FindsNeighbourOnDelete) return std::nullopt;
  // The neighbour is read into a scratch buffer, so the cursor's own record buffer keeps its
  // contents.
  EngineMemoryBlock scratch(RecordManager->RecordBufferSize, true);
  GetRecordRequest request;
  request.IndexID = cursor.CurrentIndexID;
  request.RecordBuffer = scratch.Bytes();
  for (const GetRecordMode mode : {grmNext, grmPrior}) {
    request.Mode = mode;
    // Set again for each direction, because the failed step forward may have changed the request's
    // position and end marks.
    request.RecordID = cursor.RecordID;
    request.Bof = request.Eof = false;
    ReadRecord(SessionIDOf(&cursor), request, RecordManager->ChangeCounter, nullptr);
    if (request.Result == grDone) return request.RecordID;
  }
  return std::nullopt;
}

void TLDBTableData::StandOnNeighbour(TLDBCursor& cursor, const std::optional<RecordID>& neighbour) {
  // Without a neighbour, RecordID still names the deleted record, so Bof must be checked before it
  // is used.
  cursor.Bof = !neighbour;
  cursor.Eof = false;
  if (neighbour) cursor.RecordID = *neighbour;
}

}  // namespace ldb
