#pragma once
// TLDBQueryExprNode: one node of a query expression: a SELECT at a leaf, or a set operation
// of two nodes.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "dbengine/sql/statements/sql_select.h"

namespace ldb {

struct TLDBQueryExprNode {
  enum TOperation : std::uint8_t { qoLeaf = 0, qoUnion = 1, qoExcept = 2, qoIntersect = 3 };

  TOperation Operation = qoLeaf;
  std::unique_ptr<TLDBQueryExprNode> Left;
  std::unique_ptr<TLDBQueryExprNode> Right;
  bool All = false;
  bool Corresponding = false;
  std::vector<std::string> CorrespondingFields;  // empty: pair every column of the same name
  std::unique_ptr<TLDBSQLSelect> Select;         // of a leaf
};

}  // namespace ldb
