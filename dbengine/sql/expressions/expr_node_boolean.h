#pragma once
// The Boolean operators NOT, AND, OR, IN, NOT IN, EXISTS, BETWEEN, NOT BETWEEN, LIKE,
// NOT LIKE, IS NULL and IS NOT NULL. AND, OR, NOT, IN, BETWEEN and LIKE carry nulls through
// (three-valued); IS [NOT] NULL is never null. IN lists and BETWEEN ignore letter case, LIKE
// follows the node's flag (clear for SQL text).

#include <optional>

#include "dbengine/sql/expressions/expr_node.h"

namespace ldb {

class TLDBExprNodeBoolean : public TLDBExprNode {
public:
  TLDBExprNodeBoolean(std::uint8_t op, bool caseInsensitive, bool partialCompare)
      : TLDBExprNode(op, caseInsensitive, partialCompare) {}

  TLDBVariant& GetValue() override;

  // IS NULL and IS NOT NULL serve index keys too.
  bool ServesIndexColumn(std::int32_t column, ScanConditionKind kind, std::int32_t sessionID,
                         const TLDBIndexDef& indexDef) override;
  bool MakeScanCondition(TLDBScanSearchCondition& condition, const TLDBIndexDef& indexDef,
                         ScanExpression* expression) override;
  void ExtendScanCondition(TLDBScanSearchCondition& condition, const TLDBIndexDef& indexDef,
                           ScanExpression* expression) override;
  // A null test's key is null at every run: nothing to put in.
  std::optional<TLDBKeyColumnRefill> KeyColumnRefill() override { return TLDBKeyColumnRefill{}; }

private:
  // Each returns the Boolean outcome, or nothing for null.
  std::optional<bool> EvaluateAnd();
  std::optional<bool> EvaluateOr();
  std::optional<bool> EvaluateIn();
  std::optional<bool> EvaluateBetween();
  std::optional<bool> EvaluateLike();
  bool IsNullTest() const { return Operator == opIsNull || Operator == opIsNotNull; }

  TLDBVariant scratch_;
};

}  // namespace ldb
