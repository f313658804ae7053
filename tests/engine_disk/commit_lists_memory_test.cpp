// What a commit holds for the pages it changes in place does not follow the pages: they are
// walked where the session holds them, in the order of their numbers, and the spans in which
// the parts the journal keeps of each are written go to a temporary file past a few blocks,
// leaving a bit for each page the commit spans. All of it is counted as the engine's memory and
// goes back once the commit is done. A commit whose spans the temporary folder cannot take, or
// whose writes fail after they went there, leaves the file as the last commit left it.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "dbengine/storage/disk/disk_page_manager.h"
#include "dbengine/storage/errors_memory/kept_room.h"
#include "dbengine/storage/errors_memory/ldb_exception.h"
#include "dbengine/storage/errors_memory/memory_manager.h"
#include "dbengine/storage/file/page_write_observer.h"
#include "dbengine/storage/file/rollback_journal.h"
#include "tests/engine_disk/disk_test_support.h"

namespace ldb::disk_test::commit_lists {
namespace {

constexpr std::int32_t kSession = 0;
constexpr auto kType = static_cast<std::uint8_t>(PageType::TableRecord);
// Pages whose spans take the temporary file: more than two blocks of them.
constexpr int kSpilledPages = 4000;

class CommitListsMemory : public DiskDatabaseTest {
protected:
  ~CommitListsMemory() override {
    SetPageWriteObserver({});
    RestoreTemporaryFolder();
  }
  void RestoreTemporaryFolder() {
    if (temporaryFolder_)
      ::setenv("TMPDIR", temporaryFolder_->c_str(), 1);
    else
      ::unsetenv("TMPDIR");
  }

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
  // Changes two parts of each of the first `count` pages, far apart, to `mark`.
  static void Change(TLDBDiskPageManager& pages, const std::vector<std::int32_t>& numbers, int count,
                     std::uint8_t mark) {
    for (int n = 0; n < count; ++n) {
      TLDBPinnedPage page(pages, pages.GetPage(kSession, numbers[static_cast<std::size_t>(n)], kType));
      page->GetData()[16] = mark;
      page->GetData()[900] = mark;
      page->Dirty = true;
    }
  }
  // The pages that do not hold `mark` in both parts, as the session reads them.
  static int PagesWithout(TLDBDiskPageManager& pages, const std::vector<std::int32_t>& numbers, std::uint8_t mark) {
    int without = 0;
    for (const std::int32_t pageNo : numbers) {
      TLDBPinnedPage page(pages, pages.GetPage(kSession, pageNo, kType));
      if (page->GetData()[16] != mark || page->GetData()[900] != mark) ++without;
    }
    return without;
  }
  // The pages that do not hold `mark`, as the file holds them when opened again.
  int PagesWithoutOnceOpenedAgain(const std::vector<std::int32_t>& numbers, std::uint8_t mark) {
    TLDBDiskPageManager reopened;
    bool multiUser = false;
    bool needsRepair = false;
    bool readOnly = false;
    reopened.OpenDatabase(path_, TLDBPassword{}, multiUser, false, needsRepair, readOnly);
    const int without = PagesWithout(reopened, numbers, mark);
    reopened.CloseDatabase();
    return without;
  }

