#include "dbengine/sql/expressions/expr_node_aggregated.h"

#include "dbengine/sql/expressions/expr_operator.h"
#include "dbengine/storage/errors_memory/ldb_exception.h"

namespace ldb {

TLDBExprNodeAggregated::TLDBExprNodeAggregated(std::uint8_t op, std::unique_ptr<TLDBExprNode> argument,
                                               bool distinct)
    : TLDBExprNode(op, false, false), Distinct(distinct) {
  if (argument) AddOperand(std::move(argument));
}

void TLDBExprNodeAggregated::ResetAggregate() {
  count_ = 0;
  running_.Clear(bdtNone);
  sum_.Clear(bdtNone);
  seen_ = TLDBDistinctRows();
}

void TLDBExprNodeAggregated::Accumulate() {
  if (Operator == opCountAll) {
    ++count_;
    return;
  }
  row_ = Operand(0)->GetValue();
  // MIN and MAX come out the same with or without DISTINCT.
  const bool repeats = Operator != opMin && Operator != opMax;
  if (Distinct && repeats && !row_.IsNull() && !seen_.Add({row_})) return;
  switch (Operator) {
    case opSum:
    case opAvg: {
      if (row_.IsNull()) return;
      if (!row_.IsNumeric())
        throw ELDBException::CreateFmt(Operator == opSum ? 30132 : 30133,
                                       "Not numeric argument in numeric operator '%s'", OperatorToName(Operator));
      // Integers add up in 64 bits, so a long column cannot wrap its total.
      if (IsIntegerBaseType(row_.DataType())) row_.ConvertTo(bdtLargeInt);
      TLDBVariant& total = Operator == opSum ? running_ : sum_;
      if (total.IsNull())
        total = row_;
      else
        total.Add(row_);
      if (Operator == opAvg) ++count_;
      return;
    }
    case opMin:
    case opMax: {
      if (running_.IsNull()) {
        running_ = row_;
        return;
      }
      if (row_.IsNull()) return;
      const CompareCode code = row_.Compare(running_, true, true, false);
      if (code == (Operator == opMin ? cmpLess : cmpGreater)) running_ = row_;
      return;
    }
    case opCount:
      if (!row_.IsNull()) ++count_;
      return;
    default: throw ELDBException::CreateFmt(30134, "Unknown operator: '%s'", OperatorToName(Operator));
  }
}

TLDBVariant& TLDBExprNodeAggregated::GetValue() {
  switch (Operator) {
    case opCount:
    case opCountAll:
      Value.Clear(bdtInteger);
      Value.SetAsInteger(count_);
      break;
    case opAvg: {
      Value.Clear(bdtFloat);
      if (sum_.IsNull() || count_ == 0) break;
      Value.SetAsDouble(sum_.AsDouble());
      TLDBVariant count(bdtFloat);
      count.SetAsDouble(count_);
      Value.Divide(count);
      break;
    }
    default: Value = running_; break;
  }
  return Value;
}

std::uint8_t TLDBExprNodeAggregated::GetDataType() {
  switch (Operator) {
    case opSum: {
      const std::uint8_t type = Operand(0)->GetDataType();
      return (type == aftSingle || type == aftFloat || type == aftExtended || type == aftCurrency) ? type
                                                                                                : static_cast<std::uint8_t>(aftLargeInt);
    }
    case opAvg: return aftFloat;
    case opMin:
    case opMax: return Operand(0)->GetDataType();
    default: return aftInteger;
  }
}

std::int32_t TLDBExprNodeAggregated::GetDataSize() {
  // MIN and MAX give one of their argument's values, so a text keeps its argument's size.
  if (Operator == opMin || Operator == opMax) return Operand(0)->GetDataSize();
  return 0;
}

bool TLDBExprNodeAggregated::CanResolveIn(TLDBExprOperator* op, TLDBExprOperator* outerOp, TLDBRecordSource* cursor) {
  if (op == nullptr || !op->IsGroupBy()) return false;
  return TLDBExprNode::CanResolveIn(op, outerOp, cursor);
}

}  // namespace ldb
