#pragma once
// The constraint that goes with a primary or unique index: the storage makes it when such
// an index is added, and table definitions make it when a table is created.

#include "dbengine/storage/definitions/constraint_defs.h"
#include "dbengine/storage/definitions/index_defs.h"

namespace ldb {

// Adds to `constraintDefs` a primary-key constraint for a primary index, else a unique
// constraint for a unique index, named "C_PK" or "C_Unique" followed by "$" and each column's
// field name (at most 255 characters), bound to the index, with its columns; returns it, or
// null for another index.
TLDBConstraintDef* IndexDefToConstraintDef(const TLDBIndexDef& indexDef,
                                           TLDBConstraintDefs& constraintDefs);

}  // namespace ldb
