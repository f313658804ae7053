#pragma once
// TLDBPlanSettings: what the planning of a query expression depends on beyond its text:
// whether the rows may be a live view of a stored table, and the enclosing query's operator
// and cursor of a subquery whose conditions may read the enclosing row.

namespace ldb {

class TLDBExprOperator;
class TLDBRecordSource;

struct TLDBPlanSettings {
  bool RequestLive = false;
  TLDBExprOperator* OuterOperator = nullptr;  // not owned
  TLDBRecordSource* OuterCursor = nullptr;    // not owned
  // A condition no operator can take stays with the statement instead of raising (a
  // subquery is planned so to learn whether it depends on the enclosing row).
  bool AllowUnapplied = false;
};

}  // namespace ldb
