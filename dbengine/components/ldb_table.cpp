/*
 * Presents one database table as a dataset, narrows it by index, key range or master record, and
 * carries out operations such as create, rename and index changes. The dataset's own cursor lives
 * from CreateHandle to DestroyHandle; operations on the stored table use a short-lived exclusive
 * cursor, OperationCursor. SetRange and the master link both pass through ApplyKeyRange and share
 * rangeSet_, so the later one replaces the earlier one's range. Keys are built from the current
 * index's columns, so a change of index first drops the range and then derives the master's range
 * again.
 */
#include "dbengine/components/ldb_table.h"

#include <algorithm>

#include "dbengine/components/ldb_database.h"
#include "dbengine/components/ldb_definition_conversions.h"
#include "dbengine/sql/session/local_cursor.h"
#include "dbengine/sql/session/local_session.h"
#include "dbengine/storage/definitions/constraint_defs.h"
#include "dbengine/storage/definitions/field_defs.h"
#include "dbengine/storage/definitions/index_defs.h"
#include "dbengine/storage/errors_memory/ldb_exception.h"
#include "dbengine/storage/errors_memory/memory_manager.h"
#include "dbengine/storage/tables/base_constraint_manager.h"
#include "dbengine/storage/values/data_types.h"
#include "dbengine/storage/values/ldb_variant.h"
#include "platform/data/errors.h"
#include "platform/data/field.h"
#include "platform/text/ascii_case.h"
#include "platform/text/utf8.h"

namespace ldb {
namespace {

constexpr const char* kInTransaction = "Cannot perform '%s' operation on a database in transaction";

// Cuts at semicolons, trims each piece and drops empty ones. For "A; B;" the pieces are "A", " B"
// and "", giving {"A", "B"}. With no semicolon left, end is clamped to the size, so start becomes
// size + 1 and the loop ends.
std::vector<std::string> SplitNames(const std::string& names) {
  std::vector<std::string> list;
  std::size_t start = 0;
  while (start <= names.size()) {
    const std::size_t end = std::min(names.find(';', start), names.size());
    std::string name = text::Trim(names.substr(start, end - start));
    if (!name.empty()) list.push_back(std::move(name));
    start = end + 1;
  }
  return list;
}

bool Contains(const std::vector<std::string>& names, const std::string& name) {
  return std::any_of(names.begin(), names.end(), [&](const std::string& n) { return text::SameText(n, name); });
}

}  // namespace

// A cursor on the table, closed, bound to the database's session, with the database held
// open for as long as the operation runs.
class TLDBTable::OperationCursor {
 public:
  // The flag's earlier state is read before the body sets it, so the destructor can tell whether
  // this object raised it. Setting the flag comes before NewCursor, which dereferences Database().
  OperationCursor(TLDBTable& table, int flag) : table_(table), flag_(flag), held_(table.DBFlag(flag)) {
    table_.SetDBFlag(flag_, true);
    cursor_ = table_.NewCursor();
    // These two lines override what NewCursor copied from the table: an operation asks for a
    // writable, exclusive cursor even when the table itself is set to read-only or shared.
    cursor_->ReadOnly = false;
    cursor_->Exclusive = true;
  }
  // The cursor is closed before the database flag is released. A flag that was already up on entry
  // stays up, so an operation nested in another with the same flag does not end the outer one's
  // hold.
  ~OperationCursor() {
    if (cursor_->Opened) cursor_->Close();
    if (!held_) table_.SetDBFlag(flag_, false);
  }
  OperationCursor(const OperationCursor&) = delete;
  OperationCursor& operator=(const OperationCursor&) = delete;
  TLDBLocalCursor* operator->() { return cursor_.get(); }
  TLDBLocalCursor& operator*() { return *cursor_; }
  // Opens the table and loads its definitions.
  void Open() {
    // Only operations that need the stored fields or indexes call this, such as AddIndex and
    // RenameField. Creating, deleting, emptying, renaming and replacing a table work on the closed
    // cursor.
    cursor_->Open(TLDBFieldDefs(), TLDBIndexDefs(), TLDBConstraintDefs());
    cursor_->InitFieldDefs();
  }

