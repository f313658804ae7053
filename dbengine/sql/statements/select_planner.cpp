/*
 * Turns a parsed SELECT into a tree of operators, built from the bottom up: the FROM list first,
 * then grouping, the select list, DISTINCT and the row limit, where each new operator takes
 * ownership of the one below. Along the way the terms of the WHERE, HAVING and ON conditions are
 * handed to operators that can take them. Whatever is still in a condition at the end could not be
 * placed; it raises an error unless the plan settings allow it to stay with the statement.
 */
#include "dbengine/sql/statements/select_planner.h"

#include <algorithm>

#include "dbengine/sql/expressions/expression.h"
#include "dbengine/sql/operators/ao_group_by.h"
#include "dbengine/sql/operators/ao_join.h"
#include "dbengine/sql/operators/ao_sql_top_row_count.h"
#include "dbengine/sql/operators/ao_table.h"
#include "dbengine/sql/operators/ao_table_expr.h"
#include "dbengine/sql/statements/sql_select.h"
#include "dbengine/sql/statements/sql_union.h"
#include "dbengine/storage/errors_memory/ldb_exception.h"
#include "platform/text/ascii_case.h"

namespace ldb {
namespace {

// Placing a condition takes terms out of it but keeps the object, so a pointer that is not null
// may still have nothing left to apply.
bool HasCondition(const std::unique_ptr<TLDBExpression>& condition) {
  return condition && !condition->IsEmptyCondition();
}

// The first half of each pair is a table name and may be empty, as BuildJoin leaves it for a USING
// column on a side that is itself a join.
TLDBFields KeyList(const std::vector<std::pair<std::string, std::string>>& pairs) {
  TLDBFields keys;
  for (const auto& [tableName, fieldName] : pairs) {
    TLDBSelectListItem& key = keys.emplace_back();
    key.TableName = tableName;
    key.FieldName = fieldName;
  }
  return keys;
}

// The output columns of an operator, by heading, as a select list of plain columns.
TLDBFields OutputColumns(const TLDBAO& op) {
  TLDBFields columns;
  for (std::size_t i = 0; i < op.VisibleLinks.size(); ++i)
    columns.emplace_back().FieldName = op.GetOrderByPositionName(static_cast<std::int32_t>(i));
  return columns;
}

}  // namespace

std::unique_ptr<TLDBAO> TLDBSelectPlanner::Build() {
  TLDBSQLSelect& select = select_;
  const TLDBPlanSettings& plan = select.Plan;
  // Cleared at the start so that a flag from an earlier planning does not linger; building the
  // FROM list sets them again where a condition stays open.
  select.DerivedConditionsPending = false;
  select.JoinConditionsPending = false;
  std::unique_ptr<TLDBAO> source = BuildFromList();
  const bool grouping = NeedsGrouping();
  // A negative count means that no limit was given, while 0 is a limit like any other.
  const bool limited = select.TopRowCount >= 0;
  if (grouping && GroupsByComputedItem()) {
    // The grouping reads the computed column by its alias.
    source = std::make_unique<TLDBAOTableExpr>(std::move(source));
    // Never distinct at this stage: dropping equal rows before the grouping would change counts
    // and sums. DISTINCT is applied later, to the group rows.
    source->ApplySelectList(select.SelectList, false);
  } else if (!grouping && source->IsTableOperator &&
             (HasComputedItems() || limited || !plan.RequestLive || HasCondition(select.WhereCondition))) {
    // A stored table is the result only as a live view of all its rows; computed columns,
    // a row limit, a condition and a read-only result need rows of their own.
    source = std::make_unique<TLDBAOTableExpr>(std::move(source));
  }
  // Placed below the grouping, so that WHERE filters the rows before they are grouped. Terms that
  // no operator takes here get a second try at the end.
  PlaceCondition(select.WhereCondition.get(), *source);
  if (grouping) {
    // Aggregates without GROUP BY pass a null key list rather than an empty one.
    source = std::make_unique<TLDBAOGroupBy>(std::move(source), select.SelectList,
                                             select.GroupBy.empty() ? nullptr : &select.GroupBy);
    PlaceCondition(select.HavingCondition.get(), *source);
  }
  // An operator that already has a select list applied gets a new layer on top, so that the list
  // below is not applied to the same operator twice.
  if (source->ProjectionApplied) source = std::make_unique<TLDBAOTableExpr>(std::move(source));
  source->ApplySelectList(select.SelectList, select.Distinct);
  // A grouping operator leaves DISTINCT out; the group rows are made distinct above it.
  if (grouping && select.Distinct) source = OutputTable(std::move(source), true);
  // Put on after grouping and DISTINCT, so that the limit counts groups and distinct rows, not the
  // rows they were made from.
  if (limited) source = LimitRows(std::move(source));
  if (grouping && HasCondition(select.HavingCondition)) {
    // HAVING gets a second try now that the select list is in place, for terms the bare grouping
    // operator did not take.
    PlaceCondition(select.HavingCondition.get(), *source);
    if (!plan.AllowUnapplied && HasCondition(select.HavingCondition))
      throw ELDBException(EngineError::HavingConditionNotApplicable, "Having condition is not applicable");
  }
  PlaceCondition(select.WhereCondition.get(), *source);
  // Leaving a remaining term out in silence would return rows the query excludes, hence the error.
  // With AllowUnapplied the term stays in the condition, where the caller can find it.
  if (!plan.AllowUnapplied && HasCondition(select.WhereCondition))
    throw ELDBException(EngineError::SearchConditionNotApplicable, "Search condition is not applicable");
  return source;
}

std::unique_ptr<TLDBAO> TLDBSelectPlanner::BuildFromList() {
  TLDBSQLSelect& select = select_;
  // The list must hold at least one reference, since front() on an empty vector is undefined.
  std::unique_ptr<TLDBAO> source = BuildReference(*select.TableReferences.front(), false);
  for (std::size_t i = 1; i < select.TableReferences.size(); ++i) {
    std::unique_ptr<TLDBAO> next = BuildReference(*select.TableReferences[i], false);
    TKeyPairs leftKeys, rightKeys;
    // The tables are joined from left to right, so A, B, C becomes (A, B), C. For FROM A, B WHERE
    // A.ID = B.ID the condition supplies ID as the key on both sides and the join is an inner one;
    // if no pair links the two sides, it is a cross join.
    if (select.WhereCondition) select.WhereCondition->ExtractJoinFields(source.get(), next.get(), leftKeys, rightKeys);
    const TLDBJoinKind kind = leftKeys.empty() ? jkCross : jkInner;
    // The join takes the right keys before the left ones. Both lists have the same type, so the
    // compiler would not notice an exchange.
    source = std::make_unique<TLDBAOJoin>(std::move(source), nullptr, KeyList(rightKeys), KeyList(leftKeys),
                                          false, kind, std::move(next));
  }
  return source;
}

// belowOuterJoin turns true under an outer join and stays true all the way down, so that BuildJoin
// knows when WHERE must not supply join keys.
std::unique_ptr<TLDBAO> TLDBSelectPlanner::BuildReference(TLDBTableReference& reference, bool belowOuterJoin) {
  switch (reference.Kind) {
    case TLDBTableReference::trJoin:
      return BuildJoin(reference, belowOuterJoin);
    case TLDBTableReference::trDerived:
      return BuildDerivedTable(reference);
    default:
      return BuildTable(reference);
  }
}

std::unique_ptr<TLDBAO> TLDBSelectPlanner::BuildTable(TLDBTableReference& reference) {
  // A pointer, because a reference could not be bound inside the try block and used after it.
  TLDBLocalSession* session = nullptr;
  try {
    session = &select_.SessionOf(reference);
  } catch (const std::exception&) {
    // A database file that cannot be opened is a table that cannot be opened.
    throw ELDBException::CreateFmt(EngineError::CannotOpenEngineTable, "Cannot open table %s, InMemory = %d",
                                   reference.TableName, 0);
  }
  return std::make_unique<TLDBAOTable>(*session, reference.TableName, reference.Alias);
}

std::unique_ptr<TLDBAO> TLDBSelectPlanner::BuildJoin(TLDBTableReference& reference, bool belowOuterJoin) {
  const bool outer = reference.IsOuterJoin();
  std::unique_ptr<TLDBAO> left = BuildReference(*reference.Left, belowOuterJoin || outer);
  std::unique_ptr<TLDBAO> right = BuildReference(*reference.Right, belowOuterJoin || outer);
  // A natural join is passed on as a flag and a cross join has no keys, so neither collects any
  // here.
  const bool keyed = !reference.Natural && reference.JoinType != TLDBTableReference::jtCross;
  TKeyPairs leftKeys, rightKeys;
  if (keyed && !reference.UsingFields.empty()) {
    // Each USING name serves both sides. A side that is itself a join has no single table to name,
    // so its qualifier stays empty.
    for (const std::string& name : reference.UsingFields) {
      leftKeys.emplace_back(reference.Left->Kind == TLDBTableReference::trJoin ? "" : reference.Left->Qualifier(),
                            name);
      rightKeys.emplace_back(
          reference.Right->Kind == TLDBTableReference::trJoin ? "" : reference.Right->Qualifier(), name);
    }
  } else if (keyed) {
    if (reference.OnCondition)
      reference.OnCondition->ExtractJoinFields(left.get(), right.get(), leftKeys, rightKeys);
    // WHERE may supply keys only if neither this join nor one above it is an outer join. An outer
    // join also yields rows without a partner, filled with nulls, and WHERE has to judge those
    // after the join, not decide which rows match.
    if (!outer && !belowOuterJoin && select_.WhereCondition)
      select_.WhereCondition->ExtractJoinFields(left.get(), right.get(), leftKeys, rightKeys);
  }
  std::unique_ptr<TLDBExpression> residual;
  // What is left of an outer join's ON condition decides which rows match, not which rows survive,
  // so it becomes part of the join itself. The move leaves OnCondition null, and the block for
  // other joins below is skipped.
  if (outer && HasCondition(reference.OnCondition)) residual = std::move(reference.OnCondition);
  // The cast of JoinType relies on both enumerations using the same numbers for the same kinds of
  // join.
  auto join = std::make_unique<TLDBAOJoin>(std::move(left), std::move(residual), KeyList(rightKeys),
                                           KeyList(leftKeys), reference.Natural,
                                           static_cast<TLDBJoinKind>(reference.JoinType), std::move(right));
  if (!outer && reference.OnCondition) {
    // A subquery's join condition may read the enclosing row.
    PlaceCondition(reference.OnCondition.get(), *join);
    // A join condition left out would join rows it should not.
    if (HasCondition(reference.OnCondition)) {
      if (!select_.Plan.AllowUnapplied)
        throw ELDBException(EngineError::SearchConditionNotApplicable, "Search condition is not applicable");
      select_.JoinConditionsPending = true;
    }
  }
  return join;
}

std::unique_ptr<TLDBAO> TLDBSelectPlanner::BuildDerivedTable(TLDBTableReference& reference) {
  TLDBSQLUnion& subquery = *reference.Subquery;
  // The settings are copied so that the subquery sees the same enclosing operator and cursor.
  // RequestLive is then switched on because the rows get a table layer of their own below anyway,
  // and a plain stored table needs no second one.
  subquery.Plan = select_.Plan;
  subquery.Plan.RequestLive = true;
  std::unique_ptr<TLDBAO> rows = subquery.BuildOperatorTree();
  if (!subquery.AllConditionsApplied()) select_.DerivedConditionsPending = true;
  // The derived table's columns are its select list's, under their headings.
  if (!rows->ProjectionApplied) {
    TLDBFields everyColumn;
    rows->ApplySelectList(everyColumn, false);
  }
  auto derived = std::make_unique<TLDBAOTableExpr>(std::move(rows));
  derived->TableAlias = reference.Alias;
  derived->ConditionsStayHere = true;
  return derived;
}

bool TLDBSelectPlanner::NeedsGrouping() const {
  if (!select_.GroupBy.empty()) return true;
  // One aggregate is enough: SELECT COUNT(*) FROM T is grouped although it has no GROUP BY.
  return std::any_of(select_.SelectList.begin(), select_.SelectList.end(), [](const TLDBSelectListItem& item) {
    return item.IsExpression && item.Expression && item.Expression->IsAggregated();
  });
}

bool TLDBSelectPlanner::HasComputedItems() const {
  // Aggregated expressions are left out because they call for grouping, which Build handles on
  // another path.
  return std::any_of(select_.SelectList.begin(), select_.SelectList.end(), [](const TLDBSelectListItem& item) {
    return item.IsExpression && item.Expression && !item.Expression->IsAggregated();
  });
}

bool TLDBSelectPlanner::GroupsByComputedItem() const {
  return std::any_of(select_.SelectList.begin(), select_.SelectList.end(), [&](const TLDBSelectListItem& item) {
    // True for a query such as SELECT A + B AS S ... GROUP BY S, where the key names a computed
    // column that has to exist before the grouping can read it. Without an alias no key can refer
    // to the item.
    if (!item.IsExpression || !item.Expression || item.Expression->IsAggregated() || item.Alias.empty())
      return false;
    return std::any_of(select_.GroupBy.begin(), select_.GroupBy.end(),
                       [&](const TLDBSelectListItem& key) { return text::SameText(key.FieldName, item.Alias); });
  });
}

void TLDBSelectPlanner::PlaceCondition(TLDBExpression* condition, TLDBAO& root) const {
  // A null or used-up condition is passed over, which lets Build offer the same condition several
  // times while the tree grows.
  if (condition == nullptr || condition->IsEmptyCondition()) return;
  condition->MoveConditionsToOperators(&root, select_.Plan.OuterOperator, select_.Plan.OuterCursor);
}

std::unique_ptr<TLDBAO> TLDBSelectPlanner::OutputTable(std::unique_ptr<TLDBAO> selected, bool distinct) {
  // The headings are read first, because the move on the next line leaves the pointer null.
  TLDBFields columns = OutputColumns(*selected);
  auto table = std::make_unique<TLDBAOTableExpr>(std::move(selected));
  table->ApplySelectList(columns, distinct);
  return table;
}

std::unique_ptr<TLDBAO> TLDBSelectPlanner::LimitRows(std::unique_ptr<TLDBAO> selected) const {
  // The limit operator repeats the columns of the operator below it, so only the number of rows
  // changes.
  TLDBFields columns = OutputColumns(*selected);
  auto limit = std::make_unique<TLDBAOSQLTopRowCount>(std::move(selected));
  limit->ApplySelectList(columns, false);
  limit->SetRowLimit(select_.TopFirstRow, select_.TopRowCount);
  return limit;
}

}  // namespace ldb
