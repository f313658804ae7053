/*
 * Groups the rows of its child operator and hands out one row per group, with the aggregates
 * computed. The constructor resolves the GROUP BY names to link numbers in GroupKeys, and
 * ApplySelectList checks plain columns against them. ProduceRows then either totals the whole
 * input or, when there are keys, collects groups in a table within half the working memory. Rows
 * arriving after that share is exceeded are set aside, sorted and merged with the groups at the
 * end.
 */
#include "dbengine/sql/operators/ao_group_by.h"

#include <algorithm>

#include "dbengine/sql/operators/group_table.h"
#include "dbengine/sql/operators/held_rows.h"
#include "dbengine/sql/operators/row_spill.h"
#include "dbengine/storage/errors_memory/ldb_exception.h"
#include "platform/text/ascii_case.h"

namespace ldb {

TLDBAOGroupBy::TLDBAOGroupBy(std::unique_ptr<TLDBAO> child, const TLDBFields& selectList,
                             const TLDBFields* groupBy)
    : TLDBAO(std::move(child), nullptr, std::string(), std::string()) {
  IsGroupOperator = true;
  Materialised = false;
  // Takes over each column of the child in the same order and under the same name, so GROUP BY
  // names can be looked up among this operator's own links.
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

// A real column wins over an alias: with "a AS b" in the select list, GROUP BY b means the child's
// column b if there is one, and otherwise a. The result is 0 when neither fits.
std::int32_t TLDBAOGroupBy::FindGroupKey(const TLDBSelectListItem& key, const TLDBFields& selectList) {
  const std::int32_t found = FindFields(key.FieldName, key.TableName, false, &GroupKeys, true);
  if (found > 0) return found;
  // A GROUP BY name may be the alias of a column of the select list.
  const auto aliased = std::find_if(selectList.begin(), selectList.end(), [&](const TLDBSelectListItem& item) {
    return text::SameText(item.Alias, key.FieldName);
  });
  if (aliased == selectList.end() || aliased->FieldName.empty()) return 0;
  // An aggregate has its value only after grouping, so it cannot serve as a key.
  if (aliased->IsExpression && (!aliased->Expression || aliased->Expression->IsAggregated())) return 0;
  return FindFields(aliased->FieldName, aliased->TableName, false, &GroupKeys, true);
}

void TLDBAOGroupBy::ApplySelectList(TLDBFields& items, bool) {
  TLDBAO::ApplySelectList(items, false);
  for (const TLDBSelectListItem& item : items) {
    // Only plain columns are checked here; expressions are passed over.
    if (item.IsExpression) continue;
    const std::string name = item.AllFields ? "*" : item.FieldName;
    std::vector<std::int32_t> found;
    if (FindFields(name, item.TableName, true, &found, false) <= 0)
      throw ELDBException::CreateFmt(EngineError::FieldNotFoundInTable, "Cannot find field %s in table %s", name,
                                     item.TableName);
    // A "*" may stand for several columns, and each of them has to be a group key.
    for (std::int32_t linkNo : found)
      if (std::find(GroupKeys.begin(), GroupKeys.end(), linkNo) == GroupKeys.end())
        throw ELDBException::CreateFmt(EngineError::FieldNotInGroupBy,
                                       "Field is not included in GROUP BY list. Table name = '%s', Field name = '%s', "
                                       "FieldNo = %d, Found field name = '%s'",
                                       item.TableName, name, linkNo, Links[static_cast<std::size_t>(linkNo)].FieldName);
  }
}

// Translates the keys from link numbers to column numbers in the child's held rows, which the
// group table and the sort work on. The result keeps the order of GroupKeys, and ProduceGroups
// relies on that to name the column of a failed comparison.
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
  // Without keys the whole input is one group. The row is handed out even when the child has no
  // rows, so a total over an empty table still gives one row.
  ResetGroupAggregates();
  for (Left->First(); !Left->Eof(); Left->Next()) AccumulateGroupRow();
  Left->First();  // the columns outside aggregates read the first row
  row();
}

void TLDBAOGroupBy::ProduceGroups(const std::function<bool()>& row) {
  TLDBAO& child = *Left;
  // Declared outside the try block, so it lives until the method is left, including by the
  // exception thrown below.
  const TReleasesHeldRows release{child};
  try {
    ProduceGroupsAsRowsCome(row);
  } catch (const TLDBKeyCompareFailure& failure) {
    // KeyColumn counts within the key, so it goes through GroupKeys to reach the link. The name
    // appears twice in the message because both compared values belong to the same column.
    const std::string& name = Links[static_cast<std::size_t>(GroupKeys[failure.KeyColumn])].FieldName;
    throw ELDBException::CreateFmt(EngineError::CannotCompareGroupValues,
                                   "Cannot compare values for fields: %s, %s. Error: %s", name, name,
                                   failure.Cause.Message());
  }
}

// Collects from the same places that AccumulateGroupRow feeds, the filter and the aggregate links.
// The two must stay in step, or an aggregate would be accumulated without the group table knowing
// of it.
std::vector<TLDBExprNodeAggregated*> TLDBAOGroupBy::Aggregates() const {
  std::vector<TLDBExprNodeAggregated*> aggregates;
  if (Filter && Filter->RootNode) Filter->RootNode->CollectAggregates(aggregates);
  for (const TLDBFieldLink& link : Links)
    if (link.IsAggregate && link.Expression->RootNode) link.Expression->RootNode->CollectAggregates(aggregates);
  return aggregates;
}

namespace {

// The rows that came after the groups outgrew their share of the working memory, sorted on the
// group key (rows of one key in the order they came): in memory, or in runs in a temporary file
// once they outgrow their own share.
class TRowsAfterGroups {
public:
  // key_ is copied before the argument is moved into spill_ because members are initialised in the
  // order of their declaration. Declaring spill_ first would leave key_ with a moved-from list.
  TRowsAfterGroups(std::size_t columnCount, std::vector<TLDBKeyColumn> key, std::size_t memoryBudget)
      : key_(key), batch_(std::make_unique<TLDBHeldRows>(columnCount)), spill_(memoryBudget, std::move(key)) {}

