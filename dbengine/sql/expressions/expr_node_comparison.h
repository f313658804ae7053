#pragma once
// A comparison "=", "<>", ">", "<", ">=", "<=" of two operands, or of a value with the rows
// of a subquery under ALL or ANY. Its value is always a Boolean: in SQL (strict nulls) a null
// operand makes every comparison false except "<>", which is true; in key searches null
// equals null and sorts before every value.

#include "dbengine/sql/expressions/expr_node.h"

namespace ldb {

class TLDBExprNodeField;

class TLDBExprNodeComparison : public TLDBExprNode {
public:
  TLDBExprNodeComparison(std::uint8_t op, bool caseInsensitive, bool partialCompare, bool strictNulls,
                         std::unique_ptr<TLDBExprNode> first, std::unique_ptr<TLDBExprNode> second,
                         std::uint8_t quantifier = qtNone);

  bool StrictNulls;
  std::uint8_t Quantifier;
  // A prefix comparison whose key (the literal that ended in "*") is the first operand.
  bool KeyIsFirst = false;

  TLDBVariant& GetValue() override;
  void Prepare() override;
  bool IsEquiJoin(TLDBExprOperator* left, TLDBExprOperator* right) override;

  bool ServesIndexColumn(std::int32_t column, ScanConditionKind kind, std::int32_t sessionID,
                         const TLDBIndexDef& indexDef) override;
  bool CanUseIndex(std::int32_t column, ScanConditionKind kind, std::int32_t sessionID,
                   const TLDBIndexDef& indexDef) override;
  bool MakeScanCondition(TLDBScanSearchCondition& condition, const TLDBIndexDef& indexDef,
                         ScanExpression* expression) override;
  void ExtendScanCondition(TLDBScanSearchCondition& condition, const TLDBIndexDef& indexDef,
                           ScanExpression* expression) override;
  std::optional<TLDBKeyColumnRefill> KeyColumnRefill() override;

private:
  // The field and key operands of an index key; false when the comparison has no such pair.
  bool KeyOperands(TLDBExprNodeField*& field, TLDBExprNode*& key, bool& fieldIsSecond) const;
};

// The outcome of an operator applied to a comparison code (0 equal, 1 less, 2 greater, 3 to
// 5 nulls); 30117 for codes that are not comparisons.
bool ComparisonHolds(std::uint8_t op, CompareCode code);

}  // namespace ldb
