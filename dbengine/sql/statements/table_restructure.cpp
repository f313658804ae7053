/*
 * Changes a table's definition by building a new table beside the old one, copying the rows across
 * and then putting the new table in its place. The constructor copies the stored definitions;
 * AddField, DropField, SetRequired and AddIndex alter only those copies, and Apply carries them
 * out on the store. storedFields_ stays as read while fields_ takes the changes. Object ids link
 * the two, which is how a renamed field still finds its old data. A failure while the new table is
 * created or filled leads to an attempt to drop it, and the error goes on to the caller.
 */
#include "dbengine/sql/statements/table_restructure.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "dbengine/sql/session/local_cursor.h"
#include "dbengine/sql/session/local_session.h"
#include "dbengine/sql/session/scratch_tables.h"
#include "dbengine/sql/session/table_rebuild_hold.h"
#include "dbengine/sql/statements/statement_table.h"
#include "dbengine/sql/tables/engine_table.h"
#include "dbengine/storage/errors_memory/ldb_exception.h"
#include "dbengine/storage/tables/base_constraint_manager.h"
#include "dbengine/storage/values/data_types.h"
#include "platform/text/ascii_case.h"

namespace ldb {
namespace {

// A stored index as a new table gets it: what the index is, not where it was kept.
TLDBIndexDef FreshIndexDef(const TLDBIndexDef& stored) {
  TLDBIndexDef index;
  index.Name = stored.Name;
  index.IndexKind = stored.IndexKind;
  index.Columns = stored.Columns;
  index.Unique = stored.Unique;
  index.Primary = stored.Primary;
  return index;
}

bool IsKeyConstraint(const TLDBConstraintDef& constraint) {
  return constraint.ConstraintKind() == ckPrimary || constraint.ConstraintKind() == ckUnique;
}

bool IsBlobField(const TLDBFieldDef& field) { return IsBlobBaseType(field.BaseType); }

// One value of the old row into the field of the new one, converted to its type; BLOB
// content moves through the tables' BLOB streams.
void CopyValue(TLDBEngineTable& source, std::int32_t sourceFieldNo, TLDBStatementTable& target,
               std::int32_t targetFieldNo) {
  const bool fromBlob = IsBlobField(source.FieldDef(sourceFieldNo));
  const bool toBlob = IsBlobField(target.Field(targetFieldNo));
  TLDBVariant value;
  if (!fromBlob && !toBlob) {
    source.GetFieldValue(sourceFieldNo, value);
    target.SetValue(targetFieldNo, value);
    return;
  }
  // At least one side is a BLOB from here on, so the value travels through content as bytes or
  // text; a null non-BLOB source leaves it empty.
  std::string content;
  if (fromBlob) {
    content = source.Cursor().ReadBlobText(sourceFieldNo, source.Cursor().CurrentRecordBuffer);
  } else {
    source.GetFieldValue(sourceFieldNo, value);
    if (!value.IsNull()) content = value.AsString();
  }
  if (!toBlob) {
    value.Clear(bdtString);
    value.SetAsString(content);  // an empty text stays null
    target.SetValue(targetFieldNo, value);
    return;
  }
  // Nothing is written for empty content, so the field stays as StartInsert left it.
  if (content.empty()) return;
  target.SetBlobContent(targetFieldNo, content);
}

}  // namespace

TLDBTableRestructure::TLDBTableRestructure(TLDBLocalSession& session, std::string tableName)
    : session_(session), tableName_(std::move(tableName)) {
  TLDBLocalCursor table;
  table.Session = &session_;
  table.TableName = tableName_;
  table.Open(TLDBFieldDefs(), TLDBIndexDefs(), TLDBConstraintDefs());
  try {
    storedFields_.Assign(table.TableFieldDefs);
    fields_.Assign(table.TableFieldDefs);
    for (const auto& index : table.GetIndexDefs())
      if (!index->Temporary) indexes_.AddIndexDef() = FreshIndexDef(*index);
    for (const auto& constraint : table.ConstraintDefs) {
      // Primary and unique constraints are not copied as constraints; the index copies above carry
      // the Primary and Unique flags.
      if (IsKeyConstraint(*constraint)) continue;
      // The rule follows its field by id: a field renamed since keeps its rules.
      const TLDBFieldDef* field = storedFields_.FindByID(constraint->TargetRef.ObjectID);
      std::unique_ptr<TLDBConstraintDef> copy = constraint->Clone();
      if (field != nullptr) copy->TargetRef.Name = field->Name;
      copy->Name.clear();  // named again after the table that gets it
      constraints_.Add(std::move(copy));
    }
  } catch (...) {
    table.Close();
    throw;
  }
  table.Close();
}

TLDBFieldDef& TLDBTableRestructure::AddField(const std::string& name) {
  TLDBFieldDef& field = fields_.AddFieldDef();
  field.Name = name;
  // A negative id marks a field with no stored counterpart, so CreateAndFill copies nothing into
  // it.
  field.ObjectID = -1;
  return field;
}

void TLDBTableRestructure::DropField(const std::string& name) {
  const std::int32_t position = fields_.IndexOf(name);
  if (position < 0) throw ELDBException::CreateFmt(EngineError::FieldToDropNotFound, "Field '%s' not found", name);
  fields_.Delete(position);
  // Walking backwards keeps the positions still to be visited valid: deleting at 2 shifts only
  // what stood at 3 and beyond.
  for (std::int32_t i = constraints_.GetCount() - 1; i >= 0; --i)
    if (text::SameText(constraints_.GetConstraintDef(i).TargetRef.Name, name)) constraints_.Delete(i);
  // An index goes as soon as one of its columns is the dropped field, even when its other columns
  // remain.
  for (std::int32_t i = indexes_.GetCount() - 1; i >= 0; --i) {
    const std::vector<TLDBIndexColumn>& columns = indexes_.GetIndexDef(i).Columns;
    if (std::any_of(columns.begin(), columns.end(),
                    [&](const TLDBIndexColumn& column) { return text::SameText(column.FieldName, name); }))
      indexes_.Delete(i);
  }
}

void TLDBTableRestructure::SetRequired(const std::string& name, bool required) {
  // Existing NOT NULL rules for the field go first, so repeated calls with true leave a single
  // rule and a call with false leaves none.
  for (std::int32_t i = constraints_.GetCount() - 1; i >= 0; --i) {
    const TLDBConstraintDef& constraint = constraints_.GetConstraintDef(i);
    if (constraint.ConstraintKind() == ckNotNull && text::SameText(constraint.TargetRef.Name, name))
      constraints_.Delete(i);
  }
  if (required) constraints_.AddNotNull().TargetRef.Name = name;
}

void TLDBTableRestructure::AddIndex(const TLDBIndexDef& index) {
  if (indexes_.FindIndexDef(index.Name) != nullptr)
    throw ELDBException::CreateFmt(EngineError::CannotCreateIndex, "Cannot create index '%s'. Index already exists",
                                   index.Name);
  indexes_.AddIndexDef() = index;
}

void TLDBTableRestructure::Apply() {
  if (session_.InTransaction)
    throw ELDBException::CreateFmt(EngineError::OperationInTransaction,
                                   "Cannot perform '%s' operation on a database in transaction", "RestructureTable");
  fields_.CalculateOffsets();
  // The hold is taken before leftover scratch tables are dropped and lasts to the end of Apply,
  // spanning both the copying and the replacement.
  TLDBTableRebuildHold hold(session_, tableName_);
  DropLeftScratchTables(session_, tableName_);
  const std::string newName = NewScratchTableName(session_, tableName_);
  const auto dropNew = [&] {
    try {
      if (session_.TableExists(newName)) DropTable(newName);
    } catch (...) {
      // The old table is whole under its name; the first error is the one worth reporting.
    }
  };
  try {
    CreateAndFill(newName);
  } catch (...) {
    dropNew();
    throw;
  }
  try {
    TLDBLocalCursor table;
    table.Session = &session_;
    table.TableName = tableName_;
    table.ReplaceTable(newName);
  } catch (const ELDBException& e) {
    dropNew();
    throw ELDBException::CreateFmt(
        EngineError::CannotReplaceRestructuredTable, "Restructure table error: '%s'",
        "Error restructuring table. Cannot delete table due to error: " + e.Message() + "\r\n");
  }
}

void TLDBTableRestructure::DropTable(const std::string& name) {
  TLDBLocalCursor table;
  table.Session = &session_;
  table.TableName = name;
  table.DeleteTable();
}

void TLDBTableRestructure::CreateAndFill(const std::string& newName) {
  {
    // The rules are named after the table whose name the new one takes.
    TLDBBaseConstraintManager::NameUnnamed(constraints_, tableName_);
    // This cursor lives only in the inner block, so it is destroyed before source and target are
    // opened.
    TLDBLocalCursor creator;
    creator.Session = &session_;
    creator.TableName = newName;
    creator.CreatesScratchTable = true;
    creator.CreateTable(fields_, indexes_, constraints_);
  }
  TLDBEngineTable source(session_, tableName_, false);
  source.Open();
  TLDBStatementTable target(session_, newName);
  // For each new field, the position of its stored counterpart, or -1. With stored fields a, b,
  // dropping a and adding c gives the fields b, c and the list 1, -1.
  std::vector<std::int32_t> sourceFieldOf;
  for (const auto& field : fields_)
    sourceFieldOf.push_back(field->ObjectID < 0 ? -1 : storedFields_.IndexOfID(field->ObjectID));
  // Apply refuses to run inside a transaction, so this takes the path with the write lock and the
  // implicit transaction: one row that fails rolls back all the rows copied so far.
  target.RunAsOneChange(EngineError::TableLockedForChange, [&] {
    for (source.First(); !source.Eof(); source.Next()) {
      target.StartInsert();
      // Fields marked -1 are skipped and keep the defaults StartInsert gave them.
      for (std::size_t i = 0; i < sourceFieldOf.size(); ++i)
        if (sourceFieldOf[i] >= 0)
          CopyValue(source, sourceFieldOf[i], target, static_cast<std::int32_t>(i));
      target.Post(true);
    }
  });
}

}  // namespace ldb
