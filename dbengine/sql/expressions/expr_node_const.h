#pragma once
// A constant: a literal of the SQL text, a parameter's value or a key value of a search.

#include "dbengine/sql/expressions/expr_node.h"

namespace ldb {

class TLDBExprNodeConst : public TLDBExprNode {
public:
  explicit TLDBExprNodeConst(const TLDBVariant& value) : TLDBExprNode(opNone, false, false) {
    Value = value;
  }
  TLDBVariant& GetValue() override { return Value; }
  std::uint8_t GetDataType() override;
  // Characters of a text constant without its terminator; 0 otherwise.
  std::int32_t GetDataSize() override;
  bool CanResolveIn(TLDBExprOperator*, TLDBExprOperator*, TLDBRecordSource*) override { return true; }
};

}  // namespace ldb
