#pragma once
// A field reference: reads the field of the current row in place, from a record buffer of a
// cursor (record source) or from the current row of a relational operator.

#include <string>

#include "dbengine/sql/expressions/expr_node.h"

namespace ldb {

class TLDBExprNodeField : public TLDBExprNode {
public:
  // With a cursor the node binds to it at once.
  TLDBExprNodeField(TLDBRecordSource* cursor, std::string tableName, std::string fieldName);

  TLDBRecordSource* Cursor = nullptr;
  TLDBExprOperator* SourceOperator = nullptr;
  const std::uint8_t* RecordBuffer = nullptr;
  std::string TableName;
  std::string FieldName;
  std::int32_t FieldNo = -1;
  std::int32_t FieldOffset = 0;
  std::uint8_t FieldType = 0;  // declared type
  std::uint8_t BaseType = 0;
  std::int32_t FieldSize = 0;
  std::int32_t FieldPrecision = 0;
  bool IsOuterReference = false;

  TLDBExprNodeField* AsField() override { return this; }
  const TLDBExprNodeField* AsField() const override { return this; }
  TLDBVariant& GetValue() override;
  std::uint8_t GetDataType() override;
  std::int32_t GetDataSize() override { return FieldSize; }
  void BindToOperators(TLDBExprOperator* op, TLDBExprOperator* outerOp, TLDBRecordSource* cursor) override;
  void BindToCursor(TLDBRecordSource* cursor, TLDBExprOperator* op, TLDBRecordSource* outerCursor) override;
  void SetRecordBuffer(const std::uint8_t* buffer, std::int32_t kind) override;
  bool CanResolveIn(TLDBExprOperator* op, TLDBExprOperator* outerOp, TLDBRecordSource* cursor) override;
  void ResolveAliases(const std::vector<TLDBAliasItem>& items, std::int32_t highestIndex) override;

private:
  bool FindInOperator(TLDBExprOperator* op);
  void BindToFoundField(TLDBRecordSource* cursor, std::int32_t fieldNo);
  std::string QualifiedName() const;
};

// A field node that is not an outer reference: the column side of an index key.
bool IsIndexableField(const TLDBExprNode* node);
// A constant, or an outer reference (fixed for one scan): the key side of an index key.
bool IsScanConstant(const TLDBExprNode* node);

}  // namespace ldb
