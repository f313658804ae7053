/*
 * Checks the cache that remembers the key path of the last positioning in an index, and that it
 * answers only while index, record and table change counter all still match.
 */
#include "dbengine/storage/definitions/index_position_cache.h"

#include <gtest/gtest.h>

namespace ldb {
namespace {

TLDBKeyPath PathTo(std::int32_t leafPage, std::int32_t entry) {
  TLDBKeyPath path;
  path.Push(3, 1, 2);
  path.Push(leafPage, entry, 40);
  return path;
}

TEST(IndexPositionCache, AnEmptyCacheNeverAnswers) {
  TLDBIndexPositionCache cache;
  EXPECT_EQ(cache.IndexID(), -1);
  EXPECT_EQ(cache.ChangeCounter(), -1);
  TLDBKeyPath path;
  // The arguments equal the -1 markers of an empty cache, so comparing them alone would wrongly
  // give a hit.
  EXPECT_FALSE(cache.Lookup(-1, RecordID{}, -1, path));
  EXPECT_EQ(path.Count, 0);
}

TEST(IndexPositionCache, AnswersOnlyForTheSameIndexRecordAndTableState) {
  struct Case {
    const char* name;
    std::int32_t indexID;
    RecordID record;
    std::int32_t changeCounter;
    bool hit;
  };
  const RecordID cached{10, 2};
  for (const Case& c : {Case{"same position", 7, cached, 5, true},
                        Case{"another index", 8, cached, 5, false},
                        Case{"another row of the page", 7, RecordID{10, 3}, 5, false},
                        Case{"another page", 7, RecordID{11, 2}, 5, false},
                        Case{"the table changed since", 7, cached, 6, false}}) {
    TLDBIndexPositionCache cache;
    // Remember takes the change counter before the record, while Lookup takes it last.
    cache.Remember(7, 5, cached, PathTo(20, 13));
    TLDBKeyPath path;
    // The path starts with foreign content, so a hit must replace it and a miss must leave it
    // alone.
    path.Push(99, 0, 1);
    EXPECT_EQ(cache.Lookup(c.indexID, c.record, c.changeCounter, path), c.hit) << c.name;
    if (c.hit) {
      EXPECT_EQ(TLDBKeyPath::Compare(path, PathTo(20, 13)), 0) << c.name;
    } else {
      EXPECT_EQ(path.Count, 1) << c.name;  // left as it was
      EXPECT_EQ(path.Items[0].PageNo, 99) << c.name;
    }
  }
}

TEST(IndexPositionCache, EachPositioningReplacesThePath) {
  TLDBIndexPositionCache cache;
  cache.Remember(7, 5, RecordID{10, 2}, PathTo(20, 13));
  cache.Remember(7, 5, RecordID{10, 3}, PathTo(20, 14));
  TLDBKeyPath path;
  // The cache holds a single position, so remembering record 10, 3 drops 10, 2 although index and
  // counter are unchanged.
  EXPECT_FALSE(cache.Lookup(7, RecordID{10, 2}, 5, path));
  ASSERT_TRUE(cache.Lookup(7, RecordID{10, 3}, 5, path));
  EXPECT_EQ(path.Items[1].EntryNo, 14);
  EXPECT_EQ(cache.RecordID(), (RecordID{10, 3}));
  EXPECT_EQ(cache.KeyPath().Items[1].EntryNo, 14);
}

}  // namespace
}  // namespace ldb
