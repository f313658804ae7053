#include "dbengine/sql/operators/ao_join.h"

#include <algorithm>
#include <string>

#include "dbengine/storage/errors_memory/ldb_exception.h"
#include "platform/text/ascii_case.h"

namespace ldb {

namespace {

ELDBException DifferentLengths(EngineError code, std::size_t left, std::size_t right) {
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
    throw DifferentLengths(EngineError::JoinKeyListsDifferInLength, leftKeys.size(), rightKeys.size());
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
      throw DifferentLengths(EngineError::JoinRightKeysUnresolved, LeftKeys.size(), RightKeys.size());
    if (LeftKeys.empty())
      throw ELDBException::CreateFmt(EngineError::JoinWithoutKeyFields, "Empty field list, item count = %d", 0);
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

std::vector<std::int32_t> TLDBAOJoin::ResolveKeyList(const TLDBFields& keys, EngineError code) {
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
  LeftKeys = ResolveKeyList(leftKeys, EngineError::JoinLeftKeysUnresolved);
  RightKeys = ResolveKeyList(rightKeys, EngineError::JoinRightKeysUnresolved);
  // The children show their key columns, which the pairing reads; the join's own key columns
  // go into its result only when the query names them above the join, as any column does.
  for (const std::vector<std::int32_t>* keys : {&LeftKeys, &RightKeys})
    for (std::int32_t linkNo : *keys) Links[static_cast<std::size_t>(linkNo)].Hidden = true;
  if (LeftKeys.size() != RightKeys.size()) return;
  for (std::size_t i = 0; i < LeftKeys.size(); ++i) {
    const TLDBFieldLink& first = Links[static_cast<std::size_t>(LeftKeys[i])];
    const TLDBFieldLink& second = Links[static_cast<std::size_t>(RightKeys[i])];
    if (first.SourceOperator == second.SourceOperator)
      throw ELDBException::CreateFmt(
          EngineError::JoinFieldsFromSameTable,
          "Both join fields are from the same table. Field1 = '%s', Field2 = '%s', No1 = %d, No2 = %d.",
          first.FieldName, second.FieldName, LeftKeys[i], RightKeys[i]);
    // An equality written right = left compares the same columns.
    if (first.SourceOperator == Right.get()) std::swap(LeftKeys[i], RightKeys[i]);
  }
}

void TLDBAOJoin::Open(bool requestLive, TLDBExprOperator* outerOperator,
                      TLDBRecordSource* outerCursor) {
  if (ResidualCondition) ResidualCondition->BindToOperators(this, outerOperator, outerCursor);
  TLDBAO::Open(requestLive, outerOperator, outerCursor);
}

std::int64_t TLDBAOJoin::DoRecordCount() {
  return Kind == jkCross ? Left->RecordCount() * Right->RecordCount() : 0;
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
  else if (const std::optional<TIndexProbe> probe = ChooseIndexProbe())
    ProbedRows(row, *probe);
  else
    KeyedRows(row);
}

bool TLDBAOJoin::CrossRows(const std::function<bool()>& row) {
  for (Left->First(); !Left->Eof(); Left->Next())
    for (Right->First(); !Right->Eof(); Right->Next())
      if (PairPasses() && !Emit(row, false, false)) return false;
  return true;
}

bool TLDBAOJoin::HoldsLeftRows() {
  if (Kind == jkRightOuter) return true;
  if (Kind != jkInner) return false;
  // An inner join holds the side with fewer rows, when a count needs no search of its own.
  const auto searched = [](const TLDBAO& child) { return child.IsTableOperator && child.Filter; };
  if (searched(*Left) || searched(*Right)) return false;
  return Left->RecordCount() < Right->RecordCount();
}

std::vector<TLDBKeyColumn> TLDBAOJoin::HeldKey(const TLDBAO& held, const std::vector<std::int32_t>& keys) const {
  std::vector<TLDBKeyColumn> key;
  for (std::int32_t linkNo : keys) {
    const TLDBFieldLink& link = Links[static_cast<std::size_t>(linkNo)];
    const std::int32_t column = held.HeldColumnOfLink(link.SourceFieldNo);
    if (column < 0)
      throw ELDBException::CreateFmt(EngineError::RowLimitOrderFieldNotFound, "Cannot find field %s", link.FieldName);
    key.push_back({static_cast<std::size_t>(column), false, false});
  }
  return key;
}

bool TLDBAOJoin::ReadKey(const std::vector<std::int32_t>& keys, const std::vector<TColumnSource>& sources,
                         std::vector<TLDBVariant>& values) {
  // A key link reads its child's column, and the walked child always has a row here.
  ReadColumns(values, keys, sources);
  return std::none_of(values.begin(), values.end(), [](const TLDBVariant& value) { return value.IsNull(); });
}

bool TLDBAOJoin::KeyedRows(const std::function<bool()>& row) {
  const bool holdsLeft = HoldsLeftRows();
  TLDBAO& held = holdsLeft ? *Left : *Right;
  TLDBAO& walked = holdsLeft ? *Right : *Left;
  const std::vector<std::int32_t>& walkedKeys = holdsLeft ? RightKeys : LeftKeys;
  const bool keepsWalkedAlone = holdsLeft ? keepsRightAlone_ : keepsLeftAlone_;
  const bool keepsHeldAlone = holdsLeft ? keepsLeftAlone_ : keepsRightAlone_;
  const TLDBHeldRows& rows = held.HoldAllRows();
  struct TReleaseHeldRows {
    TLDBAO& Held;
    ~TReleaseHeldRows() { Held.ReleaseHeldRows(); }
  } release{held};
  try {
    const TLDBHeldRowOrder order(rows, HeldKey(held, holdsLeft ? LeftKeys : RightKeys));
    std::vector<bool> heldMatched(keepsHeldAlone ? rows.RowCount() : 0, false);
    std::vector<TLDBVariant> key(walkedKeys.size());
    const std::vector<TColumnSource> keySources = ColumnSourcesOf(walkedKeys);
    for (walked.First(); !walked.Eof(); walked.Next()) {
      bool matched = false;
      // A key holding a null never matches.
      if (ReadKey(walkedKeys, keySources, key)) {
        const auto [first, last] = order.EqualRange(key);
        for (std::size_t position = first; position < last; ++position) {
          const std::size_t heldRow = order.Rows()[position];
          held.SetHeldRow(heldRow);
          if (!PairPasses()) continue;
          matched = true;
          if (keepsHeldAlone) heldMatched[heldRow] = true;
          if (!Emit(row, false, false)) return false;
        }
      }
      if (!matched && keepsWalkedAlone && !Emit(row, holdsLeft, !holdsLeft)) return false;
    }
    for (std::size_t heldRow = 0; heldRow < heldMatched.size(); ++heldRow) {
      if (heldMatched[heldRow]) continue;
      held.SetHeldRow(heldRow);
      if (!Emit(row, !holdsLeft, holdsLeft)) return false;
    }
  } catch (const TLDBKeyCompareFailure& failure) {
    throw ELDBException::CreateFmt(
        EngineError::CannotCompareKeyedRowValues, "Cannot compare values for fields: %s, %s. Error: %s",
        Links[static_cast<std::size_t>(LeftKeys[failure.KeyColumn])].FieldName,
        Links[static_cast<std::size_t>(RightKeys[failure.KeyColumn])].FieldName, failure.Cause.Message());
  }
  return true;
}

std::optional<TLDBAOJoin::TIndexProbe> TLDBAOJoin::UniqueKeyIndex(TLDBAO& child,
                                                                   const std::vector<std::int32_t>& keys) const {
  TLDBEngineTable* table = child.ResultTable();
  if (!child.IsTableOperator || child.Filter || table == nullptr || !table->IsOpen() ||
      table->Cursor().IsRestricted())
    return std::nullopt;
  // The table field of each key; the other side's key must have the same type, so that it is
  // searched for as it is.
  const std::vector<std::int32_t>& partners = &keys == &LeftKeys ? RightKeys : LeftKeys;
  std::vector<std::int32_t> fields;
  for (std::size_t i = 0; i < keys.size(); ++i) {
    const TLDBFieldLink& link = Links[static_cast<std::size_t>(keys[i])];
    const TLDBFieldLink& childLink = child.Links[static_cast<std::size_t>(link.SourceFieldNo)];
    if (childLink.SourceDataset != table || Links[static_cast<std::size_t>(partners[i])].DataType != link.DataType)
      return std::nullopt;
    fields.push_back(childLink.SourceFieldNo);
  }
  const TLDBIndexDefs& indexes = table->Cursor().IndexDefs;
  for (std::int32_t i = 0; i < indexes.GetCount(); ++i) {
    const TLDBIndexDef& index = indexes.GetIndexDef(i);
    if (!(index.Unique || index.Primary) || index.Temporary || index.Columns.size() != fields.size()) continue;
    TIndexProbe probe;
    probe.ProbesLeft = &child == Left.get();
    probe.IndexName = index.Name;
    for (const TLDBIndexColumn& column : index.Columns) {
      const auto key = std::find(fields.begin(), fields.end(), table->FieldNo(column.FieldName));
      if (key == fields.end() || column.CaseInsensitive) break;
      probe.KeyOfColumn.push_back(static_cast<std::size_t>(key - fields.begin()));
    }
    if (probe.KeyOfColumn.size() == fields.size()) return probe;
  }
  return std::nullopt;
}

std::optional<TLDBAOJoin::TIndexProbe> TLDBAOJoin::ChooseIndexProbe() {
  // A probe costs a search of the index; it pays where the probed table has many times the
  // rows of the walked side.
  constexpr std::int64_t kProbeAdvantage = 16;
  const auto probes = [&](TLDBAO& probed, TLDBAO& walked, const std::vector<std::int32_t>& keys) {
    std::optional<TIndexProbe> probe = UniqueKeyIndex(probed, keys);
    if (probe && probed.RecordCount() < kProbeAdvantage * walked.RecordCount()) probe.reset();
    return probe;
  };
  std::optional<TIndexProbe> probe;
  if (Kind == jkInner || Kind == jkLeftOuter) probe = probes(*Right, *Left, RightKeys);
  if (!probe && (Kind == jkInner || Kind == jkRightOuter)) probe = probes(*Left, *Right, LeftKeys);
  return probe;
}

bool TLDBAOJoin::ProbedRows(const std::function<bool()>& row, const TIndexProbe& probe) {
  TLDBAO& walked = probe.ProbesLeft ? *Right : *Left;
  TLDBEngineTable& table = *(probe.ProbesLeft ? *Left : *Right).ResultTable();
  const std::vector<std::int32_t>& walkedKeys = probe.ProbesLeft ? RightKeys : LeftKeys;
  const bool keepsWalkedAlone = probe.ProbesLeft ? keepsRightAlone_ : keepsLeftAlone_;
  std::vector<TLDBVariant> key(walkedKeys.size());
  std::vector<TLDBVariant> indexKey(walkedKeys.size());
  const std::vector<TColumnSource> keySources = ColumnSourcesOf(walkedKeys);
  for (walked.First(); !walked.Eof(); walked.Next()) {
    bool matched = false;
    // A key holding a null never matches.
    if (ReadKey(walkedKeys, keySources, key)) {
      for (std::size_t column = 0; column < indexKey.size(); ++column)
        indexKey[column].Assign(key[probe.KeyOfColumn[column]], false);
      if (table.FindKey(probe.IndexName, indexKey) && PairPasses()) {
        matched = true;
        if (!Emit(row, false, false)) return false;
      }
    }
    if (!matched && keepsWalkedAlone && !Emit(row, probe.ProbesLeft, !probe.ProbesLeft)) return false;
  }
  return true;
}

}  // namespace ldb
