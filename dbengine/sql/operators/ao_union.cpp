/*
 * Merges the result tables of two children into one stream of rows. Construction opens both
 * children and pairs their columns into parallel lists; Open sorts the children where rows must be
 * compared and then materialises; ProduceRows walks both and calls back once for each row it lets
 * through. The links are the shared state of the walk: a callback gets its values through them, so
 * ReadFrom must have pointed them at the right child before each call.
 */
#include "dbengine/sql/operators/ao_union.h"

#include <algorithm>

#include "dbengine/storage/errors_memory/ldb_exception.h"
#include "dbengine/storage/values/data_types.h"
#include "platform/text/ascii_case.h"

namespace ldb {

namespace {

std::int32_t FieldNamed(TLDBEngineTable& table, std::string_view name) { return table.FieldNo(name); }

}  // namespace

TLDBAOUnion::TLDBAOUnion(std::unique_ptr<TLDBAO> left, std::unique_ptr<TLDBAO> right,
                         TLDBSetKind kind, bool distinct, bool corresponding,
                         const TLDBFields* correspondingBy, TLDBExprOperator* outerOperator,
                         TLDBRecordSource* outerCursor)
    : TLDBAO(std::move(left), std::move(right), std::string(), std::string()), SetKind(kind) {
  Materialised = false;
  if (kind > skExcept)
    throw ELDBException::CreateFmt(EngineError::UnknownUnionType, "Invalid union type = %d",
                                   static_cast<std::int32_t>(kind));
  // Both children must be open before PairColumns, which reads the field definitions of their
  // result tables.
  Left->Open(false, outerOperator, outerCursor);
  Right->Open(false, outerOperator, outerCursor);
  // Set before PairColumns, because AddPair reads it to decide whether a column that cannot be
  // compared is refused. It is false for UNION ALL alone; INTERSECT ALL and EXCEPT ALL still sort.
  sortsChildren_ = kind != skUnion || distinct;
  PairColumns(corresponding, correspondingBy);
  if (LeftKeys.empty())
    throw ELDBException::CreateFmt(EngineError::UnionWithoutFields, "Empty field list, item count = %d", 0);
  if (distinct) {
    std::string names;
    // Paired columns A and B give "A;B".
    for (const TLDBFieldLink& link : Links) names += (names.empty() ? "" : ";") + link.FieldName;
    SetDistinct(names);
  }
}

void TLDBAOUnion::PairColumns(bool corresponding, const TLDBFields* correspondingBy) {
  TLDBEngineTable& left = *Left->ResultTable();
  TLDBEngineTable& right = *Right->ResultTable();
  if (correspondingBy) {
    if (correspondingBy->empty())
      throw ELDBException::CreateFmt(EngineError::PairColumnsWithoutFields, "Empty field list, item count = %d", 0);
    for (const TLDBSelectListItem& item : *correspondingBy) {
      const std::int32_t leftField = FieldNamed(left, item.FieldName);
      const std::int32_t rightField = FieldNamed(right, item.FieldName);
      // A listed name that one side lacks makes no pair and raises nothing here; the constructor
      // raises only when no pair at all was made.
      if (leftField >= 0 && rightField >= 0) AddPair(leftField, rightField);
    }
    return;
  }
  for (std::int32_t i = 0; i < left.FieldCount(); ++i) {
    // By position, the columns beyond the shorter side are left out: three on the left and two on
    // the right give the pairs 0-0 and 1-1.
    const std::int32_t partner = corresponding ? FieldNamed(right, left.FieldDef(i).Name)
                                               : (i < right.FieldCount() ? i : -1);
    if (partner >= 0) AddPair(i, partner);
  }
}

void TLDBAOUnion::AddPair(std::int32_t leftField, std::int32_t rightField) {
  const TLDBFieldDef& leftDef = Left->ResultTable()->FieldDef(leftField);
  const TLDBFieldDef& rightDef = Right->ResultTable()->FieldDef(rightField);
  // Sorting and matching rows compares every paired column; only UNION ALL does neither.
  if (sortsChildren_ && (!IsComparableAdvancedType(leftDef.AdvancedType) ||
                         !IsComparableAdvancedType(rightDef.AdvancedType)))
    throw ELDBException::CreateFmt(EngineError::CannotCompareJoinValues,
                                   "Cannot compare values for fields: %s, %s. Error: %s", leftDef.Name, rightDef.Name,
                                   "values of this type cannot be compared or sorted");
  // The two key lists, the two name lists and Links grow together, so that one index means the
  // same pair in all of them; ReadFrom and CompareRows rely on this.
  LeftKeys.push_back(leftField);
  RightKeys.push_back(rightField);
  leftNames_.push_back(leftDef.Name);
  rightNames_.push_back(rightDef.Name);
  TLDBFieldLink link;
  link.FieldName = link.DisplayName = leftDef.Name;
  link.DataType = leftDef.AdvancedType;
  // One link serves rows of both sides, so it takes the larger size: 10 on the left and 20 on the
  // right give 20. Name and type come from the left.
  link.Size = std::max(leftDef.Size, rightDef.Size);
  link.Hidden = false;
  link.SourceDataset = Left->ResultTable();
  link.SourceFieldNo = leftField;
  Links.push_back(std::move(link));
  // The number of the link just added, so this has to follow the push.
  VisibleLinks.push_back(LinkCount() - 1);
}

void TLDBAOUnion::Open(bool requestLive, TLDBExprOperator* outerOperator,
                       TLDBRecordSource* outerCursor) {
  // The children were opened when the operator was built.
  RequestLive = requestLive;
  if (Filter) Filter->BindToOperators(this, outerOperator, outerCursor);
  if (sortsChildren_) {
    // Both sides get the same directions and case rule over the pairs in the same order, since
    // MergedRows can step through them together only if they are sorted alike.
    const std::vector<std::string> ascending(leftNames_.size(), "ASC");
    const std::vector<std::string> withCase(leftNames_.size(), "CASE");
    Left->ResultTable()->SetOrder(leftNames_, ascending, withCase, false);
    Right->ResultTable()->SetOrder(rightNames_, ascending, withCase, false);
  }
  Materialise();
  if (HasOrder()) ApplyOrderIndex();
}

// Only changes where the links read from; neither child's cursor moves.
void TLDBAOUnion::ReadFrom(bool left) {
  TLDBEngineTable* table = left ? Left->ResultTable() : Right->ResultTable();
  const std::vector<std::int32_t>& fields = left ? LeftKeys : RightKeys;
  for (std::size_t i = 0; i < Links.size(); ++i) {
    Links[i].SourceDataset = table;
    Links[i].SourceFieldNo = fields[i];
  }
}

int TLDBAOUnion::CompareRows() {
  TLDBVariant leftValue;
  TLDBVariant rightValue;
  // The first pair that differs decides, in the order of the sort: (1, 5) against (1, 7) gives -1.
  // Reading the columns in another order would disagree with the way the children are sorted.
  for (std::size_t i = 0; i < LeftKeys.size(); ++i) {
    Left->ResultTable()->GetFieldValue(LeftKeys[i], leftValue);
    Right->ResultTable()->GetFieldValue(RightKeys[i], rightValue);
    CompareCode result = cmpEqual;
    try {
      result = leftValue.Compare(rightValue, false, false, false);
    } catch (const ELDBException& e) {
      throw ELDBException::CreateFmt(EngineError::CannotCompareJoinValues,
                                     "Cannot compare values for fields: %s, %s. Error: %s", leftNames_[i],
                                     rightNames_[i], e.Message());
    }
    if (result == cmpLess) return -1;
    if (result == cmpGreater) return 1;
  }
  return 0;
}

void TLDBAOUnion::ProduceRows(const std::function<bool()>& row) {
  Left->First();
  Right->First();
  if (SetKind == skUnion && !sortsChildren_)
    UnionAllRows(row);
  else
    MergedRows(row);
  // A UNION can end with the links on the right child. They go back to the left, as AddPair made
  // them, even when the callback stopped the walk early.
  ReadFrom(true);
}

bool TLDBAOUnion::UnionAllRows(const std::function<bool()>& row) {
  ReadFrom(true);
  // A false answer from the callback ends the whole walk, so the right rows are not read either.
  for (; !Left->Eof(); Left->Next())
    if (!row()) return false;
  ReadFrom(false);
  for (; !Right->Eof(); Right->Next())
    if (!row()) return false;
  return true;
}

// Steps through both sorted children at once. On equal rows only the left moves, so that each
// further equal left row meets the same right row. With left 1, 2, 2 and right 2, 3, INTERSECT
// passes 2, 2 and EXCEPT passes 1, while UNION passes 1, 2, 2 and then the remaining 2, 3. Repeats
// are not removed here; that is left to the SetDistinct made in the constructor.
bool TLDBAOUnion::MergedRows(const std::function<bool()>& row) {
  TLDBAO& left = *Left;
  TLDBAO& right = *Right;
  ReadFrom(true);
  while (!left.Eof()) {
    // A right side at its end counts as sorting after the left row: the remaining left rows then
    // pass for UNION and EXCEPT, and none pass for INTERSECT.
    const int order = right.Eof() ? -1 : CompareRows();
    const bool leftRowQualifies = SetKind == skUnion      ? order <= 0
                                  : SetKind == skIntersect ? order == 0
                                                           : order < 0;
    if (leftRowQualifies && !row()) return false;
    if (order > 0) {
      if (SetKind == skUnion) {
        // The links turn to the right child for this one row and must turn back, since the top of
        // the loop passes left rows.
        ReadFrom(false);
        if (!row()) return false;
        ReadFrom(true);
      }
      right.Next();
    } else {
      left.Next();
    }
  }
  // Right rows beyond the last left row belong to a UNION only.
  if (SetKind != skUnion) return true;
  ReadFrom(false);
  for (; !right.Eof(); right.Next())
    if (!row()) return false;
  return true;
}

}  // namespace ldb
