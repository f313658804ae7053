#pragma once
// A constant: a literal of the SQL text, a parameter's value or a key value of a search.

#include <cstdint>
#include <memory>

#include "dbengine/sql/expressions/expr_node.h"
#include "dbengine/sql/lexer/token.h"

namespace ldb {

class TLDBExprNodeConst : public TLDBExprNode {
public:
  explicit TLDBExprNodeConst(const TLDBVariant& value) : TLDBExprNode(opNone, false, false) {
    Value = value;
  }
  TLDBExprNodeConst* AsConst() override { return this; }
  const TLDBExprNodeConst* AsConst() const override { return this; }
  TLDBVariant& GetValue() override { return Value; }
  std::uint8_t GetDataType() override;
  // Characters of a text constant without its terminator; 0 otherwise.
  std::int32_t GetDataSize() override;
  bool CanResolveIn(TLDBExprOperator*, TLDBExprOperator*, TLDBRecordSource*) override { return true; }
};

// A parameter marker's value: a constant that takes up the marker's new value when the
// request runs again with new parameter values.
class TLDBExprNodeParam : public TLDBExprNodeConst {
public:
  explicit TLDBExprNodeParam(std::shared_ptr<const TLDBParamValue> source)
      : TLDBExprNodeConst(source->Value), source_(std::move(source)), generation_(source_->Generation) {}
  TLDBVariant& GetValue() override {
    TakeNewValue();
    return Value;
  }
  std::uint8_t GetDataType() override {
    TakeNewValue();
    return TLDBExprNodeConst::GetDataType();
  }
  std::int32_t GetDataSize() override {
    TakeNewValue();
    return TLDBExprNodeConst::GetDataSize();
  }

private:
  void TakeNewValue() {
    if (generation_ == source_->Generation) return;
    Value = source_->Value;
    generation_ = source_->Generation;
  }

  std::shared_ptr<const TLDBParamValue> source_;
  std::uint32_t generation_;
};

}  // namespace ldb
