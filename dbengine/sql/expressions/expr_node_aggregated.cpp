/*
 * Computes one aggregate over the rows of a group. The expected order is ResetAggregate, then
 * Accumulate for each row, then GetValue, all working through state_, which points at the node's
 * own state or at one set by UseState. SUM, MIN and MAX build their result in Running, AVG keeps a
 * total in Sum and a row count in Count, and the counts use Count alone. Totals are added in place
 * where the types allow it, and through a converted copy otherwise.
 */
#include "dbengine/sql/expressions/expr_node_aggregated.h"

#include <cstring>

#include "dbengine/sql/expressions/expr_operator.h"
#include "dbengine/storage/errors_memory/ldb_exception.h"
#include "dbengine/storage/values/value_conversion.h"

namespace ldb {

TLDBExprNodeAggregated::TLDBExprNodeAggregated(std::uint8_t op, std::unique_ptr<TLDBExprNode> argument,
                                               bool distinct)
    : TLDBExprNode(op, false, false), Distinct(distinct) {
  if (argument) AddOperand(std::move(argument));
  if (distinct) own_.Seen = std::make_unique<TLDBDistinctRows>(1);
}

void TLDBExprNodeAggregated::ResetAggregate() {
  // Only the state in use is reset. One supplied through UseState starts without a Seen set, so a
  // DISTINCT SUM, AVG or COUNT needs this call before its first Accumulate, which dereferences
  // Seen.
  state_->Count = 0;
  state_->Running.Clear(bdtNone);
  state_->Sum.Clear(bdtNone);
  state_->Seen = Distinct ? std::make_unique<TLDBDistinctRows>(1) : nullptr;
}

namespace {

template <class T>
T LoadAggregatedValue(const std::uint8_t* data) {
  T value;
  // Copying the bytes puts no alignment demand on data, which reading through a cast pointer
  // would.
  std::memcpy(&value, data, sizeof value);
  return value;
}

}  // namespace

// The value must not be null, since its bytes are read directly; Accumulate returns on a null
// before calling this. When the result is false the total is unchanged.
bool TLDBExprNodeAggregated::AddToTotalDirectly(TLDBVariant& total, const TLDBVariant& value) {
  const std::uint8_t type = value.DataType();
  if (IsIntegerBaseType(type)) {
    // Integers add up in 64 bits, so a long column cannot wrap its total; past 64 bits the
    // total wraps, as LARGEINT arithmetic does.
    const std::int64_t addend = *LoadStoredInteger(value.Data(), type);
    if (total.IsNull()) {
      total.Clear(bdtLargeInt);
      total.SetAsLargeInt(addend);
      return true;
    }
    if (total.DataType() != bdtLargeInt) return false;
    // The sum is made in unsigned arithmetic because signed overflow is undefined in C++.
    const auto sum = static_cast<std::uint64_t>(LoadAggregatedValue<std::int64_t>(total.Data())) +
                     static_cast<std::uint64_t>(addend);
    total.SetAsLargeInt(static_cast<std::int64_t>(sum));
    return true;
  }
  // A total of the row's own floating type adds in that type.
  if (total.IsNull() || total.DataType() != type) return false;
  switch (type) {
    case bdtFloat:
      total.SetAsDouble(LoadAggregatedValue<double>(total.Data()) + LoadAggregatedValue<double>(value.Data()));
      return true;
    case bdtCurrency:
      total.SetAsCurrency(LoadAggregatedValue<double>(total.Data()) + LoadAggregatedValue<double>(value.Data()));
      return true;
    case bdtSingle:
      total.SetAsSingle(LoadAggregatedValue<float>(total.Data()) + LoadAggregatedValue<float>(value.Data()));
      return true;
    default: return false;
  }
}

void TLDBExprNodeAggregated::Accumulate() {
  TLDBAggregateState& state = *state_;
  if (Operator == opCountAll) {
    ++state.Count;
    return;
  }
  // The argument's value is read where it lies; only what must be kept or converted is copied.
  const TLDBVariant& value = Operand(0)->GetValue();
  // MIN and MAX come out the same with or without DISTINCT.
  const bool repeats = Operator != opMin && Operator != opMax;
  // Nulls are kept out of the Seen set and left to the operator below. Add gives false for a value
  // already taken in, so 5, 5, 7 sum to 12 and count as 2.
  if (Distinct && repeats && !value.IsNull() && !state.Seen->Add({value})) return;
  switch (Operator) {
    case opSum:
    case opAvg: {
      if (value.IsNull()) return;
      if (!value.IsNumeric())
        throw ELDBException::CreateFmt(
            Operator == opSum ? EngineError::NotNumericSumArgument : EngineError::NotNumericAverageArgument,
            "Not numeric argument in numeric operator '%s'", OperatorToName(Operator));
      TLDBVariant& total = Operator == opSum ? state.Running : state.Sum;
      if (!AddToTotalDirectly(total, value)) {
        // The conversion is done on a copy, so the operand's own value stays as it was. The first
        // floating value of a group also comes this way and becomes the total; later ones of the
        // same type are then added in place.
        row_ = value;
        if (IsIntegerBaseType(row_.DataType())) row_.ConvertTo(bdtLargeInt);
        if (total.IsNull())
          total = row_;
        else
          total.Add(row_);
      }
      // Only rows that reached the total are counted: 2, null, 4 give a sum of 6 over 2 rows, an
      // average of 3.
      if (Operator == opAvg) ++state.Count;
      return;
    }
    case opMin:
    case opMax: {
      if (state.Running.IsNull()) {
        // A null may be stored here, which leaves Running null until the first real value arrives.
        state.Running = value;
        return;
      }
      if (value.IsNull()) return;
      const CompareCode code = value.Compare(state.Running, true, true, false);
      // Only a strictly smaller or larger value replaces the current one, so among values that
      // compare equal the earliest is kept.
      if (code == (Operator == opMin ? cmpLess : cmpGreater)) state.Running = value;
      return;
    }
    case opCount:
      if (!value.IsNull()) ++state.Count;
      return;
    default:
      throw ELDBException::CreateFmt(EngineError::UnknownAggregateOperator, "Unknown operator: '%s'",
                                     OperatorToName(Operator));
  }
}

// The state is only read, so the result can be asked for repeatedly and accumulation can go on
// afterwards.
TLDBVariant& TLDBExprNodeAggregated::GetValue() {
  const TLDBAggregateState& state = *state_;
  switch (Operator) {
    case opCount:
    case opCountAll:
      Value.Clear(bdtInteger);
      // A group without counted rows gives 0, not null.
      Value.SetAsInteger(state.Count);
      break;
    case opAvg: {
      Value.Clear(bdtFloat);
      // With no value taken in, the cleared FLOAT is returned as a null and no division by zero
      // takes place.
      if (state.Sum.IsNull() || state.Count == 0) break;
      Value.SetAsDouble(state.Sum.AsDouble());
      // Both sides are doubles, so an integer total of 7 over 2 rows gives 3.5.
      TLDBVariant count(bdtFloat);
      count.SetAsDouble(state.Count);
      Value.Divide(count);
      break;
    }
    default: Value = state.Running; break;
  }
  return Value;
}

std::uint8_t TLDBExprNodeAggregated::GetDataType() {
  switch (Operator) {
    case opSum: {
      const std::uint8_t type = Operand(0)->GetDataType();
      // Any other argument type is declared LARGEINT, in line with the 64-bit total that
      // Accumulate keeps for integers.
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
  // Without an operator the answer is no, even when the argument itself could be read from the
  // cursor.
  if (op == nullptr || !op->IsGroupBy()) return false;
  return TLDBExprNode::CanResolveIn(op, outerOp, cursor);
}

}  // namespace ldb
