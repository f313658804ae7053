#include "dbengine/storage/definitions/scan_search_condition_array.h"

#include <algorithm>

#include "dbengine/storage/definitions/index_defs.h"
#include "dbengine/storage/errors_memory/ldb_exception.h"

namespace ldb {

void TLDBScanSearchConditionArray::Append(Held condition) {
  if (condition->Node == nullptr && condition->IndexID == -1)
    throw ELDBException::CreateFmt(EngineError::ScanConditionInvalid,
                                   "Invalid scan condition - indexID = %d, count = %d", condition->IndexID, Count());
  // A search holds a few conditions: room for them at once, rather than growing one by one.
  constexpr std::size_t kUsualCount = 4;
  if (items_.capacity() == 0) items_.reserve(kUsualCount);
  items_.push_back(std::move(condition));
}

void TLDBScanSearchConditionArray::AddExpression(ScanExpression* expression) {
  auto condition = std::make_unique<TLDBScanSearchCondition>();
  condition->Node = expression;
  Append(Held(condition.release()));
}

void TLDBScanSearchConditionArray::AddCondition(const TLDBScanSearchCondition& condition) {
  auto copy = std::make_unique<TLDBScanSearchCondition>();
  copy->Assign(condition);
  Adopt(std::move(copy));
}

void TLDBScanSearchConditionArray::Adopt(std::unique_ptr<TLDBScanSearchCondition> condition) {
  Append(Held(condition.release()));
}

void TLDBScanSearchConditionArray::Lend(TLDBScanSearchCondition& condition) {
  Append(Held(&condition, FreeOwned{false}));
}

void TLDBScanSearchConditionArray::Delete(std::int32_t index) {
  if (index < 0 || index >= Count())
    throw ELDBException::CreateFmt(EngineError::ItemNumberInvalid, "Invalid item number - ItemNo = %d, ItemCount = %d",
                                   index, Count());
  items_.erase(items_.begin() + index);
}

void TLDBScanSearchConditionArray::MoveKeyConditionsFirst() {
  // Each key condition is rotated to the end of those before it: both kinds keep their order,
  // and the few conditions of a search need no buffer, as a stable partition would take.
  auto keysEnd = items_.begin();
  for (auto item = items_.begin(); item != items_.end(); ++item) {
    if ((*item)->IsExpressionCondition()) continue;
    std::rotate(keysEnd, item, item + 1);
    ++keysEnd;
  }
}

void TLDBScanSearchConditionArray::LendEach(const TLDBScanSearchConditionArray& source) {
  // Each was checked when `source` took it.
  items_.clear();
  items_.reserve(source.items_.size());
  for (const auto& condition : source.items_) items_.emplace_back(condition.get(), FreeOwned{false});
}

bool TLDBScanSearchConditionArray::KeyConditionsLent() const {
  return std::all_of(items_.begin(), items_.end(), [](const Held& condition) {
    return condition->IsExpressionCondition() || !condition.get_deleter().Owned;
  });
}

std::vector<ScanExpression*> TLDBScanSearchConditionArray::Expressions() const {
  std::vector<ScanExpression*> expressions;
  for (const auto& condition : items_)
    if (condition->IsExpressionCondition()) expressions.push_back(condition->Node);
  return expressions;
}

void TLDBScanSearchConditionArray::FillFromExpressions(const TLDBIndexDefs& indexDefs,
                                                       std::int32_t sessionID) {
  // The expressions append key conditions to this array while they are walked: the walk
  // covers the conditions that were there before it.
  const std::int32_t before = Count();
  bool anyExpression = false;
  for (std::int32_t i = 0; i < before; ++i) {
    if (!(*this)[i].IsExpressionCondition()) continue;
    anyExpression = true;
    (*this)[i].Node->FillScanConditions(indexDefs, *this, sessionID);
  }
  if (!anyExpression) return;
  std::vector<ScanExpression*> expressions;  // listed once an index of several columns needs them
  for (std::int32_t i = 0; i < Count(); ++i) {
    if ((*this)[i].IsExpressionCondition()) continue;
    // A condition on an index the table no longer lists has no columns to add.
    const TLDBIndexDef* indexDef = indexDefs.FindByID((*this)[i].IndexID);
    if (indexDef == nullptr || indexDef->GetColumnCount() < 2) continue;
    if (expressions.empty()) expressions = Expressions();
    ExtendMultiColumnCondition(i, *indexDef, expressions);
  }
}

[[gnu::hot]] bool TLDBScanSearchConditionArray::RefillFromExpressions(const TLDBIndexDefs& indexDefs) {
  return std::all_of(items_.begin(), items_.end(), [&](const Held& condition) {
    return !condition->IsExpressionCondition() || condition->Node->RefillScanConditions(indexDefs, *this);
  });
}

void TLDBScanSearchConditionArray::ExtendMultiColumnCondition(
    std::int32_t position, const TLDBIndexDef& indexDef,
    std::span<ScanExpression* const> expressions) {
  if (indexDef.GetColumnCount() < 2) return;
  TLDBScanSearchCondition& condition = (*this)[position];
  // Each round adds at most one column: it stops at the first expression that adds one.
  // A round in which none does ends the extension.
  const auto addsColumn = [&](ScanExpression* expression) {
    return expression->CanUseIndex(condition, indexDef);
  };
  bool extended = true;
  while (extended && condition.KeyFieldCount < indexDef.GetColumnCount())
    extended = std::any_of(expressions.begin(), expressions.end(), addsColumn);
}

void TLDBScanSearchConditionArray::RemoveCoveredConditions(std::int32_t& first,
                                                           std::int32_t& second) {
  // Every position is examined, the last included, and the chosen ones are protected
  // wherever they stand.
  std::int32_t i = 0;
  while (i < Count()) {
    if (!(*this)[i].Covered || i == first || i == second) {
      ++i;
      continue;
    }
    Delete(i);
    if (first > i) --first;
    if (second > i) --second;
  }
}

const TLDBScanSearchCondition* TLDBScanSearchConditionArray::ChosenAt(std::int32_t position) const {
  return position >= 0 && position < Count() ? items_[static_cast<std::size_t>(position)].get()
                                             : nullptr;
}

void TLDBScanSearchConditionArray::DetachCoveredNodes(std::int32_t first, std::int32_t second) const {
  for (const auto& condition : items_)
    if (condition->IsExpressionCondition()) condition->Node->RemoveScanConditions(*this, first, second);
}

void TLDBScanSearchConditionArray::RestoreDetachedNodes(std::int32_t first,
                                                        std::int32_t second) const {
  ForEachCoveredNode(first, second,
                     [](const DetachedNode& detached) { detached.DetachedFrom->AddCondition(detached.Node); });
}

bool CoveredNodeLists::ListedBefore(std::size_t list, std::size_t position) const {
  const DetachedNode& node = Lists[list][position];
  for (std::size_t k = 0; k <= list; ++k) {
    const std::size_t end = k == list ? position : Lists[k].size();
    if (std::find(Lists[k].begin(), Lists[k].begin() + static_cast<std::ptrdiff_t>(end), node) !=
        Lists[k].begin() + static_cast<std::ptrdiff_t>(end))
      return true;
  }
  return false;
}

CoveredNodeLists TLDBScanSearchConditionArray::CoveredLists(std::int32_t first,
                                                            std::int32_t second) const {
  // A chosen condition's null tests count only when the other bound keeps the nulls out.
  CoveredNodeLists lists;
  const TLDBScanSearchCondition* chosen[] = {ChosenAt(first), ChosenAt(second)};
  for (std::size_t i = 0; i < 2; ++i) {
    if (chosen[i] == nullptr) continue;
    lists.Lists[lists.Count++] = chosen[i]->DetachedNodes;
    const TLDBScanSearchCondition* other = chosen[1 - i];
    if (other != nullptr && other->IndexID == chosen[i]->IndexID && other->ExcludesNulls)
      lists.Lists[lists.Count++] = chosen[i]->NullTestNodes;
  }
  return lists;
}

}  // namespace ldb
