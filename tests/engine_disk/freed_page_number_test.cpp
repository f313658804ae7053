// A page a session frees keeps its number and its image in the session's changes until the
// session's batch is written: the session still reads it as it left it, and a page it adds
// takes another number until the batch that gives the number back (or the rollback that
// forgets the removal). The removal moves the page list generation, and so does the batch's
// end: a page found earlier and kept without a pin is never one freed since, nor one whose
// number went to a page of another use, while the generation stayed.
// On a database file and on the in-memory page store alike.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "dbengine/storage/disk/disk_page_manager.h"
#include "dbengine/storage/memory/memory_page_manager.h"
#include "tests/engine_disk/disk_test_support.h"

namespace ldb::disk_test {
namespace {

constexpr std::int32_t kFreeingSession = 0;
constexpr std::uint8_t kFreedPageMark = 0x5A;

enum class PageStore { File, Memory };
enum class BatchEnd { Commit, Rollback };

struct FreedPageCase {
  const char* name;
  PageStore store;
  BatchEnd ending;
};

class FreedPageNumber : public DiskDatabaseTest, public testing::WithParamInterface<FreedPageCase> {
protected:
  std::unique_ptr<TLDBPageManager> MakePages() {
    if (GetParam().store == PageStore::Memory) return std::make_unique<TLDBMemoryPageManager>();
    auto pages = std::make_unique<TLDBDiskPageManager>();
    pages->CreateDatabase(PathOf("pages.ldb"), TLDBPassword{}, 8, 4096);
    return pages;
  }

  // A committed page of the store's lowest free number.
  static std::int32_t CommittedPage(TLDBPageManager& pages) {
    std::int32_t pageNo = -1;
    {
      TLDBPinnedPage page(pages, pages.AddPage(kFreeingSession, kPageType));
      pageNo = page->PageNo;
    }
    pages.ApplyChanges(kFreeingSession);
    return pageNo;
  }

  static constexpr auto kPageType = static_cast<std::uint8_t>(PageType::TableRecord);
};

TEST_P(FreedPageNumber, StaysWithItsPageUntilTheBatchThatMovesTheGeneration) {
  std::unique_ptr<TLDBPageManager> pages = MakePages();
  const std::int32_t freed = CommittedPage(*pages);
  CommittedPage(*pages);  // a neighbour, so that the freed number is not the last one

  // Found and changed by the session, then kept without a pin as a reader keeps it.
  TLDBPage* kept = nullptr;
  {
    TLDBPinnedPage page(*pages, pages->GetPage(kFreeingSession, freed));
    page->GetData()[0] = kFreedPageMark;
    page->Dirty = true;
    kept = page.Get();
  }
  const std::uint64_t generation = pages->PageListGeneration();
  pages->RemovePage(kFreeingSession, freed);
  {
    TLDBPinnedPage page(*pages, pages->GetPage(kFreeingSession, freed));
    EXPECT_EQ(page.Get(), kept) << "the session's page of that number is another object";
    EXPECT_EQ(page->GetData()[0], kFreedPageMark);
  }
  EXPECT_GT(pages->PageListGeneration(), generation) << "a page found before the removal passes for alive";
  {
    TLDBPinnedPage added(*pages, pages->AddPage(kFreeingSession, kPageType));
    EXPECT_NE(added->PageNo, freed) << "the freed number was handed out before the batch";
  }

  const std::uint64_t beforeEnd = pages->PageListGeneration();
  if (GetParam().ending == BatchEnd::Commit)
    pages->ApplyChanges(kFreeingSession);
  else
    pages->CancelChanges(kFreeingSession);
  EXPECT_GT(pages->PageListGeneration(), beforeEnd);

  if (GetParam().ending == BatchEnd::Commit) {
    // The number is free now, and the store's next page takes it.
    TLDBPinnedPage added(*pages, pages->AddPage(kFreeingSession, kPageType));
    EXPECT_EQ(added->PageNo, freed);
    EXPECT_NE(added->GetData()[0], kFreedPageMark);
  } else {
    // The removal is forgotten with the change: the page is there, as it was committed where
    // the store keeps an undo (the in-memory store changes its pages in place).
    TLDBPinnedPage page(*pages, pages->GetPage(kFreeingSession, freed));
    if (GetParam().store == PageStore::File) {
      EXPECT_NE(page->GetData()[0], kFreedPageMark);
    }
  }
  pages->CancelChanges(kFreeingSession);
}

INSTANTIATE_TEST_SUITE_P(BothStores, FreedPageNumber,
                         testing::Values(FreedPageCase{"FileCommit", PageStore::File, BatchEnd::Commit},
                                         FreedPageCase{"FileRollback", PageStore::File, BatchEnd::Rollback},
                                         FreedPageCase{"MemoryCommit", PageStore::Memory, BatchEnd::Commit},
                                         FreedPageCase{"MemoryRollback", PageStore::Memory, BatchEnd::Rollback}),
                         [](const testing::TestParamInfo<FreedPageCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ldb::disk_test