  const std::optional<std::string> temporaryFolder_ =
      std::getenv("TMPDIR") != nullptr ? std::optional<std::string>(std::getenv("TMPDIR")) : std::nullopt;
};

// Of a file that is not encrypted, the journal keeps the changed parts of such pages: a commit
// of five times the pages takes no more at its peak than a bit for each page more (their
// numbers, the pages listed by number and their spans took two dozen bytes a page), and the
// account goes back to where it was before the commit but for the room its lists may keep.
// Both commits are past the journal's own buffers, which take no more than a write of the
// journal and a read of old images, whatever the pages.
TEST_F(CommitListsMemory, ACommitOfPagesChangedInPlaceHoldsNoMoreForMorePages) {
  constexpr int kFewPages = kSpilledPages;
  constexpr int kManyPages = 5 * kFewPages;
  // The lists that may keep their room: the commit's page numbers, its journaled pages and
  // their spans, and the journal's blocks.
  constexpr std::int64_t kMostKeptByTheCommit = 4 * kMostKeptRoomBytes;
  TLDBDiskPageManager pages;
  const std::vector<std::int32_t> numbers = CreateWithPages(pages, kManyPages);
  std::uint8_t round = 0;
  const auto peakOfCommitOf = [&](int count) {
    Change(pages, numbers, count, ++round);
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
  EXPECT_LE(many - few, (kManyPages - kFewPages) / 8);
  // The pages hold what the last commit wrote.
  EXPECT_EQ(PagesWithout(pages, numbers, round), 0);
  pages.CloseDatabase();
  EXPECT_EQ(PagesWithoutOnceOpenedAgain(numbers, round), 0);
}

// A commit whose spans go to a temporary folder that cannot take a file fails with 10104
// naming the folder, before anything of the file changes: the session reads the pages as the
// last commit left them, no journal is left beside the file, and the next commit goes through.
TEST_F(CommitListsMemory, ACommitWhoseSpansTheTemporaryFolderCannotTakeLeavesTheFileAsItWas) {
  TLDBDiskPageManager pages;
  const std::vector<std::int32_t> numbers = CreateWithPages(pages, kSpilledPages);
  Change(pages, numbers, kSpilledPages, 1);
  pages.ApplyChanges(kSession);
  const std::string missing = PathOf("missing");
  ::setenv("TMPDIR", missing.c_str(), 1);
  Change(pages, numbers, kSpilledPages, 2);
  std::string message;
  EXPECT_EQ(NativeErrorOf([&] {
              try {
                pages.ApplyChanges(kSession);
              } catch (const ELDBException& e) {
                message = e.what();
                throw;
              }
            }),
            static_cast<std::int32_t>(EngineError::CannotCreateStreamFile));
  EXPECT_NE(message.find("Cannot create a file in the temporary folder " + missing), std::string::npos) << message;
  RestoreTemporaryFolder();
  EXPECT_FALSE(TLDBRollbackJournal::LeftOver(path_));
  EXPECT_EQ(PagesWithout(pages, numbers, 1), 0);
  Change(pages, numbers, kSpilledPages, 3);
  pages.ApplyChanges(kSession);
  pages.CloseDatabase();
  EXPECT_EQ(PagesWithoutOnceOpenedAgain(numbers, 3), 0);
}

// A commit whose spans went to the temporary file and whose writes then fail part-way, early
// and late, is undone from the journal: every page holds what the last commit wrote, to the
// session and to the file opened again, and the next commit goes through.
TEST_F(CommitListsMemory, ACommitThatSpilledItsSpansAndFailsPartWayIsUndone) {
  for (const int failingWrite : {1, kSpilledPages / 2, kSpilledPages}) {
    SCOPED_TRACE("failing at page write " + std::to_string(failingWrite));
    TLDBDiskPageManager pages;
    const std::vector<std::int32_t> numbers = CreateWithPages(pages, kSpilledPages);
    Change(pages, numbers, kSpilledPages, 1);
    pages.ApplyChanges(kSession);
    Change(pages, numbers, kSpilledPages, 2);
    int written = 0;
    SetPageWriteObserver([&](std::int32_t pageNo) {
      if (pageNo != kJournalAppend && ++written == failingWrite)
        throw ELDBException(EngineError::CannotWritePages, "Cannot Write to file: Input/output error");
    });
    EXPECT_EQ(NativeErrorOf([&] { pages.ApplyChanges(kSession); }),
              static_cast<std::int32_t>(EngineError::CannotWritePages));
    SetPageWriteObserver({});
    EXPECT_EQ(written, failingWrite);
    EXPECT_EQ(PagesWithout(pages, numbers, 1), 0);
    pages.CloseDatabase();
    EXPECT_EQ(PagesWithoutOnceOpenedAgain(numbers, 1), 0);
    TLDBDiskPageManager reopened;
    bool multiUser = false;
    bool needsRepair = false;
    bool readOnly = false;
    reopened.OpenDatabase(path_, TLDBPassword{}, multiUser, false, needsRepair, readOnly);
    Change(reopened, numbers, kSpilledPages, 3);
    reopened.ApplyChanges(kSession);
    EXPECT_EQ(PagesWithout(reopened, numbers, 3), 0);
    reopened.CloseDatabase();
    std::filesystem::remove(path_);
  }
}

}  // namespace
}  // namespace ldb::disk_test::commit_lists
