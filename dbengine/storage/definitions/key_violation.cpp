#include "dbengine/storage/definitions/key_violation.h"

#include "dbengine/storage/definitions/name_length.h"

namespace ldb {

std::string IndexConstraintName(const TLDBIndexDef& indexDef) {
  std::string name = indexDef.Primary ? "C_PK" : "C_Unique";
  for (const TLDBIndexColumn& column : indexDef.Columns) name += "$" + column.FieldName;
  return name.substr(0, kMaxNameLength);
}

ELDBException DuplicateKeyViolation(bool primary, const std::string& constraintName) {
  if (primary)
    return ELDBException::CreateFmt(EngineError::PrimaryKeyViolatedOrColumnCountUnwritable,
                                    "Primary Key constraint '%s' violated. Duplicate found.", constraintName);
  return ELDBException::CreateFmt(EngineError::UniqueViolatedOrColumnFieldIdUnwritable,
                                  "Constraint unique '%s' violated. Duplicate found.", constraintName);
}

}  // namespace ldb
