/*
 * Derives a constraint definition from an index definition and appends it to the list that the
 * caller passes in.
 */
#include "dbengine/storage/tables/index_constraint.h"

#include "dbengine/storage/definitions/key_violation.h"

namespace ldb {

TLDBConstraintDef* IndexDefToConstraintDef(const TLDBIndexDef& indexDef,
                                           TLDBConstraintDefs& constraintDefs) {
  // An index marked both primary and unique yields one constraint, the primary-key one.
  if (!indexDef.Primary && !indexDef.Unique) return nullptr;
  TLDBConstraintDefUnique& constraint =
      indexDef.Primary ? constraintDefs.AddPrimary() : constraintDefs.AddUnique();
  constraint.TargetRef = {indexDef.Name, indexDef.ObjectID};
  for (const TLDBIndexColumn& column : indexDef.Columns) constraint.Columns.push_back({column.FieldName, 0});
  constraint.Name = IndexConstraintName(indexDef);
  return &constraint;
}

}  // namespace ldb
