/*
 * Copies the child's columns into links of its own, so that names from above resolve against this
 * operator and not against the child.
 */
#include "dbengine/sql/operators/ao_table_expr.h"

namespace ldb {

TLDBAOTableExpr::TLDBAOTableExpr(std::unique_ptr<TLDBAO> child)
    : TLDBAOPassThrough(std::move(child)) {
  if (Left->ProjectionApplied) {
    for (std::int32_t linkNo : Left->VisibleLinks)
      Links.push_back(CopyLink(*Left, linkNo, Left->Links[static_cast<std::size_t>(linkNo)].DisplayName));
  } else {
    for (std::int32_t linkNo = 0; linkNo < Left->LinkCount(); ++linkNo)
      Links.push_back(CopyLink(*Left, linkNo, Left->Links[static_cast<std::size_t>(linkNo)].FieldName));
  }
}

TLDBExprOperator* TLDBAOTableExpr::LeftChild() const {
  // Null makes the child invisible to whoever descends through LeftChild, while Left still holds
  // it.
  return ConditionsStayHere ? nullptr : TLDBAOPassThrough::LeftChild();
}

}  // namespace ldb
