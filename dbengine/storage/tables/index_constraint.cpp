#include "dbengine/storage/tables/index_constraint.h"

#include "dbengine/storage/definitions/name_length.h"

namespace ldb {

TLDBConstraintDef* IndexDefToConstraintDef(const TLDBIndexDef& indexDef,
                                           TLDBConstraintDefs& constraintDefs) {
  TLDBConstraintDefUnique* constraint = nullptr;
  std::string name;
  if (indexDef.Primary) {
    constraint = &constraintDefs.AddPrimary();
    name = "C_PK";
  } else if (indexDef.Unique) {
    constraint = &constraintDefs.AddUnique();
    name = "C_Unique";
  } else {
    return nullptr;
  }
  constraint->TargetRef = {indexDef.Name, indexDef.ObjectID};
  for (const TLDBIndexColumn& column : indexDef.Columns) {
    constraint->Columns.push_back({column.FieldName, 0});
    name += "$" + column.FieldName;
  }
  constraint->Name = name.substr(0, kMaxNameLength);
  return constraint;
}

}  // namespace ldb
