// Page-number indexes: the record pages and BLOB pages of a table with their counters.

#include <gtest/gtest.h>

#include <functional>

#include "dbengine/storage/btree/btree_blob_page_index.h"
#include "dbengine/storage/btree/btree_record_page_index.h"
#include "dbengine/storage/errors_memory/ldb_exception.h"
#include "dbengine/storage/pages/in_memory_page_manager.h"
#include "tests/engine_btree/btree_test_support.h"
#include "tests/support/engine_error.h"

namespace ldb::test {
namespace {

using test_support::CodeOf;

// A fresh, empty index for the tests, over pages held in memory. The tests fill it through List
// and read the page numbers back with Walk.
class RecordPages : public ::testing::Test {
protected:
  RecordPages() : index(pages) {
    // Ten records fill a page, so a test reaches the full state with few adds. CreateIndex must
    // come before the first add: an index without a root page refuses it.
    index.MaxRecordsPerPage = 10;
    index.CreateIndex(kSession);
  }
  // Lists the pages with their record counts.
  void List(const std::vector<std::pair<std::int32_t, std::int32_t>>& counts) {
    // The first AddRecord for a page lists it and later ones raise its counter, so a page given in
    // two calls adds up: {4, 1} and then {4, 9} make ten.
    for (const auto& [page, records] : counts)
      for (std::int32_t i = 0; i < records; ++i) index.AddRecord(kSession, page);
  }
  // Steps on by page number rather than by a kept path, so the page just visited must still be
  // listed when NextPage is called.
  std::vector<std::int32_t> Walk() {
    std::vector<std::int32_t> listed;
    for (auto page = index.FirstPage(kSession); page; page = index.NextPage(kSession, *page))
      listed.push_back(*page);
    return listed;
  }

