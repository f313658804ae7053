/*
 * Joins the rows of two child operators. The constructor copies both children's links into one
 * list and turns the keys into pairs of link numbers; Open then decides whether rows are streamed.
 * One coroutine, chosen by Rows, makes the pairs, and DoFirst and DoNext step it while ProduceRows
 * pushes it into a callback. A pair is not copied: it is the position of the two children together
 * with LeftIsNull and RightIsNull, so moving a child during a walk changes the current row.
 */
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

// The right keys come before the left keys here, the reverse of ResolveKeys; both have the same
// type, so a swapped call still compiles.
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
  // Only written key lists are compared: a cross join uses none, and a natural join finds its
  // pairs by name.
  if (kind != jkCross && !natural && leftKeys.size() != rightKeys.size())
    throw DifferentLengths(EngineError::JoinKeyListsDifferInLength, leftKeys.size(), rightKeys.size());
  // Left links come first, then right ones: with three left links, the right child's link 0
  // becomes join link 3. SourceFieldNo leads back to the child's own link number.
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
    // A natural join whose children share no column name also ends here; it does not turn into a
    // cross join.
    if (LeftKeys.empty())
      throw ELDBException::CreateFmt(EngineError::JoinWithoutKeyFields, "Empty field list, item count = %d", 0);
  }
  // Names are made unique last, because the pairing and the key lookup above match the names the
  // children gave.
  MakeUniqueFieldNames();
}

