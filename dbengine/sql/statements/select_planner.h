#pragma once
// TLDBSelectPlanner: turns a parsed SELECT into the relational operators that give its rows:
// a table operator per stored table, joins for the FROM list (merge joins on the column
// equalities taken out of ON and WHERE), grouping, the select list with DISTINCT and the
// row limit. Each condition goes as deep into the tree as it can be evaluated, so that a
// table operator filters its own rows; a condition no operator can take is refused, unless
// the settings allow it to stay with the statement. A plain one-table SELECT is the live
// stored table only when a live result is asked for; every other result is a table of its
// own.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "dbengine/sql/operators/ldb_ao.h"

namespace ldb {

class TLDBExpression;
class TLDBSQLSelect;
class TLDBTableReference;

class TLDBSelectPlanner {
public:
  explicit TLDBSelectPlanner(TLDBSQLSelect& select) : select_(select) {}

  // The tree without the ORDER BY, which the statement applies to it.
  std::unique_ptr<TLDBAO> Build();
  // The output columns of `selected`, and only those, in a table of their own, with
  // DISTINCT when asked.
  static std::unique_ptr<TLDBAO> OutputTable(std::unique_ptr<TLDBAO> selected, bool distinct);

private:
  using TKeyPairs = std::vector<std::pair<std::string, std::string>>;

  std::unique_ptr<TLDBAO> BuildFromList();
  // `belowOuterJoin`: the reference is a side of an outer join, where the WHERE condition,
  // which holds after that join, may not be taken apart for join keys.
  std::unique_ptr<TLDBAO> BuildReference(TLDBTableReference& reference, bool belowOuterJoin);
  std::unique_ptr<TLDBAO> BuildTable(TLDBTableReference& reference);
  std::unique_ptr<TLDBAO> BuildJoin(TLDBTableReference& reference, bool belowOuterJoin);
  std::unique_ptr<TLDBAO> BuildDerivedTable(TLDBTableReference& reference);
  bool NeedsGrouping() const;
  bool HasComputedItems() const;
  // A computed item named like a GROUP BY column: the grouping groups by the computed value.
  bool GroupsByComputedItem() const;
  // Hands what it can of the condition to the operators under `root`.
  void PlaceCondition(TLDBExpression* condition, TLDBAO& root) const;
  // The rows of `selected` under an operator that keeps the TOP rows of them.
  std::unique_ptr<TLDBAO> LimitRows(std::unique_ptr<TLDBAO> selected) const;

  TLDBSQLSelect& select_;
};

}  // namespace ldb
