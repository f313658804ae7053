#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <set>

#include "dbengine/storage/file/database_free_space_manager.h"
#include "dbengine/storage/file/disk_page_file.h"
#include "tests/engine_files/engine_files_support.h"
#include "tests/support/child_end.h"
#include "tests/support/engine_error.h"

namespace ldb {
namespace {

using test_support::Bytes;
using test_support::NativeErrorOf;
using test_support::ReadFileBytes;
using test_support::WriteFileBytes;
using test_support::kPage0;


class FreeSpace : public test_support::EngineFilesTest {
protected:
  void Create(std::uint16_t pagesPerExtent = 8, std::uint16_t pageSize = 4096) {
    file_.CreateDatabase(path_, {}, pagesPerExtent, pageSize);
  }

  void Reopen() {
    file_.CloseDatabase();
    bool multiUser = true;
    bool needsRepair = false;
    bool readOnly = false;
    file_.OpenDatabase(path_, {}, multiUser, false, needsRepair, readOnly);
  }

  // Allocates until the last used page is `last`.
  void AllocateUpTo(std::int32_t last) {
    while (file_.GetDatabaseHeader().LastUsedPage < last) file_.AllocatePage();
  }

  // The EAM entry of an extent of EAM page 0 at the default page size, from the file once
  // what allocations kept back is written.
  std::uint8_t ExtentEntry(std::int32_t extent) {
    file_.FreeSpace().WriteKept();
    const Bytes content = ReadFileBytes(path_);
    const std::uint8_t byte = content[kPage0 + 4096 + kPageHeaderSize + extent / 4];
    return (byte >> (2 * (extent % 4))) & 3;
  }

  // Whether the file's PFS page 0 marks the page used, read from the file as it is.
  bool UsedInFile(std::int32_t pageNo) {
    const Bytes content = ReadFileBytes(path_);
    return (content[kPage0 + kPageHeaderSize + pageNo / 8] >> (pageNo % 8)) & 1;
  }