void TLDBAOJoin::PairNaturalColumns() {
  // The outer loop runs over the right links, so pairs come in the right child's column order.
  // Left (id, a) and right (a, b, id) give LeftKeys {1, 0} and RightKeys {2, 4}.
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
      // The found links are not used; the calls are made for what they do in the children, which
      // must show their key columns for the walk to read them.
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
    // A count of 0 means the name is unknown, and 2 or more that it is ambiguous, such as an
    // unqualified name both children have. Either raises, with the count in the message.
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
  // The pairs cannot be checked when the lengths differ; the constructor compares them right after
  // this call and raises.
  if (LeftKeys.size() != RightKeys.size()) return;
  for (std::size_t i = 0; i < LeftKeys.size(); ++i) {
    const TLDBFieldLink& first = Links[static_cast<std::size_t>(LeftKeys[i])];
    const TLDBFieldLink& second = Links[static_cast<std::size_t>(RightKeys[i])];
    // After this check one link is from each child, so the swap below is enough to make LeftKeys
    // hold left links only, which the walks rely on. With three left links, the pair (4, 1)
    // becomes (1, 4).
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
  // A walk left from an earlier opening is dropped with its place, so that nothing resumes it over
  // reopened children.
  walk_.Drop();
  walkedRows_ = 0;
  // An order, DISTINCT or row limit of the join's own is carried out on its rows held.
  streams_ = RowsWalkedOnce && !HasOrder() && DistinctLinks.empty() && TopCount < 0 && FirstRow <= 1;
  KnowLinkSources();
  TLDBAO::Open(requestLive, outerOperator, outerCursor);
}

std::int64_t TLDBAOJoin::DoRecordCount() {
  if (Kind == jkCross) return Left->RecordCount() * Right->RecordCount();
  // The place is kept as a number of moves: on the fourth row it is 3, and three calls of Next
  // after materialising lead back there.
  const std::int64_t walked = walkedRows_;
  walk_.Drop();
  Materialise();
  for (std::int64_t row = 0; row < walked; ++row) Next();
  return RecordCount();
}

void TLDBAOJoin::DoFirst() {
  walk_ = Rows();
  walkedRows_ = 0;
  NextKeptPair();
}

void TLDBAOJoin::DoNext() {
  // A move past the end is not counted, so walkedRows_ stays the number of rows really left
  // behind.
  if (walk_.AtEnd()) return;
  ++walkedRows_;
  NextKeptPair();
}

void TLDBAOJoin::NextKeptPair() {
  // The walk is tested first, so the filter is not evaluated once no pair is left.
  while (NextPair(walk_) && Filter && !Filter->GetBooleanValue()) {
  }
}

bool TLDBAOJoin::NextPair(TLDBRowWalk& walk) {
  // The walks set these flags only for a lone row and do not clear them; without the reset the
  // next matched pair would still read one side as null.
  LeftIsNull = RightIsNull = false;
  return walk.Next();
}

bool TLDBAOJoin::PairPasses() {
  return !ResidualCondition || !ResidualCondition->RootNode || ResidualCondition->GetBooleanValue();
}

void TLDBAOJoin::ProduceRows(const std::function<bool()>& row) {
  // A walk standing on its first row (a result opened for a reader that then asks for its
  // table) goes on from there rather than holding a side again.
  TLDBRowWalk walk = std::move(walk_);
  // A walk that has moved on has already given rows away, so the callback needs a new one from the
  // start. Filter is not tested in this method, unlike in NextKeptPair.
  if (walk.AtEnd() || walkedRows_ > 0) {
    walk = Rows();
    if (!NextPair(walk)) return;
  }
  while (row() && NextPair(walk)) {
  }
  // If the last pair was a lone row its flag is still set, and later reads of that side would give
  // null.
  LeftIsNull = RightIsNull = false;
}

TLDBRowWalk TLDBAOJoin::Rows() {
  if (Kind == jkCross) return CrossRows();
  if (std::optional<TIndexProbe> probe = ChooseIndexProbe()) return ProbedRows(std::move(*probe));
  return KeyedRows();
}

TLDBRowWalk TLDBAOJoin::CrossRows() {
  for (Left->First(); !Left->Eof(); Left->Next())
    for (Right->First(); !Right->Eof(); Right->Next())
      if (PairPasses()) co_yield kRowReady;
}

bool TLDBAOJoin::HoldsLeftRows() {
  if (Kind == jkRightOuter) return true;
  if (Kind != jkInner) return false;
  // An inner join holds the side with fewer rows, when a count needs neither a search nor the
  // rows of a join that streams them.
  const auto searched = [](const TLDBAO& child) {
    return (child.IsTableOperator && child.Filter) || child.StreamsRows();
  };
  if (searched(*Left) || searched(*Right)) return false;
  // With 10 left and 500 right rows the left side is held; equal counts hold the right.
  return Left->RecordCount() < Right->RecordCount();
}

std::vector<TLDBKeyColumn> TLDBAOJoin::HeldKey(const TLDBAO& held, const std::vector<std::int32_t>& keys) const {
  std::vector<TLDBKeyColumn> key;
  for (std::int32_t linkNo : keys) {
    const TLDBFieldLink& link = Links[static_cast<std::size_t>(linkNo)];
    // Two steps lead from a join link to a held column: the child's link, then its place among the
    // held columns. Key column i stays pair i, which the error message in KeyedRows depends on.
    const std::int32_t column = held.HeldColumnOfLink(link.SourceFieldNo);
    if (column < 0)
      throw ELDBException::CreateFmt(EngineError::RowLimitOrderFieldNotFound, "Cannot find field %s", link.FieldName);
    key.push_back({static_cast<std::size_t>(column), false, false});
  }
  return key;
}

bool TLDBAOJoin::ReadKey(const std::vector<std::int32_t>& keys, std::vector<TLDBVariant>& values) {
  // A key link reads its child's column, and the walked child always has a row here: read
  // where the child keeps it while nothing of the join's own stands in its place.
  const bool direct = ReadsChildRowsDirectly();
  for (std::size_t i = 0; i < keys.size(); ++i)
    if (!direct || !ReadChildValue(values[i], keys[i], true, true)) GetFieldValue(values[i], keys[i], true, true);
  return std::none_of(values.begin(), values.end(), [](const TLDBVariant& value) { return value.IsNull(); });
}

TLDBRowWalk TLDBAOJoin::KeyedRows() {
  const bool holdsLeft = HoldsLeftRows();
  TLDBAO& held = holdsLeft ? *Left : *Right;
  TLDBAO& walked = holdsLeft ? *Right : *Left;
  const std::vector<std::int32_t>& walkedKeys = holdsLeft ? RightKeys : LeftKeys;
  const bool keepsWalkedAlone = holdsLeft ? keepsRightAlone_ : keepsLeftAlone_;
  const bool keepsHeldAlone = holdsLeft ? keepsLeftAlone_ : keepsRightAlone_;
  const TLDBHeldRows& rows = held.HoldAllRows();
  // The guard lives in the coroutine, so the held rows are released when the walk ends, fails or
  // is dropped halfway.
  const TReleasesHeldRows release{held};
  try {
    const TLDBHeldRowOrder order(rows, HeldKey(held, holdsLeft ? LeftKeys : RightKeys));
    // Left empty unless lone held rows are wanted, which makes the last loop do nothing for the
    // other joins.
    std::vector<bool> heldMatched(keepsHeldAlone ? rows.RowCount() : 0, false);
    std::vector<TLDBVariant> key(walkedKeys.size());
    for (walked.First(); !walked.Eof(); walked.Next()) {
      bool matched = false;
      // A key holding a null never matches.
      if (ReadKey(walkedKeys, key)) {
        // The range counts positions in key order, not row numbers. For held keys 7, 3, 7 the key
        // 7 gives [1, 3), which Rows() turns into held rows 0 and 2.
        const auto [first, last] = order.EqualRange(key);
        for (std::size_t position = first; position < last; ++position) {
          const std::size_t heldRow = order.Rows()[position];
          held.SetHeldRow(heldRow);
          // A candidate that fails the residual condition does not count as a partner, so a row
          // whose candidates all fail is still given alone.
          if (!PairPasses()) continue;
          matched = true;
          if (keepsHeldAlone) heldMatched[heldRow] = true;
          co_yield kRowReady;
        }
      }
      if (!matched && keepsWalkedAlone) {
        (holdsLeft ? LeftIsNull : RightIsNull) = true;
        co_yield kRowReady;
      }
    }
    // Whether a held row is alone is known only after the whole walk. Held rows with a null key
    // were never matched and come here too.
    for (std::size_t heldRow = 0; heldRow < heldMatched.size(); ++heldRow) {
      if (heldMatched[heldRow]) continue;
      held.SetHeldRow(heldRow);
      (holdsLeft ? RightIsNull : LeftIsNull) = true;
      co_yield kRowReady;
    }
  } catch (const TLDBKeyCompareFailure& failure) {
    // Both the sort and the search can fail to compare; KeyColumn is the number of the key pair,
    // so it names both fields.
    throw ELDBException::CreateFmt(
        EngineError::CannotCompareKeyedRowValues, "Cannot compare values for fields: %s, %s. Error: %s",
        Links[static_cast<std::size_t>(LeftKeys[failure.KeyColumn])].FieldName,
        Links[static_cast<std::size_t>(RightKeys[failure.KeyColumn])].FieldName, failure.Cause.Message());
  }
}

// `keys` must be LeftKeys or RightKeys itself, not a copy, because its address tells which list
// holds the partners.
std::optional<TLDBAOJoin::TIndexProbe> TLDBAOJoin::UniqueKeyIndex(TLDBAO& child,
                                                                   const std::vector<std::int32_t>& keys) const {
  // The probe searches the table directly and would pass over a filter of the child.
  if (!child.IsTableOperator || child.Filter) return std::nullopt;
  TLDBEngineTable* table = child.ResultTable();
  if (table == nullptr || !table->IsOpen() || table->Cursor().IsRestricted()) return std::nullopt;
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
    // A unique index gives at most one partner, which is why ProbedRows searches once for each
    // walked row.
    if (!(index.Unique || index.Primary) || index.Temporary || index.Columns.size() != fields.size()) continue;
    TIndexProbe probe;
    probe.ProbesLeft = &child == Left.get();
    probe.IndexName = index.Name;
    for (const TLDBIndexColumn& column : index.Columns) {
      const auto key = std::find(fields.begin(), fields.end(), table->FieldNo(column.FieldName));
      // Stopping early leaves KeyOfColumn short, and the size test below then rejects the index.
      // For keys (b, a) and an index on (a, b) it becomes {1, 0}.
      if (key == fields.end() || column.CaseInsensitive) break;
      probe.KeyOfColumn.push_back(static_cast<std::size_t>(key - fields.begin()));
    }
    if (probe.KeyOfColumn.size() == fields.size()) return probe;
  }
  return std::nullopt;
}

