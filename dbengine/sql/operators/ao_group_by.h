#pragma once
// TLDBAOGroupBy: one row per group of its child's rows. The groups are made as the child's
// rows come, in a table of groups (TLDBGroupTable) where the aggregates of the select list and
// of the HAVING condition (the operator's filter) accumulate each row into its group's states,
// so that time and memory follow the groups. Once the groups outgrow their half of the working
// memory no group is made any more: the rows that come after are held with the columns the
// query reads and sorted on the group keys (rows of one group keep their order), past the other
// half sorted in runs in a temporary file and merged, and then walked beside the groups in key
// order, each row accumulated into its group after the group's own rows, or into a group of its
// own; no row is read twice. Either way the group row reads its other columns from the group's
// last row, and groups come in ascending key order. Without GROUP BY the whole input is one
// group, which gives one row even when the input is empty.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "dbengine/sql/expressions/expr_node_aggregated.h"
#include "dbengine/sql/operators/held_row_order.h"
#include "dbengine/sql/operators/ldb_ao.h"

namespace ldb {

class TLDBAOGroupBy : public TLDBAO {
public:
  // `selectList` finds the column a GROUP BY name stands for when it is an alias of the
  // select list; `groupBy` may be null. 20245 "Invalid field for GROUP BY. ..." for a name
  // that names no column.
  TLDBAOGroupBy(std::unique_ptr<TLDBAO> child, const TLDBFields& selectList,
                const TLDBFields* groupBy);

  // Every column of the select list outside an expression must be a group key: 10341
  // "Cannot find field %s in table %s", 10342 "Field is not included in GROUP BY list. ...".
  // DISTINCT is not applied to a grouped query.
  void ApplySelectList(TLDBFields& items, bool distinct) override;
  void ProduceRows(const std::function<bool()>& row) override;

  std::vector<std::int32_t> GroupKeys;  // this operator's links, in GROUP BY order

private:
  std::int32_t FindGroupKey(const TLDBSelectListItem& key, const TLDBFields& selectList);
  // The held columns of the group keys.
  std::vector<TLDBKeyColumn> HeldGroupKey() const;
  void ResetGroupAggregates();
  void AccumulateGroupRow();
  void ProduceGroups(const std::function<bool()>& row);
  // The groups made as the rows come, and the rows after they outgrew the working memory
  // merged with them; a comparison that raises throws TLDBKeyCompareFailure.
  void ProduceGroupsAsRowsCome(const std::function<bool()>& row);
  // Every aggregate the rows accumulate into: of the select list and of the HAVING condition.
  std::vector<TLDBExprNodeAggregated*> Aggregates() const;
};

}  // namespace ldb
