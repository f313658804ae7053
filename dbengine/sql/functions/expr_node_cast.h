#pragma once
// CAST(value AS type [(length)]): the value converted to the type's storage type; a text
// result is cut to the length (4096 characters without one).

#include <memory>

#include "dbengine/sql/expressions/expr_node.h"

namespace ldb {

// Length of a text whose size nothing states (a memo, a CAST or SUBSTRING without one).
inline constexpr std::int32_t kDefaultTextSize = 4096;

class TLDBExprNodeCast : public TLDBExprNode {
public:
  TLDBExprNodeCast(std::unique_ptr<TLDBExprNode> value, std::uint8_t targetType,
                   std::unique_ptr<TLDBExprNode> lengthNode);

  std::uint8_t TargetType;
  TLDBExprNode* LengthNode = nullptr;  // also the second operand

  TLDBVariant& GetValue() override;
  std::uint8_t GetDataType() override { return TargetType; }
  std::int32_t GetDataSize() override;
};

// Characters a value of the declared type needs as text; 30466 for types without a text form.
std::int32_t TextSizeOfType(std::uint8_t advancedType, std::int32_t operandSize);

}  // namespace ldb