std::optional<TLDBAOJoin::TIndexProbe> TLDBAOJoin::ChooseIndexProbe() {
  // A probe costs a search of the index; it pays where the probed table has many times the
  // rows of the walked side. A walked join that streams its rows is not counted (that would
  // hold them): it is taken to be the larger side.
  constexpr std::int64_t kProbeAdvantage = 16;
  const auto probes = [&](TLDBAO& probed, TLDBAO& walked, const std::vector<std::int32_t>& keys) {
    std::optional<TIndexProbe> probe = UniqueKeyIndex(probed, keys);
    // With 100 walked rows the probed table needs at least 1600. Nothing is counted when no index
    // fits.
    if (probe && !walked.StreamsRows() && probed.RecordCount() < kProbeAdvantage * walked.RecordCount())
      probe.reset();
    return probe;
  };
  std::optional<TIndexProbe> probe;
  // The probed side's lone rows would never be seen, so a left join probes only the right side, a
  // right join only the left, and a full join neither.
  if (Kind == jkInner || Kind == jkLeftOuter) probe = probes(*Right, *Left, RightKeys);
  if (!probe && (Kind == jkInner || Kind == jkRightOuter)) probe = probes(*Left, *Right, LeftKeys);
  return probe;
}

// The probe is taken by value because the coroutine reads it after each suspension, when a
// caller's object could be gone.
TLDBRowWalk TLDBAOJoin::ProbedRows(TIndexProbe probe) {
  TLDBAO& walked = probe.ProbesLeft ? *Right : *Left;
  TLDBEngineTable& table = *(probe.ProbesLeft ? *Left : *Right).ResultTable();
  const std::vector<std::int32_t>& walkedKeys = probe.ProbesLeft ? RightKeys : LeftKeys;
  const bool keepsWalkedAlone = probe.ProbesLeft ? keepsRightAlone_ : keepsLeftAlone_;
  std::vector<TLDBVariant> key(walkedKeys.size());
  std::vector<TLDBVariant> indexKey(walkedKeys.size());
  for (walked.First(); !walked.Eof(); walked.Next()) {
    bool matched = false;
    // A key holding a null never matches.
    if (ReadKey(walkedKeys, key)) {
      for (std::size_t column = 0; column < indexKey.size(); ++column)
        indexKey[column].Assign(key[probe.KeyOfColumn[column]], false);
      // FindKey places the table on the partner, and the probed child's columns are read from
      // there.
      if (table.FindKey(probe.IndexName, indexKey) && PairPasses()) {
        matched = true;
        co_yield kRowReady;
      }
    }
    if (!matched && keepsWalkedAlone) {
      (probe.ProbesLeft ? LeftIsNull : RightIsNull) = true;
      co_yield kRowReady;
    }
  }
}

}  // namespace ldb
