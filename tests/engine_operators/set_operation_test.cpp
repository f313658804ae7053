// UNION, INTERSECT and EXCEPT of two selects over MEMORY tables: the rows each keeps, how
// columns are paired, and columns that cannot be compared.

#include <gtest/gtest.h>

#include <algorithm>

#include "dbengine/sql/operators/ao_union.h"
#include "operator_fixture.h"
#include "tests/support/engine_error.h"

namespace ldb::operators_test {
namespace {

class SetOperation : public OperatorTest {
protected:
  // Takes ownership of both inputs and hands them to a set operator that lives only for this call;
  // the rows are copied out as text before it goes.
  Rows Combined(std::unique_ptr<TLDBAO> left, std::unique_ptr<TLDBAO> right, TLDBSetKind kind,
                bool distinct) {
    TLDBAOUnion set(std::move(left), std::move(right), kind, distinct, false, nullptr, nullptr,
                    nullptr);
    set.Open(false, nullptr, nullptr);
    return Read(set);
  }
};

TEST_F(SetOperation, EachKindKeepsItsRows) {
  // Left 1, 2, 2, 3; right 2, 4.
  const std::string left = MakeTable({{"N"}}, {{"1"}, {"2"}, {"2"}, {"3"}});
  const std::string right = MakeTable({{"N"}}, {{"2"}, {"4"}});
  const std::string empty = MakeTable({{"N"}}, {});
  struct Case {
    const char* What;
    std::string Right;
    TLDBSetKind Kind;
    bool Distinct;
    Rows Expected;
  };
  // INTERSECT ALL keeps both left 2s although the right side has a single 2: a left row stays if
  // its value occurs on the right at all, without pairing off duplicates. UNION ALL gives the left
  // rows and then the right ones, and EXCEPT ALL against an empty right side keeps the repeated 2.
  const Case cases[] = {
      {"union all", right, skUnion, false, {{"1"}, {"2"}, {"2"}, {"3"}, {"2"}, {"4"}}},
      {"union", right, skUnion, true, {{"1"}, {"2"}, {"3"}, {"4"}}},
      {"intersect", right, skIntersect, true, {{"2"}}},
      {"intersect all", right, skIntersect, false, {{"2"}, {"2"}}},
      {"except", right, skExcept, true, {{"1"}, {"3"}}},
      {"intersect, empty right", empty, skIntersect, true, {}},
      {"except, empty right", empty, skExcept, false, {{"1"}, {"2"}, {"2"}, {"3"}}},
      {"union, empty right", empty, skUnion, true, {{"1"}, {"2"}, {"3"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    EXPECT_EQ(Combined(Selected(left, {"N"}), Selected(c.Right, {"N"}), c.Kind, c.Distinct),
              c.Expected);
  }
}

TEST_F(SetOperation, ColumnsPairByPositionOrByName) {
  const std::string left = MakeTable({{"A"}, {"B"}, {"C"}}, {{"1", "2", "3"}});
  const std::string right = MakeTable({{"C"}, {"A"}}, {{"30", "10"}});
  {
    // The shorter side sets the width: A pairs with C and B with A, and the left side's third
    // column is dropped. The right row therefore comes out as 30, 10.
    TLDBAOUnion byPosition(Selected(left, {"A", "B", "C"}), Selected(right, {"C", "A"}), skUnion,
                           false, false, nullptr, nullptr, nullptr);
    byPosition.Open(false, nullptr, nullptr);
    EXPECT_EQ(Read(byPosition), (Rows{{"1", "2"}, {"30", "10"}}));
  }
  {
    // Only A and C exist on both sides, so B is dropped. Columns follow the left side's order,
    // which turns the right row of C 30 and A 10 into 10, 30.
    TLDBAOUnion byName(Selected(left, {"A", "B", "C"}), Selected(right, {"C", "A"}), skUnion,
                       false, true, nullptr, nullptr, nullptr);
    byName.Open(false, nullptr, nullptr);
    EXPECT_EQ(Read(byName), (Rows{{"1", "3"}, {"10", "30"}}));
  }
  // Limits the pairing by name to B, which the right select lacks, so no column is left to pair.
  TLDBFields onlyB = Columns({"B"});
  EXPECT_EQ(CodeOf([&] {
              TLDBAOUnion(Selected(left, {"A", "B"}), Selected(right, {"C", "A"}), skUnion, false,
                          true, &onlyB, nullptr, nullptr);
            }),
            EngineError::UnionWithoutFields);
}

TEST_F(SetOperation, ColumnsThatCannotBeComparedAreKeptByUnionAllAndRefusedElsewhere) {
  // Both tables are empty, so the refusals below come from the column types and not from values
  // met while reading.
  const std::string left = MakeTable({{"N"}, {"PHOTO", aftBlob}}, {});
  const std::string right = MakeTable({{"N"}, {"PHOTO", aftBlob}}, {});
  TLDBAOUnion unionAll(Selected(left, {"N", "PHOTO"}), Selected(right, {"N", "PHOTO"}), skUnion,
                       false, false, nullptr, nullptr, nullptr);
  EXPECT_EQ(unionAll.LinkCount(), 2);
  for (TLDBSetKind kind : {skUnion, skIntersect, skExcept}) {
    SCOPED_TRACE(static_cast<int>(kind));
    // The error is raised by the constructor itself; no Open is needed. Only the union asks for
    // distinct rows here, since INTERSECT and EXCEPT have to compare rows even without it.
    EXPECT_EQ(CodeOf([&] {
                TLDBAOUnion(Selected(left, {"N", "PHOTO"}), Selected(right, {"N", "PHOTO"}), kind,
                            kind == skUnion, false, nullptr, nullptr, nullptr);
              }),
              EngineError::CannotCompareJoinValues);
  }
}

}  // namespace
}  // namespace ldb::operators_test