  void Add(const std::vector<TLDBVariant>& row) {
    batch_->Append(row.data());
    spill_.SpillWhenFull(batch_);
  }
  // Sorts the rows held, or merges the runs, for the walk.
  void Sort() {
    // Call once, after the last Add: the order is taken here, and a row added later would be
    // missing from it. When rows have spilled, batch_ goes along so that those still in memory
    // join the runs.
    if (spill_.Spilled())
      runs_ = spill_.TakeRuns(batch_);
    else
      order_ = TLDBHeldRowOrder(*batch_, key_).TakeRows();
  }
  // Copies the next row in key order into `row`; false after the last.
  bool Next(std::vector<TLDBVariant>& row) {
    // A set runs_ means the rows were spilled, and order_ is then unused. The values are copied
    // before runs_->Next(), since `values` refers to the row the walk is about to leave.
    if (runs_) {
      if (runs_->Eof()) return false;
      const std::vector<TLDBVariant>& values = runs_->Row();
      for (std::size_t i = 0; i < row.size(); ++i) row[i].Assign(values[i], true);
      runs_->Next();
      return true;
    }
    if (at_ >= order_.size()) return false;
    for (std::size_t i = 0; i < row.size(); ++i) batch_->GetValue(order_[at_], i, row[i], true);
    ++at_;
    return true;
  }

private:
  std::vector<TLDBKeyColumn> key_;
  std::unique_ptr<TLDBHeldRows> batch_;
  TLDBRowSpill spill_;
  TLDBRowNumbers order_;  // of the rows held, in key order
  std::size_t at_ = 0;
  std::unique_ptr<TLDBSortedRuns> runs_;
};

}  // namespace

// Works in three steps: enter rows into the groups, sort those set aside, then walk both in key
// order. After the groups have outgrown their share, even a row whose group is already in the
// table is set aside; the walk adds it to its group.
void TLDBAOGroupBy::ProduceGroupsAsRowsCome(const std::function<bool()>& row) {
  TLDBAO& child = *Left;
  const std::vector<std::int32_t> links = child.HoldColumns();
  // The groups take half the working memory; the rows that come after they outgrew it take the
  // other half, and are sorted and merged with them.
  const auto share = static_cast<std::size_t>(EngineMemoryManager.WorkingMemoryBudget()) / 2;
  const std::vector<TLDBKeyColumn> key = HeldGroupKey();
  TLDBGroupTable groups(links.size(), key, Aggregates());
  TRowsAfterGroups after(links.size(), key, share);
  bool outgrown = false;
  child.VisitHeldColumns(links, [&](const std::vector<TLDBVariant>& values) {
    if (outgrown) {
      after.Add(values);
      return true;
    }
    // Enter selects the row's group before the aggregates take the row, and Accumulated closes the
    // step. The size is checked afterwards, so the row that crosses the limit is still counted in
    // the table: with a share of 50, 50 bytes go on and 51 stop it.
    groups.Enter(values);
    AccumulateGroupRow();
    groups.Accumulated();
    outgrown = groups.HeldBytes() > share;
    return true;
  });
  // Needed before the walk calls Next. If no row was set aside, Next answers false at once and the
  // groups come from the table alone.
  after.Sort();
  // The group row reads its columns outside aggregates from the group's last row.
  groups.VisitInOrder([&](std::vector<TLDBVariant>& values) { return after.Next(values); },
                      [&](const TLDBVariant* values) {
                        // The aggregates read their columns through the child, so the child must
                        // show the row set aside before it is accumulated.
                        child.SetHeldValues(values);
                        AccumulateGroupRow();
                      },
                      [&](const TLDBVariant* lastRow) {
                        child.SetHeldValues(lastRow);
                        // The receiver's answer is passed back to the walk.
                        return row();
                      });
}

}  // namespace ldb
