/*
 * Evaluates a CASE by walking the WHEN nodes in order and stopping at the first match, so later
 * conditions and the results not chosen are not evaluated. The base class owns the nodes as
 * operands, while the input, branch and ELSE members are plain pointers to the same nodes. Asking
 * for the size also rewrites the tree: results whose type differs from the common type are wrapped
 * in a cast.
 */
#include "dbengine/sql/functions/expr_node_case.h"

#include <algorithm>

#include "dbengine/sql/functions/expr_node_cast.h"
#include "dbengine/storage/values/type_promotion.h"

namespace ldb {

void TLDBExprNodeCase::SetInput(std::unique_ptr<TLDBExprNode> input) { input_ = AddOperand(std::move(input)); }

void TLDBExprNodeCase::AddBranch(std::unique_ptr<TLDBExprNode> when, std::unique_ptr<TLDBExprNode> then) {
  when_.push_back(AddOperand(std::move(when)));
  then_.push_back(AddOperand(std::move(then)));
}

void TLDBExprNodeCase::SetElse(std::unique_ptr<TLDBExprNode> elseNode) { else_ = AddOperand(std::move(elseNode)); }

TLDBVariant& TLDBExprNodeCase::GetValue() {
  Value.Clear(bdtNone);
  const TLDBVariant* input = input_ ? &input_->GetValue() : nullptr;
  for (std::size_t i = 0; i < when_.size(); ++i) {
    // A null condition of a searched CASE is refused (30016) by the Boolean reading.
    const bool matches = input ? input->Compare(when_[i]->GetValue(), false, true, false) == cmpEqual
                               : when_[i]->GetValue().AsBoolean();
    if (matches) {
      Value = then_[i]->GetValue();
      break;
    }
  }
  if (Value.IsNull() && else_ != nullptr) Value = else_->GetValue();
  return Value;
}

std::uint8_t TLDBExprNodeCase::GetDataType() {
  std::uint8_t type = 0;
  // Zero means no type seen yet: the first THEN sets it, and each further result widens it to a
  // common type.
  for (TLDBExprNode* then : then_)
    type = type == 0 ? then->GetDataType() : CommonAdvancedType(type, then->GetDataType(), false);
  if (else_ != nullptr)
    type = type == 0 ? else_->GetDataType() : CommonAdvancedType(type, else_->GetDataType(), false);
  return type;
}

void TLDBExprNodeCase::ReplaceResult(TLDBExprNode*& slot, std::uint8_t type) {
  if (slot->GetDataType() == type || dynamic_cast<TLDBExprNodeCast*>(slot) != nullptr) return;
  // The slot only points at the node, so its owner is looked up among the operands. The cast takes
  // over the old node, and the slot must then point at the cast or GetValue would bypass it.
  const auto at = std::find_if(Operands.begin(), Operands.end(), [&](const auto& o) { return o.get() == slot; });
  *at = std::make_unique<TLDBExprNodeCast>(std::move(*at), type, nullptr);
  slot = at->get();
}

std::int32_t TLDBExprNodeCase::GetDataSize() {
  const std::uint8_t type = GetDataType();
  std::int32_t size = 0;
  for (TLDBExprNode*& then : then_) {
    // Wrapping comes before measuring, so that the sizes compared all belong to the common type.
    ReplaceResult(then, type);
    size = std::max(size, then->GetDataSize());
  }
  if (else_ != nullptr) {
    ReplaceResult(else_, type);
    size = std::max(size, else_->GetDataSize());
  }
  return size;
}

}  // namespace ldb
