#pragma once
// The arithmetic operators (addition, negation, multiplication, division) in the value
// type's rules, and the mathematical functions ZOR (absolute value), ACOS, ASIN, ATAN, CEIL,
// COS, EXP, FLOOR, LOG, POWER, RAND, ROUND (halves to even), SIGN, SIN, SQR and SQRT.

#include "dbengine/sql/expressions/expr_node.h"

namespace ldb {

class TLDBExprNodeArithmetic : public TLDBExprNode {
public:
  explicit TLDBExprNodeArithmetic(std::uint8_t op) : TLDBExprNode(op, false, false) {}

  TLDBVariant& GetValue() override;
  std::uint8_t GetDataType() override;

private:
  void EvaluateFunction();
};

}  // namespace ldb
