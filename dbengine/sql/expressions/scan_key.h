#pragma once
// The shared steps of turning a comparison into an index key condition.

#include <cstdint>

#include "dbengine/storage/definitions/scan_search_condition.h"
#include "dbengine/storage/values/ldb_variant.h"

namespace ldb {

class TLDBExprNode;
class TLDBExprNodeField;
class TLDBIndexDef;
class TLDBScanSearchConditionArray;

// Whether the field is the index column at `column`, and, for the first column of a
// temporary index, whether the index belongs to the session.
bool FieldMatchesIndexColumn(const TLDBExprNodeField& field, std::int32_t column, std::int32_t sessionID,
                             const TLDBIndexDef& indexDef);

// Writes the value as the field's next key column of the condition and records the node
// that the key now makes redundant; a null node is one the key does not make redundant.
void AddKeyValue(const TLDBVariant& value, const TLDBExprNodeField& field, TLDBScanSearchCondition& condition,
                 ScanExpression* expression, TLDBExprNode* node);

// Makes `condition` (new, or one made before by the same node) a key condition of that kind
// on the index with the field's value as its first column; a key it has of the field's record
// layout is emptied and used again.
void StartKeyCondition(TLDBScanSearchCondition& condition, const TLDBIndexDef& indexDef, ScanConditionKind kind,
                       const TLDBVariant& value, const TLDBExprNodeField& field, ScanExpression* expression,
                       TLDBExprNode* node);

}  // namespace ldb
