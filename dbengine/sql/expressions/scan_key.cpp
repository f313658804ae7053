#include "dbengine/sql/expressions/scan_key.h"

#include "dbengine/sql/expressions/expr_node_field.h"
#include "dbengine/sql/expressions/record_source.h"
#include "dbengine/storage/definitions/index_defs.h"
#include "dbengine/storage/definitions/scan_search_condition_array.h"
#include "dbengine/storage/errors_memory/memory_manager.h"
#include "platform/text/ascii_case.h"

namespace ldb {

bool FieldMatchesIndexColumn(const TLDBExprNodeField& field, std::int32_t column, std::int32_t sessionID,
                             const TLDBIndexDef& indexDef) {
  if (column < 0 || column >= indexDef.GetColumnCount()) return false;
  if (!text::SameText(field.FieldName, indexDef.Columns[static_cast<std::size_t>(column)].FieldName))
    return false;
  return column != 0 || !indexDef.Temporary || indexDef.OwnerSessionID == sessionID;
}

void AddKeyValue(const TLDBVariant& value, const TLDBExprNodeField& field, TLDBScanSearchCondition& condition,
                 ScanExpression* expression, TLDBExprNode* node) {
  field.Cursor->SetFieldValue(field.FieldNo, value, condition.Key());
  ++condition.KeyFieldCount;
  if (node != nullptr) condition.DetachedNodes.push_back({expression, node});
}

void StartKeyCondition(TLDBScanSearchCondition& condition, const TLDBIndexDef& indexDef, ScanConditionKind kind,
                       const TLDBVariant& value, const TLDBExprNodeField& field, ScanExpression* expression,
                       TLDBExprNode* node) {
  if (condition.Key() != nullptr && !condition.KeyIsBorrowed() &&
      condition.KeySize() == field.Cursor->RecordBufferSize())
    field.Cursor->ClearRecordBuffer(condition.Key());
  else
    condition.SetKey(field.Cursor->AllocRecordBuffer(), field.Cursor->RecordBufferSize());
  condition.Kind = kind;
  condition.KeyFieldCount = 0;
  condition.IndexID = indexDef.ObjectID;
  condition.Covered = true;
  condition.DetachedNodes.clear();
  condition.NullTestNodes.clear();
  condition.ExcludesNulls = false;
  AddKeyValue(value, field, condition, expression, node);
}

}  // namespace ldb
