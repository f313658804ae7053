/*
 * Evaluates arithmetic operators and numeric functions. GetValue handles addition, negation,
 * multiplication and division with the variant's own operations, and hands the function codes from
 * opZor to opSqrt to EvaluateFunction. There, some functions work on the variant directly, while
 * the others compute in double and store an INTEGER or a FLOAT. GetDataType declares the result
 * types separately, so both have to be changed together.
 */
#include "dbengine/sql/expressions/expr_node_arithmetic.h"

#include <cmath>
#include <random>

#include "dbengine/storage/errors_memory/ldb_exception.h"

namespace ldb {
namespace {

// A whole number that must fit an INTEGER result; one that does not is refused rather than
// cut to 32 bits.
std::int32_t ToInteger(double value) {
  // The test is written as a negated range so that NaN, for which every comparison is false, is
  // refused too. A value such as 3000000000 is refused as too large.
  if (!(value >= -2147483648.0 && value <= 2147483647.0))
    throw ELDBException::CreateFmt(EngineError::CannotCastValue, "Cannot cast from '%s' to '%s'",
                                   BaseTypeToName(bdtFloat), BaseTypeToName(bdtInteger));
  return static_cast<std::int32_t>(value);
}

std::int32_t RandomBelow(std::int32_t limit) {
  static std::mt19937 generator{std::random_device{}()};
  // A limit of 0 or less would give the distribution an invalid range.
  if (limit <= 0) return 0;
  // Both bounds are inclusive, so a limit of 6 yields 0 to 5.
  return std::uniform_int_distribution<std::int32_t>(0, limit - 1)(generator);
}

}  // namespace

TLDBVariant& TLDBExprNodeArithmetic::GetValue() {
  switch (Operator) {
    case opAdd:
      Value = Operand(0)->GetValue();
      // Operands are folded from left to right into a copy of the first, so one node can hold a
      // longer sum: 2, 3, 4 runs through 5 to 9.
      for (std::size_t i = 1; i < OperandCount(); ++i) Value.Add(Operand(i)->GetValue());
      break;
    case opNegate:
      Value = Operand(0)->GetValue();
      Value.Negate();
      break;
    case opMultiply:
      Value = Operand(0)->GetValue();
      for (std::size_t i = 1; i < OperandCount(); ++i) Value.Multiply(Operand(i)->GetValue());
      break;
    case opDivide:
      Value = Operand(0)->GetValue();
      Value.Divide(Operand(1)->GetValue());
      break;
    default:
      // This relies on the function codes lying together between opZor and opSqrt; a function with
      // a code outside that range would be refused here.
      if (Operator < opZor || Operator > opSqrt)
        throw ELDBException::CreateFmt(EngineError::UnknownArithmeticOperator, "Unknown operator: '%s'",
                                       OperatorToName(Operator));
      EvaluateFunction();
      break;
  }
  return Value;
}

void TLDBExprNodeArithmetic::EvaluateFunction() {
  const TLDBVariant& argument = Operand(0)->GetValue();
  if (Operator == opZor) {
    // The absolute value keeps the argument's type; a null stays null.
    Value = argument;
    TLDBVariant zero(bdtInteger);
    zero.SetAsInteger(0);
    if (!Value.IsNull() && Value.Compare(zero, false, false, false) == cmpLess) Value.Negate();
    return;
  }
  if (Operator == opSqr) {
    Value = argument;
    // Multiplying the variant avoids a detour through double and fits GetDataType, which declares
    // the operand's type.
    Value.Multiply(argument);
    return;
  }
  if (Operator == opRand) {
    const std::int32_t limit = argument.AsInteger();
    Value.Clear(bdtInteger);
    Value.SetAsInteger(RandomBelow(limit));
    return;
  }
  const double x = argument.AsDouble();
  double result = 0;
  bool integer = false;
  switch (Operator) {
    case opAcos: result = std::acos(x); break;
    case opAsin: result = std::asin(x); break;
    case opAtan: result = std::atan(x); break;
    case opCeil: result = std::ceil(x); integer = true; break;
    case opCos: result = std::cos(x); break;
    case opExp: result = std::exp(x); break;
    case opFloor: result = std::floor(x); integer = true; break;
    case opLog: result = std::log(x); break;
    case opPower: result = std::pow(x, Operand(1)->GetValue().AsDouble()); break;
    case opRound: result = std::nearbyint(x); integer = true; break;  // halves to even
    case opSign: result = x > 0 ? 1 : (x < 0 ? -1 : 0); integer = true; break;
    case opSin: result = std::sin(x); break;
    // Every code not listed above lands here, so a new function needs its own case or it is
    // computed as a square root.
    default: result = std::sqrt(x); break;
  }
  if (integer) {
    // The range check runs before Value is touched, so a refused result leaves the previous value
    // in place.
    const std::int32_t whole = ToInteger(result);
    Value.Clear(bdtInteger);
    Value.SetAsInteger(whole);
  } else {
    Value.Clear(bdtFloat);
    Value.SetAsDouble(result);
  }
}

std::uint8_t TLDBExprNodeArithmetic::GetDataType() {
  switch (Operator) {
    case opZor:
    case opSqr: return Operand(0)->GetDataType();
    case opCeil:
    case opFloor:
    case opRand:
    case opRound:
    case opSign: return aftInteger;
    // Unlisted codes from opZor up store a double, hence FLOAT; lower codes take the common type
    // of their operands.
    default: return Operator >= opZor ? static_cast<std::uint8_t>(aftFloat) : TLDBExprNode::GetDataType();
  }
}

}  // namespace ldb
