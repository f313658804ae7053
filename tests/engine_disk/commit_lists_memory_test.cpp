// What a commit holds for the pages it changes in place follows the pages by a few bytes each:
// their numbers, and the spans in which the parts the journal keeps of each are written. The
// images it writes are looked up where the session holds them, not listed again, and all of it
// is counted as the engine's memory and goes back once the commit is done.

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "dbengine/storage/disk/disk_page_manager.h"
#include "dbengine/storage/errors_memory/kept_room.h"
#include "dbengine/storage/errors_memory/memory_manager.h"
#include "tests/engine_disk/disk_test_support.h"

namespace ldb::disk_test::commit_lists {
namespace {

constexpr std::int32_t kSession = 0;
constexpr auto kType = static_cast<std::uint8_t>(PageType::TableRecord);

class CommitListsMemory : public DiskDatabaseTest {
protected:
  // A file of `count` pages of 1 KB, committed; their numbers.
  std::vector<std::int32_t> CreateWithPages(TLDBDiskPageManager& pages, int count) {
    pages.CreateDatabase(path_, TLDBPassword{}, 8, 1024);
    std::vector<std::int32_t> numbers;
    for (int n = 0; n < count; ++n) {
      TLDBPinnedPage page(pages, pages.AddPage(kSession, kType));
      numbers.push_back(page->PageNo);
    }
    pages.ApplyChanges(kSession);
    return numbers;
  }
};

// Of a file that is not encrypted, the journal keeps the changed parts of such pages: a commit
// of five times the pages takes less than two dozen bytes more a page at its peak (the pages'
// images listed beside their numbers and eight-byte spans took three dozen), and the account
// goes back to where it was before the commit but for the room its lists may keep. Both
// commits are past the journal's own buffers, which take no more than a write of the journal
// and a read of old images, whatever the pages.
TEST_F(CommitListsMemory, ACommitOfPagesChangedInPlaceHoldsAFewBytesAPage) {
  constexpr int kFewPages = 4000;
  constexpr int kManyPages = 5 * kFewPages;
  constexpr std::int64_t kMostBytesPerPage = 24;
  // The lists that may keep their room: the commit's page numbers, its journaled pages and
  // their spans, and the journal's blocks.
  constexpr std::int64_t kMostKeptByTheCommit = 4 * kMostKeptRoomBytes;
  TLDBDiskPageManager pages;
  const std::vector<std::int32_t> numbers = CreateWithPages(pages, kManyPages);
  std::uint8_t round = 0;
  const auto peakOfCommitOf = [&](int count) {
    ++round;
    for (int n = 0; n < count; ++n) {
      TLDBPinnedPage page(pages, pages.GetPage(kSession, numbers[static_cast<std::size_t>(n)], kType));
      // Two parts of the page change, far apart.
      page->GetData()[16] = round;
      page->GetData()[900] = round;
      page->Dirty = true;
    }
    const std::int64_t before = EngineMemoryManager.AllocatedBytes();
    EngineMemoryManager.ResetPeakAllocatedBytes();
    pages.ApplyChanges(kSession);
    EXPECT_LE(EngineMemoryManager.AllocatedBytes(), before + kMostKeptByTheCommit);
    return EngineMemoryManager.PeakAllocatedBytes() - before;
  };
  // The first commit of all the pages has the cache take them as its own.
  peakOfCommitOf(kManyPages);
  const std::int64_t few = peakOfCommitOf(kFewPages);
  const std::int64_t many = peakOfCommitOf(kManyPages);
  EXPECT_GT(few, 0);
  EXPECT_LT(many - few, kMostBytesPerPage * (kManyPages - kFewPages));
  // The pages hold what the last commit wrote.
  for (const std::int32_t pageNo : {numbers.front(), numbers.back()}) {
    TLDBPinnedPage page(pages, pages.GetPage(kSession, pageNo, kType));
    EXPECT_EQ(page->GetData()[16], round);
    EXPECT_EQ(page->GetData()[900], round);
  }
  pages.CloseDatabase();
}

}  // namespace
}  // namespace ldb::disk_test::commit_lists