  // Declared before the index, whose constructor takes it: members are built in the order of their
  // declaration.
  TLDBInMemoryPageManager pages{4096, 40};
  TLDBBTreeRecordPageIndex index;
};

TEST_F(RecordPages, RecordNumbersMapToPagesAndOrdinals) {
  // Listed out of order, but numbered by rising page number: page 5 holds records 0 to 2, page 9
  // holds 3 and 4, page 12 holds 5 to 8. Record 4 is thus ordinal 1 of page 9.
  List({{9, 2}, {12, 4}, {5, 3}});
  struct Case {
    std::int64_t recordNo;
    std::int32_t page, ordinal;
  };
  for (const Case& c : {Case{0, 5, 0}, Case{2, 5, 2}, Case{4, 9, 1}, Case{5, 12, 0}, Case{8, 12, 3}}) {
    EXPECT_EQ(index.RecordNoToPage(kSession, c.recordNo), std::make_pair(c.page, c.ordinal)) << c.recordNo;
    EXPECT_EQ(index.PageToRecordNo(kSession, c.page, c.ordinal), c.recordNo);
  }
  // Nine records end at number 8, so 9 is the first number past the end. Page 7 lies between
  // listed pages but is not listed itself, and gets an error rather than a neighbour's number.
  EXPECT_EQ(CodeOf([&] { index.RecordNoToPage(kSession, 9); }), EngineError::RecNoBeyondRecordCountForPage);
  EXPECT_EQ(CodeOf([&] { index.PageToRecordNo(kSession, 7, 0); }), EngineError::InvalidPageNumberForRecNo);
}

TEST_F(RecordPages, RecordNumbersGoPastThirtyTwoBits) {
  // The limit of ten is raised above the 65000 records given to each page. AddAmount takes the
  // amount first and the page second.
  index.MaxRecordsPerPage = 65535;
  constexpr std::int32_t kPages = 33100;  // x 65000 records: beyond 2^31
  for (std::int32_t page = 0; page < kPages; ++page) index.AddAmount(kSession, 65000, page);
  // Widened before the multiplication, since 33100 x 65000 = 2151500000 overflows 32 bits.
  const std::int64_t last = std::int64_t{kPages} * 65000 - 1;
  EXPECT_EQ(index.PageToRecordNo(kSession, kPages - 1, 64999), last);
  EXPECT_EQ(index.RecordNoToPage(kSession, last), std::make_pair(kPages - 1, 64999));
  // 33038 pages hold 2147470000 records, which leaves ordinal 13648 on the page numbered 33038.
  EXPECT_EQ(index.RecordNoToPage(kSession, 2147483648LL), std::make_pair(33038, 13648));
}

TEST_F(RecordPages, CountersListAndUnlistPages) {
  EXPECT_FALSE(index.FindPageWithFreeSlot(kSession));
  EXPECT_FALSE(index.FirstPage(kSession));
  List({{4, 1}});
  TLDBKeyPath path;
  ASSERT_TRUE(index.FindPage(kSession, 4, path));
  EXPECT_EQ(index.GetValue(kSession, path), 1);
  // One and nine make ten, the limit: the eleventh record is refused, and the only listed page
  // offers no free slot.
  List({{4, 9}});
  EXPECT_EQ(CodeOf([&] { index.AddRecord(kSession, 4); }), EngineError::PageFull);
  EXPECT_FALSE(index.FindPageWithFreeSlot(kSession));
  List({{6, 1}});
  EXPECT_EQ(index.FindPageWithFreeSlot(kSession), 6);

  // Taking off a page's only record unlists the page. Stepping from it in either direction then
  // fails, so a walk that empties pages must fetch the next number first.
  index.RemoveRecord(kSession, 6);
  EXPECT_EQ(Walk(), std::vector<std::int32_t>{4});
  EXPECT_EQ(CodeOf([&] { index.NextPage(kSession, 6); }), EngineError::NextRecordPageNotIndexed);
  EXPECT_EQ(CodeOf([&] { index.PriorPage(kSession, 6); }), EngineError::PriorRecordPageNotIndexed);
  EXPECT_EQ(CodeOf([&] { index.RemoveRecord(kSession, 6); }), EngineError::PageToSubtractNotIndexed);
}

TEST_F(RecordPages, AKeptPathTakesARecordOffOnlyWhileItLeadsToThePage) {
  for (std::int32_t page = 0; page < 1000; ++page) List({{page * 10, 3}});
  TLDBKeyPath path;
  ASSERT_TRUE(index.FindPage(kSession, 7000, path));
  // The result is the count left on the page: three records become two, then one.
  EXPECT_EQ(index.RemoveRecordAt(kSession, path, 7000), 2);
  EXPECT_EQ(index.RemoveRecordAt(kSession, path, 7000), 1);
  // The last record unlists the page, which the kept path cannot do; another page's entry is
  // left alone.
  EXPECT_EQ(index.RemoveRecordAt(kSession, path, 7000), std::nullopt);
  EXPECT_EQ(index.RemoveRecordAt(kSession, path, 7010), std::nullopt);
  EXPECT_EQ(index.RemoveRecordAt(kSession, TLDBKeyPath(), 7000), std::nullopt);
  ASSERT_TRUE(index.FindPage(kSession, 7000, path));
  EXPECT_EQ(index.GetValue(kSession, path), 1);
  // Pages listed just before it move its entry along its leaf: the kept path no longer leads
  // to it, and the page's counter stays as it was.
  List({{6991, 1}, {6992, 1}, {6993, 1}});
  // The path still points at the old place, where 6991 now stands three entries before 7000.
  EXPECT_EQ(index.RemoveRecordAt(kSession, path, 7000), std::nullopt);
  ASSERT_TRUE(index.FindPage(kSession, 7000, path));
  EXPECT_EQ(index.GetValue(kSession, path), 1);
  // Page 6990 is listed, but the fresh path leads to 7000, so nothing is taken off.
  EXPECT_EQ(index.RemoveRecordAt(kSession, path, 6990), std::nullopt);
  index.CheckIntegrity(kSession);
}

TEST_F(RecordPages, WalksBothWaysInPageNumberOrder) {
  // Falling order puts new entries at the front. With at most 673 entries to a leaf, 1001 pages
  // need more than one, so both walks cross between leaves.
  for (std::int32_t page = 3000; page >= 0; page -= 3) List({{page, 1}});
  const std::vector<std::int32_t> listed = Walk();
  ASSERT_EQ(listed.size(), 1001u);
  EXPECT_TRUE(std::is_sorted(listed.begin(), listed.end()));
  std::vector<std::int32_t> backwards;
  for (auto page = index.LastPage(kSession); page; page = index.PriorPage(kSession, *page))
    backwards.insert(backwards.begin(), *page);
  EXPECT_EQ(backwards, listed);
  index.CheckIntegrity(kSession);
}

TEST_F(RecordPages, RoomIsLookedForInTheLastAndFirstLeavesOnly) {
  // Three leaves of full pages; only a page in the middle leaf has room.
  for (std::int32_t page = 0; page < 1500; ++page) List({{page, 10}});
  // The leaves begin at pages 0, 673 and 1346, so 750 is in the middle one. An empty result
  // therefore does not prove that no listed page has room.
  index.RemoveRecord(kSession, 750);
  EXPECT_FALSE(index.FindPageWithFreeSlot(kSession));
  index.RemoveRecord(kSession, 1498);
  EXPECT_EQ(index.FindPageWithFreeSlot(kSession), 1498);
  // Filled up again so that the last leaf has no room and the search must turn to the first.
  index.AddRecord(kSession, 1498);
  index.RemoveRecord(kSession, 1);
  EXPECT_EQ(index.FindPageWithFreeSlot(kSession), 1);
}

TEST_F(RecordPages, AnEmptiedLeafBetweenExactlyFullNeighboursLeavesTheTree) {
  // Entries of 6 bytes fill a 4056-byte page exactly (18 + 673 x 6), so two full neighbours
  // leave no room for a merge; a leaf that loses its last entry must go all the same.
  // Listed in rising order, the leaves fill one after another: three full leaves of 673.
  constexpr std::int32_t kFull = 673;
  for (std::int32_t i = 0; i < 3 * kFull; ++i) List({{i, 1}});
  // With one record to a page, each removal unlists an entry, until the middle leaf is empty.
  for (std::int32_t i = kFull; i < 2 * kFull; ++i) index.RemoveRecord(kSession, i);
  index.CheckIntegrity(kSession);
  std::vector<std::int32_t> expected;
  for (std::int32_t i = 0; i < 3 * kFull; ++i)
    if (i < kFull || i >= 2 * kFull) expected.push_back(i);
  EXPECT_EQ(Walk(), expected);
  pages.ApplyChanges(kSession);
  // The root and the two full leaves remain.
  EXPECT_EQ(pages.GetPageCount(), 3);
}

TEST_F(RecordPages, EmptyingAndDroppingFreeThePages) {
  for (std::int32_t page = 0; page < 2000; ++page) List({{page, 1}});
  pages.ApplyChanges(kSession);
  // 2000 entries need at least three leaves, and a root above them makes four pages.
  EXPECT_GT(pages.GetPageCount(), 3);
  // Emptying keeps the root page, so the index can still be read; dropping frees that too and
  // leaves -1 as its number, after which calls fail with codes that tell the operations apart.
  index.EmptyIndex(kSession);
  pages.ApplyChanges(kSession);
  EXPECT_EQ(pages.GetPageCount(), 1);
  EXPECT_FALSE(index.FirstPage(kSession));
  index.DropIndex(kSession);
  pages.ApplyChanges(kSession);
  EXPECT_EQ(pages.GetPageCount(), 0);
  EXPECT_EQ(index.RootPageNo(), -1);
  EXPECT_EQ(CodeOf([&] { index.AddRecord(kSession, 1); }), EngineError::PageIndexWithoutRootForAdd);
  EXPECT_EQ(CodeOf([&] { index.RemoveRecord(kSession, 1); }), EngineError::PageIndexWithoutRoot);
  EXPECT_EQ(CodeOf([&] { index.FirstPage(kSession); }), EngineError::PageIndexWithoutRootForFirst);
  EXPECT_EQ(CodeOf([&] { index.LastPage(kSession); }), EngineError::PageIndexWithoutRootForLast);
}

TEST(BlobPages, RoomStaysBelowTheDataSizeLessTwo) {
  TLDBInMemoryPageManager pages{4096, 40};
  TLDBBTreeBlobPageIndex index(pages);
  index.CreateIndex(kSession);
  // The amount comes first, then the page: 4000 bytes used on page 3. Of 4096 bytes 4056 are data,
  // so the used bytes must stay below 4054: 53 more give 4053 and fit, 54 give 4054 and do not.
  index.AddUsedBytes(kSession, 4000, 3);
  struct Case {
    std::int32_t amount;
    bool fits;
  };
  for (const Case& c : {Case{50, true}, Case{53, true}, Case{54, false}, Case{60, false}})
    EXPECT_EQ(index.FindPageWithSpace(kSession, c.amount).has_value(), c.fits) << c.amount;
  EXPECT_EQ(CodeOf([&] { index.AddUsedBytes(kSession, 60, 3); }), EngineError::PageFull);
  index.AddUsedBytes(kSession, 50, 3);
  // The refused 60 bytes were not counted, so 4000 + 50 is the whole amount. Taking it off unlists
  // the page, and not even one byte finds a place.
  index.RemoveUsedBytes(kSession, 4050, 3);
  EXPECT_FALSE(index.FindPageWithSpace(kSession, 1));
}

}  // namespace
}  // namespace ldb::test
