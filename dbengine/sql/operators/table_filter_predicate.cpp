/*
 * Lends an operator's search condition to a local cursor, both as a test on each record and as a
 * source of index keys. A static check walks the expression tree to tell whether one record is
 * enough to decide the condition. Binding ties the fields to the cursor's records and drops what
 * earlier searches left behind. The first fill after that finds the key candidates and keeps them,
 * so that a later search on the same condition array can refill it instead of filling it anew.
 */
#include "dbengine/sql/operators/table_filter_predicate.h"

#include "dbengine/sql/expressions/expr_node_field.h"
#include "dbengine/sql/expressions/expr_node_subquery.h"
#include "dbengine/sql/expressions/expr_operator_codes.h"
#include "dbengine/sql/expressions/expression.h"
#include "dbengine/sql/expressions/record_source.h"
#include "dbengine/sql/functions/expr_node_system.h"
#include "dbengine/sql/session/local_cursor.h"
#include "dbengine/storage/errors_memory/ldb_exception.h"

namespace ldb {
namespace {

// One refused node refuses the whole tree: `A > RAND()` fails at its right operand although A is a
// field of the records.
bool NodeTestsOnRecords(const TLDBExprNode& node, const TLDBRecordSource& records) {
  if (dynamic_cast<const TLDBExprNodeSubquery*>(&node) != nullptr) return false;
  if (dynamic_cast<const TLDBExprNodeSystem*>(&node) != nullptr) return false;
  if (node.Operator == opRand) return false;
  if (const auto* field = node.AsField()) {
    // The outer reference is tested apart from the name, since an outer field may share its name
    // with one of the records' and would be found by the lookup.
    if (field->IsOuterReference || records.FindField(field->FieldName) < 0) return false;
  }
  for (const auto& operand : node.Operands)
    if (!operand || !NodeTestsOnRecords(*operand, records)) return false;
  return true;
}

}  // namespace

bool TLDBTableFilterPredicate::CanTestOnRecords(const TLDBExpression& expression,
                                                const TLDBRecordSource& records) {
  return expression.RootNode && !expression.IsAggregated() &&
         NodeTestsOnRecords(*expression.RootNode, records);
}

void TLDBTableFilterPredicate::BindToCursor(TLDBCursor& cursor, bool, bool) {
  auto* local = dynamic_cast<TLDBLocalCursor*>(&cursor);
  if (local == nullptr)
    throw ELDBException(EngineError::ExpressionBindingNeedsLocalCursor,
                        "An expression can only be bound to a local cursor");
  expression_.BindToCursor(&local->RecordSource(), nullptr, nullptr);
  // Without candidates and a lent array, RefillScanConditions answers false until the next fill.
  candidates_.reset();
  lentTo_ = nullptr;
}

void TLDBTableFilterPredicate::SetRecordBuffer(const std::uint8_t* recordBuffer) {
  expression_.SetRecordBuffer(recordBuffer, rbkOwnRow);
}

bool TLDBTableFilterPredicate::GetBooleanValue() { return expression_.GetBooleanValue(); }

bool TLDBTableFilterPredicate::IsEmptyCondition() const { return expression_.IsEmptyCondition(); }

void TLDBTableFilterPredicate::FillScanConditions(const TLDBIndexDefs& indexDefs,
                                                  TLDBScanSearchConditionArray& conditions,
                                                  std::int32_t sessionID) {
  // The index definitions and session of the first call after a binding decide the candidates;
  // later calls reuse them.
  if (!candidates_) candidates_ = expression_.KeyCandidates(indexDefs, sessionID);
  expression_.FillScanConditions(*candidates_, indexDefs, conditions);
  lentTo_ = &conditions;
}

// The candidates are tested first because the last call dereferences them. After fills of array X
// and then array Y, a refill of X answers false, while one of Y goes on to the expression.
[[gnu::hot]] bool TLDBTableFilterPredicate::RefillScanConditions(const TLDBIndexDefs& indexDefs,
                                                    const TLDBScanSearchConditionArray& conditions) {
  // Conditions lent to another search since are that search's now.
  return candidates_ && lentTo_ == &conditions && expression_.RefillScanConditions(*candidates_, indexDefs);
}

bool TLDBTableFilterPredicate::CanUseIndex(TLDBScanSearchCondition& condition, const TLDBIndexDef& indexDef) {
  return expression_.CanUseIndex(condition, indexDef);
}

void TLDBTableFilterPredicate::RemoveScanConditions(const TLDBScanSearchConditionArray& conditions,
                                                    std::int32_t first, std::int32_t second) {
  expression_.RemoveScanConditions(conditions, first, second);
}

void TLDBTableFilterPredicate::AddCondition(TLDBExprNode* node) { expression_.AddCondition(node); }

}  // namespace ldb
