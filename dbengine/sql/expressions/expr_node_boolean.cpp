/*
 * Evaluates the logical operators of an expression tree and turns null tests into index keys.
 * GetValue dispatches on the operator to a helper whose empty optional stands for null, then
 * stores the outcome in the node's Value. IN, BETWEEN and LIKE hold their left value in scratch_,
 * which the next evaluation overwrites. For an index, ServesIndexColumn decides whether a null
 * test fits a column, MakeScanCondition starts the key on the first column and ExtendScanCondition
 * adds a later one.
 */
#include "dbengine/sql/expressions/expr_node_boolean.h"

#include "dbengine/sql/expressions/expr_node_field.h"
#include "dbengine/sql/expressions/expr_node_subquery.h"
#include "dbengine/sql/expressions/scan_key.h"
#include "dbengine/storage/definitions/index_defs.h"
#include "dbengine/storage/errors_memory/ldb_exception.h"
#include "dbengine/storage/values/like_match.h"
#include "dbengine/storage/values/type_promotion.h"

namespace ldb {
namespace {

// Null is kept apart from false here, so callers can carry it through instead of treating it as a
// failed test.
std::optional<bool> BooleanOf(const TLDBVariant& value) {
  if (value.IsNull()) return std::nullopt;
  return value.AsBoolean();
}

}  // namespace

// Negated forms run the positive evaluation and flip a known outcome only. Null therefore stays
// null: NULL NOT BETWEEN 1 AND 5 is null, not true.
TLDBVariant& TLDBExprNodeBoolean::GetValue() {
  std::optional<bool> result;
  switch (Operator) {
    case opNot:
      result = BooleanOf(Operand(0)->GetValue());
      if (result) result = !*result;
      break;
    case opAnd: result = EvaluateAnd(); break;
    case opOr: result = EvaluateOr(); break;
    case opIn:
    case opNotIn:
      result = EvaluateIn();
      if (result && Operator == opNotIn) result = !*result;
      break;
    // The reference cast throws std::bad_cast when the operand is not a subquery node.
    case opExists: result = dynamic_cast<TLDBExprNodeSubquery&>(*Operand(0)).SubqueryHasRows(); break;
    case opBetween:
    case opNotBetween:
      result = EvaluateBetween();
      if (result && Operator == opNotBetween) result = !*result;
      break;
    case opLike:
    case opNotLike:
      result = EvaluateLike();
      if (result && Operator == opNotLike) result = !*result;
      break;
    case opIsNull: result = Operand(0)->GetValue().IsNull(); break;
    case opIsNotNull: result = !Operand(0)->GetValue().IsNull(); break;
    default:
      throw ELDBException::CreateFmt(EngineError::UnknownBooleanOperator, "Unknown operator: '%s'",
                                     OperatorToName(Operator));
  }
  if (result)
    SetBooleanValue(*result);
  else
    Value.SetNull();
  return Value;
}

// A null is remembered but the loop goes on, because a later false still decides: (null, true)
// gives null, (null, false) gives false. Operands after the first false are not evaluated.
std::optional<bool> TLDBExprNodeBoolean::EvaluateAnd() {
  std::optional<bool> result = true;
  for (auto& operand : Operands) {
    const std::optional<bool> value = BooleanOf(operand->GetValue());
    if (!value)
      result = std::nullopt;
    else if (!*value)
      return false;
  }
  return result;
}

// Mirror image of EvaluateAnd: (null, false) gives null, (null, true) gives true, and the first
// true ends the loop.
std::optional<bool> TLDBExprNodeBoolean::EvaluateOr() {
  std::optional<bool> result = false;
  for (auto& operand : Operands) {
    const std::optional<bool> value = BooleanOf(operand->GetValue());
    if (!value)
      result = std::nullopt;
    else if (*value)
      return true;
  }
  return result;
}

std::optional<bool> TLDBExprNodeBoolean::EvaluateIn() {
  scratch_ = Operand(0)->GetValue();
  // A lone subquery is searched row by row, and it is handed a null left value too, as this test
  // comes before the null check. A subquery among several items is read through GetValue like the
  // other items.
  if (auto* subquery = dynamic_cast<TLDBExprNodeSubquery*>(Operand(1)); subquery != nullptr && OperandCount() == 2)
    return subquery->InSubquery(scratch_);
  if (scratch_.IsNull()) return std::nullopt;
  for (std::size_t i = 1; i < OperandCount(); ++i)
    if (scratch_.Compare(Operand(i)->GetValue(), true, true, false) == cmpEqual) return true;
  return false;
}

// Both bounds are inclusive and are not swapped: 5 BETWEEN 5 AND 9 is true, 5 BETWEEN 9 AND 1 is
// false. One null among the three operands makes the outcome null, even where the other bound
// alone would rule the value out.
std::optional<bool> TLDBExprNodeBoolean::EvaluateBetween() {
  scratch_ = Operand(0)->GetValue();
  const TLDBVariant low = Operand(1)->GetValue();
  const TLDBVariant& high = Operand(2)->GetValue();
  if (scratch_.IsNull() || low.IsNull() || high.IsNull()) return std::nullopt;
  const CompareCode fromLow = scratch_.Compare(low, true, true, false);
  const CompareCode toHigh = scratch_.Compare(high, true, true, false);
  return (fromLow == cmpEqual || fromLow == cmpGreater) && (toHigh == cmpEqual || toHigh == cmpLess);
}

std::optional<bool> TLDBExprNodeBoolean::EvaluateLike() {
  scratch_ = Operand(0)->GetValue();
  const TLDBVariant& pattern = Operand(1)->GetValue();
  if (scratch_.IsNull() || pattern.IsNull()) return std::nullopt;
  // The common type of both sides picks the narrow or the wide matcher, and both texts are read in
  // that form. Nulls have already returned, so they raise no type error.
  const std::uint8_t common = CommonBaseType(scratch_.DataType(), pattern.DataType(), false);
  if (!IsStringBaseType(common))
    throw ELDBException::CreateFmt(EngineError::LikeArgumentNotString, "Not string argument in function '%s'", "LIKE");
  if (IsWideStringBaseType(common))
    return LikeMatchWide(scratch_.AsWideString(), pattern.AsWideString(), CaseInsensitive);
  return LikeMatch(scratch_.AsString(), pattern.AsString(), CaseInsensitive);
}

bool TLDBExprNodeBoolean::ServesIndexColumn(std::int32_t column, ScanConditionKind kind, std::int32_t sessionID,
                                            const TLDBIndexDef& indexDef) {
  if (!IsNullTest() || !IsIndexableField(Operand(0))) return false;
  const auto& field = static_cast<const TLDBExprNodeField&>(*Operand(0));
  if (!FieldMatchesIndexColumn(field, column, sessionID, indexDef)) return false;
  // A later column can narrow the scan only while the columns before it are fixed by equality. IS
  // NULL is such an equality with the null key; IS NOT NULL is a range, so it serves the first
  // column alone.
  return column == 0 || (Operator == opIsNull && kind == ScanConditionKind::Equal);
}

bool TLDBExprNodeBoolean::MakeScanCondition(TLDBScanSearchCondition& condition, const TLDBIndexDef& indexDef,
                                            ScanExpression* expression) {
  if (!IsNullTest()) return false;
  const auto* field = Operand(0)->AsField();
  if (field == nullptr || field->Cursor == nullptr)
    throw ELDBException(EngineError::ScanFieldMissing, "Pointer is nil");
  if (indexDef.GetColumnCount() < 1) throw ELDBException(EngineError::BooleanIndexUnusable, "Invalid index for search");
  // Nulls sort first, so "not null" is everything after the null key.
  ScanConditionKind kind = ScanConditionKind::Equal;
  // A descending index turns the order round: ascending null, 1, 2 needs the entries after null,
  // while descending 2, 1, null needs those before it.
  if (Operator == opIsNotNull)
    kind = indexDef.Columns[0].Descending ? ScanConditionKind::Less : ScanConditionKind::Greater;
  // The variant built from a type alone is a null of the field's type, which serves as the key.
  // Passing this node marks the test as satisfied by the scan.
  StartKeyCondition(condition, indexDef, kind, TLDBVariant(field->BaseType), *field, expression, this);
  return true;
}

// Adds a null key value for the next index column; for other operators the condition is left
// unchanged.
void TLDBExprNodeBoolean::ExtendScanCondition(TLDBScanSearchCondition& condition, const TLDBIndexDef&,
                                              ScanExpression* expression) {
  if (Operator != opIsNull) return;
  const auto& field = static_cast<const TLDBExprNodeField&>(*Operand(0));
  AddKeyValue(TLDBVariant(field.BaseType), field, condition, expression, this);
}

}  // namespace ldb
