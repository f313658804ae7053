/*
 * Derives a constraint name from an index's key columns and wraps such a name in the errors for
 * duplicate and null keys. The error functions return the exception instead of throwing it, so
 * raising it is up to the caller.
 */
#include "dbengine/storage/definitions/key_violation.h"

#include "dbengine/storage/definitions/name_length.h"

namespace ldb {

// A unique index that is not primary, on columns A and B, gives "C_Unique$A$B".
std::string IndexConstraintName(const TLDBIndexDef& indexDef) {
  std::string name = indexDef.Primary ? "C_PK" : "C_Unique";
  for (const TLDBIndexColumn& column : indexDef.Columns) name += "$" + column.FieldName;
  // Names that differ only past the limit become equal after the cut.
  return name.substr(0, kMaxNameLength);
}

ELDBException DuplicateKeyViolation(bool primary, const std::string& constraintName) {
  if (primary)
    return ELDBException::CreateFmt(EngineError::PrimaryKeyViolatedOrColumnCountUnwritable,
                                    "Primary Key constraint '%s' violated. Duplicate found.", constraintName);
  return ELDBException::CreateFmt(EngineError::UniqueViolatedOrColumnFieldIdUnwritable,
                                  "Constraint unique '%s' violated. Duplicate found.", constraintName);
}

ELDBException NullPrimaryKeyViolation(const std::string& constraintName, const std::vector<std::string>& columnNames) {
  std::string names;
  for (const std::string& name : columnNames) names += (names.empty() ? "" : ",") + name;
  return ELDBException::CreateFmt(EngineError::UniqueValueNull,
                                  "Constraint '%s' violated. Value in field '%s' cannot be null", constraintName,
                                  names);
}

}  // namespace ldb
