#pragma once
// TLDBAOJoin: combines the rows of two child operators, as a cross join or as a merge join
// on key columns (inner, left, right and full outer). Both children deliver their rows
// sorted ascending on the keys and are walked in step; a run of right rows with equal keys
// is read again, through a bookmark, for every left row of the same keys. Keys holding a
// null never match. The residual condition (what remains of an outer join's ON condition
// after its column equalities) decides between the candidate pairs: a row without a
// partner that passes it is given once with the other side's columns null.

#include <cstdint>
#include <memory>
#include <vector>

#include "dbengine/sql/operators/ldb_ao.h"

namespace ldb {

enum TLDBJoinKind : std::uint8_t {
  jkCross = 0,
  jkInner = 1,
  jkLeftOuter = 2,
  jkRightOuter = 3,
  jkFullOuter = 4,
};

class TLDBAOJoin : public TLDBAO {
public:
  // The key lists pair their items in order (left item i with right item i); `natural`
  // pairs every column name the two children share instead. 10330 / 10332 "Error -
  // different lists length. L1 = %d, L2 = %d", 10331 / 10332 "Invalid field for join
  // operation. ...", 10333 "Empty field list, item count = %d", 10334 "Both join fields are
  // from the same table. ...".
  TLDBAOJoin(std::unique_ptr<TLDBAO> left, std::unique_ptr<TLDBExpression> residualCondition,
             const TLDBFields& rightKeys, const TLDBFields& leftKeys, bool natural,
             TLDBJoinKind kind, std::unique_ptr<TLDBAO> right);

  bool IsOuterJoin() const override { return Kind >= jkLeftOuter; }
  void Open(bool requestLive, TLDBExprOperator* outerOperator,
            TLDBRecordSource* outerCursor) override;
  void ProduceRows(const std::function<bool()>& row) override;
  std::int64_t DoRecordCount() override;

  const TLDBJoinKind Kind;
  std::vector<std::int32_t> LeftKeys;   // join links of the left child, pairwise with
  std::vector<std::int32_t> RightKeys;  // join links of the right child
  std::unique_ptr<TLDBExpression> ResidualCondition;

private:
  void PairNaturalColumns();
  void ResolveKeys(const TLDBFields& leftKeys, const TLDBFields& rightKeys);
  std::vector<std::int32_t> ResolveKeyList(const TLDBFields& keys, std::int32_t code);
  void OrderChildrenOnKeys();

  std::vector<TLDBVariant> KeyValues(const std::vector<std::int32_t>& keys);
  // -1, 0 or 1 as the left key sorts before, with or after the right key (nulls first).
  int CompareKeys(const std::vector<TLDBVariant>& left, const std::vector<TLDBVariant>& right) const;
  bool PairPasses();
  // Emits the current pair, or one side with the other's columns null.
  bool Emit(const std::function<bool()>& row, bool leftIsNull, bool rightIsNull);
  bool CrossRows(const std::function<bool()>& row);
  bool MergeRows(const std::function<bool()>& row);
  // The left rows with `key` against the right run of that key from `runStart`.
  bool JoinRun(const std::function<bool()>& row, const std::vector<TLDBVariant>& key,
               const TLDBCursorPosition& runStart);

  bool keepsLeftAlone_ = false;
  bool keepsRightAlone_ = false;
};

}  // namespace ldb
