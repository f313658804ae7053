/*
 * Supplies the default behaviour of an expression node. Preparing, binding, accumulating and alias
 * resolution are passed on to the operands in order, so a call at the root walks down the tree
 * until an override handles it. Result type and text size are worked out from the operands' own
 * answers. The questions about index scans and equi-joins are answered with a refusal, so a node
 * takes part in those only by overriding them.
 */
#include "dbengine/sql/expressions/expr_node.h"

#include <algorithm>

#include "dbengine/storage/errors_memory/ldb_exception.h"
#include "dbengine/storage/values/type_promotion.h"

namespace ldb {

TLDBExprNode* TLDBExprNode::AddOperand(std::unique_ptr<TLDBExprNode> operand) {
  Operands.push_back(std::move(operand));
  return Operands.back().get();
}

// The operand is matched by address and ownership passes to the caller. Later operands move down
// one place: after the first of three is released, the former second is at index 0.
std::unique_ptr<TLDBExprNode> TLDBExprNode::ReleaseOperand(const TLDBExprNode* operand) {
  const auto at = std::find_if(Operands.begin(), Operands.end(),
                               [&](const auto& candidate) { return candidate.get() == operand; });
  if (at == Operands.end()) return nullptr;
  // The pointer is moved out before the erase, which would otherwise destroy the node being handed
  // over.
  std::unique_ptr<TLDBExprNode> released = std::move(*at);
  Operands.erase(at);
  return released;
}

void TLDBExprNode::Prepare() {
  for (auto& operand : Operands) operand->Prepare();
}

bool TLDBExprNode::IsAggregated() const {
  // A node without operands counts as not aggregated.
  return std::any_of(Operands.begin(), Operands.end(), [](const auto& o) { return o->IsAggregated(); });
}

void TLDBExprNode::ResetAggregate() {
  for (auto& operand : Operands) operand->ResetAggregate();
}

void TLDBExprNode::Accumulate() {
  for (auto& operand : Operands) operand->Accumulate();
}

void TLDBExprNode::CollectAggregates(std::vector<TLDBExprNodeAggregated*>& aggregates) {
  for (auto& operand : Operands) operand->CollectAggregates(aggregates);
}

void TLDBExprNode::BindToOperators(TLDBExprOperator* op, TLDBExprOperator* outerOp, TLDBRecordSource* cursor) {
  for (auto& operand : Operands) operand->BindToOperators(op, outerOp, cursor);
}

void TLDBExprNode::BindToCursor(TLDBRecordSource* cursor, TLDBExprOperator* op, TLDBRecordSource* outerCursor) {
  for (auto& operand : Operands) operand->BindToCursor(cursor, op, outerCursor);
}

void TLDBExprNode::SetRecordBuffer(const std::uint8_t* buffer, std::int32_t kind) {
  for (auto& operand : Operands) operand->SetRecordBuffer(buffer, kind);
}

std::uint8_t TLDBExprNode::GetDataType() {
  std::uint8_t type = 0;
  for (std::size_t i = 0; i < Operands.size(); ++i) {
    const std::uint8_t operandType = Operands[i]->GetDataType();
    // The first operand seeds the type, and each later one is combined with the result so far.
    // Without operands the type stays 0 and the check below throws.
    type = i == 0 ? operandType : CommonAdvancedType(type, operandType, false);
  }
  if (type == 0) throw ELDBException(EngineError::ExpressionTypeUnknown, "Cannot determine expression type");
  return type;
}

std::int32_t TLDBExprNode::SumOfOperandSizes() {
  std::int32_t size = 0;
  for (auto& operand : Operands) size += operand->GetDataSize();
  return size;
}

std::int32_t TLDBExprNode::GetDataSize() {
  if (!IsStringBaseType(AdvancedTypeToBaseType(GetDataType()))) return 0;
  // Operands of 10 and 5 characters give 15, room for both texts in full.
  if (Operator == opAdd || Operator == opConcat || Operator == opCast) return SumOfOperandSizes();
  return 0;
}

bool TLDBExprNode::CanResolveIn(TLDBExprOperator* op, TLDBExprOperator* outerOp, TLDBRecordSource* cursor) {
  // A node without operands resolves anywhere unless it overrides this.
  return std::all_of(Operands.begin(), Operands.end(),
                     [&](const auto& o) { return o->CanResolveIn(op, outerOp, cursor); });
}

bool TLDBExprNode::ServesIndexColumn(std::int32_t, ScanConditionKind, std::int32_t, const TLDBIndexDef&) {
  return false;
}

bool TLDBExprNode::CanUseIndex(std::int32_t column, ScanConditionKind kind, std::int32_t sessionID,
                               const TLDBIndexDef& indexDef) {
  // By default the form of the node decides alone; a node whose current key value matters has to
  // override this as well.
  return ServesIndexColumn(column, kind, sessionID, indexDef);
}

bool TLDBExprNode::MakeScanCondition(TLDBScanSearchCondition&, const TLDBIndexDef&, ScanExpression*) { return false; }

void TLDBExprNode::ExtendScanCondition(TLDBScanSearchCondition&, const TLDBIndexDef&, ScanExpression*) {}

std::optional<TLDBKeyColumnRefill> TLDBExprNode::KeyColumnRefill() { return std::nullopt; }

bool TLDBExprNode::IsEquiJoin(TLDBExprOperator*, TLDBExprOperator*) { return false; }

void TLDBExprNode::ResolveAliases(const std::vector<TLDBAliasItem>& items, std::int32_t highestIndex) {
  for (auto& operand : Operands) operand->ResolveAliases(items, highestIndex);
}

void TLDBExprNode::SetBooleanValue(bool value) {
  // A value that already is a logical of its own skips the Clear and is simply overwritten; a
  // reference is cleared first, even when it is a logical.
  if (Value.DataType() != bdtLogical || Value.IsReference()) Value.Clear(bdtLogical);
  Value.SetAsBoolean(value);
}

}  // namespace ldb