  TLDBDiskPageFile file_;
};

TEST_F(FreeSpace, SystemPagesAtTheDefaultSizes) {
  Create();
  const TLDBDatabaseFreeSpaceManager& space = file_.FreeSpace();
  const std::vector<std::pair<std::int32_t, bool>> cases = {
      {0, true},      {1, true},      {2, false},      {32447, false}, {32448, true},  {32449, false},
      {64896, true},  {97344, true},  {129792, true},  {129793, true}, {129794, false}, {259584, true},
      {259585, true}, {259586, false}};
  for (const auto& [page, system] : cases) EXPECT_EQ(space.IsSystemPage(page), system) << page;
  // Around every multiple of the PFS and EAM spacing, negative page numbers included: a page
  // is a system page when it or the page before it falls on both spacings, or it on either.
  const std::int64_t pfs = 32448;
  const std::int64_t eam = 129792;
  for (std::int64_t at = -2 * eam; at <= 2 * eam; at += pfs)
    for (std::int64_t page = at - 3; page <= at + 3; ++page) {
      const bool expected = page % pfs == 0 || page % eam == 0 || ((page - 1) % pfs == 0 && (page - 1) % eam == 0);
      EXPECT_EQ(space.IsSystemPage(static_cast<std::int32_t>(page)), expected) << page;
    }
  EXPECT_EQ(space.EAMPageNumber(0), 1);
  EXPECT_EQ(space.EAMPageNumber(1), 129793);
  EXPECT_EQ(NativeErrorOf([&] { space.CheckNotSystemPage(32448); }), EngineError::CannotDeleteFreeSpacePage);
  EXPECT_EQ(NativeErrorOf([&] { space.CheckNotSystemPage(32449); }), 0);
}

TEST_F(FreeSpace, GrowthStepByPageCount) {
  Create();
  const std::vector<std::pair<std::int32_t, std::int32_t>> cases = {{0, 6}, {6, 8}, {80, 8}, {100, 10}, {1000, 100}};
  for (const auto& [pages, step] : cases) {
    file_.Header().PageCount = pages;
    EXPECT_EQ(TLDBDatabaseFreeSpaceManager(file_).GrowthStep(), step) << pages;
  }
}

TEST_F(FreeSpace, ANewFileHandsOutPagesFromTwoAndGrowsWhenTheLowestFreePageIsBeyondTheFile) {
  Create();
  EXPECT_EQ(file_.AllocatePage(), 2);
  EXPECT_EQ(file_.GetDatabaseHeader().LastUsedPage, 2);
  EXPECT_EQ(file_.GetDatabaseHeader().PageCount, 6);
  EXPECT_EQ(ExtentEntry(0), 1);
  EXPECT_EQ(ReadFileBytes(path_)[kPage0 + kPageHeaderSize], 7) << "pages 0, 1 and 2 in use";
  EXPECT_EQ(file_.AllocatePage(), 3);
  EXPECT_EQ(file_.AllocatePage(), 4);
  EXPECT_EQ(file_.AllocatePage(), 5);
  EXPECT_EQ(file_.GetDatabaseHeader().PageCount, 6);
  EXPECT_EQ(file_.AllocatePage(), 6);
  EXPECT_EQ(file_.GetDatabaseHeader().PageCount, 14) << "grown by one step of 8 pages";
}

TEST_F(FreeSpace, AFreedPageIsHandedOutAgain) {
  Create();
  AllocateUpTo(12);
  file_.RemovePage(7);
  file_.RemovePage(4);
  EXPECT_EQ(file_.AllocatePage(), 4) << "the lowest free page first";
  EXPECT_EQ(file_.AllocatePage(), 7);
  EXPECT_EQ(file_.AllocatePage(), 13);
}

TEST_F(FreeSpace, ExtentEntriesSayNoneSomeOrAllPagesAreUsed) {
  Create();
  AllocateUpTo(16);
  EXPECT_EQ(ExtentEntry(0), 3);
  EXPECT_EQ(ExtentEntry(1), 3);
  EXPECT_EQ(ExtentEntry(2), 1);
  EXPECT_EQ(ExtentEntry(3), 0);
  file_.RemovePage(5);
  EXPECT_EQ(ExtentEntry(0), 1);
  for (std::int32_t page = 8; page <= 15; ++page) file_.RemovePage(page);
  EXPECT_EQ(ExtentEntry(1), 0);
}

TEST_F(FreeSpace, TheFileShrinksOnlyByWholeGrowthSteps) {
  Create();
  AllocateUpTo(25);
  ASSERT_EQ(file_.GetDatabaseHeader().PageCount, 30);
  for (std::int32_t page = 11; page <= 24; ++page) file_.RemovePage(page);
  EXPECT_EQ(file_.GetDatabaseHeader().PageCount, 30) << "four free pages after the last used one: no shrinking";
  file_.RemovePage(25);
  EXPECT_EQ(file_.GetDatabaseHeader().LastUsedPage, 10);
  EXPECT_EQ(file_.GetDatabaseHeader().PageCount, 14) << "19 free pages: two steps of 8 go";
  Reopen();
  EXPECT_EQ(file_.GetPageCount(), 14);
}

TEST_F(FreeSpace, FreeingTheLastUsedPageLowersItPastSystemPages) {
  Create();
  AllocateUpTo(3);
  file_.RemovePage(3);
  EXPECT_EQ(file_.GetDatabaseHeader().LastUsedPage, 2);
  file_.RemovePage(2);
  EXPECT_EQ(file_.GetDatabaseHeader().LastUsedPage, -1);
}

TEST_F(FreeSpace, FreeingAFreeOrUnknownPageIsRefused) {
  Create();
  AllocateUpTo(4);
  file_.RemovePage(3);
  EXPECT_EQ(NativeErrorOf([&] { file_.FreeSpace().FreePage(3, false); }), EngineError::PageAlreadyFree);
  EXPECT_EQ(NativeErrorOf([&] { file_.FreeSpace().FreePage(6, false); }), EngineError::PageNotAddressable);
  EXPECT_EQ(file_.GetDatabaseHeader().LastUsedPage, 4);
  EXPECT_TRUE(file_.LockDatabase()) << "the database lock was released after the failure";
  file_.UnlockDatabase();
}

TEST_F(FreeSpace, AFileOfOneProcessKeepsAllocationsUntilTheHeaderIsReadOrTheFileCloses) {
  Create();
  AllocateUpTo(10);
  file_.RemovePage(5);
  file_.RemovePage(7);
  EXPECT_FALSE(UsedInFile(5)) << "freeing writes at once";
  ASSERT_EQ(file_.AllocatePage(), 5);
  EXPECT_FALSE(UsedInFile(5)) << "kept back";
  EXPECT_EQ(file_.GetPageCount(), 14);
  EXPECT_TRUE(UsedInFile(5)) << "written before the header is read";
  ASSERT_EQ(file_.AllocatePage(), 7);
  EXPECT_FALSE(UsedInFile(7));
  file_.CloseDatabase();
  EXPECT_TRUE(UsedInFile(7)) << "written at the close";
  Reopen();
  EXPECT_EQ(file_.AllocatePage(), 11);
}

TEST_F(FreeSpace, AFileOfOneProcessWritesKeptAllocationsBeforeAFreeingAndKeepsAGrowth) {
  Create();
  AllocateUpTo(13);
  for (const std::int32_t page : {3, 4, 9}) file_.RemovePage(page);
  ASSERT_EQ(file_.AllocatePage(), 3);
  ASSERT_EQ(file_.AllocatePage(), 4);
  file_.RemovePage(3);
  EXPECT_TRUE(UsedInFile(4)) << "the freeing's hold wrote what was kept";
  EXPECT_FALSE(UsedInFile(3));
  ASSERT_EQ(file_.AllocatePage(), 3);
  ASSERT_EQ(file_.AllocatePage(), 9);
  const std::int32_t countedBefore = file_.GetDatabaseHeader().PageCount;
  EXPECT_EQ(file_.AllocatePage(), 14) << "no free page left: the file grows";
  const std::int32_t counted = file_.GetDatabaseHeader().PageCount;
  ASSERT_GT(counted, countedBefore);
  // The file is longer at once; its map and header take the growth with what else was kept.
  Bytes content = ReadFileBytes(path_);
  EXPECT_EQ(static_cast<std::int64_t>(content.size()), kPage0 + std::int64_t{counted} * 4096);
  EXPECT_FALSE(UsedInFile(9));
  EXPECT_FALSE(UsedInFile(14));
  EXPECT_EQ(DatabaseFileHeader::FromBytes(content.data()).PageCount, countedBefore);
  file_.FreeSpace().WriteKept();
  EXPECT_TRUE(UsedInFile(9));
  EXPECT_TRUE(UsedInFile(14));
  content = ReadFileBytes(path_);
  EXPECT_EQ(DatabaseFileHeader::FromBytes(content.data()).LastUsedPage, 14);
  EXPECT_EQ(DatabaseFileHeader::FromBytes(content.data()).PageCount, counted);
}

TEST_F(FreeSpace, AFileOfOneProcessWritesPagesFreedInABatchWhenTheBatchEnds) {
  Create();
  AllocateUpTo(20);
  file_.FreeSpace().WriteKept();
  file_.RunBatchWrite([&] {
    file_.RemovePage(5);
    file_.RemovePage(7);
    EXPECT_TRUE(UsedInFile(5)) << "kept back inside the batch";
    EXPECT_TRUE(UsedInFile(7));
    file_.RemovePage(20);
    EXPECT_FALSE(UsedInFile(5)) << "freeing the last used page writes what was kept, under the lock";
    EXPECT_FALSE(UsedInFile(20));
    file_.RemovePage(9);
    EXPECT_TRUE(UsedInFile(9));
  });
  EXPECT_FALSE(UsedInFile(9)) << "written by the batch";
  EXPECT_EQ(file_.GetDatabaseHeader().LastUsedPage, 19);
  Reopen();
  EXPECT_EQ(file_.AllocatePage(), 5);
  EXPECT_EQ(file_.AllocatePage(), 7);
  EXPECT_EQ(file_.AllocatePage(), 9);
}

TEST_F(FreeSpace, AFileSharedWithOtherProcessesWritesEachAllocationAtOnce) {
  Create();
  AllocateUpTo(10);
  Reopen();
  file_.RunBatchWrite([&] {
    file_.RemovePage(6);
    EXPECT_FALSE(UsedInFile(6)) << "freed at once also inside a batch";
  });
  ASSERT_EQ(file_.AllocatePage(), 6);
  EXPECT_TRUE(UsedInFile(6));
  const Bytes content = ReadFileBytes(path_);
  EXPECT_EQ(DatabaseFileHeader::FromBytes(content.data()).LastUsedPage, 10);
}

// A build of many pages on a shared file takes them in runs, each reserved under one hold: a
// reserved page is marked in the file before it is handed out, so that no other process gets
// it; the pages come in the order single allocations would give them, and those reserved but
// never handed out are free again once the build ends.
TEST_F(FreeSpace, ABuildOnASharedFileTakesRunsOfPagesAndFreesThoseItLeaves) {
  Create();
  AllocateUpTo(3);
  Reopen();
  TLDBDiskPageFile other;
  bool multiUser = true;
  bool needsRepair = false;
  bool readOnly = false;
  other.OpenDatabase(path_, {}, multiUser, false, needsRepair, readOnly);
  file_.FreeSpace().BeginPageRun();
  // Runs of 1, 2 and 4 pages, and the first page of a run of 8.
  std::vector<std::int32_t> built;
  for (int i = 0; i < 8; ++i) built.push_back(file_.AllocatePage());
  EXPECT_EQ(built, (std::vector<std::int32_t>{4, 5, 6, 7, 8, 9, 10, 11}));
  for (std::int32_t page = 12; page <= 18; ++page) EXPECT_TRUE(UsedInFile(page)) << page << " is reserved";
  EXPECT_EQ(other.AllocatePage(), 19) << "another process gets no reserved page";
  file_.FreeSpace().BeginPageRun();
  file_.FreeSpace().EndPageRun();
  EXPECT_TRUE(UsedInFile(12)) << "an inner build's end keeps the reserve";
  EXPECT_EQ(file_.AllocatePage(), 12);
  file_.FreeSpace().EndPageRun();
  for (std::int32_t page = 13; page <= 18; ++page) EXPECT_FALSE(UsedInFile(page)) << page << " is free again";
  EXPECT_TRUE(UsedInFile(19));
  EXPECT_EQ(other.AllocatePage(), 13);
  EXPECT_EQ(file_.AllocatePage(), 14) << "after the build, one page at a time again";
  EXPECT_TRUE(UsedInFile(14));
  EXPECT_FALSE(UsedInFile(15));
}

TEST_F(FreeSpace, ProcessesSharingTheFileSeeEachOthersAllocations) {
  Create();
  AllocateUpTo(3);
  TLDBDiskPageFile other;
  bool multiUser = true;
  bool needsRepair = false;
  bool readOnly = false;
  Reopen();
  other.OpenDatabase(path_, {}, multiUser, false, needsRepair, readOnly);
  std::set<std::int32_t> pages;
  for (int i = 0; i < 20; ++i) {
    EXPECT_TRUE(pages.insert(file_.AllocatePage()).second);
    EXPECT_TRUE(pages.insert(other.AllocatePage()).second);
  }
}

TEST_F(FreeSpace, TwoProcessesAllocatingAtOnceNeverGetTheSamePage) {
  Create();
  AllocateUpTo(3);
  file_.CloseDatabase();
  constexpr int kEach = 60;
  int pipeEnds[2];
  ASSERT_EQ(::pipe(pipeEnds), 0);
  const auto allocate = [&](std::vector<std::int32_t>& pages) {
    TLDBDiskPageFile file;
    bool multiUser = true;
    bool needsRepair = false;
    bool readOnly = false;
    file.OpenDatabase(path_, {}, multiUser, false, needsRepair, readOnly);
    for (int i = 0; i < kEach; ++i) pages.push_back(file.AllocatePage());
  };
  const pid_t child = ::fork();
  if (child == 0) {
    std::vector<std::int32_t> pages;
    allocate(pages);
    const auto bytes = static_cast<ssize_t>(pages.size() * sizeof(std::int32_t));
    testsupport::EndChild(::write(pipeEnds[1], pages.data(), static_cast<std::size_t>(bytes)) == bytes ? 0 : 1);
  }
  std::vector<std::int32_t> pages;
  allocate(pages);
  std::vector<std::int32_t> theirs(kEach);
  const auto wanted = static_cast<ssize_t>(theirs.size() * sizeof(std::int32_t));
  ssize_t got = 0;
  while (got < wanted) {
    const ssize_t n = ::read(pipeEnds[0], reinterpret_cast<char*>(theirs.data()) + got, static_cast<std::size_t>(wanted - got));
    if (n <= 0) break;
    got += n;
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  ::close(pipeEnds[0]);
  ::close(pipeEnds[1]);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  ASSERT_EQ(got, wanted);
  std::set<std::int32_t> all(pages.begin(), pages.end());
  all.insert(theirs.begin(), theirs.end());
  EXPECT_EQ(all.size(), 2u * kEach);
  Reopen();
  EXPECT_EQ(file_.GetDatabaseHeader().LastUsedPage, *all.rbegin());
}

// Pages of 56 bytes put the free-space pages close together: a PFS page per 128 pages, an EAM
// page per 64 extents.
class TinyPages : public FreeSpace {
protected:
  // Allocates until the file is full up to a last used page at or after `atLeast`, so that the
  // search of the last EAM page finds nothing below the page count.
  void FillUpTo(std::int32_t atLeast) {
    const DatabaseFileHeader& header = file_.GetDatabaseHeader();
    while (header.LastUsedPage < atLeast || header.LastUsedPage != header.PageCount - 1) file_.AllocatePage();
  }
};

TEST_F(TinyPages, PagesHandedOutSkipEveryFreeSpacePageAlsoWithOnePagePerExtent) {
  // With an odd number of pages per extent an EAM page stands inside the range of a PFS page.
  Create(1, 56);
  std::int32_t previous = 1;
  for (int i = 0; i < 400; ++i) {
    const std::int32_t page = file_.AllocatePage();
    EXPECT_FALSE(file_.FreeSpace().IsSystemPage(page)) << page;
    EXPECT_GT(page, previous);
    previous = page;
  }
  for (std::int32_t eam : {1, 64, 129, 192, 257, 320, 385}) {
    EXPECT_TRUE(file_.FreeSpace().IsSystemPage(eam)) << eam;
  }
}

TEST_F(TinyPages, ExtentEntriesFollowTheirPagesAlsoAcrossPFSPages) {
  // A PFS page maps 128 pages here; with five pages per extent, pages 125 to 129 and 255 to
  // 259 lie in two PFS pages each, used below the PFS page and partly free above it.
  constexpr std::int32_t kPageSize = 56;
  Create(5, kPageSize);
  FillUpTo(420);
  for (const std::int32_t page : {7, 8, 9, 129, 257, 258, 259, 300, 301, 302, 303, 304, 419})
    if (!file_.FreeSpace().IsSystemPage(page)) file_.RemovePage(page);
  file_.AllocatePage();
  const Bytes content = ReadFileBytes(path_);
  const std::int32_t dataSize = kPageSize - kPageHeaderSize;
  const std::int32_t pagesPerPFS = dataSize * 8;
  const std::int32_t extentsPerEAM = dataSize * 4;
  const auto dataOf = [&](std::int32_t pageNo) { return kPage0 + std::int64_t{pageNo} * kPageSize + kPageHeaderSize; };
  const auto used = [&](std::int32_t pageNo) {
    const std::int32_t bit = pageNo % pagesPerPFS;
    return (content[dataOf(file_.FreeSpace().PFSPageNumber(pageNo / pagesPerPFS)) + bit / 8] >> (bit % 8)) & 1;
  };
  const std::int32_t lastUsed = file_.GetDatabaseHeader().LastUsedPage;
  for (std::int32_t extent = 0; extent * 5 + 4 <= lastUsed; ++extent) {
    int usedCount = 0;
    for (std::int32_t page = extent * 5; page < extent * 5 + 5; ++page) usedCount += used(page);
    const std::uint8_t expected = usedCount == 0 ? 0 : usedCount == 5 ? 3 : 1;
    const std::int32_t k = extent % extentsPerEAM;
    const std::uint8_t byte = content[dataOf(file_.FreeSpace().EAMPageNumber(extent / extentsPerEAM)) + k / 4];
    EXPECT_EQ((byte >> (2 * (k % 4))) & 3, expected) << "extent " << extent;
  }
}

TEST_F(TinyPages, WhenTheLastEAMPageHasNoRoomTheFirstIsSearched) {
  Create(2, 56);  // EAM page i covers pages 128 i to 128 i + 127
  FillUpTo(128);
  file_.RemovePage(10);
  EXPECT_EQ(file_.AllocatePage(), 10);
}

TEST_F(TinyPages, EveryEarlierEAMPageMayBeSearchedAgain) {
  Create(2, 56);
  FillUpTo(256);
  file_.RemovePage(200);  // in the range of EAM page 1, the one before the last
  file_.CloseDatabase();
  const Bytes state = ReadFileBytes(path_);
  bool reused = false;
  for (int attempt = 0; attempt < 40 && !reused; ++attempt) {
    WriteFileBytes(path_, state);
    Reopen();
    reused = file_.AllocatePage() == 200;
    file_.CloseDatabase();
  }
  EXPECT_TRUE(reused) << "the EAM page before the last is never searched";
}

}  // namespace
}  // namespace ldb
