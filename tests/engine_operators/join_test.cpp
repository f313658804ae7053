// The join over two MEMORY tables: the pairs each kind produces, null keys, the residual ON
// condition of outer joins, key resolution errors and the names of clashing columns.

#include <gtest/gtest.h>

#include <algorithm>

#include "dbengine/sql/operators/ao_join.h"
#include "operator_fixture.h"
#include "tests/support/engine_error.h"

namespace ldb::operators_test {
namespace {

// Runs joins over small tables and compares the rows read back, as text, with lists worked out by
// hand or by a plain nested loop. MakeJoin wraps two table names in scans aliased L and R and
// builds the join from them; Joined then applies a select list, opens the join and reads it to the
// end. The select list goes in before Open, and tests that look at a side's cursor do so after
// Joined has run. Order is checked just for cross joins; elsewhere rows are sorted.
class Join : public OperatorTest {
protected:
  // Keys given as "T.COL" for the left table and the right table.
  std::unique_ptr<TLDBAOJoin> MakeJoin(const std::string& left, const std::string& right,
                                       TLDBJoinKind kind,
                                       std::unique_ptr<TLDBExpression> residual = nullptr,
                                       const std::vector<std::string>& leftKeys = {"L.ID"},
                                       const std::vector<std::string>& rightKeys = {"R.ID"}) {
    // A cross join gets empty key lists even though the parameters default to L.ID and R.ID; its
    // tables may have no such columns, as A and B in the cross join test.
    const bool cross = kind == jkCross;
    // The constructor takes the right table's keys before the left's, the reverse of MakeJoin's
    // own parameters. Both lists have the same type, so a swap would still compile.
    return std::make_unique<TLDBAOJoin>(Scan(left, "L"), std::move(residual),
                                        cross ? TLDBFields() : Columns(rightKeys),
                                        cross ? TLDBFields() : Columns(leftKeys), false, kind,
                                        Scan(right, "R"));
  }
  // The rows of the join with the columns selected, sorted when `sorted`.
  Rows Joined(TLDBAOJoin& join, const std::vector<std::string>& columns, bool sorted = true) {
    TLDBFields items = Columns(columns);
    join.ApplySelectList(items, false);
    join.Open(false, nullptr, nullptr);
    Rows rows = Read(join);
    // Rows sort as text, so "10" comes before "2" and "null" after digits and the letters a to d.
    // An expected list compared without being sorted itself must be written in that order.
    if (sorted) std::sort(rows.begin(), rows.end());
    return rows;
  }
};

// Two left rows and three right rows share key 1, so 2 x 3 = 6 pairs are due; stopping at the
// first partner on either side would lose some.
TEST_F(Join, EveryPairOfEqualKeysIsJoined) {
  const std::string left = MakeTable({{"ID"}, {"N", aftString}}, {{"1", "a"}, {"1", "b"}});
  const std::string right = MakeTable({{"ID"}, {"M", aftString}}, {{"1", "x"}, {"1", "y"}, {"1", "z"}});
  auto join = MakeJoin(left, right, jkInner);
  EXPECT_EQ(Joined(*join, {"N", "M"}),
            (Rows{{"a", "x"}, {"a", "y"}, {"a", "z"}, {"b", "x"}, {"b", "y"}, {"b", "z"}}));
  // The key columns pair the rows but are not copied into a result that does not name them.
  EXPECT_EQ(join->ResultTable()->FieldCount(), 2);
}

TEST_F(Join, ASmallSideFindsItsPartnersThroughTheUniqueIndexOfALargeTable) {
  // Left keys 3, 7, 7, null and 999 (no partner); the right table has a unique ID 1 to 100.
  const Rows leftRows{{"3", "a"}, {"7", "b"}, {"7", "c"}, {"null", "d"}, {"999", "e"}};
  Rows rightRows;
  // M repeats the ID in its text, so a result row such as b, m7 shows which key was matched.
  for (int id = 1; id <= 100; ++id) rightRows.push_back({std::to_string(id), "m" + std::to_string(id)});
  const std::string small = MakeTable({{"ID"}, {"N", aftString}}, leftRows);
  const std::string large = MakeTable({{"ID"}, {"M", aftString}}, rightRows, {"ID"});
  struct Case {
    TLDBJoinKind Kind;
    bool LargeOnLeft;
    Rows Expected;  // (N, M)
  };
  // The outer cases keep the rows of the small side, wherever it stands. The 98 large rows other
  // than 3 and 7 therefore never appear, while d (null key) and e (999) come with a null M.
  const Case cases[] = {
      {jkInner, false, {{"a", "m3"}, {"b", "m7"}, {"c", "m7"}}},
      {jkInner, true, {{"a", "m3"}, {"b", "m7"}, {"c", "m7"}}},
      {jkLeftOuter, false, {{"a", "m3"}, {"b", "m7"}, {"c", "m7"}, {"d", "null"}, {"e", "null"}}},
      {jkRightOuter, true, {{"a", "m3"}, {"b", "m7"}, {"c", "m7"}, {"d", "null"}, {"e", "null"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.Kind) + (c.LargeOnLeft ? " large left" : " large right"));
    // N belongs to the small table and M to the large one on either side, so one expected list
    // serves both placements.
    auto join = c.LargeOnLeft ? MakeJoin(large, small, c.Kind) : MakeJoin(small, large, c.Kind);
    Rows expected = c.Expected;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(Joined(*join, {"N", "M"}), expected);
    // The large table was searched through its index, not read whole.
    TLDBAO& probed = c.LargeOnLeft ? *join->Left : *join->Right;
    EXPECT_EQ(probed.ResultTable()->Cursor().IndexName, "UNIQUE_KEY");
  }
}

TEST_F(Join, KeysOfManyRowsFindTheirPartnersWhicheverSideIsHeld) {
  // 300 left rows against 7 right rows and the other way round: keys 0 to 9 with nulls.
  Rows many;
  // The multiples of 31 below 300 are ten numbers, each ending in a different digit, so every key
  // from 0 to 9 loses one of its 30 rows to null and keeps 29.
  for (int i = 0; i < 300; ++i) many.push_back({i % 31 == 0 ? "null" : std::to_string(i % 10), std::to_string(i)});
  const Rows few{{"2", "x"}, {"5", "y"}, {"5", "z"}, {"null", "n"}, {"11", "w"}, {"0", "v"}, {"9", "u"}};
  const std::string manyTable = MakeTable({{"ID"}, {"N"}}, many);
  const std::string fewTable = MakeTable({{"ID"}, {"M", aftString}}, few);
  // The nested loop gives the reference answer. Nulls are the text "null" here and would compare
  // equal, so they are skipped explicitly. Keys 2, 0 and 9 have one partner and 5 has two, which
  // makes 29 x 5 = 145 pairs; 11 matches nothing.
  Rows expected;
  for (const Row& row : many)
    for (const Row& partner : few)
      if (row[0] != "null" && row[0] == partner[0]) expected.push_back({row[1], partner[1]});
  std::sort(expected.begin(), expected.end());
  auto manyLeft = MakeJoin(manyTable, fewTable, jkInner);
  EXPECT_EQ(Joined(*manyLeft, {"N", "M"}), expected);
  auto fewLeft = MakeJoin(fewTable, manyTable, jkInner);
  EXPECT_EQ(Joined(*fewLeft, {"N", "M"}), expected);
}

TEST_F(Join, CrossJoinPairsEachLeftRowWithEveryRightRowInTurn) {
  const std::string left = MakeTable({{"A"}}, {{"1"}, {"2"}, {"3"}});
  const std::string right = MakeTable({{"B"}}, {{"10"}, {"20"}});
  auto join = MakeJoin(left, right, jkCross);
  // Passing false leaves the rows unsorted, because their order is what is tested: the right table
  // is run through once for each left row.
  EXPECT_EQ(Joined(*join, {"A", "B"}, false),
            (Rows{{"1", "10"}, {"1", "20"}, {"2", "10"}, {"2", "20"}, {"3", "10"}, {"3", "20"}}));
}

TEST_F(Join, EachKindKeepsItsRowsWithoutPartner) {
  // Left keys 1, 2, 2, null; right keys 2, 3, null.
  const Rows leftRows{{"1", "a"}, {"2", "b"}, {"2", "c"}, {"null", "d"}};
  const Rows rightRows{{"2", "x"}, {"3", "y"}, {"null", "z"}};
  struct Case {
    TLDBJoinKind Kind;
    Rows Expected;
  };
  // The null keys of d and z do not pair even with each other. The full join has the 2 inner
  // pairs, 2 left rows without partner and 2 right ones, 6 in all.
  const Case cases[] = {
      {jkInner, {{"b", "x"}, {"c", "x"}}},
      {jkLeftOuter, {{"a", "null"}, {"b", "x"}, {"c", "x"}, {"d", "null"}}},
      {jkRightOuter, {{"b", "x"}, {"c", "x"}, {"null", "y"}, {"null", "z"}}},
      {jkFullOuter,
       {{"a", "null"}, {"b", "x"}, {"c", "x"}, {"d", "null"}, {"null", "y"}, {"null", "z"}}},
  };
  const std::string left = MakeTable({{"ID"}, {"N", aftString}}, leftRows);
  const std::string right = MakeTable({{"ID"}, {"M", aftString}}, rightRows);
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.Kind));
    auto join = MakeJoin(left, right, c.Kind);
    Rows expected = c.Expected;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(Joined(*join, {"N", "M"}), expected);
  }
}

