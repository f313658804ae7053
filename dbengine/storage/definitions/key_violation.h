#pragma once
// The name of the constraint that goes with a primary or unique index, and the errors a key
// that breaks such a constraint raises: the same whether the key comes with a new or changed
// row or is already stored when the index is built.

#include <string>
#include <vector>

#include "dbengine/storage/definitions/index_defs.h"
#include "dbengine/storage/errors_memory/ldb_exception.h"

namespace ldb {

// "C_PK" for a primary index, else "C_Unique", followed by "$" and each column's field name,
// cut to the longest stored name.
std::string IndexConstraintName(const TLDBIndexDef& indexDef);

// 30319 "Primary Key constraint '%s' violated. Duplicate found." for a primary key, else 30320
// "Constraint unique '%s' violated. Duplicate found.".
ELDBException DuplicateKeyViolation(bool primary, const std::string& constraintName);

// 30330 "Constraint '%s' violated. Value in field '%s' cannot be null" for a primary key whose
// every column is null, the key's field names joined by ",".
ELDBException NullPrimaryKeyViolation(const std::string& constraintName, const std::vector<std::string>& columnNames);

}  // namespace ldb
