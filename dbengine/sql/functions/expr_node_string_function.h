#pragma once
// The string functions: concatenation ("||" or "+" between texts), UPPER, LOWER, TRIM,
// LTRIM, RTRIM, LENGTH, POS/POSITION and SUBSTRING.

#include "dbengine/sql/expressions/expr_node.h"

namespace ldb {

class TLDBExprNodeStringFunction : public TLDBExprNode {
public:
  explicit TLDBExprNodeStringFunction(std::uint8_t op) : TLDBExprNode(op, false, false) {}

  TLDBVariant& GetValue() override;
  std::uint8_t GetDataType() override;
  std::int32_t GetDataSize() override;

private:
  void EvaluateConcatenation();
  void EvaluateCaseOrTrim();
  void EvaluateLength();
  void EvaluatePosition();
  void EvaluateSubstring();
};

}  // namespace ldb
