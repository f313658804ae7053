#pragma once
// The aggregates SUM, AVG, MIN, MAX, COUNT and COUNT(*) over the rows of a group: the
// grouping operator resets them at each group and accumulates each row. Nulls are skipped;
// SUM of integers is kept in 64 bits; MIN and MAX ignore letter case and give a text at the
// size of their argument. With DISTINCT, COUNT, SUM and AVG take each value once. A grouping
// operator that accumulates many groups at once keeps each group's state itself and points the
// aggregate at the state of the group a row belongs to (UseState).

#include <memory>

#include "dbengine/sql/expressions/expr_node.h"
#include "dbengine/sql/operators/distinct_rows.h"

namespace ldb {

// What an aggregate has taken in over a group's rows so far.
struct TLDBAggregateState {
  std::int32_t Count = 0;
  TLDBVariant Sum;      // AVG
  TLDBVariant Running;  // SUM, MIN, MAX
  std::unique_ptr<TLDBDistinctRows> Seen;  // the values a DISTINCT aggregate has taken in this group
};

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
  void CollectAggregates(std::vector<TLDBExprNodeAggregated*>& aggregates) override { aggregates.push_back(this); }
  // Accumulates into and reads from `state` from now on; null goes back to the node's own.
  void UseState(TLDBAggregateState* state) { state_ = state ? state : &own_; }
  // The bytes the DISTINCT values of the state in use take.
  std::size_t DistinctBytes() const { return state_->Seen ? state_->Seen->HeldBytes() : 0; }

private:
  // Adds an integer to a LARGEINT total, or a FLOAT, MONEY or SINGLE value to a total of its
  // own type, in place; false when the value needs converting first.
  static bool AddToTotalDirectly(TLDBVariant& total, const TLDBVariant& value);

  TLDBAggregateState own_;
  TLDBAggregateState* state_ = &own_;
  TLDBVariant row_;        // a value being converted before it is added
};

}  // namespace ldb
