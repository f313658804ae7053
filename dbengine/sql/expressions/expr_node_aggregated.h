#pragma once
// The aggregates SUM, AVG, MIN, MAX, COUNT and COUNT(*) over the rows of a group: the
// grouping operator resets them at each group and accumulates each row. Nulls are skipped;
// SUM of integers is kept in 64 bits; MIN and MAX ignore letter case and give a text at the
// size of their argument. With DISTINCT, COUNT, SUM and AVG take each value once.

#include <memory>

#include "dbengine/sql/expressions/expr_node.h"
#include "dbengine/sql/operators/distinct_rows.h"

namespace ldb {

class TLDBExprNodeAggregated : public TLDBExprNode {
public:
  // COUNT(*) has no argument.
  TLDBExprNodeAggregated(std::uint8_t op, std::unique_ptr<TLDBExprNode> argument, bool distinct);

  bool Distinct;  // written in the argument list

  TLDBVariant& GetValue() override;
  bool IsAggregated() const override { return true; }
  void ResetAggregate() override;
  void Accumulate() override;
  std::uint8_t GetDataType() override;
  std::int32_t GetDataSize() override;
  // Conditions on aggregates are evaluated only by grouping operators.
  bool CanResolveIn(TLDBExprOperator* op, TLDBExprOperator* outerOp, TLDBRecordSource* cursor) override;

private:
  // Adds an integer to a LARGEINT total, or a FLOAT, MONEY or SINGLE value to a total of its
  // own type, in place; false when the value needs converting first.
  static bool AddToTotalDirectly(TLDBVariant& total, const TLDBVariant& value);

  std::int32_t count_ = 0;
  TLDBVariant sum_;       // AVG
  TLDBVariant running_;   // SUM, MIN, MAX
  TLDBVariant row_;        // a value being converted before it is added
  std::unique_ptr<TLDBDistinctRows> seen_;  // the values a DISTINCT aggregate has taken in this group
};

}  // namespace ldb
