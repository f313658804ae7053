#pragma once
// The column records of the relational operators: a select-list item as the SQL processor
// hands it over (also used for join column, USING, CORRESPONDING BY and GROUP BY lists), and
// a field link, one per column of an operator, saying where the column's value comes from.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "dbengine/sql/expressions/expression.h"

namespace ldb {

class TLDBAO;
class TLDBEngineTable;

struct TLDBSelectListItem {
  std::string TableName;  // qualifier; empty when unqualified
  bool AllFields = false;  // "*", qualified by TableName when that is set
  std::string FieldName;
  bool IsExpression = false;
  std::unique_ptr<TLDBExpression> Expression;  // owned until an operator takes it
  std::string Alias;
};

using TLDBFields = std::vector<TLDBSelectListItem>;

// Exactly one source applies: a computed link (IsExpression), else a field of a table
// (SourceDataset), else a link of a child operator (SourceOperator).
struct TLDBFieldLink {
  std::string FieldName;    // the name within the operator
  std::string DisplayName;  // the heading the user sees; empty until a select list sets it
  std::uint8_t DataType = 0;
  std::int32_t Precision = 0;
  std::int32_t Size = 0;
  TLDBAO* SourceOperator = nullptr;          // not owned
  TLDBEngineTable* SourceDataset = nullptr;  // not owned
  bool Hidden = true;  // not referenced by the query: not copied, not readable
  std::int32_t SourceFieldNo = -1;
  bool IsExpression = false;
  bool IsAggregate = false;
  std::unique_ptr<TLDBExpression> Expression;
};

}  // namespace ldb