 private:
  TLDBTable& table_;
  int flag_;
  bool held_;
  std::unique_ptr<TLDBLocalCursor> cursor_;
};

TLDBTable::TLDBTable() = default;

// Destroying is called here because virtual calls still reach this class's overrides, such as
// DestroyHandle, while this body runs, and ownCursor_ still exists. In the base destructor neither
// would hold.
TLDBTable::~TLDBTable() { Destroying(); }

void TLDBTable::SetTableName(const std::string& name) {
  CheckInactive();
  tableName_ = name;
}

void TLDBTable::SetExclusive(bool exclusive) {
  CheckInactive();
  exclusive_ = exclusive;
}

// Turning the flag off leaves DatabaseName as it is, so the caller must then choose a database.
// CopyTable relies on the "TEMP" side effect and names a database only for a table that is not
// temporary.
void TLDBTable::SetTemporary(bool temporary) {
  CheckInactive();
  temporary_ = temporary;
  if (temporary) SetDatabaseName("TEMP");
}

// A name of blanks counts as no name, but the stored name is not trimmed.
void TLDBTable::CheckTableName() const {
  if (text::Trim(tableName_).empty()) throw data::EDatabaseError("Missing TableName property");
}

// With no database assigned the check passes. The code differs per operation while the message
// text is shared, with the operation's name filled in.
void TLDBTable::CheckNotInTransaction(EngineError code, const char* operation) const {
  if (Database() != nullptr && Database()->InTransaction()) throw ELDBException::CreateFmt(code, kInTransaction, operation);
}

// Builds a configured but unopened cursor that the caller owns. Database() must not be null here.
std::unique_ptr<TLDBLocalCursor> TLDBTable::NewCursor() const {
  auto cursor = std::make_unique<TLDBLocalCursor>();
  cursor->Session = Database()->Handle();
  cursor->TableName = tableName_;
  cursor->Exclusive = exclusive_;
  cursor->ReadOnly = ReadOnly() || Database()->ReadOnly();
  cursor->InMemory = InMemory();
  cursor->Temporary = temporary_;
  // In-memory tables always disable temporary files. A temporary table that is not in memory keeps
  // them even if the database disables them; any other table follows the database's setting.
  cursor->DisableTempFiles = InMemory() || (!temporary_ && Database()->DisableTempFiles());
  return cursor;
}

// ---- opening ----

TLDBLocalCursor* TLDBTable::CreateHandle() {
  CheckTableName();
  auto cursor = NewCursor();
  cursor->Open(TLDBFieldDefs(), TLDBIndexDefs(), TLDBConstraintDefs());
  cursor->InitFieldDefs();
  // The cursor's effective state goes back to the dataset: a table not marked read-only in a
  // read-only database becomes read-only here.
  SetReadOnly(cursor->ReadOnly);
  // Ownership moves only after opening has succeeded, so a failed open leaves ownCursor_ alone and
  // the local pointer frees the cursor. The returned pointer does not own it and ends with
  // DestroyHandle.
  ownCursor_ = std::move(cursor);
  return ownCursor_.get();
}

// rangeSet_ is cleared even without a cursor. The remembered range values may stay, because
// SetRange compares them only while rangeSet_ is true.
void TLDBTable::DestroyHandle() {
  rangeSet_ = false;
  if (!ownCursor_) return;
  ownCursor_->Close();
  ownCursor_.reset();
}

// An index chosen while the table is closed is merely stored; here it reaches the cursor and is
// checked for the first time.
void TLDBTable::CursorOpened() { UseIndex(); }

void TLDBTable::UseIndex() {
  TLDBLocalCursor& cursor = *Cursor();
  if (index_.empty()) {
    cursor.SetIndexName("");
    return;
  }
  if (!indexByFields_) {
    if (cursor.GetIndexDefs().FindIndexDef(index_) == nullptr) {
      throw ELDBException::CreateFmt(EngineError::IndexNameNotFound, "Cannot find index %s", index_);
    }
    cursor.SetIndexName(index_);
    return;
  }
  const std::vector<std::string> fields = SplitNames(index_);
  const std::vector<std::string> any(fields.size());
  // The search answers with an object id, while the cursor selects an index by name, so the loop
  // below translates one into the other. A negative id skips the loop and ends in the exception.
  const std::int32_t objectID = cursor.GetIndexDefs().FindIndexForColumns(
      fields, any, cursor.TableFieldDefs, cursor.Session->SessionID, any);
  const TLDBIndexDefs& indexes = cursor.GetIndexDefs();
  for (std::int32_t i = 0; objectID >= 0 && i < indexes.GetCount(); ++i) {
    if (indexes.GetIndexDef(i).ObjectID == objectID) {
      cursor.SetIndexName(indexes.GetIndexDef(i).Name);
      return;
    }
  }
  throw data::EDatabaseError("No index for fields '" + index_ + "'");
}

void TLDBTable::SetIndexName(const std::string& name) {
  if (Active()) CheckBrowseMode();
  index_ = name;
  indexByFields_ = false;
  IndexChanged();
}

void TLDBTable::SetIndexFieldNames(const std::string& fieldNames) {
  if (Active()) CheckBrowseMode();
  index_ = fieldNames;
  // An empty list turns field mode off, which leaves no index chosen at all, the same state as
  // SetIndexName("").
  indexByFields_ = !fieldNames.empty();
  IndexChanged();
}

// The order matters: the old range holds keys laid out for the old index, so it goes before
// UseIndex, and the master's range is built from the new index's columns, so it comes after. First
// then moves to a record inside the new range.
void TLDBTable::IndexChanged() {
  if (!Active()) return;
  ClearKeyRange();
  UseIndex();
  ApplyMasterLink();
  First();
}

std::vector<std::string> TLDBTable::IndexNames() {
  // Works through a cursor of its own, so the table may be closed. Temporary indexes are left out
  // of the result.
  OperationCursor cursor(*this, dbfIndexList);
  cursor.Open();
  std::vector<std::string> names;
  const TLDBIndexDefs& indexes = cursor->GetIndexDefs();
  for (std::int32_t i = 0; i < indexes.GetCount(); ++i) {
    if (!indexes.GetIndexDef(i).Temporary) names.push_back(indexes.GetIndexDef(i).Name);
  }
  return names;
}

// ---- ranges and the master ----

std::vector<std::int32_t> TLDBTable::IndexFieldNos() const {
  std::vector<std::int32_t> fieldNos;
  const TLDBLocalCursor& cursor = *Cursor();
  // Without a current index the list is empty: MakeKey then rejects any value and
  // InternalInitRecord fills nothing in. An entry can be negative when a column is not among
  // FieldDefs.
  if (!cursor.HasCurrentIndex()) return fieldNos;
  const TLDBIndexDef* index = cursor.IndexDefs.FindIndexDef(cursor.IndexName);
  if (index == nullptr) return fieldNos;
  for (const TLDBIndexColumn& column : index->Columns) fieldNos.push_back(cursor.FieldDefs.IndexOf(column.FieldName));
  return fieldNos;
}

// Writes the values into a blank record buffer and returns its first KeyBufferSize bytes. With an
// index on (Country, City) and one value, only Country is set and City stays as InitDataSetBuffer
// left it; three values would raise. The needed index is the cursor's current one.
std::vector<std::uint8_t> TLDBTable::MakeKey(const std::vector<data::Variant>& values) const {
  TLDBLocalCursor& cursor = *Cursor();
  std::uint8_t* buffer = cursor.AllocDataSetBuffer();
  cursor.InitDataSetBuffer(buffer);
  const std::vector<std::int32_t> fieldNos = IndexFieldNos();
  try {
    if (values.size() > fieldNos.size()) throw data::EDatabaseError("Field index out of range");
    for (std::size_t i = 0; i < values.size(); ++i) {
      TLDBVariant value;
      // A null value is passed on as a default-constructed TLDBVariant instead of being converted.
      if (!values[i].IsNull()) value.SetAsVariant(values[i]);
      cursor.SetFieldValue(value, fieldNos[i], buffer, false);
    }
  } catch (...) {
    // The buffer comes from the engine's allocator and has no owner object, so it is released by
    // hand both here and on the normal path.
    EngineMemoryManager.FreeAndNillMem(buffer);
    throw;
  }
  std::vector<std::uint8_t> key(buffer, buffer + cursor.KeyBufferSize);
  EngineMemoryManager.FreeAndNillMem(buffer);
  return key;
}

// Sets the range without moving the dataset; callers go to the first record themselves. The keys
// are kept in members so that the pointers given to the cursor outlive this call. An empty side is
// passed as null with a count of 0: low {5} and high {} gives counts 1 and 0.
void TLDBTable::ApplyKeyRange(const std::vector<data::Variant>& low, const std::vector<data::Variant>& high,
                              bool lowExclusive, bool highExclusive) {
  if (Cursor() == nullptr) throw ELDBException(EngineError::CursorMissingToApplyKeyRange, "Nil pointer occured");
  if (!Cursor()->HasCurrentIndex()) throw data::EDatabaseError("No index is in use for the range");
  rangeLow_ = MakeKey(low);
  rangeHigh_ = MakeKey(high);
  Cursor()->SetRange(low.empty() ? nullptr : rangeLow_.data(), high.empty() ? nullptr : rangeHigh_.data(),
                     static_cast<std::int32_t>(low.size()), static_cast<std::int32_t>(high.size()), lowExclusive,
                     highExclusive);
  // The filter bitmap is reset after each change of the cursor's range; ClearKeyRange does the
  // same after cancelling.
  Cursor()->ResetFilterBitmap();
  rangeSet_ = true;
}

// Does not move the dataset, so each caller follows up with First. The cursor is touched only if a
// range is set, while the remembered values are cleared in any case.
void TLDBTable::ClearKeyRange() {
  if (Cursor() != nullptr && rangeSet_) {
    Cursor()->CancelRange();
    Cursor()->ResetFilterBitmap();
  }
  rangeSet_ = false;
  rangeStart_.clear();
  rangeEnd_.clear();
}

void TLDBTable::SetRange(const std::vector<data::Variant>& startValues, const std::vector<data::Variant>& endValues,
                         bool startExclusive, bool endExclusive) {
  CheckBrowseMode();
  // Bounds and both exclusive flags must match for the call to be skipped. Repeating {1} to {9}
  // keeps the current record, but making the end exclusive applies the range again and moves to
  // its first record.
  if (rangeSet_ && startValues == rangeStart_ && endValues == rangeEnd_ && startExclusive == rangeStartExclusive_ &&
      endExclusive == rangeEndExclusive_) {
    return;
  }
  ApplyKeyRange(startValues, endValues, startExclusive, endExclusive);
  // Remembered only once ApplyKeyRange has returned, so a range that raised is not taken for the
  // current one.
  rangeStart_ = startValues;
  rangeEnd_ = endValues;
  rangeStartExclusive_ = startExclusive;
  rangeEndExclusive_ = endExclusive;
  First();
}

// Also lifts a range set by the master link, since both share rangeSet_; the next change of the
// master's record sets it again.
void TLDBTable::CancelRange() {
  CheckBrowseMode();
  if (!rangeSet_) return;
  ClearKeyRange();
  First();
}

void TLDBTable::SetMasterSource(data::TDataSource* source) {
  if (source != nullptr && source->DataSet() == this) throw data::EDatabaseError("Circular datalinks are not allowed");
  masterLink_.SetDataSource(source);
}

void TLDBTable::SetMasterFields(const std::string& fields) {
  masterFields_ = fields;
  if (Active()) MasterChanged();
}

// Values come in the order of the names in MasterFields and are matched to index columns by
// position, not by name. Callers must first check that the link is active, because the master is
// dereferenced unchecked.
std::vector<data::Variant> TLDBTable::MasterValues() const {
  std::vector<data::Variant> values;
  const data::TDataSet* master = masterLink_.DataSet();
  for (const std::string& name : SplitNames(masterFields_)) values.push_back(master->FieldByName(name)->Value());
  return values;
}

void TLDBTable::ApplyMasterLink() {
  if (!masterLink_.Active() || SplitNames(masterFields_).empty()) return;
  if (Cursor() == nullptr) throw ELDBException(EngineError::CursorMissingToApplyMasterLink, "Nil pointer occured");
  const std::vector<data::Variant> values = MasterValues();
  // The same values as both inclusive ends make the range an equality test on the leading index
  // columns.
  ApplyKeyRange(values, values, false, false);
}

// Requires browse mode, so a move in the master raises if this table is in another state. An
// inactive link or an empty field list lifts the range instead.
void TLDBTable::MasterChanged() {
  if (!Active()) return;
  CheckBrowseMode();
  if (!masterLink_.Active() || SplitNames(masterFields_).empty()) {
    MasterDisabled();
    return;
  }
  ApplyMasterLink();
  First();
}

void TLDBTable::MasterDisabled() {
  // Without a range there is nothing to lift, and returning early keeps the current record.
  if (!Active() || !rangeSet_) return;
  ClearKeyRange();
  First();
}

void TLDBTable::MasterLink::ActiveChanged() {
  if (Active()) {
    table_.MasterChanged();
  } else {
    table_.MasterDisabled();
  }
}

void TLDBTable::MasterLink::RecordChanged(data::TField* field) {
  // Only a call without a particular field refreshes the range; a change reported for a single
  // field is ignored.
  if (field == nullptr) table_.MasterChanged();
}

void TLDBTable::InternalInitRecord(data::TRecordBuffer& buffer) {
  // The base class prepares the buffer first so that the master's values, written afterwards,
  // remain.
  TLDBDataSet::InternalInitRecord(buffer);
  if (!masterLink_.Active() || SplitNames(masterFields_).empty()) return;
  const std::vector<data::Variant> values = MasterValues();
  const std::vector<std::int32_t> fieldNos = IndexFieldNos();
  // The shorter list decides: with one master value and field numbers {0, 3}, only field 0 is
  // filled. Field numbers index buffer.data directly, hence the check for negatives.
  for (std::size_t i = 0; i < values.size() && i < fieldNos.size(); ++i) {
    if (fieldNos[i] < 0) throw data::EDatabaseError("Field index out of range");
    buffer.data[static_cast<std::size_t>(fieldNos[i])] = values[i];
  }
}

// ---- table operations ----

bool TLDBTable::Exists() {
  if (DatabaseName().empty()) return false;
  try {
    // The cursor is not used itself; it holds the database open while the question is asked. Since
    // any standard exception also gives false, false does not prove that the table is absent.
    OperationCursor cursor(*this, dbfTableOperation);
    return Database()->TableExists(tableName_);
  } catch (const std::exception&) {
    return false;
  }
}

void TLDBTable::CreateTable() {
  CheckInactive();
  CheckTableName();
  OperationCursor cursor(*this, dbfTableOperation);
  TLDBFieldDefs fields;
  for (int i = 0; i < FieldDefs().Count(); ++i) {
    const data::TFieldDef& def = FieldDefs()[i];
    const AdvancedFieldType type = FieldTypeToAdvancedType(def.DataType());
    // A GUID field takes size 38 whatever its definition says, so only string and bytes fields can
    // fail the zero-size test below.
    const int size = type == aftGuid ? 38 : def.Size();
    if ((IsStringAdvancedType(type) || IsBytesAdvancedType(type) || type == aftGuid) && size == 0) {
      throw ELDBException::CreateFmt(EngineError::CannotCreateTableWithField,
                                     "Cannot create table '%s' with field: %s %s(%d)", tableName_, def.Name(),
                                     BaseTypeToName(AdvancedTypeToBaseType(type)), size);
    }
    TLDBFieldDef& field = fields.AddFieldDef();
    field.Name = def.Name();
    // Size is kept for string, bytes and GUID fields only; any other type is given 0, even if its
    // definition says 10.
    field.SetDataType(type, IsStringAdvancedType(type) || IsBytesAdvancedType(type) || type == aftGuid ? size : 0);
  }
  fields.CalculateOffsets();
  // Checked after the fields, so a field of size 0 is reported first even inside a transaction.
  CheckNotInTransaction(EngineError::CreateTableInTransaction, "CreateTable");
  cursor->CreateTable(fields, TLDBIndexDefs(), TLDBConstraintDefs());
}

void TLDBTable::LoadAdvancedDefs() {
  // Shared by both branches below: an open table's own cursor already has the definitions, while a
  // closed table needs an operation cursor opened for the purpose.
  auto load = [this](const TLDBLocalCursor& cursor) {
    EngineDefsToAdvFieldDefs(cursor.FieldDefs, cursor.TableFieldDefs, cursor.ConstraintDefs, AdvFieldDefs);
    TLDBAdvIndexDefs indexes;
    EngineIndexDefsToAdvIndexDefs(cursor.IndexDefs, indexes);
    AdvIndexDefs.Assign(indexes, true);
  };
  if (Active()) {
    load(*Cursor());
  } else {
    CheckTableName();
    OperationCursor cursor(*this, dbfTableOperation);
    cursor.Open();
    load(*cursor);
  }
  // Overwrites any edits to the target definitions. CopyTable loads them anew, so a copy follows
  // the stored definitions.
  TargetAdvFieldDefs.Assign(AdvFieldDefs);
  TargetAdvIndexDefs.Assign(AdvIndexDefs);
}

void TLDBTable::CreateTableFromAdvancedDefs() { CreateTableNamingConstraintsAfter(TableName(), false); }

void TLDBTable::CreateTableNamingConstraintsAfter(const std::string& tableName, bool scratch) {
  CheckInactive();
  CheckTableName();
  OperationCursor cursor(*this, dbfTableOperation);
  cursor->CreatesScratchTable = scratch;
  data::TFieldDefs named;
  AdvFieldDefsToFieldDefs(AdvFieldDefs, named);
  TLDBIndexDefs indexes;
  // The index conversion needs the plain field definitions made just above, and its result is
  // handed to the field conversion below, so these steps must keep their order.
  AdvIndexDefsToEngineIndexDefs(AdvIndexDefs, named, indexes);
  TLDBFieldDefs fields;
  TLDBConstraintDefs constraints;
  AdvFieldDefsToEngineDefs(AdvFieldDefs, fields, indexes, temporary_, constraints);
  fields.CalculateOffsets();
  // Runs before the table is created so that constraints without a name are stored with one based
  // on `tableName`, which may differ from the name the table is created under.
  TLDBBaseConstraintManager::NameUnnamed(constraints, tableName);
  CheckNotInTransaction(EngineError::CreateTableInTransaction, "CreateTable");
  cursor->CreateTable(fields, indexes, constraints);
}

void TLDBTable::DeleteTable() {
  // An open table is closed instead of refused, and this comes before the checks, so the table
  // stays closed even when the deletion is then rejected.
  Close();
  CheckTableName();
  OperationCursor cursor(*this, dbfTableOperation);
  CheckNotInTransaction(EngineError::DeleteTableInTransaction, "DeleteTable");
  cursor->DeleteTable();
}

void TLDBTable::EmptyTable() {
  CheckInactive();
  OperationCursor cursor(*this, dbfTableOperation);
  cursor->EmptyTable();
}

void TLDBTable::RenameTable(const std::string& newName) {
  CheckInactive();
  CheckTableName();
  OperationCursor cursor(*this, dbfTableOperation);
  CheckNotInTransaction(EngineError::RenameTableInTransaction, "RenameTable");
  cursor->RenameTable(newName);
  // Changed only after the engine has renamed the table, so a failure leaves the object on the old
  // name.
  tableName_ = newName;
}

void TLDBTable::ReplaceBy(const std::string& replacementName) {
  CheckInactive();
  OperationCursor cursor(*this, dbfTableOperation);
  // A refusal here carries the code and wording of RenameTable. tableName_ stays unchanged because
  // the replacement takes over this name.
  CheckNotInTransaction(EngineError::RenameTableInTransaction, "RenameTable");
  cursor->ReplaceTable(replacementName);
}

void TLDBTable::RenameField(const std::string& oldName, const std::string& newName) {
  CheckInactive();
  CheckTableName();
  OperationCursor cursor(*this, dbfTableOperation);
  CheckNotInTransaction(EngineError::RenameFieldInTransaction, "RenameField");
  cursor.Open();
  cursor->RenameField(oldName, newName);
}

void TLDBTable::AddIndex(const std::string& name, const std::string& fields, TLDBIndexOptions options,
                         const std::string& descFields, const std::string& caseInsensitiveFields) {
  if (Active()) CheckBrowseMode();
  OperationCursor cursor(*this, dbfIndexList);
  if (text::Trim(name).empty())
    throw ELDBException::CreateFmt(EngineError::InvalidIndexNameToAdd, "Invalid index name '%s'", name);
  const std::vector<std::string> columns = SplitNames(fields);
  if (columns.empty())
    throw ELDBException::CreateFmt(EngineError::IndexFieldNotFoundToAdd, "Cannot find index field '%s'", fields);
  cursor.Open();
  const std::vector<std::string> descending = SplitNames(descFields);
  const std::vector<std::string> caseInsensitive = SplitNames(caseInsensitiveFields);
  TLDBIndexDef index;
  index.Name = name;
  index.Primary = options.Contains(ixPrimary) ? 1 : 0;
  // A primary index is marked unique as well: ixPrimary alone gives Primary 1 and Unique 1,
  // ixUnique alone gives 0 and 1.
  index.Unique = options.Contains(ixPrimary) || options.Contains(ixUnique) ? 1 : 0;
  // The order of `fields` becomes the column order. With fields "Name;Date" and descending "Date",
  // Name gets 0 and Date 1; a descending or case-insensitive name not in `fields` has no effect.
  // An unknown column raises before anything is added.
  for (const std::string& column : columns) {
    if (cursor->TableFieldDefs.FindFieldDef(column) == nullptr) {
      throw ELDBException::CreateFmt(EngineError::IndexFieldNotFoundToAdd, "Cannot find index field '%s'", column);
    }
    TLDBIndexColumn& entry = index.Columns.emplace_back();
    entry.FieldName = column;
    entry.Descending = Contains(descending, column) ? 1 : 0;
    entry.CaseInsensitive = Contains(caseInsensitive, column) ? 1 : 0;
  }
  // Refused inside a transaction (20175); built under the table's exclusive lock where other
  // programs share the file (20208).
  cursor->AddIndex(index);
}

void TLDBTable::DeleteIndex(const std::string& name) {
  if (Active()) CheckBrowseMode();
  OperationCursor cursor(*this, dbfIndexList);
  cursor.Open();
  cursor->DeleteIndex(name);
}

std::int64_t TLDBTable::GetAutoincValue(const std::string& fieldName) {
  OperationCursor cursor(*this, dbfTableOperation);
  cursor.Open();
  // An unknown field gives a negative number, which is turned into an exception before the cursor
  // is asked.
  const std::int32_t fieldNo = cursor->FieldDefs.IndexOf(fieldName);
  if (fieldNo < 0) throw data::EDatabaseError("Field '" + fieldName + "' not found");
  return cursor->GetAutoincValue(fieldNo);
}


// Uses the dataset's own cursor, so the table must be open, and leaves the current index alone.
// Empty `orders` or `cases` are replaced by one blank entry per field; lists that are given should
// match the fields one to one, as their length is not checked here.
std::string TLDBTable::AddTemporaryIndex(const std::string& fields, const std::vector<std::string>& orders,
                                         const std::vector<std::string>& cases) {
  if (Cursor() == nullptr) throw ELDBException(EngineError::CannotAddRecordToTable, "Nil pointer occured");
  const std::vector<std::string> names = SplitNames(fields);
  std::string indexName;
  Cursor()->AddTemporaryIndex(names, orders.empty() ? std::vector<std::string>(names.size()) : orders, indexName,
                              cases.empty() ? std::vector<std::string>(names.size()) : cases);
  return indexName;
}

void TLDBTable::SetTemporaryIndex(const std::string& fields, const std::vector<std::string>& orders,
                                  const std::vector<std::string>& cases) {
  if (Cursor() == nullptr) throw ELDBException(EngineError::CursorMissingToSetTemporaryIndex, "Nil pointer occured");
  CheckBrowseMode();
  const std::vector<std::string> names = SplitNames(fields);
  Cursor()->SetTemporaryIndex(names, orders.empty() ? std::vector<std::string>(names.size()) : orders,
                              cases.empty() ? std::vector<std::string>(names.size()) : cases);
  // The cursor supplies the index's name, which is stored as if chosen by name so that IndexName()
  // reports it. The old range belongs to the previous index and is dropped before moving to the
  // first record.
  index_ = Cursor()->IndexName;
  indexByFields_ = false;
  ClearKeyRange();
  First();
}

}  // namespace ldb
