#pragma once
// The conversions between the three forms a table's definitions take: the
// dataset's field definitions, the advanced definitions (ldb_adv_field_defs.h,
// ldb_adv_index_defs.h) and the engine's stored field, index and constraint
// definitions. Each clears its target first.

#include <string>

#include "dbengine/components/ldb_adv_field_defs.h"
#include "dbengine/components/ldb_adv_index_defs.h"
#include "dbengine/storage/definitions/constraint_defs.h"
#include "dbengine/storage/definitions/field_defs.h"
#include "dbengine/storage/definitions/index_defs.h"
#include "platform/data/field_defs.h"

namespace ldb {

// Name (at most 255 characters) and the engine type of each field with its size.
void FieldDefsToEngineFieldDefs(const data::TFieldDefs& fieldDefs, TLDBFieldDefs& engineFieldDefs);
void FieldDefsToAdvFieldDefs(const data::TFieldDefs& fieldDefs, TLDBAdvFieldDefs& advFieldDefs);
void AdvFieldDefsToFieldDefs(const TLDBAdvFieldDefs& advFieldDefs, data::TFieldDefs& fieldDefs);

// The engine's fields of the advanced ones (a BLOB block size of 0 or less
// becomes the default) and their constraints: unless the table is temporary,
// not-null for each required field and a check for each field with a limit;
// then the primary or unique constraint of each index.
void AdvFieldDefsToEngineDefs(const TLDBAdvFieldDefs& advFieldDefs, TLDBFieldDefs& engineFieldDefs,
                              const TLDBIndexDefs& engineIndexDefs, bool temporary,
                              TLDBConstraintDefs& constraintDefs);
// The advanced definitions of a cursor's fields (`engineFieldDefs`, which
// carry their table field numbers) with the constraints of the table whose
// fields are `tableFieldDefs`. A constraint naming a field the cursor does not
// hold raises ELDBException 30032 (not-null) or 30031 (check); a constraint of
// another kind than key, not-null or check raises 30039.
void EngineDefsToAdvFieldDefs(const TLDBFieldDefs& engineFieldDefs, const TLDBFieldDefs& tableFieldDefs,
                              const TLDBConstraintDefs& constraintDefs, TLDBAdvFieldDefs& advFieldDefs);
// A size for string and byte types only; required for each not-null field
// that is not an autoincrement.
void EngineDefsToFieldDefs(const TLDBFieldDefs& engineFieldDefs, const TLDBConstraintDefs& constraintDefs,
                           data::TFieldDefs& fieldDefs);

// One index definition: its columns are the names of `fields` (separated by
// ";" or ","), each descending when named in `descFields` or with
// ixDescending, case-insensitive when named in `caseInsFields` or with
// ixCaseInsensitive, its indexed size taken from the same position of
// `maxIndexedSizes` (20 when missing or empty). ELDBException 20048 for an
// empty name, 20049 for empty fields, 20050 for a name that is no field of
// `fieldDefs`.
void BuildIndexDef(TLDBIndexDef& indexDef, const std::string& name, const std::string& fields,
                   const data::TFieldDefs& fieldDefs, const std::string& maxIndexedSizes,
                   const std::string& caseInsFields, const std::string& descFields, bool temporary,
                   TLDBIndexOptions options);
void AdvIndexDefsToEngineIndexDefs(const TLDBAdvIndexDefs& advIndexDefs, const data::TFieldDefs& fieldDefs,
                                   TLDBIndexDefs& engineIndexDefs);
void EngineIndexDefsToAdvIndexDefs(const TLDBIndexDefs& engineIndexDefs, TLDBAdvIndexDefs& advIndexDefs);

}  // namespace ldb
