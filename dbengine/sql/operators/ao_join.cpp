#include "dbengine/sql/operators/ao_join.h"

#include <algorithm>
#include <string>

#include "dbengine/storage/errors_memory/ldb_exception.h"
#include "platform/text/ascii_case.h"

namespace ldb {

namespace {

bool HasNull(const std::vector<TLDBVariant>& key) {
  return std::any_of(key.begin(), key.end(), [](const TLDBVariant& v) { return v.IsNull(); });
}

ELDBException DifferentLengths(std::int32_t code, std::size_t left, std::size_t right) {
  return ELDBException::CreateFmt(code, "Error - different lists length. L1 = %d, L2 = %d",
                                  static_cast<std::int32_t>(left), static_cast<std::int32_t>(right));
}

}  // namespace

TLDBAOJoin::TLDBAOJoin(std::unique_ptr<TLDBAO> left,
                       std::unique_ptr<TLDBExpression> residualCondition,
                       const TLDBFields& rightKeys, const TLDBFields& leftKeys, bool natural,
                       TLDBJoinKind kind, std::unique_ptr<TLDBAO> right)
    : TLDBAO(std::move(left), std::move(right), std::string(), std::string()),
      Kind(kind),
      ResidualCondition(std::move(residualCondition)),
      keepsLeftAlone_(kind == jkLeftOuter || kind == jkFullOuter),
      keepsRightAlone_(kind == jkRightOuter || kind == jkFullOuter) {
  Materialised = false;
  if (kind != jkCross && !natural && leftKeys.size() != rightKeys.size())
    throw DifferentLengths(10330, leftKeys.size(), rightKeys.size());
  for (TLDBAO* child : {Left.get(), Right.get()}) {
    for (std::int32_t linkNo = 0; linkNo < child->LinkCount(); ++linkNo) {
      const TLDBFieldLink& source = child->Links[static_cast<std::size_t>(linkNo)];
      TLDBFieldLink link = CopyLink(*child, linkNo, source.FieldName);
      link.Hidden = source.Hidden;
      Links.push_back(std::move(link));
    }
  }
  if (natural) PairNaturalColumns();
  if (kind != jkCross) {
    if (!natural) ResolveKeys(leftKeys, rightKeys);
    if (LeftKeys.size() != RightKeys.size())
      throw DifferentLengths(10332, LeftKeys.size(), RightKeys.size());
    if (LeftKeys.empty())
      throw ELDBException::CreateFmt(10333, "Empty field list, item count = %d", 0);
    OrderChildrenOnKeys();
  }
  MakeUniqueFieldNames();
}

void TLDBAOJoin::PairNaturalColumns() {
  for (std::int32_t j = 0; j < LinkCount(); ++j) {
    if (Links[static_cast<std::size_t>(j)].SourceOperator != Right.get()) continue;
    for (std::int32_t i = 0; i < LinkCount(); ++i) {
      TLDBFieldLink& leftLink = Links[static_cast<std::size_t>(i)];
      TLDBFieldLink& rightLink = Links[static_cast<std::size_t>(j)];
      if (leftLink.SourceOperator != Left.get() ||
          !text::SameText(leftLink.FieldName, rightLink.FieldName))
        continue;
      LeftKeys.push_back(i);
      RightKeys.push_back(j);
      leftLink.Hidden = rightLink.Hidden = false;
      Left->FindFields(leftLink.FieldName, "", false, nullptr, true);
      Right->FindFields(rightLink.FieldName, "", false, nullptr, true);
    }
  }
}

std::vector<std::int32_t> TLDBAOJoin::ResolveKeyList(const TLDBFields& keys, std::int32_t code) {
  std::vector<std::int32_t> resolved;
  for (std::size_t i = 0; i < keys.size(); ++i) {
    std::vector<std::int32_t> found;
    const std::int32_t count = FindFields(keys[i].FieldName, keys[i].TableName, false, &found, true);
    if (count != 1)
      throw ELDBException::CreateFmt(
          code,
          "Invalid field for join operation. Table name = '%s', FieldName = '%s', i = %d, FieldExists = %d",
          keys[i].TableName, keys[i].FieldName, static_cast<std::int32_t>(i), count);
    resolved.push_back(found.front());
  }
  return resolved;
}

void TLDBAOJoin::ResolveKeys(const TLDBFields& leftKeys, const TLDBFields& rightKeys) {
  LeftKeys = ResolveKeyList(leftKeys, 10331);
  RightKeys = ResolveKeyList(rightKeys, 10332);
  if (LeftKeys.size() != RightKeys.size()) return;
  for (std::size_t i = 0; i < LeftKeys.size(); ++i) {
    const TLDBFieldLink& first = Links[static_cast<std::size_t>(LeftKeys[i])];
    const TLDBFieldLink& second = Links[static_cast<std::size_t>(RightKeys[i])];
    if (first.SourceOperator == second.SourceOperator)
      throw ELDBException::CreateFmt(
          10334,
          "Both join fields are from the same table. Field1 = '%s', Field2 = '%s', No1 = %d, No2 = %d.",
          first.FieldName, second.FieldName, LeftKeys[i], RightKeys[i]);
    // An equality written right = left compares the same columns.
    if (first.SourceOperator == Right.get()) std::swap(LeftKeys[i], RightKeys[i]);
  }
}

void TLDBAOJoin::OrderChildrenOnKeys() {
  const auto childNames = [&](const std::vector<std::int32_t>& keys) {
    std::string names;
    for (std::int32_t linkNo : keys) {
      const TLDBFieldLink& link = Links[static_cast<std::size_t>(linkNo)];
      names += (names.empty() ? "" : ";") +
               link.SourceOperator->Links[static_cast<std::size_t>(link.SourceFieldNo)].FieldName;
    }
    return names;
  };
  Left->SetOrderBy(childNames(LeftKeys), "", "");
  Right->SetOrderBy(childNames(RightKeys), "", "");
}

void TLDBAOJoin::Open(bool requestLive, TLDBExprOperator* outerOperator,
                      TLDBRecordSource* outerCursor) {
  if (ResidualCondition) ResidualCondition->BindToOperators(this, outerOperator, outerCursor);
  TLDBAO::Open(requestLive, outerOperator, outerCursor);
}

std::int64_t TLDBAOJoin::DoRecordCount() {
  return Kind == jkCross ? Left->RecordCount() * Right->RecordCount() : 0;
}

std::vector<TLDBVariant> TLDBAOJoin::KeyValues(const std::vector<std::int32_t>& keys) {
  std::vector<TLDBVariant> values(keys.size());
  for (std::size_t i = 0; i < keys.size(); ++i) GetFieldValue(values[i], keys[i], true);
  return values;
}

int TLDBAOJoin::CompareKeys(const std::vector<TLDBVariant>& left,
                            const std::vector<TLDBVariant>& right) const {
  for (std::size_t i = 0; i < left.size(); ++i) {
    CompareCode result = cmpEqual;
    try {
      result = left[i].Compare(right[i], false, false, false);
    } catch (const ELDBException& e) {
      throw ELDBException::CreateFmt(10328, "Cannot compare values for fields: %s, %s. Error: %s",
                                     Links[static_cast<std::size_t>(LeftKeys[i])].FieldName,
                                     Links[static_cast<std::size_t>(RightKeys[i])].FieldName,
                                     e.Message());
    }
    if (result == cmpLess) return -1;
    if (result == cmpGreater) return 1;
  }
  return 0;
}

bool TLDBAOJoin::PairPasses() {
  return !ResidualCondition || !ResidualCondition->RootNode || ResidualCondition->GetBooleanValue();
}

bool TLDBAOJoin::Emit(const std::function<bool()>& row, bool leftIsNull, bool rightIsNull) {
  LeftIsNull = leftIsNull;
  RightIsNull = rightIsNull;
  const bool more = row();
  LeftIsNull = RightIsNull = false;
  return more;
}

void TLDBAOJoin::ProduceRows(const std::function<bool()>& row) {
  if (Kind == jkCross)
    CrossRows(row);
  else
    MergeRows(row);
}

bool TLDBAOJoin::CrossRows(const std::function<bool()>& row) {
  for (Left->First(); !Left->Eof(); Left->Next())
    for (Right->First(); !Right->Eof(); Right->Next())
      if (PairPasses() && !Emit(row, false, false)) return false;
  return true;
}

bool TLDBAOJoin::MergeRows(const std::function<bool()>& row) {
  TLDBAO& left = *Left;
  TLDBAO& right = *Right;
  left.First();
  right.First();
  while (!left.Eof() && !right.Eof()) {
    const std::vector<TLDBVariant> leftKey = KeyValues(LeftKeys);
    const int order = CompareKeys(leftKey, KeyValues(RightKeys));
    if (order > 0) {
      if (keepsRightAlone_ && !Emit(row, true, false)) return false;
      right.Next();
    } else if (order < 0 || HasNull(leftKey)) {
      if (keepsLeftAlone_ && !Emit(row, false, true)) return false;
      left.Next();
    } else if (!JoinRun(row, leftKey, right.ResultTable()->Bookmark())) {
      return false;
    }
  }
  for (; keepsLeftAlone_ && !left.Eof(); left.Next())
    if (!Emit(row, false, true)) return false;
  for (; keepsRightAlone_ && !right.Eof(); right.Next())
    if (!Emit(row, true, false)) return false;
  return true;
}

bool TLDBAOJoin::JoinRun(const std::function<bool()>& row, const std::vector<TLDBVariant>& key,
                         const TLDBCursorPosition& runStart) {
  TLDBAO& left = *Left;
  TLDBAO& right = *Right;
  std::vector<bool> rightMatched;  // per right row of the run
  while (!left.Eof() && CompareKeys(KeyValues(LeftKeys), key) == 0) {
    right.ResultTable()->GoToBookmark(runStart);
    bool leftMatched = false;
    for (std::size_t i = 0; !right.Eof() && CompareKeys(key, KeyValues(RightKeys)) == 0;
         right.Next(), ++i) {
      if (rightMatched.size() <= i) rightMatched.push_back(false);
      if (!PairPasses()) continue;
      leftMatched = true;
      rightMatched[i] = true;
      if (!Emit(row, false, false)) return false;
    }
    if (!leftMatched && keepsLeftAlone_ && !Emit(row, false, true)) return false;
    left.Next();
  }
  if (!keepsRightAlone_ || std::all_of(rightMatched.begin(), rightMatched.end(), [](bool m) { return m; }))
    return true;
  // The run's right rows that no left row took, then on past the run again.
  right.ResultTable()->GoToBookmark(runStart);
  for (std::size_t i = 0; i < rightMatched.size(); ++i, right.Next())
    if (!rightMatched[i] && !Emit(row, true, false)) return false;
  return true;
}

}  // namespace ldb
