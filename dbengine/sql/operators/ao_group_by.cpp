#include "dbengine/sql/operators/ao_group_by.h"

#include <algorithm>

#include "dbengine/sql/operators/group_table.h"
#include "dbengine/sql/operators/row_spill.h"
#include "dbengine/storage/errors_memory/ldb_exception.h"
#include "platform/text/ascii_case.h"

namespace ldb {

TLDBAOGroupBy::TLDBAOGroupBy(std::unique_ptr<TLDBAO> child, const TLDBFields& selectList,
                             const TLDBFields* groupBy)
    : TLDBAO(std::move(child), nullptr, std::string(), std::string()) {
  IsGroupOperator = true;
  Materialised = false;
  for (std::int32_t linkNo = 0; linkNo < Left->LinkCount(); ++linkNo)
    Links.push_back(CopyLink(*Left, linkNo, Left->Links[static_cast<std::size_t>(linkNo)].FieldName));
  if (!groupBy) return;
  for (std::size_t i = 0; i < groupBy->size(); ++i) {
    const TLDBSelectListItem& key = (*groupBy)[i];
    const std::int32_t found = FindGroupKey(key, selectList);
    if (found <= 0)
      throw ELDBException::CreateFmt(
          EngineError::InvalidFieldForGroupBy,
          "Invalid field for GROUP BY. Table name = '%s', FieldName = '%s', i = %d, FieldExists = %d", key.TableName,
          key.FieldName, static_cast<std::int32_t>(i), found);
  }
}

std::int32_t TLDBAOGroupBy::FindGroupKey(const TLDBSelectListItem& key, const TLDBFields& selectList) {
  const std::int32_t found = FindFields(key.FieldName, key.TableName, false, &GroupKeys, true);
  if (found > 0) return found;
  // A GROUP BY name may be the alias of a column of the select list.
  const auto aliased = std::find_if(selectList.begin(), selectList.end(), [&](const TLDBSelectListItem& item) {
    return text::SameText(item.Alias, key.FieldName);
  });
  if (aliased == selectList.end() || aliased->FieldName.empty()) return 0;
  if (aliased->IsExpression && (!aliased->Expression || aliased->Expression->IsAggregated())) return 0;
  return FindFields(aliased->FieldName, aliased->TableName, false, &GroupKeys, true);
}

void TLDBAOGroupBy::ApplySelectList(TLDBFields& items, bool) {
  TLDBAO::ApplySelectList(items, false);
  for (const TLDBSelectListItem& item : items) {
    if (item.IsExpression) continue;
    const std::string name = item.AllFields ? "*" : item.FieldName;
    std::vector<std::int32_t> found;
    if (FindFields(name, item.TableName, true, &found, false) <= 0)
      throw ELDBException::CreateFmt(EngineError::FieldNotFoundInTable, "Cannot find field %s in table %s", name,
                                     item.TableName);
    for (std::int32_t linkNo : found)
      if (std::find(GroupKeys.begin(), GroupKeys.end(), linkNo) == GroupKeys.end())
        throw ELDBException::CreateFmt(EngineError::FieldNotInGroupBy,
                                       "Field is not included in GROUP BY list. Table name = '%s', Field name = '%s', "
                                       "FieldNo = %d, Found field name = '%s'",
                                       item.TableName, name, linkNo, Links[static_cast<std::size_t>(linkNo)].FieldName);
  }
}

std::vector<TLDBKeyColumn> TLDBAOGroupBy::HeldGroupKey() const {
  std::vector<TLDBKeyColumn> key;
  for (std::int32_t linkNo : GroupKeys) {
    const TLDBFieldLink& link = Links[static_cast<std::size_t>(linkNo)];
    const std::int32_t column = link.SourceOperator == Left.get() ? Left->HeldColumnOfLink(link.SourceFieldNo) : -1;
    if (column < 0)
      throw ELDBException::CreateFmt(EngineError::RowLimitOrderFieldNotFound, "Cannot find field %s", link.FieldName);
    key.push_back({static_cast<std::size_t>(column), false, false});
  }
  return key;
}

void TLDBAOGroupBy::ResetGroupAggregates() {
  if (Filter) Filter->ResetAggregates();
  for (TLDBFieldLink& link : Links)
    if (link.IsAggregate) link.Expression->ResetAggregates();
}

void TLDBAOGroupBy::AccumulateGroupRow() {
  if (Filter) Filter->Accumulate();
  for (TLDBFieldLink& link : Links)
    if (link.IsAggregate) link.Expression->Accumulate();
}

void TLDBAOGroupBy::ProduceRows(const std::function<bool()>& row) {
  if (!GroupKeys.empty()) {
    ProduceGroups(row);
    return;
  }
  ResetGroupAggregates();
  for (Left->First(); !Left->Eof(); Left->Next()) AccumulateGroupRow();
  Left->First();  // the columns outside aggregates read the first row
  row();
}

void TLDBAOGroupBy::ProduceGroups(const std::function<bool()>& row) {
  TLDBAO& child = *Left;
  const TReleasesHeldRows release{child};
  try {
    if (ProduceGroupsAsRowsCome(row)) return;
    const std::unique_ptr<TLDBSortedRuns> runs = HoldChildRowsInOrder();
    if (runs)
      ProduceGroupsOfRuns(*runs, row);
    else
      ProduceGroupsOfHeldRows(child.HeldRows(), row);
  } catch (const TLDBKeyCompareFailure& failure) {
    const std::string& name = Links[static_cast<std::size_t>(GroupKeys[failure.KeyColumn])].FieldName;
    throw ELDBException::CreateFmt(EngineError::CannotCompareGroupValues,
                                   "Cannot compare values for fields: %s, %s. Error: %s", name, name,
                                   failure.Cause.Message());
  }
}

std::vector<TLDBExprNodeAggregated*> TLDBAOGroupBy::Aggregates() const {
  std::vector<TLDBExprNodeAggregated*> aggregates;
  if (Filter && Filter->RootNode) Filter->RootNode->CollectAggregates(aggregates);
  for (const TLDBFieldLink& link : Links)
    if (link.IsAggregate && link.Expression->RootNode) link.Expression->RootNode->CollectAggregates(aggregates);
  return aggregates;
}

bool TLDBAOGroupBy::ProduceGroupsAsRowsCome(const std::function<bool()>& row) {
  TLDBAO& child = *Left;
  const std::vector<std::int32_t> links = child.HoldColumns();
  const auto budget = static_cast<std::size_t>(EngineMemoryManager.WorkingMemoryBudget());
  TLDBGroupTable groups(links.size(), HeldGroupKey(), Aggregates());
  const bool allRows = child.VisitHeldColumns(links, [&](const std::vector<TLDBVariant>& values) {
    groups.Enter(values);
    AccumulateGroupRow();
    groups.Accumulated();
    return groups.HeldBytes() <= budget;
  });
  if (!allRows) return false;
  // The group row reads its columns outside aggregates from the group's last row.
  groups.VisitInOrder([&](const TLDBVariant* lastRow) {
    child.SetHeldValues(lastRow);
    return row();
  });
  return true;
}

std::unique_ptr<TLDBSortedRuns> TLDBAOGroupBy::HoldChildRowsInOrder() {
  // The group key is of the held columns, which holding the rows makes anew.
  Left->HoldColumns();
  TLDBRowSpill spill(static_cast<std::size_t>(EngineMemoryManager.WorkingMemoryBudget()), HeldGroupKey());
  return Left->HoldAllRows(&spill);
}

void TLDBAOGroupBy::ProduceGroupsOfHeldRows(const TLDBHeldRows& rows, const std::function<bool()>& row) {
  const TLDBHeldRowOrder order(rows, HeldGroupKey());
  const TLDBRowNumbers& sorted = order.Rows();
  for (std::size_t first = 0; first < sorted.size();) {
    ResetGroupAggregates();
    std::size_t end = first;
    do {
      Left->SetHeldRow(sorted[end]);
      AccumulateGroupRow();
      ++end;
    } while (end < sorted.size() && order.SameKey(sorted[first], sorted[end]));
    // The group row reads its columns outside aggregates from the group's last row, which
    // is the child's current row now.
    if (!row()) return;
    first = end;
  }
}

void TLDBAOGroupBy::ProduceGroupsOfRuns(TLDBSortedRuns& runs, const std::function<bool()>& row) {
  // The runs are sorted on the group key, made once when the rows went to them.
  const std::vector<TLDBKeyColumn>& key = runs.Key();
  // The walk moves on before it knows a group is complete: the child's current row is a copy
  // of the row read last, which stays the group's last row while the group row is read.
  std::vector<TLDBVariant> first;
  std::vector<TLDBVariant> current;
  const auto copy = [](const std::vector<TLDBVariant>& values, std::vector<TLDBVariant>& into) {
    into.resize(values.size());
    for (std::size_t i = 0; i < values.size(); ++i) into[i].Assign(values[i], true);
  };
  while (!runs.Eof()) {
    copy(runs.Row(), first);
    ResetGroupAggregates();
    do {
      copy(runs.Row(), current);
      Left->SetHeldValues(current.data());
      AccumulateGroupRow();
      runs.Next();
    } while (!runs.Eof() && CompareKeyRows(first, runs.Row(), key) == 0);
    if (!row()) return;
  }
}

}  // namespace ldb
