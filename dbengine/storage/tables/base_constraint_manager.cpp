/*
 * Ties a table's constraints to its fields and indexes and checks records against them. Resolving
 * turns the names in a constraint into object ids, and the record check and the removal of an
 * index's constraint then go by those ids, so constraints must be resolved before either. Fields
 * are looked up by id again at each check, since a field's number is its place in the list and not
 * its identity.
 */
#include "dbengine/storage/tables/base_constraint_manager.h"

#include <random>
#include <string>
#include <vector>

#include "dbengine/storage/definitions/key_violation.h"
#include "dbengine/storage/definitions/name_length.h"
#include "dbengine/storage/errors_memory/ldb_exception.h"
#include "dbengine/storage/tables/index_constraint.h"
#include "dbengine/storage/tables/table_data.h"
#include "dbengine/storage/values/ldb_variant.h"
#include "platform/text/ascii_case.h"

namespace ldb {
namespace {

// One generator per thread, seeded on first use, so that threads share no state and need no lock.
std::string RandomSuffix() {
  thread_local std::mt19937 generator{std::random_device{}()};
  return std::to_string(std::uniform_int_distribution<int>(0, 65534)(generator));
}

// Raises the violation when asked; otherwise the check's result becomes false.
bool Violated(bool raiseOnViolation, const ELDBException& violation) {
  if (raiseOnViolation) throw violation;
  return false;
}

}  // namespace

// TargetRef names an index for primary and unique constraints but a field for not-null and check
// ones, so each pair is looked up in a different list. An exception part way leaves the columns
// handled before it already updated.
void TLDBBaseConstraintManager::Resolve(TLDBConstraintDef& constraint) {
  const TLDBFieldDefs& fields = tableData_.FieldManager->FieldDefs;
  // A field is found by name; a name left behind by a rename that did not carry it into the
  // constraint is mended from the field's object id, so that the table opens again.
  const auto fieldID = [&](std::string& name, std::int32_t storedID, EngineError code) {
    // The name wins over the stored id; the id is tried only when no field has the name, and only
    // when it is above zero.
    const TLDBFieldDef* field = fields.FindFieldDef(name);
    if (field == nullptr && storedID > 0) field = fields.FindByID(storedID);
    if (field == nullptr) throw ELDBException::CreateFmt(code, "Field '%s' not found", name);
    // The name is a reference into the constraint, so this writes the field's current name back
    // into it.
    name = field->Name;
    return field->ObjectID;
  };
  switch (constraint.ConstraintKind()) {
    case ckPrimary:
    case ckUnique: {
      const bool primary = constraint.ConstraintKind() == ckPrimary;
      // Unlike a field, an index is looked up by name alone: a stale index name is an error even
      // if the stored id is still good.
      const TLDBIndexDef* index =
          tableData_.IndexManager->IndexDefs().FindIndexDef(constraint.TargetRef.Name);
      if (index == nullptr)
        throw ELDBException::CreateFmt(
            primary ? EngineError::PrimaryKeyIndexNotFound : EngineError::UniqueIndexNotFound, "Index '%s' not found",
            constraint.TargetRef.Name);
      constraint.TargetRef.ObjectID = index->ObjectID;
      for (TLDBConstraintColumn& column : static_cast<TLDBConstraintDefUnique&>(constraint).Columns)
        column.FieldObjectID =
            fieldID(column.FieldName, column.FieldObjectID,
                    primary ? EngineError::PrimaryKeyFieldNotFound : EngineError::UniqueFieldNotFound);
      break;
    }
    case ckNotNull:
    case ckCheck:
      constraint.TargetRef.ObjectID =
          fieldID(constraint.TargetRef.Name, constraint.TargetRef.ObjectID, EngineError::ConstrainedFieldNotFound);
      break;
    default:
      throw ELDBException(EngineError::ConstraintKindNotResolvable, "Not implemented yet");
  }
}

void TLDBBaseConstraintManager::ResolveAll() {
  // The first constraint that cannot be resolved ends the loop with its exception; those before it
  // stay resolved.
  for (const auto& constraint : ConstraintDefs) Resolve(*constraint);
}

// Changes only the names and leaves the object ids as they are. For primary and unique constraints
// the field names are in the columns, and TargetRef is left alone because it names the index.
void TLDBBaseConstraintManager::RenameField(const std::string& oldName, const std::string& newName) {
  for (const auto& constraint : ConstraintDefs) {
    switch (constraint->ConstraintKind()) {
      case ckPrimary:
      case ckUnique:
        for (TLDBConstraintColumn& column : static_cast<TLDBConstraintDefUnique&>(*constraint).Columns)
          if (text::SameText(column.FieldName, oldName)) column.FieldName = newName;
        break;
      case ckNotNull:
      case ckCheck:
        if (text::SameText(constraint->TargetRef.Name, oldName)) constraint->TargetRef.Name = newName;
        break;
    }
  }
}

void TLDBBaseConstraintManager::NameUnnamed() { NameUnnamed(ConstraintDefs, tableData_.TableName); }

void TLDBBaseConstraintManager::NameUnnamed(TLDBConstraintDefs& constraints, const std::string& tableName) {
  for (const auto& constraint : constraints) {
    // Constraints that have a name are passed over whatever their kind, so the exception below
    // concerns only an unnamed one that is neither not-null nor check.
    if (!constraint->Name.empty()) continue;
    std::string prefix;
    switch (constraint->ConstraintKind()) {
      case ckNotNull: prefix = "$C_NotNull$"; break;
      case ckCheck: prefix = "$C_Check$"; break;
      default:
        throw ELDBException(EngineError::ConstraintKindNotSupported, "Not implemented yet");
    }
    // For a not-null constraint on field Qty of table Orders this gives $C_NotNull$Orders$Qty.
    const std::string generated = prefix + tableName + "$" + constraint->TargetRef.Name;
    std::string name = generated;
    while (constraints.IndexOf(name.substr(0, kMaxNameLength)) >= 0)
      name = generated + RandomSuffix();
    constraint->Name = name.substr(0, kMaxNameLength);
  }
}

void TLDBBaseConstraintManager::AddIndexConstraint(const TLDBIndexDef& indexDef) {
  TLDBConstraintDef* constraint = IndexDefToConstraintDef(indexDef, ConstraintDefs);
  // Null means that the index gives rise to no constraint, and no object id is used up.
  if (constraint == nullptr) return;
  constraint->ObjectID = tableData_.NewObjectID();
  constraint->TableRef = {tableData_.TableName.substr(0, kMaxNameLength), -1};
  // Resolve finds a key's index by name, so the index must already be among the table's index
  // definitions when this is called.
  Resolve(*constraint);
}

void TLDBBaseConstraintManager::DeleteIndexConstraint(std::int32_t indexID) {
  for (std::int32_t i = 0; i < ConstraintDefs.GetCount(); ++i) {
    const TLDBConstraintDef& constraint = ConstraintDefs.GetConstraintDef(i);
    // The kind has to be tested along with the id: in not-null and check constraints TargetRef
    // holds a field's id, which must not be taken for an index's.
    const bool keyKind =
        constraint.ConstraintKind() == ckPrimary || constraint.ConstraintKind() == ckUnique;
    if (keyKind && constraint.TargetRef.ObjectID == indexID) {
      ConstraintDefs.Delete(i);
      // Leaving at once keeps the loop from going on over a list whose entries have shifted; at
      // most one constraint is removed per call.
      return;
    }
  }
}

// Goes through the constraints in list order and stops at the first one violated, so later ones
// are not looked at. raiseOnViolation governs violations only: a field id that is not found or a
// kind that cannot be checked throws either way.
bool TLDBBaseConstraintManager::CheckConstraints(std::int32_t sessionID,
                                                 const std::uint8_t* recordBuffer,
                                                 bool raiseOnViolation, const RecordID& recordID,
                                                 bool inserting,
                                                 const std::uint8_t* oldRecordBuffer) {
  const TLDBFieldDefs& fields = tableData_.FieldManager->FieldDefs;
  // For key constraints TargetRef holds the id of the index, and the search for an equal key is
  // left to the table.
  const auto duplicate = [&](const TLDBConstraintDef& constraint) {
    return tableData_.IsDuplicateKey(sessionID, constraint.TargetRef.ObjectID, recordID,
                                     inserting, oldRecordBuffer, recordBuffer);
  };
  for (const auto& constraint : ConstraintDefs) {
    switch (constraint->ConstraintKind()) {
      case ckPrimary: {
        const auto& columns = static_cast<const TLDBConstraintDefUnique&>(*constraint).Columns;
        // A primary key is refused for nulls only when all its columns are null: (null, 5) passes
        // this test and (null, null) does not. The loop stops at the first column with a value. A
        // key without columns would count as all null.
        bool allNull = true;
        for (const TLDBConstraintColumn& column : columns) {
          const std::int32_t fieldNo = fields.IndexOfID(column.FieldObjectID);
          if (fieldNo < 0)
            throw ELDBException::CreateFmt(EngineError::UniqueFieldNumberNotFound, "Field #%d not found",
                                           column.FieldObjectID);
          if (!IsFieldNull(fieldNo, recordBuffer)) {
            allNull = false;
            break;
          }
        }
        if (allNull) {
          // Every column was found above; their names are put together only for the message.
          std::vector<std::string> names;
          for (const TLDBConstraintColumn& column : columns)
            names.push_back(fields.GetFieldDef(fields.IndexOfID(column.FieldObjectID)).Name);
          return Violated(raiseOnViolation, NullPrimaryKeyViolation(constraint->Name, names));
        }
        // Asked only after the null test, so a wholly null key is reported as null and not as a
        // duplicate.
        if (duplicate(*constraint)) return Violated(raiseOnViolation, DuplicateKeyViolation(true, constraint->Name));
        break;
      }
      case ckUnique:
        // No null test is made here for unique constraints; how null keys compare is up to
        // IsDuplicateKey.
        if (duplicate(*constraint)) return Violated(raiseOnViolation, DuplicateKeyViolation(false, constraint->Name));
        break;
      case ckNotNull: {
        const std::int32_t fieldNo = fields.IndexOfID(constraint->TargetRef.ObjectID);
        if (fieldNo < 0)
          throw ELDBException::CreateFmt(EngineError::NotNullFieldNumberNotFound, "Field #%d not found",
                                         constraint->TargetRef.ObjectID);
        if (IsFieldNull(fieldNo, recordBuffer))
          return Violated(raiseOnViolation,
                          ELDBException::CreateFmt(EngineError::NotNullValueNull,
                                                   "Constraint '%s' violated. Value in field '%s' cannot be null",
                                                   constraint->Name, fields.GetFieldDef(fieldNo).Name));
        break;
      }
      case ckCheck: {
        const std::int32_t fieldNo = fields.IndexOfID(constraint->TargetRef.ObjectID);
        if (fieldNo < 0)
          throw ELDBException::CreateFmt(EngineError::CheckFieldNumberNotFound, "Field #%d not found",
                                         constraint->TargetRef.ObjectID);
        // A null value meets every check constraint; refusing nulls is the task of a not-null
        // constraint.
        if (IsFieldNull(fieldNo, recordBuffer)) break;
        const TLDBFieldDef& field = fields.GetFieldDef(fieldNo);
        TLDBVariant value;
        value.SetData(recordBuffer + field.MemoryOffset, field.MemoryDataSize, field.BaseType,
                      false);
        const auto& check = static_cast<const TLDBConstraintDefCheck&>(*constraint);
        // The limit is on the left of the comparison, so cmpGreater means that the value lies
        // below the minimum. Both limits are inclusive and a null limit is no limit: with 1 and
        // 10, the value 0 fails here, 11 fails at the maximum, and 1 and 10 pass.
        if (!check.MinValue.IsNull() && check.MinValue.Compare(value, false, false, false) == cmpGreater)
          return Violated(
              raiseOnViolation,
              ELDBException::CreateFmt(EngineError::CheckValueTooLow,
                                       "Constraint '%s' violated. Value in field '%s' cannot be lower than '%s'",
                                       constraint->Name, field.Name, check.MinValue.AsString()));
        if (!check.MaxValue.IsNull() && check.MaxValue.Compare(value, false, false, false) == cmpLess)
          return Violated(
              raiseOnViolation,
              ELDBException::CreateFmt(EngineError::CheckValueTooHigh,
                                       "Constraint '%s' violated. Value in field '%s' cannot be greater than '%s'",
                                       constraint->Name, field.Name, check.MaxValue.AsString()));
        break;
      }
      default:
        throw ELDBException(EngineError::ConstraintKindNotCheckable, "Not implemented yet");
    }
  }
  // Also reached when the table has no constraints at all.
  return true;
}

}  // namespace ldb
