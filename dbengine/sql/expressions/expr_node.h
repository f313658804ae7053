#pragma once
// TLDBExprNode: a node of an expression tree. It owns its operands and the value of its last
// evaluation. Binding points field nodes at a cursor (record buffers) or at relational
// operators (current rows); evaluation then fills `Value` bottom-up.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "dbengine/sql/expressions/expr_operator_codes.h"
#include "dbengine/sql/expressions/scan_key.h"
#include "dbengine/storage/definitions/scan_search_condition.h"
#include "dbengine/storage/values/ldb_variant.h"

namespace ldb {

class TLDBExprNodeAggregated;
class TLDBExprNodeConst;
class TLDBExprNodeField;
class TLDBExprOperator;
class TLDBIndexDef;
class TLDBRecordSource;
class TLDBScanSearchConditionArray;

// One item of a select list, as alias resolution sees it.
struct TLDBAliasItem {
  std::string TableName;
  std::string FieldName;
  bool Computed = false;
  std::string Alias;
};

// Which field nodes a record buffer is for.
enum RecordBufferKind : std::int32_t { rbkOwnRow = 0, rbkOuterReference = 1 };

class TLDBExprNode {
public:
  TLDBExprNode(std::uint8_t op, bool caseInsensitive, bool partialCompare)
      : Operator(op), CaseInsensitive(caseInsensitive), PartialCompare(partialCompare) {}
  virtual ~TLDBExprNode() = default;
  TLDBExprNode(const TLDBExprNode&) = delete;
  TLDBExprNode& operator=(const TLDBExprNode&) = delete;

  std::vector<std::unique_ptr<TLDBExprNode>> Operands;
  std::uint8_t Operator;
  TLDBVariant Value;
  bool CaseInsensitive;
  bool PartialCompare;

  TLDBExprNode* AddOperand(std::unique_ptr<TLDBExprNode> operand);
  TLDBExprNode* Operand(std::size_t index) const { return Operands.at(index).get(); }
  std::size_t OperandCount() const { return Operands.size(); }
  // Takes an operand out of the list without freeing it; null when it is not there.
  std::unique_ptr<TLDBExprNode> ReleaseOperand(const TLDBExprNode* operand);

  // The node as a field reference (a constant, parameters included), or null. Planning a
  // search asks this of every operand of every statement run, which a cast through the class
  // hierarchy makes dear.
  virtual TLDBExprNodeField* AsField() { return nullptr; }
  virtual const TLDBExprNodeField* AsField() const { return nullptr; }
  virtual TLDBExprNodeConst* AsConst() { return nullptr; }
  virtual const TLDBExprNodeConst* AsConst() const { return nullptr; }

  virtual void Prepare();
  virtual TLDBVariant& GetValue() = 0;
  virtual bool IsAggregated() const;
  virtual void ResetAggregate();
  virtual void Accumulate();
  // Appends the aggregates ResetAggregate and Accumulate reach from this node.
  virtual void CollectAggregates(std::vector<TLDBExprNodeAggregated*>& aggregates);
  virtual void BindToOperators(TLDBExprOperator* op, TLDBExprOperator* outerOp, TLDBRecordSource* cursor);
  virtual void BindToCursor(TLDBRecordSource* cursor, TLDBExprOperator* op, TLDBRecordSource* outerCursor);
  virtual void SetRecordBuffer(const std::uint8_t* buffer, std::int32_t kind);
  // Declared type of the result: the common type of the operands (30283 when there is none).
  virtual std::uint8_t GetDataType();
  // Characters of a text result; 0 for other results.
  virtual std::int32_t GetDataSize();
  virtual std::int32_t GetPrecision() { return 0; }
  virtual bool CanResolveIn(TLDBExprOperator* op, TLDBExprOperator* outerOp, TLDBRecordSource* cursor);

  // Index scans (see expression.h): whether the node's form (its operator and operands,
  // whatever value its key has) lets it give the key of an index column; whether it can give
  // that key with the value its key has now; making a condition (new, or one it made before)
  // the key condition led by it, false when its key's value cannot be a key of the column; or
  // the next key column of a condition.
  virtual bool ServesIndexColumn(std::int32_t column, ScanConditionKind kind, std::int32_t sessionID,
                                 const TLDBIndexDef& indexDef);
  virtual bool CanUseIndex(std::int32_t column, ScanConditionKind kind, std::int32_t sessionID,
                           const TLDBIndexDef& indexDef);
  virtual bool MakeScanCondition(TLDBScanSearchCondition& condition, const TLDBIndexDef& indexDef,
                                 ScanExpression* expression);
  virtual void ExtendScanCondition(TLDBScanSearchCondition& condition, const TLDBIndexDef& indexDef,
                                   ScanExpression* expression);
  // How the column of a key condition it filled takes the value its key has at a later run;
  // none when it fills no column.
  virtual std::optional<TLDBKeyColumnRefill> KeyColumnRefill();

  virtual bool IsEquiJoin(TLDBExprOperator* left, TLDBExprOperator* right);
  virtual void ResolveAliases(const std::vector<TLDBAliasItem>& items, std::int32_t highestIndex);

protected:
  // Sets the value to a Boolean (reusing its storage from row to row).
  void SetBooleanValue(bool value);
  // The size rule of addition, concatenation and CAST: the sum of the operands' sizes.
  std::int32_t SumOfOperandSizes();
};

}  // namespace ldb