TEST_F(Join, OuterJoinsWithAnEmptySideKeepEveryRowOfTheOther) {
  const std::string rows = MakeTable({{"ID"}}, {{"1"}, {"2"}});
  const std::string empty = MakeTable({{"ID"}}, {});
  auto leftJoin = MakeJoin(rows, empty, jkLeftOuter);
  // Both tables call their column ID, so the select list has to qualify it to show which side was
  // filled with nulls.
  EXPECT_EQ(Joined(*leftJoin, {"L.ID", "R.ID"}), (Rows{{"1", "null"}, {"2", "null"}}));
  auto rightJoin = MakeJoin(empty, rows, jkRightOuter);
  EXPECT_EQ(Joined(*rightJoin, {"L.ID", "R.ID"}), (Rows{{"null", "1"}, {"null", "2"}}));
}

TEST_F(Join, TheResidualOnConditionDecidesTheOuterJoinsPartners) {
  // a LEFT JOIN b ON a.id = b.id AND b.y = 2: a row whose partners all fail the rest of the
  // condition comes once, with the right columns null.
  const std::string left = MakeTable({{"ID"}}, {{"1"}, {"2"}, {"3"}});
  // Key 1 has one partner that passes and one that fails, key 2 has only a failing one, and key 3
  // has none.
  const std::string right = MakeTable({{"ID"}, {"Y"}}, {{"1", "2"}, {"1", "5"}, {"2", "5"}});
  auto leftJoin = MakeJoin(left, right, jkLeftOuter, Condition("R.Y = 2"));
  EXPECT_EQ(Joined(*leftJoin, {"L.ID", "Y"}), (Rows{{"1", "2"}, {"2", "null"}, {"3", "null"}}));
  auto fullJoin = MakeJoin(left, right, jkFullOuter, Condition("R.Y = 2"));
  // Both right rows with Y = 5 fail the condition, so each comes back with a null L.ID, although
  // their keys 1 and 2 exist on the left.
  EXPECT_EQ(Joined(*fullJoin, {"L.ID", "Y"}),
            (Rows{{"1", "2"}, {"2", "null"}, {"3", "null"}, {"null", "5"}, {"null", "5"}}));
}

