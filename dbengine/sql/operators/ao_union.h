#pragma once
// TLDBAOUnion: UNION, INTERSECT and EXCEPT of the rows of two query expressions. The
// children are opened when the operator is built, and their result tables' columns are
// paired by position or, with CORRESPONDING, by name. UNION ALL takes the left rows, then
// the right ones, and keeps every paired column; every other set operation walks both
// children sorted on all paired columns, so it refuses a pair of columns that cannot be
// compared. Without ALL, one row of each kind is kept.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "dbengine/sql/operators/ldb_ao.h"

namespace ldb {

enum TLDBSetKind : std::uint8_t {
  skUnion = 0,
  skIntersect = 1,
  skExcept = 2,
};

class TLDBAOUnion : public TLDBAO {
public:
  // `distinct` is on when ALL is not given; `correspondingBy` (may be null) lists the
  // column names to pair. 10335 for a pair that must be compared and cannot be, 10336
  // "Invalid union type = %d", 10337 / 10339 "Empty field list, item count = %d".
  TLDBAOUnion(std::unique_ptr<TLDBAO> left, std::unique_ptr<TLDBAO> right, TLDBSetKind kind,
              bool distinct, bool corresponding, const TLDBFields* correspondingBy,
              TLDBExprOperator* outerOperator, TLDBRecordSource* outerCursor);

  void Open(bool requestLive, TLDBExprOperator* outerOperator,
            TLDBRecordSource* outerCursor) override;
  void ProduceRows(const std::function<bool()>& row) override;

  const TLDBSetKind SetKind;
  std::vector<std::int32_t> LeftKeys;   // field numbers of the left child's result table
  std::vector<std::int32_t> RightKeys;  // and of the right one, pairwise

private:
  void PairColumns(bool corresponding, const TLDBFields* correspondingBy);
  void AddPair(std::int32_t leftField, std::int32_t rightField);
  // Points the links at the left or the right child's current row.
  void ReadFrom(bool left);
  // -1, 0 or 1 as the left row sorts before, with or after the right row (nulls first).
  int CompareRows();
  bool UnionAllRows(const std::function<bool()>& row);
  bool MergedRows(const std::function<bool()>& row);

  bool sortsChildren_ = false;
  std::vector<std::string> leftNames_;
  std::vector<std::string> rightNames_;
};

}  // namespace ldb
