#pragma once
// TLDBAOTableExpr: gives a child's columns a fresh field list on which a select list can be
// applied again: above a table whose select list computes columns (they are computed into
// this operator's result table, never in the stored table), above a derived table, and
// wherever a query's result must be a table of its own.

#include <memory>

#include "dbengine/sql/operators/ao_pass_through.h"

namespace ldb {

class TLDBAOTableExpr : public TLDBAOPassThrough {
public:
  // One hidden link per output column of the child, named by its heading, when the child's
  // select list is applied; else one per link of the child, by its name.
  explicit TLDBAOTableExpr(std::unique_ptr<TLDBAO> child);

  // The rows of a derived table are its query's result: a condition of the enclosing query
  // filters them here and goes no deeper, where it would filter the rows before a row limit
  // or before a set operation that has already been made.
  bool ConditionsStayHere = false;
  TLDBExprOperator* LeftChild() const override;
};

}  // namespace ldb
