#pragma once
// What an expression needs of a relational operator of a query plan: its output fields by
// name, the current row's values, its place in the operator tree, and a way to hand it a
// condition. The query execution layer implements it.

#include <cstdint>
#include <memory>
#include <string_view>

#include "dbengine/storage/values/ldb_variant.h"

namespace ldb {

class TLDBExpression;

struct TLDBOperatorField {
  std::uint8_t AdvancedType = 0;
  std::int32_t Size = 0;
  std::int32_t Precision = 0;
};

class TLDBExprOperator {
public:
  // How many output fields carry that name under that qualifier (an empty qualifier
  // matches every table); names compare ignoring letter case.
  virtual std::int32_t CountFields(std::string_view tableName, std::string_view fieldName) const = 0;
  // The number of the one field that matches, or -1 when none or several do.
  virtual std::int32_t FindField(std::string_view tableName, std::string_view fieldName) const = 0;
  virtual TLDBOperatorField FieldInfo(std::int32_t fieldNo) const = 0;
  // Stores the current row's value of a field into `value`.
  virtual void GetFieldValue(std::int32_t fieldNo, TLDBVariant& value) const = 0;

  virtual TLDBExprOperator* LeftChild() const = 0;   // null for a leaf
  virtual TLDBExprOperator* RightChild() const = 0;
  virtual bool IsOuterJoin() const = 0;  // left, right or full join
  virtual bool IsGroupBy() const = 0;
  // Takes a condition that the operator evaluates on its rows.
  virtual void AddCondition(std::unique_ptr<TLDBExpression> condition) = 0;

protected:
  ~TLDBExprOperator() = default;
};

}  // namespace ldb
