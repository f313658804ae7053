#pragma once
// TLDBAOJoin: combines the rows of two child operators, as a cross join or as a join on key
// columns (inner, left, right and full outer). A keyed join holds one side's rows in memory
// with the columns the query reads, sorted on the keys, and walks the other side once,
// finding each row's partners in the held rows by their keys: an inner join holds the side
// with fewer rows, an outer join the side whose lone rows come last (the right side, or the
// left one of a right join). Keys holding a null never match. The residual condition (what
// remains of an outer join's ON condition after its column equalities) decides between the
// candidate pairs: a row without a partner that passes it is given once with the other
// side's columns null. The rows come in the walked side's order. When one side is a stored
// table whose primary or unique index is exactly the key, and that table is far larger than
// the other side, the other side is walked instead and each of its rows looks its partner
// up through that index, so that the large table is never read whole.
//
// A join whose reader walks its rows once, forward (a parent holding them, or a client reading
// the statement's result from tables no other process shares), and that has no order, DISTINCT
// or row limit of its own streams them: each row is made as the reader moves to it, and only
// the held side is kept in memory, however many rows the join gives. Anything that needs its
// rows whole (their count, their table) has them held then, as a join that does not stream.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "dbengine/sql/operators/held_row_order.h"
#include "dbengine/sql/operators/ldb_ao.h"
#include "dbengine/sql/operators/row_walk.h"
#include "dbengine/storage/errors_memory/error_codes.h"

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
  void DoFirst() override;
  void DoNext() override;
  bool DoEof() override { return walk_.AtEnd(); }
  // Counting the rows of a join that streams holds them, the walk keeping its place.
  std::int64_t DoRecordCount() override;
  bool StreamsRows() const override { return streams_ && !Materialised; }
  // A cross join walks its right side once for each row of its left side.
  bool WalksChildOnce(const TLDBAO& child) const override { return Kind != jkCross || &child == Left.get(); }

  const TLDBJoinKind Kind;
  std::vector<std::int32_t> LeftKeys;   // join links of the left child, pairwise with
  std::vector<std::int32_t> RightKeys;  // join links of the right child
  std::unique_ptr<TLDBExpression> ResidualCondition;

private:
  void PairNaturalColumns();
  void ResolveKeys(const TLDBFields& leftKeys, const TLDBFields& rightKeys);
  std::vector<std::int32_t> ResolveKeyList(const TLDBFields& keys, EngineError code);

  bool PairPasses();
  // The pairs, each current in turn: its side whose columns read null is set by the walk.
  TLDBRowWalk Rows();
  // Moves the walk to its next pair, the sides' columns read again; false past the last.
  bool NextPair(TLDBRowWalk& walk);
  // Moves the streaming walk to its next pair that passes the join's filter.
  void NextKeptPair();
  TLDBRowWalk CrossRows();
  TLDBRowWalk KeyedRows();
  // How a join probes a side's unique index: the side, the index, and for each index column
  // the key pair it takes.
  struct TIndexProbe {
    bool ProbesLeft = false;
    std::string IndexName;
    std::vector<std::size_t> KeyOfColumn;
  };
  std::optional<TIndexProbe> ChooseIndexProbe();
  // The unique index of a table child whose columns are exactly the child's key columns.
  std::optional<TIndexProbe> UniqueKeyIndex(TLDBAO& child, const std::vector<std::int32_t>& keys) const;
  TLDBRowWalk ProbedRows(TIndexProbe probe);
  // Whether a keyed join holds the left side's rows (else the right side's).
  bool HoldsLeftRows();
  // The held columns of the key links of the held child.
  std::vector<TLDBKeyColumn> HeldKey(const TLDBAO& held, const std::vector<std::int32_t>& keys) const;
  // The key values of the walked child's current row; false when one is null.
  bool ReadKey(const std::vector<std::int32_t>& keys, std::vector<TLDBVariant>& values);

  bool keepsLeftAlone_ = false;
  bool keepsRightAlone_ = false;
  bool streams_ = false;  // chosen at opening: the rows are made as they are walked
  TLDBRowWalk walk_;      // the streaming walk
  std::int64_t walkedRows_ = 0;  // the rows the streaming walk has moved past
};

}  // namespace ldb
