#pragma once
// TLDBExpressionPredicate: an expression in the form the storage takes filters and searches
// in. A filter text or a Locate condition is built into the expression, and the table data
// evaluates it on records and asks it for index conditions.

#include <cstdint>

#include "dbengine/sql/expressions/expression.h"
#include "dbengine/storage/tables/row_predicate.h"

namespace ldb {

class TLDBExpressionPredicate : public RowPredicate {
public:
  TLDBExpression Expression;

  // Binds the fields to a local cursor's record source; 20304 for any other cursor.
  void BindToCursor(TLDBCursor& cursor, bool firstOption, bool secondOption) override;
  void SetRecordBuffer(const std::uint8_t* recordBuffer) override;
  bool GetBooleanValue() override { return Expression.GetBooleanValue(); }
  bool IsEmptyCondition() const override { return Expression.IsEmptyCondition(); }

  void FillScanConditions(const TLDBIndexDefs& indexDefs, TLDBScanSearchConditionArray& conditions,
                          std::int32_t sessionID) override {
    Expression.FillScanConditions(indexDefs, conditions, sessionID);
  }
  bool CanUseIndex(TLDBScanSearchCondition& condition, const TLDBIndexDef& indexDef) override {
    return Expression.CanUseIndex(condition, indexDef);
  }
  void RemoveScanConditions(const TLDBScanSearchConditionArray& conditions, std::int32_t first,
                            std::int32_t second) override {
    Expression.RemoveScanConditions(conditions, first, second);
  }
  void AddCondition(TLDBExprNode* node) override { Expression.AddCondition(node); }
};

}  // namespace ldb
