/*
 * Checks how search conditions on index keys are combined before a scan. Intersect decides what
 * remains of two conditions on one index, and a table tests it pair by pair. Optimize applies such
 * merging to a whole list, and the fixture's tests fill a list with Add, run it and check the
 * number, order, kinds and keys left. Its result is false when conditions contradict each other,
 * and the list then keeps its entries.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "dbengine/storage/errors_memory/memory_manager.h"
#include "dbengine/storage/tables/scan_condition_optimizer.h"

namespace ldb {
namespace {

using Kind = ScanConditionKind;
using Merge = ConditionMerge;

// The intersection of two key conditions on one index, cell by cell: first kind, second
// kind, key comparison c, key field counts, and what remains.
struct IntersectCase {
  Kind first;
  Kind second;
  // The sign of the first key compared with the second: -1 means that the first is lower. For "=
  // 3" and "< 5" it is -1, so the equality already implies the bound and is kept alone.
  int c;
  // A key may cover only the leading fields of the index. With different counts, c = 0 means that
  // the fields they share are equal, so the longer key is still the narrower position.
  int firstFields;
  int secondFields;
  Merge expected;
};

// Short names for the generated test names; a kind outside the five comparisons becomes "None".
std::string KindName(Kind kind) {
  switch (kind) {
    case Kind::Equal: return "Eq";
    case Kind::Less: return "Lt";
    case Kind::Greater: return "Gt";
    case Kind::LessOrEqual: return "Le";
    case Kind::GreaterOrEqual: return "Ge";
    default: return "None";
  }
}

class ConditionIntersection : public testing::TestWithParam<IntersectCase> {};

TEST_P(ConditionIntersection, GivesTheMerge) {
  const IntersectCase& c = GetParam();
  // The argument order differs from the order in the case: each kind is followed by its field
  // count, and the comparison comes last.
  EXPECT_EQ(TLDBScanConditionOptimizer::Intersect(c.first, c.firstFields, c.second,
                                                  c.secondFields, c.c),
            c.expected);
}

constexpr Kind Eq = Kind::Equal, Lt = Kind::Less, Gt = Kind::Greater, Le = Kind::LessOrEqual,
               Ge = Kind::GreaterOrEqual;

// The field counts decide many of the c = 0 cells. Take the shorter key (1) and the longer key (1,
// 2). "< (1)" implies "< (1, 2)", so of two "<" the one with fewer fields stays, whereas "<= (1,
// 2)" implies "<= (1)", so of two "<=" the one with more fields stays. "< (1)" with ">= (1, 2)" is
// a contradiction, but "< (1, 2)" with ">= (1)" leaves a range and both are kept. "<=" and ">="
// become an equality when the keys and their field counts are equal.
INSTANTIATE_TEST_SUITE_P(
    RecordSearch, ConditionIntersection,
    testing::Values(
        // "=" against each kind
        IntersectCase{Eq, Eq, 0, 1, 2, Merge::KeepMoreFields}, IntersectCase{Eq, Eq, 1, 1, 1, Merge::Contradiction},
        IntersectCase{Eq, Lt, -1, 1, 1, Merge::KeepFirst}, IntersectCase{Eq, Lt, 0, 1, 1, Merge::Contradiction},
        IntersectCase{Eq, Gt, 1, 1, 1, Merge::KeepFirst}, IntersectCase{Eq, Gt, -1, 1, 1, Merge::Contradiction},
        IntersectCase{Eq, Le, 0, 2, 1, Merge::KeepFirst}, IntersectCase{Eq, Le, 0, 1, 2, Merge::KeepBoth},
        IntersectCase{Eq, Le, 1, 1, 1, Merge::Contradiction}, IntersectCase{Eq, Ge, 1, 1, 1, Merge::KeepFirst},
        IntersectCase{Eq, Ge, 0, 1, 2, Merge::KeepBoth}, IntersectCase{Eq, Ge, -1, 1, 1, Merge::Contradiction},
        // "<"
        IntersectCase{Lt, Eq, 1, 1, 1, Merge::KeepSecond}, IntersectCase{Lt, Eq, 0, 1, 1, Merge::Contradiction},
        IntersectCase{Lt, Lt, -1, 1, 1, Merge::KeepFirst}, IntersectCase{Lt, Lt, 0, 1, 2, Merge::KeepFewerFields},
        IntersectCase{Lt, Lt, 1, 1, 1, Merge::KeepSecond}, IntersectCase{Lt, Gt, 1, 1, 1, Merge::KeepBoth},
        IntersectCase{Lt, Gt, 0, 1, 1, Merge::Contradiction}, IntersectCase{Lt, Le, 0, 1, 1, Merge::KeepFirst},
        IntersectCase{Lt, Le, 1, 1, 1, Merge::KeepSecond}, IntersectCase{Lt, Ge, -1, 1, 1, Merge::Contradiction},
        IntersectCase{Lt, Ge, 0, 1, 2, Merge::Contradiction}, IntersectCase{Lt, Ge, 0, 2, 1, Merge::KeepBoth},
        IntersectCase{Lt, Ge, 1, 1, 1, Merge::KeepBoth},
        // ">"
        IntersectCase{Gt, Eq, -1, 1, 1, Merge::KeepSecond}, IntersectCase{Gt, Eq, 0, 1, 1, Merge::Contradiction},
        IntersectCase{Gt, Lt, -1, 1, 1, Merge::KeepBoth}, IntersectCase{Gt, Lt, 0, 1, 1, Merge::Contradiction},
        IntersectCase{Gt, Gt, 1, 1, 1, Merge::KeepFirst}, IntersectCase{Gt, Gt, 0, 1, 1, Merge::KeepFewerFields},
        IntersectCase{Gt, Gt, -1, 1, 1, Merge::KeepSecond}, IntersectCase{Gt, Le, 1, 1, 1, Merge::Contradiction},
        IntersectCase{Gt, Le, 0, 1, 2, Merge::Contradiction}, IntersectCase{Gt, Le, 0, 2, 1, Merge::KeepBoth},
        IntersectCase{Gt, Le, -1, 1, 1, Merge::KeepBoth}, IntersectCase{Gt, Ge, 0, 1, 1, Merge::KeepFirst},
        IntersectCase{Gt, Ge, -1, 1, 1, Merge::KeepSecond},
        // "<="
        IntersectCase{Le, Eq, 1, 1, 1, Merge::KeepSecond}, IntersectCase{Le, Eq, 0, 1, 2, Merge::KeepSecond},
        IntersectCase{Le, Eq, 0, 2, 1, Merge::KeepBoth}, IntersectCase{Le, Eq, -1, 1, 1, Merge::Contradiction},
        IntersectCase{Le, Lt, -1, 1, 1, Merge::KeepFirst}, IntersectCase{Le, Lt, 1, 1, 1, Merge::KeepSecond},
        IntersectCase{Le, Lt, 0, 1, 1, Merge::KeepBoth}, IntersectCase{Le, Gt, -1, 1, 1, Merge::Contradiction},
        IntersectCase{Le, Gt, 0, 2, 1, Merge::Contradiction}, IntersectCase{Le, Gt, 0, 1, 2, Merge::KeepBoth},
        IntersectCase{Le, Gt, 1, 1, 1, Merge::KeepBoth}, IntersectCase{Le, Le, -1, 1, 1, Merge::KeepFirst},
        IntersectCase{Le, Le, 0, 1, 2, Merge::KeepMoreFields}, IntersectCase{Le, Le, 1, 1, 1, Merge::KeepSecond},
        IntersectCase{Le, Ge, -1, 1, 1, Merge::Contradiction}, IntersectCase{Le, Ge, 0, 1, 1, Merge::Equality},
        IntersectCase{Le, Ge, 0, 1, 2, Merge::KeepBoth}, IntersectCase{Le, Ge, 1, 1, 1, Merge::KeepBoth},
        // ">="
        IntersectCase{Ge, Eq, -1, 1, 1, Merge::KeepSecond}, IntersectCase{Ge, Eq, 0, 1, 2, Merge::KeepSecond},
        IntersectCase{Ge, Eq, 0, 2, 1, Merge::KeepBoth}, IntersectCase{Ge, Eq, 1, 1, 1, Merge::Contradiction},
        IntersectCase{Ge, Lt, 1, 1, 1, Merge::Contradiction}, IntersectCase{Ge, Lt, 0, 1, 2, Merge::KeepBoth},
        IntersectCase{Ge, Lt, 0, 2, 1, Merge::Contradiction}, IntersectCase{Ge, Lt, -1, 1, 1, Merge::KeepBoth},
        IntersectCase{Ge, Gt, 0, 1, 1, Merge::KeepSecond}, IntersectCase{Ge, Gt, 1, 1, 1, Merge::KeepFirst},
        IntersectCase{Ge, Le, 1, 1, 1, Merge::Contradiction}, IntersectCase{Ge, Le, 0, 1, 1, Merge::Equality},
        IntersectCase{Ge, Le, -1, 1, 1, Merge::KeepBoth}, IntersectCase{Ge, Ge, 1, 1, 1, Merge::KeepFirst},
        IntersectCase{Ge, Ge, 0, 2, 1, Merge::KeepMoreFields}, IntersectCase{Ge, Ge, -1, 1, 1, Merge::KeepSecond}),
    [](const auto& info) {
      // Builds a unique name from all the inputs, such as "EqLtBelow11" for Eq, Lt, -1, 1, 1. The
      // sign is written as a word because a minus isn't allowed in a test name.
      const IntersectCase& c = info.param;
      const std::string sign = c.c < 0 ? "Below" : c.c == 0 ? "Equal" : "Above";
      return KindName(c.first) + KindName(c.second) + sign + std::to_string(c.firstFields) +
             std::to_string(c.secondFields);
    });

// An expression the optimizer only carries along.
class CarriedExpression : public ScanExpression {
public:
  void FillScanConditions(const TLDBIndexDefs&, TLDBScanSearchConditionArray&, std::int32_t) override {}
  // Never offers itself for an index, so it has no key condition to merge.
  bool CanUseIndex(TLDBScanSearchCondition&, const TLDBIndexDef&) override { return false; }
  void RemoveScanConditions(const TLDBScanSearchConditionArray&, std::int32_t, std::int32_t) override {}
  void AddCondition(TLDBExprNode*) override {}
};

// Keys here are one 32-bit integer; the comparer orders them by value.
class ConditionList : public testing::Test {
protected:
  // Appends one condition on a single-field key, so the rules for differing field counts don't
  // come into play in the list tests. The index defaults to 1, which puts conditions on the same
  // index unless a test says otherwise.
  void Add(Kind kind, std::int32_t value, std::int32_t indexID = 1) {
    TLDBScanSearchCondition condition;
    condition.IndexID = indexID;
    condition.Kind = kind;
    condition.KeyFieldCount = 1;
    // The key is passed on through SetKey and not freed here, so it has to come from the engine's
    // memory manager; a pointer to the local value would dangle once Add returns.
    void* key = EngineMemoryManager.GetMem(4);
    std::memcpy(key, &value, 4);
    condition.SetKey(key, 4);
    conditions.AddCondition(condition);
  }
  // Copies the bytes out instead of casting the pointer, so the key buffer needs no particular
  // alignment.
  static std::int32_t ValueOf(const TLDBScanSearchCondition& condition) {
    std::int32_t value;
    std::memcpy(&value, condition.Key(), 4);
    return value;
  }

  // Ignores the index number and the last argument, since all keys here have the same form. The
  // sign follows the c of the table above: negative when the first key is lower.
  TLDBScanConditionOptimizer optimizer{[](std::int32_t, const std::uint8_t* a,
                                          const std::uint8_t* b, std::int32_t) {
    std::int32_t x, y;
    std::memcpy(&x, a, 4);
    std::memcpy(&y, b, 4);
    // Compares instead of subtracting, because the difference of two 32-bit integers can overflow.
    return x < y ? -1 : x > y ? 1 : 0;
  }};
  TLDBScanSearchConditionArray conditions;
};

TEST_F(ConditionList, MergesBoundsOnOneIndex) {
  Add(Kind::Greater, 5);
  Add(Kind::GreaterOrEqual, 7);
  Add(Kind::Less, 20, 2);  // another index stays apart
  // Comparing 5 with 7 gives -1, and "> 5" with ">= 7" then keeps the second, the tighter bound.
  // The condition on index 2 isn't compared with them and moves up to second place.
  ASSERT_TRUE(optimizer.Optimize(conditions));
  ASSERT_EQ(conditions.Count(), 2);
  EXPECT_EQ(conditions[0].Kind, Kind::GreaterOrEqual);
  EXPECT_EQ(ValueOf(conditions[0]), 7);
  EXPECT_EQ(conditions[1].IndexID, 2);
}

TEST_F(ConditionList, OppositeInclusiveBoundsOfOneValueBecomeEquality) {
  Add(Kind::LessOrEqual, 7);
  Add(Kind::GreaterOrEqual, 7);
  // Only 7 satisfies both "<= 7" and ">= 7", so the pair becomes one "=" condition with that key,
  // which replaces a range by a single value.
  ASSERT_TRUE(optimizer.Optimize(conditions));
  ASSERT_EQ(conditions.Count(), 1);
  EXPECT_EQ(conditions[0].Kind, Kind::Equal);
  EXPECT_EQ(ValueOf(conditions[0]), 7);
}

TEST_F(ConditionList, ContradictionLeavesTheListAlone) {
  Add(Kind::GreaterOrEqual, 5);
  Add(Kind::Equal, 3);
  // No value is both at least 5 and equal to 3. The result tells the caller so, and both
  // conditions stay in the list as they were.
  EXPECT_FALSE(optimizer.Optimize(conditions));
  EXPECT_EQ(conditions.Count(), 2);
}

TEST_F(ConditionList, KeyConditionsOfSeparateIndexesMoveAheadOfTheExpressionsInOrder) {
  CarriedExpression first, second;
  conditions.AddExpression(&first);
  Add(Kind::Equal, 4, 2);
  conditions.AddExpression(&second);
  Add(Kind::Less, 9, 1);
  // Key conditions come first in the order they were added, so index 2 stays ahead of index 1:
  // they aren't sorted by index number. The expressions follow, also in their old order, and are
  // recognised by address.
  ASSERT_TRUE(optimizer.Optimize(conditions));
  ASSERT_EQ(conditions.Count(), 4);
  EXPECT_EQ(conditions[0].IndexID, 2);
  EXPECT_EQ(ValueOf(conditions[0]), 4);
  EXPECT_EQ(conditions[1].IndexID, 1);
  EXPECT_EQ(conditions[1].Kind, Kind::Less);
  EXPECT_EQ(conditions[2].Node, &first);
  EXPECT_EQ(conditions[3].Node, &second);
}

TEST_F(ConditionList, DuplicatesAreDroppedAndRangesKept) {
  Add(Kind::Greater, 2);
  Add(Kind::Less, 9);
  Add(Kind::Less, 9);
  // "> 2" and "< 9" describe a range that neither bound gives alone, so both stay. The second "<
  // 9" has an equal key and field count and adds nothing, so one of the two is dropped.
  ASSERT_TRUE(optimizer.Optimize(conditions));
  ASSERT_EQ(conditions.Count(), 2);
  EXPECT_EQ(conditions[0].Kind, Kind::Greater);
  EXPECT_EQ(conditions[1].Kind, Kind::Less);
}

}  // namespace
}  // namespace ldb
