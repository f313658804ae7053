#pragma once
// CASE: simple (an input compared with each WHEN value, ignoring letter case) or searched
// (the first WHEN condition that holds), with an optional ELSE.

#include <vector>

#include "dbengine/sql/expressions/expr_node.h"

namespace ldb {

class TLDBExprNodeCase : public TLDBExprNode {
public:
  TLDBExprNodeCase() : TLDBExprNode(opNone, false, false) {}

  // Each adds the node as an operand too, which owns it.
  void SetInput(std::unique_ptr<TLDBExprNode> input);
  void AddBranch(std::unique_ptr<TLDBExprNode> when, std::unique_ptr<TLDBExprNode> then);
  void SetElse(std::unique_ptr<TLDBExprNode> elseNode);

  TLDBVariant& GetValue() override;
  std::uint8_t GetDataType() override;
  std::int32_t GetDataSize() override;

private:
  // Replaces a result node in the operands and in the branch lists.
  void ReplaceResult(TLDBExprNode*& slot, std::uint8_t type);

  TLDBExprNode* input_ = nullptr;
  std::vector<TLDBExprNode*> when_;
  std::vector<TLDBExprNode*> then_;
  TLDBExprNode* else_ = nullptr;
};

}  // namespace ldb