TEST_F(Join, ClashingColumnNamesAreMadeUnique) {
  const std::string first = MakeTable({{"ID"}, {"N"}}, {{"1", "7"}});
  const std::string second = MakeTable({{"ID"}}, {{"1"}});
  const std::string third = MakeTable({{"ID"}}, {{"1"}});
  // The inner join becomes the left side of the outer one, which takes ownership of it, so names
  // must stay unique through two levels.
  auto inner = std::make_unique<TLDBAOJoin>(Scan(first, "A"), nullptr, TLDBFields(), TLDBFields(),
                                            false, jkCross, Scan(second, "B"));
  TLDBAOJoin outer(std::move(inner), nullptr, TLDBFields(), TLDBFields(), false, jkCross,
                   Scan(third, "C"));
  std::vector<std::string> names;
  // The links already carry their final names once the join is constructed, before any select list
  // or Open. The third ID meets both ID and ID_1 and becomes ID_12.
  for (const TLDBFieldLink& link : outer.Links) names.push_back(link.FieldName);
  EXPECT_EQ(names, (std::vector<std::string>{"ID", "N", "ID_1", "ID_12"}));
  // An unqualified column of both sides resolves to the left one.
  EXPECT_EQ(Joined(outer, {"ID", "ID_12"}, false), (Rows{{"1", "1"}}));
}

TEST_F(Join, TableLocksReachEveryTableOfTheTree) {
  const std::string left = MakeTable({{"ID"}}, {{"1"}});
  const std::string right = MakeTable({{"ID"}}, {{"1"}});
  auto join = MakeJoin(left, right, jkInner);
  // Tables are opened before they are locked, and a failure of either step ends the test, since
  // the flags checked below depend on both.
  ASSERT_TRUE(join->OpenTables());
  ASSERT_TRUE(join->LockTables());
  EXPECT_TRUE(join->Left->TableLocked);
  EXPECT_TRUE(join->Right->TableLocked);
  EXPECT_TRUE(join->UnlockTables());
  EXPECT_FALSE(join->Left->TableLocked || join->Right->TableLocked);
}

TEST_F(Join, KeysThatDoNotResolveAreRefused) {
  const std::string left = MakeTable({{"ID"}, {"N"}}, {});
  const std::string right = MakeTable({{"ID"}}, {});
  struct Case {
    std::vector<std::string> LeftKeys;
    std::vector<std::string> RightKeys;
    EngineError Code;
  };
  // R.N fails because N exists only on the left. In the last case the right key does resolve, but
  // to the left table, which has an error code of its own.
  const Case cases[] = {
      {{"L.NOPE"}, {"R.ID"}, EngineError::JoinLeftKeysUnresolved},
      {{"L.ID"}, {"R.N"}, EngineError::JoinRightKeysUnresolved},
      {{"L.ID", "L.N"}, {"R.ID"}, EngineError::JoinKeyListsDifferInLength},
      {{}, {}, EngineError::JoinWithoutKeyFields},
      {{"L.ID"}, {"L.N"}, EngineError::JoinFieldsFromSameTable},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Code);
    // The lambda only constructs the join and never opens it, so the refusal has to come by then
    // and the tables can stay empty.
    EXPECT_EQ(CodeOf([&] { MakeJoin(left, right, jkInner, nullptr, c.LeftKeys, c.RightKeys); }),
              c.Code);
  }
}

}  // namespace
}  // namespace ldb::operators_test
