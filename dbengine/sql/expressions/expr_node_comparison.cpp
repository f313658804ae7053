/*
 * Evaluates comparisons and turns those between a field and a fixed value into index scan keys.
 * GetValue obtains a comparison code from the two values and ComparisonHolds reduces it to true or
 * false; quantified comparisons go to the subquery instead. For index use, KeyOperands sorts the
 * operands into field and key, ServesIndexColumn checks the column, and CanUseIndex also checks
 * the key's value. MakeScanCondition then opens the key with the first column, and
 * ExtendScanCondition adds further ones.
 */
#include "dbengine/sql/expressions/expr_node_comparison.h"

#include "dbengine/sql/expressions/expr_node_const.h"
#include "dbengine/sql/expressions/expr_node_field.h"
#include "dbengine/sql/expressions/record_source.h"
#include "dbengine/sql/expressions/expr_node_subquery.h"
#include "dbengine/sql/expressions/expr_operator.h"
#include "dbengine/sql/expressions/scan_key.h"
#include "dbengine/storage/definitions/index_defs.h"
#include "dbengine/storage/definitions/scan_search_condition_array.h"
#include "dbengine/storage/errors_memory/ldb_exception.h"

namespace ldb {
namespace {

// Translates a code obtained with the operands exchanged: if the second value is greater than the
// first, the first is less than the second. Codes that read the same from both sides, such as
// equal, pass through.
CompareCode Mirrored(CompareCode code) {
  switch (code) {
    case cmpLess: return cmpGreater;
    case cmpGreater: return cmpLess;
    case cmpFirstNull: return cmpSecondNull;
    case cmpSecondNull: return cmpFirstNull;
    default: return code;
  }
}

// On a descending index larger values come first, so rows with a value above 5 lie before the key
// 5 and Greater becomes Less. The default branch takes whatever is left as "<=", so "<>" must be
// ruled out beforehand, as ServesIndexColumn does.
ScanConditionKind KindOf(std::uint8_t op, bool descending) {
  switch (op) {
    case opEqual: return ScanConditionKind::Equal;
    case opGreater: return descending ? ScanConditionKind::Less : ScanConditionKind::Greater;
    case opLess: return descending ? ScanConditionKind::Greater : ScanConditionKind::Less;
    case opGreaterOrEqual: return descending ? ScanConditionKind::LessOrEqual : ScanConditionKind::GreaterOrEqual;
    default: return descending ? ScanConditionKind::GreaterOrEqual : ScanConditionKind::LessOrEqual;
  }
}

}  // namespace

// Null codes equal none of the three codes tested here, so they fail each operator except "<>".
// That is how strict nulls take effect without a separate null check.
bool ComparisonHolds(std::uint8_t op, CompareCode code) {
  switch (op) {
    case opEqual: return code == cmpEqual;
    case opNotEqual: return code != cmpEqual;
    case opGreater: return code == cmpGreater;
    case opLess: return code == cmpLess;
    case opGreaterOrEqual: return code == cmpEqual || code == cmpGreater;
    case opLessOrEqual: return code == cmpEqual || code == cmpLess;
    default:
      throw ELDBException::CreateFmt(EngineError::UnknownComparisonOperator, "Unknown operator: '%s'",
                                     OperatorToName(op));
  }
}

TLDBExprNodeComparison::TLDBExprNodeComparison(std::uint8_t op, bool caseInsensitive, bool partialCompare,
                                               bool strictNulls, std::unique_ptr<TLDBExprNode> first,
                                               std::unique_ptr<TLDBExprNode> second, std::uint8_t quantifier)
    : TLDBExprNode(op, caseInsensitive, partialCompare), StrictNulls(strictNulls), Quantifier(quantifier) {
  // The order of these calls fixes operand 0 as the left side and operand 1 as the right side, on
  // which KeyIsFirst, the quantifier and the mirroring of operators depend.
  AddOperand(std::move(first));
  AddOperand(std::move(second));
}

TLDBVariant& TLDBExprNodeComparison::GetValue() {
  // The quantified form needs a subquery as its second operand. The subquery gets the operator,
  // the quantifier and the left value; the node's own null, case and prefix flags are not passed
  // on.
  if (Quantifier != qtNone) {
    auto* subquery = dynamic_cast<TLDBExprNodeSubquery*>(Operand(1));
    SetBooleanValue(subquery->QuantifiedSearch(Operator, Quantifier, Operand(0)->GetValue()));
    return Value;
  }
  const TLDBVariant& first = Operand(0)->GetValue();
  const TLDBVariant& second = Operand(1)->GetValue();
  // A prefix comparison measures the other side by its key, so the key goes second.
  const CompareCode code =
      KeyIsFirst ? Mirrored(second.Compare(first, StrictNulls, CaseInsensitive, PartialCompare))
                 : first.Compare(second, StrictNulls, CaseInsensitive, PartialCompare);
  SetBooleanValue(ComparisonHolds(Operator, code));
  return Value;
}

void TLDBExprNodeComparison::Prepare() {
  TLDBExprNode::Prepare();
  // A wide literal against a narrow text field is compared as narrow text.
  for (std::size_t i = 0; i < 2; ++i) {
    // Both arrangements are tried, so the literal may stand on either side of the operator. The
    // constant itself is converted, once, before rows are compared.
    auto* field = Operand(i)->AsField();
    auto* constant = Operand(1 - i)->AsConst();
    if (field == nullptr || constant == nullptr) continue;
    if (IsStringBaseType(field->BaseType) && !IsWideStringBaseType(field->BaseType) &&
        constant->Value.IsWideString())
      constant->Value.ConvertTo(bdtString);
  }
}

// The condition joins the two inputs when each field is found exactly once and on opposite sides.
// For A.ID = B.ID with A on the left, a = 1, b = 0, c = 0 and d = 1, so the last test holds. With
// both fields on the left, a and b are both 1 and it is a plain filter. A field found more than
// once throws.
bool TLDBExprNodeComparison::IsEquiJoin(TLDBExprOperator* left, TLDBExprOperator* right) {
  if (Operator != opEqual || Quantifier != qtNone) return false;
  auto* first = Operand(0)->AsField();
  auto* second = Operand(1)->AsField();
  if (first == nullptr || second == nullptr || first->IsOuterReference || second->IsOuterReference) return false;
  const std::int32_t a = left->CountFields(first->TableName, first->FieldName);
  const std::int32_t b = left->CountFields(second->TableName, second->FieldName);
  const std::int32_t c = right->CountFields(first->TableName, first->FieldName);
  const std::int32_t d = right->CountFields(second->TableName, second->FieldName);
  if (a + c > 1)
    throw ELDBException::CreateFmt(EngineError::AmbiguousLeftJoinField, "Ambiguous field reference to '%s'",
                                   first->FieldName);
  if (b + d > 1)
    throw ELDBException::CreateFmt(EngineError::AmbiguousRightJoinField, "Ambiguous field reference to '%s'",
                                   second->FieldName);
  return a + c == 1 && b + d == 1 && a != b;
}

// The output arguments are meaningful only when this returns true. For 5 < Age, the field is Age,
// the key is 5 and fieldIsSecond is true. Two fields of the scanned row give no key, and two
// constants give no field.
bool TLDBExprNodeComparison::KeyOperands(TLDBExprNodeField*& field, TLDBExprNode*& key, bool& fieldIsSecond) const {
  if (Quantifier != qtNone) return false;
  field = nullptr;
  key = nullptr;
  // When both operands could take a role, the second one takes it.
  for (std::size_t i = 0; i < 2; ++i) {
    if (IsIndexableField(Operand(i))) {
      field = static_cast<TLDBExprNodeField*>(Operand(i));
      fieldIsSecond = i == 1;
    }
  }
  for (std::size_t i = 0; i < 2; ++i)
    if (IsScanConstant(Operand(i)) && Operand(i) != field) key = Operand(i);
  return field != nullptr && key != nullptr;
}

bool TLDBExprNodeComparison::ServesIndexColumn(std::int32_t column, ScanConditionKind kind, std::int32_t sessionID,
                                               const TLDBIndexDef& indexDef) {
  TLDBExprNodeField* field;
  TLDBExprNode* key;
  bool fieldIsSecond;
  if (!KeyOperands(field, key, fieldIsSecond)) return false;
  if (!FieldMatchesIndexColumn(*field, column, sessionID, indexDef)) return false;
  // Text in the index is ordered by the column's own case rule. If the comparison used the other
  // rule, equal values could lie apart in the index and one key range would miss some of them.
  if (IsStringBaseType(field->BaseType) &&
      (indexDef.Columns[static_cast<std::size_t>(column)].CaseInsensitive != 0) != CaseInsensitive)
    return false;
  if (PartialCompare) return false;
  // The bounds rely on the comparison operators having consecutive codes. "<>" is excluded because
  // its rows lie on both sides of the key, not in one range.
  if (Operator < opEqual || Operator > opLessOrEqual || Operator == opNotEqual) return false;
  // With an index on City and Age, City = 'X' AND Age = 5 forms one two-column key. Age > 5 cannot
  // lengthen a key here, but it can start one on an index whose first column is Age.
  return column == 0 || (kind == ScanConditionKind::Equal && Operator == opEqual);
}

// The order of the tests matters: field and key are set by KeyOperands and must not be read before
// it succeeds. The answer depends on the key's current value as well as on the index.
bool TLDBExprNodeComparison::CanUseIndex(std::int32_t column, ScanConditionKind kind, std::int32_t sessionID,
                                         const TLDBIndexDef& indexDef) {
  TLDBExprNodeField* field;
  TLDBExprNode* key;
  bool fieldIsSecond;
  // In SQL a comparison with null holds for no row, while a null key finds the null rows.
  return ServesIndexColumn(column, kind, sessionID, indexDef) && KeyOperands(field, key, fieldIsSecond) &&
         KeyValueFits(*field, *key, !StrictNulls);
}

bool TLDBExprNodeComparison::MakeScanCondition(TLDBScanSearchCondition& condition, const TLDBIndexDef& indexDef,
                                               ScanExpression* expression) {
  TLDBExprNodeField* field;
  TLDBExprNode* key;
  bool fieldIsSecond;
  if (!KeyOperands(field, key, fieldIsSecond))
    throw ELDBException(EngineError::ScanKeyOperandsMissing, "Pointer is nil");
  // A key value that does not fit the field is refused before the condition is touched.
  if (!KeyValueFits(*field, *key, !StrictNulls)) return false;
  if (field->Cursor == nullptr) throw ELDBException(EngineError::ScanFieldCursorMissing, "Pointer is nil");
  if (indexDef.GetColumnCount() < 1)
    throw ELDBException(EngineError::ComparisonIndexUnusable, "Invalid index for search");
  // The scan needs the field on the left, so 5 < Age is handled as Age > 5.
  const std::uint8_t op = fieldIsSecond ? MirrorOperator(Operator) : Operator;
  // An index keeps nulls below every value, so a key range of values below the key takes in
  // the null rows too, which a comparison in SQL rejects: the comparison stays to test them.
  const bool rangeTakesNulls = StrictNulls && (op == opLess || op == opLessOrEqual);
  // Passing no node here keeps the comparison as a row test; passing this node lets the key range
  // stand in for it.
  StartKeyCondition(condition, indexDef, KindOf(op, indexDef.Columns[0].Descending != 0), key->GetValue(), *field,
                    expression, rangeTakesNulls ? nullptr : this);
  // On an ascending index a lower bound of the same scan keeps the nulls out: then the
  // comparison is satisfied after all.
  if (indexDef.Columns[0].Descending != 0) return true;
  // With entries null, 1, 4, 8, 12, Age < 9 alone reads the null row as well. Together with Age >
  // 3 the scan starts at 4, and the test noted here becomes needless.
  if (rangeTakesNulls) condition.NullTestNodes.push_back({expression, this});
  // Nulls sort below every value, so a range starting at or above a real value cannot reach them.
  // A null key gives no such promise, since equality with it finds the null rows.
  condition.ExcludesNulls =
      !key->GetValue().IsNull() && (op == opEqual || op == opGreater || op == opGreaterOrEqual);
  return true;
}

// Hands out the pair from which the key column can be filled again with a new value. No result
// means there is no such pair, unlike the empty refill of a null test, which means nothing has to
// be put in.
std::optional<TLDBKeyColumnRefill> TLDBExprNodeComparison::KeyColumnRefill() {
  TLDBExprNodeField* field;
  TLDBExprNode* key;
  bool fieldIsSecond;
  if (!KeyOperands(field, key, fieldIsSecond)) return std::nullopt;
  return TLDBKeyColumnRefill{field, key};
}

// The column's direction plays no part, because ServesIndexColumn admits later columns for
// equality only. The key's value is not checked here; CanUseIndex does that.
void TLDBExprNodeComparison::ExtendScanCondition(TLDBScanSearchCondition& condition, const TLDBIndexDef&,
                                                 ScanExpression* expression) {
  TLDBExprNodeField* field;
  TLDBExprNode* key;
  bool fieldIsSecond;
  if (KeyOperands(field, key, fieldIsSecond)) AddKeyValue(key->GetValue(), *field, condition, expression, this);
}

}  // namespace ldb
