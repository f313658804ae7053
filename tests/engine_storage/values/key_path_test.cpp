/*
 * Checks the key path, which records the page, entry and entry count of each level on the way from
 * the root of an index to a key. The tests build paths by pushing steps from the root down, then
 * move through them, compare them and estimate their position. They also turn paths into position
 * numbers and back, which keeps only the entry numbers.
 */
#include "dbengine/storage/definitions/key_path.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "tests/support/engine_error.h"
#include "value_test_support.h"

namespace ldb {
namespace {

using testing_support::CodeOf;

struct Step {
  std::int32_t page, entry, count;
};

TLDBKeyPath PathOf(const std::vector<Step>& steps) {
  TLDBKeyPath path;
  for (const Step& s : steps) path.Push(s.page, s.entry, s.count);
  return path;
}

std::vector<std::int32_t> EntryNos(const TLDBKeyPath& path) {
  std::vector<std::int32_t> entries;
  for (std::int32_t i = 0; i < path.Count; ++i) entries.push_back(path.Items[static_cast<std::size_t>(i)].EntryNo);
  return entries;
}

TEST(KeyPath, PushPopAndMovingBetweenLevels) {
  TLDBKeyPath path = PathOf({{5, 1, 3}, {9, 0, 4}});
  EXPECT_EQ(path.Count, 2);
  // Level stands one past the last step after a push, so the first LevelUp lands on page 9 and the
  // second on page 5.
  EXPECT_EQ(path.Level, 2);
  path.LevelUp();
  EXPECT_EQ(path.CurrentPageNo(), 9);
  path.LevelUp();
  EXPECT_EQ(path.CurrentPageNo(), 5);
  path.LevelDown();
  path.LevelDown();
  path.Pop();
  EXPECT_EQ(path.Count, 1);
  EXPECT_EQ(path.Level, 1);

  TLDBKeyPath copy;
  copy.Assign(path);
  EXPECT_EQ(copy.Count, 1);
  EXPECT_EQ(copy.Level, 1);
  EXPECT_EQ(copy.Items[0].PageNo, 5);
}

TEST(KeyPath, PushingBeyondThirtyTwoLevelsFails) {
  TLDBKeyPath path;
  for (int level = 0; level < TLDBKeyPath::kMaxLevels; ++level) path.Push(level, 0, 1);
  EXPECT_THROW(path.Push(99, 0, 1), std::out_of_range);
  // The failed push must leave the path as it was.
  EXPECT_EQ(path.Count, TLDBKeyPath::kMaxLevels);
}

TEST(KeyPath, CompareOrdersByTheFirstDifferingEntry) {
  struct Case {
    const char* name;
    std::vector<Step> a, b;
    std::int32_t order;
    EngineError code;
  };
  // Paths are compared from the root, and the first differing entry decides, so pages below that
  // point may differ. Equal entries leading to different pages cannot belong to the same tree and
  // raise an error, as do paths of unequal depth. Where an error is raised, order keeps its
  // initial 0.
  const std::vector<Case> cases = {
      {"equal", {{1, 2, 5}, {7, 3, 9}}, {{1, 2, 5}, {7, 3, 9}}, 0, test_support::kNoEngineError},
      {"leaf entry smaller", {{1, 2, 5}, {7, 3, 9}}, {{1, 2, 5}, {7, 4, 9}}, -1, test_support::kNoEngineError},
      {"leaf entry greater", {{1, 2, 5}, {7, 4, 9}}, {{1, 2, 5}, {7, 3, 9}}, 1, test_support::kNoEngineError},
      {"root decides, leaves differ in page",
       {{1, 0, 5}, {7, 8, 9}},
       {{1, 1, 5}, {8, 0, 9}},
       -1,
       test_support::kNoEngineError},
      {"different depth", {{1, 2, 5}}, {{1, 2, 5}, {7, 3, 9}}, 0, EngineError::KeyPathLengthsDiffer},
      {"same entry through different pages",
       {{1, 2, 5}, {7, 3, 9}},
       {{1, 2, 5}, {8, 3, 9}},
       0,
       EngineError::KeyPathPagesDiffer},
  };
  for (const Case& c : cases) {
    std::int32_t order = 0;
    EXPECT_EQ(CodeOf([&] { order = TLDBKeyPath::Compare(PathOf(c.a), PathOf(c.b)); }), c.code) << c.name;
    EXPECT_EQ(order, c.order) << c.name;
  }
}

TEST(KeyPath, FractionEstimatesHowFarThroughTheTreeTheEntryLies) {
  struct Case {
    std::vector<Step> path;
    double fraction;
  };
  // Each level refines the share of the one above: entry 1 of 4 and then 2 of 8 give 1/4 + (2/8)/4
  // = 0.3125.
  for (const Case& c : {Case{{}, 0.0}, Case{{{1, 3, 4}}, 0.75}, Case{{{1, 1, 4}, {2, 2, 8}}, 0.3125},
                        Case{{{1, 0, 2}, {2, 0, 3}, {3, 0, 5}}, 0.0}}) {
    EXPECT_DOUBLE_EQ(PathOf(c.path).GetFraction(), c.fraction) << c.path.size();
  }
}

TEST(KeyPath, PositionNumbersRoundTrip) {
  struct Case {
    std::vector<Step> path;
    std::int32_t keysPerPage;
    std::int64_t number;
  };
  // Each entry number plus one is a digit in base keysPerPage + 1. Entries 2 and 5 with 10 keys
  // per page give 3 × 11 + 6 = 39. As no digit is 0, the depth can be recovered from the number,
  // and 0 is left for the empty path.
  const std::vector<Case> cases = {
      {{}, 10, 0},
      {{{1, 0, 4}}, 10, 1},
      {{{1, 0, 4}, {2, 0, 9}}, 10, 12},
      {{{1, 2, 4}, {2, 5, 9}}, 10, 39},
      // Deeper than 32-bit numbers reach: the number is kept whole.
      {{{1, 999, 1000}, {2, 999, 1000}, {3, 999, 1000}, {4, 999, 1000}}, 1000, 1001LL * 1001 * 1001 * 1001 - 1},
  };
  for (const Case& c : cases) {
    const TLDBKeyPath path = PathOf(c.path);
    EXPECT_EQ(path.ToPositionNumber(c.keysPerPage), c.number);
    // Starting from a filled path shows that the old steps are discarded.
    TLDBKeyPath back = PathOf({{77, 7, 7}});
    back.FromPositionNumber(c.number, c.keysPerPage);
    EXPECT_EQ(EntryNos(back), EntryNos(path)) << c.number;
    for (std::int32_t i = 0; i < back.Count; ++i) {
      // Page numbers and entry counts are not part of the number, so they come back as -1 and 0.
      EXPECT_EQ(back.Items[static_cast<std::size_t>(i)].PageNo, -1);
      EXPECT_EQ(back.Items[static_cast<std::size_t>(i)].EntryCount, 0);
    }
  }
}

TEST(KeyPath, PositionNumbersOrderLikeThePaths) {
  const TLDBKeyPath earlier = PathOf({{1, 0, 3}, {2, 9, 10}});
  const TLDBKeyPath later = PathOf({{1, 1, 3}, {3, 0, 10}});
  // The numbers are 1 × 11 + 10 = 21 and 2 × 11 + 1 = 23, so the last entry under one root entry
  // still sorts before the first under the next.
  EXPECT_LT(earlier.ToPositionNumber(10), later.ToPositionNumber(10));
}

}  // namespace
}  // namespace ldb
