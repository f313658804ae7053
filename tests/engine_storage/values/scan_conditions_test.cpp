/*
 * Checks how filter expressions become key conditions for index scans, and how the chosen
 * conditions then take work off those expressions. AndOfComparisons plays the expression:
 * FillFromExpressions asks it for conditions and further key columns, RemoveCoveredConditions
 * drops covered conditions that were not chosen, DetachCoveredNodes takes the comparisons the key
 * satisfies out of its tree, and RestoreDetachedNodes puts them back after the scan. Dropping
 * comes before detaching because it shifts positions. The first tests look at a single condition
 * and at who frees its key.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "dbengine/storage/definitions/index_defs.h"
#include "dbengine/storage/definitions/scan_search_condition_array.h"
#include "dbengine/storage/errors_memory/ldb_exception.h"
#include "dbengine/storage/errors_memory/memory_manager.h"
#include "tests/support/engine_error.h"
#include "value_test_support.h"

namespace ldb {
namespace {

using testing_support::CodeOf;
using Kind = ScanConditionKind;

// One comparison "field op constant" of a search expression, seen from an ascending index.
struct Comparison {
  std::string Field;
  Kind Op = Kind::Equal;
};

// The pointer serves as an identity for the comparison and does not point to a real TLDBExprNode.
// It must be turned back by ComparisonOf before it is read.
TLDBExprNode* NodeOf(Comparison& comparison) { return reinterpret_cast<TLDBExprNode*>(&comparison); }

// A search expression reduced to what index scans see of it: an AND of comparisons, each of
// which gives a condition on every index led by its field and lengthens an equality key by
// the next column of its index.
class AndOfComparisons : public ScanExpression {
public:
  // Tree points into comparisons_, so the pointers are taken after the move and the vector must
  // not grow later. A copied object would have a Tree that still points into the original.
  explicit AndOfComparisons(std::vector<Comparison> comparisons) : comparisons_(std::move(comparisons)) {
    for (Comparison& comparison : comparisons_) Tree.push_back(NodeOf(comparison));
  }

  void FillScanConditions(const TLDBIndexDefs& indexDefs, TLDBScanSearchConditionArray& conditions,
                          std::int32_t) override {
    // Comparisons form the outer loop, so conditions come in the order the comparisons were
    // written and then by index. With C, B, A on indexes 7 (A, B, C) and 8 (B) that gives 8 and
    // then 7.
    for (TLDBExprNode* node : Tree)
      for (const auto& indexDef : indexDefs) {
        if (indexDef->Columns[0].FieldName != ComparisonOf(node).Field) continue;
        TLDBScanSearchCondition condition;
        condition.Kind = ComparisonOf(node).Op;
        condition.IndexID = indexDef->ObjectID;
        condition.Covered = true;
        AddKeyValue(condition, node);
        conditions.AddCondition(condition);
      }
  }

  // KeyFieldCount is both the length of the key so far and the zero-based position of the next
  // column: with one column used, Columns[1] is looked for. One call adds at most one column, so a
  // longer key takes repeated calls. The counter goes up before any refusal, so the tests also see
  // questions answered with false.
  bool CanUseIndex(TLDBScanSearchCondition& condition, const TLDBIndexDef& indexDef) override {
    ++CanUseIndexCalls;
    if (condition.KeyFieldCount >= indexDef.GetColumnCount() || condition.Kind != Kind::Equal) return false;
    const std::string& next = indexDef.Columns[static_cast<std::size_t>(condition.KeyFieldCount)].FieldName;
    for (TLDBExprNode* node : Tree)
      if (ComparisonOf(node).Op == Kind::Equal && ComparisonOf(node).Field == next) {
        AddKeyValue(condition, node);
        return true;
      }
    return false;
  }

  void RemoveScanConditions(const TLDBScanSearchConditionArray& conditions, std::int32_t first,
                            std::int32_t second) override {
    // Walking the positions and comparing them with both choices handles a condition named twice
    // just once, and a -1 or a position outside matches nothing.
    for (std::int32_t position = 0; position < conditions.Count(); ++position) {
      if (position != first && position != second) continue;
      for (const DetachedNode& detached : conditions[position].DetachedNodes) {
        // One condition can hold nodes of several expressions; each expression removes its own and
        // leaves the others alone.
        if (detached.DetachedFrom != this) continue;
        const auto at = std::find(Tree.begin(), Tree.end(), detached.Node);
        if (at == Tree.end()) throw ELDBException(EngineError::InvalidIndexNo, "Invalid index No (IndexOf)");
        Tree.erase(at);
      }
    }
  }

  // A restored node goes to the end, so the tree gets the same comparisons back but perhaps in
  // another order, which does not change the result of an AND.
  void AddCondition(TLDBExprNode* node) override { Tree.push_back(node); }

  std::vector<std::string> TreeFields() const {
    std::vector<std::string> fields;
    for (TLDBExprNode* node : Tree) fields.push_back(ComparisonOf(node).Field);
    return fields;
  }

  std::vector<TLDBExprNode*> Tree;
  int CanUseIndexCalls = 0;

private:
  static const Comparison& ComparisonOf(TLDBExprNode* node) { return *reinterpret_cast<Comparison*>(node); }
  // The key length and the list of nodes grow together, so each key column gained here has a
  // comparison that can leave the tree.
  void AddKeyValue(TLDBScanSearchCondition& condition, TLDBExprNode* node) {
    ++condition.KeyFieldCount;
    condition.DetachedNodes.push_back({this, node});
  }

  std::vector<Comparison> comparisons_;
};

void AddIndex(TLDBIndexDefs& indexDefs, std::int32_t id, const std::vector<std::string>& fields) {
  TLDBIndexDef& indexDef = indexDefs.AddIndexDef();
  indexDef.ObjectID = id;
  indexDef.SetColumns(fields, std::vector<std::string>(fields.size(), "ASC"),
                      std::vector<std::string>(fields.size(), "CASE"));
}

void AddKeyCondition(TLDBScanSearchConditionArray& array, std::int32_t indexID, Kind kind,
                     std::int32_t keyFieldCount, bool covered = false,
                     std::vector<DetachedNode> detached = {}) {
  TLDBScanSearchCondition condition;
  condition.IndexID = indexID;
  condition.Kind = kind;
  condition.KeyFieldCount = keyFieldCount;
  condition.Covered = covered;
  condition.DetachedNodes = std::move(detached);
  array.AddCondition(condition);
}

// A key block of the engine's memory manager holding `text`.
void* KeyBlock(const std::string& text) {
  // The key has to come from this manager because an owning condition gives it back there. The
  // size has no room for a terminator, so KeyText must take the length from KeySize.
  void* block = EngineMemoryManager.GetMem(static_cast<std::int64_t>(text.size()));
  std::memcpy(block, text.data(), text.size());
  return block;
}

std::string KeyText(const TLDBScanSearchCondition& condition) {
  return std::string(reinterpret_cast<const char*>(condition.Key()), static_cast<std::size_t>(condition.KeySize()));
}

// ---- one condition ----

TEST(ScanSearchCondition, AssignCopiesEverythingAndOwnsItsCopyOfTheKey) {
  Comparison comparison{"A"};
  AndOfComparisons expression({});
  TLDBScanSearchCondition source;
  source.SetKey(KeyBlock("key1"), 4);
  source.Node = &expression;
  source.Kind = Kind::GreaterOrEqual;
  source.KeyFieldCount = 2;
  source.IndexID = 9;
  source.Covered = true;
  source.DetachedNodes.push_back({&expression, NodeOf(comparison)});

  // The copy starts as a condition that borrows keys. After Assign it must own one, or it would
  // share the block with source and depend on source staying alive.
  TLDBScanSearchCondition copy(true);
  copy.Assign(source);
  EXPECT_FALSE(copy.KeyIsBorrowed());
  ASSERT_NE(copy.Key(), nullptr);
  EXPECT_NE(copy.Key(), source.Key());
  EXPECT_EQ(KeyText(copy), "key1");
  EXPECT_EQ(copy.Node, &expression);
  EXPECT_EQ(copy.Kind, Kind::GreaterOrEqual);
  EXPECT_EQ(copy.KeyFieldCount, 2);
  EXPECT_EQ(copy.IndexID, 9);
  EXPECT_TRUE(copy.Covered);
  EXPECT_EQ(copy.DetachedNodes, source.DetachedNodes);

  source.Key()[0] = 'X';
  EXPECT_EQ(KeyText(copy), "key1");
}

TEST(ScanSearchCondition, AssignWithoutKeyGivesNoKey) {
  TLDBScanSearchCondition source;
  source.IndexID = 1;
  TLDBScanSearchCondition copy;
  copy.SetKey(KeyBlock("old"), 3);
  copy.Assign(source);
  EXPECT_EQ(copy.Key(), nullptr);
  EXPECT_EQ(copy.KeySize(), 0);
}

TEST(ScanSearchCondition, FreesOnlyTheKeysItOwns) {
  const std::int64_t before = EngineMemoryManager.AllocatedBytes();
  void* callersKey = KeyBlock("range");
  {
    TLDBScanSearchCondition borrowing(true);
    // Borrowing leaves the block to the caller: neither the end of the scope nor the later Assign
    // may free it. The owning condition frees its earlier key when it gets a new one and its last
    // key when it is destroyed; the final count would show a block left over.
    borrowing.SetKey(callersKey, 5);
    TLDBScanSearchCondition owning;
    owning.SetKey(KeyBlock("first"), 5);
    owning.SetKey(KeyBlock("second"), 6);  // the first key is freed here
    owning.Assign(borrowing);              // and the second one here
    EXPECT_EQ(KeyText(owning), "range");
  }
  EXPECT_EQ(EngineMemoryManager.GetMemSize(callersKey), 5);  // still the caller's
  EngineMemoryManager.FreeAndNillMem(callersKey);
  EXPECT_EQ(EngineMemoryManager.AllocatedBytes(), before);
}

// ---- the array ----

TEST(ScanSearchConditionArray, AddConditionNeedsAnExpressionOrAnIndex) {
  AndOfComparisons expression({});
  struct Case {
    const char* name;
    ScanExpression* node;
    std::int32_t indexID;
    EngineError code;
  };
  for (const Case& c : {Case{"key condition", nullptr, 4, test_support::kNoEngineError},
                        Case{"expression condition", &expression, -1, test_support::kNoEngineError},
                        Case{"neither", nullptr, -1, EngineError::ScanConditionInvalid}}) {
    TLDBScanSearchConditionArray array;
    array.AddExpression(&expression);
    TLDBScanSearchCondition condition;
    condition.Node = c.node;
    condition.IndexID = c.indexID;
    EXPECT_EQ(CodeOf([&] { array.AddCondition(condition); }), c.code) << c.name;
    // The array already holds the expression, so an accepted condition makes the count 2 and a
    // refused one leaves it at 1.
    EXPECT_EQ(array.Count(), c.code == 0 ? 2 : 1) << c.name;
  }
  TLDBScanSearchConditionArray array;
  try {
    array.AddCondition(TLDBScanSearchCondition());
    FAIL();
  } catch (const ELDBException& e) {
    EXPECT_NE(std::string(e.what()).find("indexID = -1, count = 0"), std::string::npos) << e.what();
  }
}

TEST(ScanSearchConditionArray, AddConditionKeepsACopy) {
  TLDBScanSearchConditionArray array;
  TLDBScanSearchCondition condition(true);
  std::string rangeKey = "low";
  condition.SetKey(rangeKey.data(), 3);
  condition.IndexID = 2;
  array.AddCondition(condition);
  // Both the caller's text and its condition change after the call. The array must hold its own
  // key bytes even though the condition it was given borrows them, since the caller's key may not
  // live as long.
  rangeKey = "xyz";
  condition.IndexID = 5;
  EXPECT_EQ(KeyText(array[0]), "low");
  EXPECT_EQ(array[0].IndexID, 2);
  EXPECT_FALSE(array[0].KeyIsBorrowed());
}

TEST(ScanSearchConditionArray, AddExpressionMakesAnExpressionCondition) {
  AndOfComparisons expression({});
  TLDBScanSearchConditionArray array;
  array.AddExpression(&expression);
  EXPECT_TRUE(array[0].IsExpressionCondition());
  EXPECT_EQ(array[0].Node, &expression);
  EXPECT_EQ(array[0].Kind, Kind::None);
  EXPECT_EQ(array[0].Key(), nullptr);
  EXPECT_EQ(array[0].KeyFieldCount, 0);
  EXPECT_EQ(array[0].IndexID, -1);
}

std::vector<std::int32_t> IndexIDs(const TLDBScanSearchConditionArray& array) {
  std::vector<std::int32_t> ids;
  for (std::int32_t i = 0; i < array.Count(); ++i) ids.push_back(array[i].IndexID);
  return ids;
}

TEST(ScanSearchConditionArray, DeleteClosesTheGapAndRefusesPositionsOutside) {
  struct Case {
    std::int32_t position;
    std::vector<std::int32_t> left;
    EngineError code;
  };
  // Valid positions run from 0 to Count - 1; with three conditions 3 is already outside, and a
  // refused delete leaves the list as it was.
  for (const Case& c :
       {Case{0, {11, 12}, test_support::kNoEngineError}, Case{1, {10, 12}, test_support::kNoEngineError},
        Case{2, {10, 11}, test_support::kNoEngineError}, Case{3, {10, 11, 12}, EngineError::ItemNumberInvalid},
        Case{-1, {10, 11, 12}, EngineError::ItemNumberInvalid}}) {
    TLDBScanSearchConditionArray array;
    for (std::int32_t id : {10, 11, 12}) AddKeyCondition(array, id, Kind::Equal, 1);
    EXPECT_EQ(CodeOf([&] { array.Delete(c.position); }), c.code) << c.position;
    EXPECT_EQ(IndexIDs(array), c.left) << c.position;
  }
  TLDBScanSearchConditionArray array;
  AddKeyCondition(array, 1, Kind::Equal, 1);
  try {
    array.Delete(1);
    FAIL();
  } catch (const ELDBException& e) {
    EXPECT_NE(std::string(e.what()).find("ItemNo = 1, ItemCount = 1"), std::string::npos) << e.what();
  }
}

// ---- turning expressions into key conditions ----

class ScanPasses : public ::testing::Test {
protected:
  // Index 7 can take up to three key columns and index 8 just one. Both contain B, so an equality
  // on B can lengthen a key on 7 and also starts one on 8.
  ScanPasses() {
    AddIndex(indexDefs, 7, {"A", "B", "C"});
    AddIndex(indexDefs, 8, {"B"});
  }
  TLDBIndexDefs indexDefs;
  TLDBScanSearchConditionArray array;
};

TEST_F(ScanPasses, ExpressionsGiveKeyConditionsLengthenedByFurtherEqualities) {
  struct Case {
    const char* name;
    std::vector<Comparison> comparisons;
    std::vector<std::int32_t> indexIDs;  // of the conditions after the expression
    std::vector<std::int32_t> keyFieldCounts;
  };
  const std::vector<Case> cases = {
      {"a = 1 and b = 2 and c = 3", {{"A"}, {"B"}, {"C"}}, {7, 8}, {3, 1}},
      {"a = 1 and c = 3: the key stops before the missing b", {{"A"}, {"C"}}, {7}, {1}},
      {"c = 3 and b = 2 and a = 1: order does not matter", {{"C"}, {"B"}, {"A"}}, {8, 7}, {1, 3}},
      {"a > 1 and b = 2: only equalities lengthen", {{"A", Kind::Greater}, {"B"}}, {7, 8}, {1, 1}},
      {"c = 3 alone: no index is led by c", {{"C"}}, {}, {}},
  };
  for (const Case& c : cases) {
    TLDBScanSearchConditionArray conditions;
    AndOfComparisons expression(c.comparisons);
    // The expression goes in first and stays at position 0, so the results are read from 1. For a
    // = 1 and b = 2 and c = 3, A starts a key on index 7 that B and C lengthen to 3, and B starts
    // a key on index 8 that cannot grow.
    conditions.AddExpression(&expression);
    conditions.FillFromExpressions(indexDefs, 0);
    std::vector<std::int32_t> ids, counts;
    for (std::int32_t i = 1; i < conditions.Count(); ++i) {
      ids.push_back(conditions[i].IndexID);
      counts.push_back(conditions[i].KeyFieldCount);
      EXPECT_EQ(conditions[i].DetachedNodes.size(), static_cast<std::size_t>(conditions[i].KeyFieldCount))
          << c.name;
    }
    EXPECT_EQ(ids, c.indexIDs) << c.name;
    EXPECT_EQ(counts, c.keyFieldCounts) << c.name;
    EXPECT_TRUE(conditions[0].IsExpressionCondition()) << c.name;
  }
}

TEST_F(ScanPasses, KeyConditionsOfTheCursorAreLengthenedByTheExpressions) {
  // A search key over the first column, then a filter that fixes the second.
  AddKeyCondition(array, 7, Kind::Equal, 1);
  AddKeyCondition(array, 7, Kind::GreaterOrEqual, 1);
  AndOfComparisons filter({{"B"}});
  array.AddExpression(&filter);
  array.FillFromExpressions(indexDefs, 0);
  ASSERT_EQ(array.Count(), 4);  // b = 2 also gives a condition on index 8
  // b = 2 fixes the second column, so the equality key grows from 1 to 2 and records the
  // comparison it now satisfies. It stays uncovered, as its first column comes from the cursor and
  // the filter says nothing about it.
  EXPECT_EQ(array[0].KeyFieldCount, 2);
  EXPECT_EQ(array[0].DetachedNodes, (std::vector<DetachedNode>{{&filter, filter.Tree[0]}}));
  EXPECT_FALSE(array[0].Covered);
  EXPECT_EQ(array[1].KeyFieldCount, 1);  // a range bound takes no further column
  EXPECT_EQ(array[3].IndexID, 8);
}

TEST_F(ScanPasses, WithoutExpressionsOrWithAnUnknownIndexNothingIsAsked) {
  AddKeyCondition(array, 7, Kind::Equal, 1);
  array.FillFromExpressions(indexDefs, 0);
  EXPECT_EQ(array[0].KeyFieldCount, 1);

  AndOfComparisons filter({{"B"}});
  TLDBScanSearchConditionArray unknown;
  AddKeyCondition(unknown, 99, Kind::Equal, 1);
  unknown.AddExpression(&filter);
  unknown.FillFromExpressions(indexDefs, 0);
  EXPECT_EQ(unknown[0].KeyFieldCount, 1);
  EXPECT_EQ(filter.CanUseIndexCalls, 0);  // index 99 is not listed, index 8 has one column
}

TEST_F(ScanPasses, SingleColumnIndexesAreNotExtended) {
  AddKeyCondition(array, 8, Kind::Equal, 1);
  AndOfComparisons filter({{"B"}});
  array.AddExpression(&filter);
  // The extending step is called directly here: index 8 has no second column, so the expression is
  // not even asked.
  array.ExtendMultiColumnCondition(0, indexDefs.GetIndexDef(1), std::vector<ScanExpression*>{&filter});
  EXPECT_EQ(array[0].KeyFieldCount, 1);
  EXPECT_EQ(filter.CanUseIndexCalls, 0);
}

// ---- dropping covered conditions ----

TEST(RemoveCoveredConditions, KeepsTheChosenConditionsAndFollowsTheirPositions) {
  struct Case {
    const char* name;
    std::string covered;  // one letter per condition: C covered, K not
    std::int32_t first, second;
    std::vector<std::int32_t> left;  // original positions of the conditions kept
    std::int32_t newFirst, newSecond;
  };
  const std::vector<Case> cases = {
      {"covered before and after the choice", "CCKC", 2, -1, {2}, 0, -1},
      {"chosen covered conditions stay", "CCC", 1, 2, {1, 2}, 0, 1},
      {"second before first", "CKCKC", 3, 1, {1, 3}, 1, 0},
      {"a covered condition in the last position goes too", "KC", 0, -1, {0}, 0, -1},
      {"full scan: every covered condition goes", "KCK", -1, -1, {0, 2}, -1, -1},
      {"nothing covered", "KKK", 1, -1, {0, 1, 2}, 1, -1},
  };
  for (const Case& c : cases) {
    TLDBScanSearchConditionArray array;
    // Each condition gets its original position as index ID, so IndexIDs shows which ones were
    // kept. For "CKCKC" with 3 and 1 chosen, 0, 2 and 4 go, so old 1 becomes 0 and old 3 becomes
    // 1; first and second are updated in place.
    for (std::size_t i = 0; i < c.covered.size(); ++i)
      AddKeyCondition(array, static_cast<std::int32_t>(i), Kind::Equal, 1, c.covered[i] == 'C');
    std::int32_t first = c.first, second = c.second;
    array.RemoveCoveredConditions(first, second);
    EXPECT_EQ(IndexIDs(array), c.left) << c.name;
    EXPECT_EQ(first, c.newFirst) << c.name;
    EXPECT_EQ(second, c.newSecond) << c.name;
  }
}

TEST(RemoveCoveredConditions, ProtectsChosenConditionsAtAnyPosition) {
  TLDBScanSearchConditionArray array;
  for (std::int32_t i = 0; i < 300; ++i) AddKeyCondition(array, i, Kind::Equal, 1, true);
  // Both chosen positions lie beyond 255, so a set limited to byte-sized positions could not
  // protect them.
  std::int32_t first = 280, second = 299;
  array.RemoveCoveredConditions(first, second);
  EXPECT_EQ(IndexIDs(array), (std::vector<std::int32_t>{280, 299}));
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
}

// ---- taking satisfied comparisons out of the expressions for one scan ----

TEST_F(ScanPasses, ComparisonsOfTheChosenKeyLeaveTheExpressionForTheScanAndComeBack) {
  AndOfComparisons where({{"A"}, {"B"}, {"D", Kind::Greater}});
  array.AddExpression(&where);
  array.FillFromExpressions(indexDefs, 0);
  ASSERT_EQ(IndexIDs(array), (std::vector<std::int32_t>{-1, 7, 8}));
  // The key on index 7 is chosen, so the covered one on index 8 goes. first keeps position 1
  // because nothing before it is dropped: the expression at 0 has to stay to check d.
  std::int32_t first = 1, second = -1;
  array.RemoveCoveredConditions(first, second);
  ASSERT_EQ(IndexIDs(array), (std::vector<std::int32_t>{-1, 7}));

  array.DetachCoveredNodes(first, second);
  EXPECT_EQ(where.TreeFields(), (std::vector<std::string>{"D"}));  // a and b are the key's
  array.RestoreDetachedNodes(first, second);
  EXPECT_EQ(where.TreeFields(), (std::vector<std::string>{"D", "A", "B"}));

  // A second scan finds the same conditions again.
  TLDBScanSearchConditionArray again;
  again.AddExpression(&where);
  again.FillFromExpressions(indexDefs, 0);
  EXPECT_EQ(IndexIDs(again), (std::vector<std::int32_t>{-1, 7, 8}));
  EXPECT_EQ(again[1].KeyFieldCount, 2);
}

TEST_F(ScanPasses, TwoChosenConditionsDetachFromSeveralExpressions) {
  AndOfComparisons locate({{"A"}});
  AndOfComparisons filter({{"B", Kind::Less}, {"D"}});
  array.AddExpression(&locate);
  array.AddExpression(&filter);
  array.FillFromExpressions(indexDefs, 0);
  ASSERT_EQ(IndexIDs(array), (std::vector<std::int32_t>{-1, -1, 7, 8}));

  // Each chosen condition holds a node of a different expression: index 7 took a from locate and
  // index 8 took b from filter. b is a Less, so it starts a key on 8 but does not lengthen the one
  // on 7.
  array.DetachCoveredNodes(2, 3);
  EXPECT_TRUE(locate.TreeFields().empty());
  EXPECT_EQ(filter.TreeFields(), (std::vector<std::string>{"D"}));
  array.RestoreDetachedNodes(2, 3);
  EXPECT_EQ(locate.TreeFields(), (std::vector<std::string>{"A"}));
  EXPECT_EQ(filter.TreeFields(), (std::vector<std::string>{"D", "B"}));
}

TEST_F(ScanPasses, RestoringPutsEachComparisonBackOnce) {
  // Both chosen conditions recorded b = 2; the expression refuses to give it up twice, and
  // the restore that follows must not leave it in the tree twice.
  AndOfComparisons where({{"B"}});
  array.AddExpression(&where);
  for (int i = 0; i < 2; ++i) AddKeyCondition(array, 7, Kind::Equal, 2, true, {{&where, where.Tree[0]}});

  struct Case {
    const char* name;
    std::int32_t first, second;
    EngineError detachCode;
  };
  for (const Case& c : {Case{"two conditions", 1, 2, EngineError::InvalidIndexNo},
                        Case{"one condition named twice", 1, 1, test_support::kNoEngineError},
                        Case{"no conditions", -1, -1, test_support::kNoEngineError},
                        Case{"positions outside", 5, -7, test_support::kNoEngineError}}) {
    // With 1 and 2 the first position takes b out and the second finds it gone, which raises
    // InvalidIndexNo after the tree has already changed. Restoring must therefore work after a
    // failed detach as well. The rows share one expression, so a node lost or doubled in one row
    // would also upset the next.
    EXPECT_EQ(CodeOf([&] { array.DetachCoveredNodes(c.first, c.second); }), c.detachCode) << c.name;
    array.RestoreDetachedNodes(c.first, c.second);
    EXPECT_EQ(where.TreeFields(), (std::vector<std::string>{"B"})) << c.name;
  }
}

}  // namespace
}  // namespace ldb
