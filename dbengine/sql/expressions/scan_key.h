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

// Whether the key's present value can be a key of the field's column: it fits the column and
// converts to its type exactly, and is no null unless `nullFits`.
bool KeyValueFits(const TLDBExprNodeField& field, TLDBExprNode& key, bool nullFits);

// How a column of a kept key takes each run's value: the key operand of the comparison that
// filled it, written as the comparison's field. A null test's column has neither: its key is
// null at every run.
struct TLDBKeyColumnRefill {
  const TLDBExprNodeField* Field = nullptr;
  TLDBExprNode* Key = nullptr;
  // Writes the key operand's present value into the column of `key`; false when that value
  // cannot be the column's key now.
  bool Into(std::uint8_t* key) const;
};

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
