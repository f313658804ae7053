#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "dbengine/storage/errors_memory/memory_manager.h"
#include "dbengine/storage/pages/in_memory_page_manager.h"
#include "dbengine/storage/pages/page_controller.h"
#include "dbengine/storage/pages/sorted_page_list.h"
#include "engine_error.h"

namespace ldb {
namespace {

using access_test::CodeOf;

constexpr std::uint16_t kPageSize = 4096;
constexpr std::uint16_t kHeaderSize = 40;
constexpr std::uint8_t kDataPage = 3;
constexpr std::uint8_t kIndexPage = 7;

std::int32_t Int32At(const std::uint8_t* bytes, int offset) {
  std::int32_t value;
  std::memcpy(&value, bytes + offset, sizeof value);
  return value;
}

// Adds a page of the given type holding `marker` at the start of its data, and commits it.
std::int32_t StorePage(TLDBPageManager& pages, std::int32_t session, std::uint8_t type,
                       std::uint8_t marker) {
  TLDBPage* page = pages.AddPage(session, type);
  page->GetData()[0] = marker;
  const std::int32_t pageNo = page->PageNo;
  pages.ReleasePage(page);
  pages.ApplyChanges(session);
  return pageNo;
}

TEST(Page, NewPageHeaderBytes) {
  TLDBInMemoryPageManager pages(kPageSize, kHeaderSize);
  TLDBPage* page = pages.AddPage(0, kDataPage);
  const std::uint8_t* bytes = page->Buffer();
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes), 4), "LDBP");
  EXPECT_EQ(bytes[8], kDataPage);
  EXPECT_EQ(bytes[9], 0);
  EXPECT_EQ(Int32At(bytes, 10), -1);  // next page
  EXPECT_EQ(Int32At(bytes, 14), 0);   // data CRC
  EXPECT_EQ(Int32At(bytes, 18), 0);   // cipher code at 20
  EXPECT_EQ(Int32At(bytes, 22), -1);  // owning table
  EXPECT_EQ(Int32At(bytes, 26), -1);  // second link
  const std::int32_t counter = Int32At(bytes, 4);
  EXPECT_GE(counter, 0);
  EXPECT_LT(counter, 1073741823);
  EXPECT_EQ(page->GetData(), bytes + kHeaderSize);
  EXPECT_EQ(page->GetDataSize(), kPageSize - kHeaderSize);
  pages.ReleasePage(page);
  pages.CancelChanges(0);
}

TEST(Page, HeaderlessPagesStayZeroAndAreNeverTypeChecked) {
  TLDBInMemoryPageManager pages(512, 0);
  const std::int32_t pageNo = StorePage(pages, 0, kDataPage, 0x55);
  const std::vector<std::uint8_t>& image = *pages.StoredPage(pageNo);
  EXPECT_EQ(image[0], 0x55);
  EXPECT_EQ(std::count(image.begin() + 1, image.end(), 0), 511);
  TLDBPage* page = pages.GetPage(0, pageNo, kIndexPage);
  EXPECT_EQ(page->GetData()[0], 0x55);
  pages.ReleasePage(page);
}

TEST(Page, ExpandBufferKeepsBytesAndRefusesShrinking) {
  TLDBInMemoryPageManager pages(kPageSize, kHeaderSize);
  TLDBPage page(pages);
  EXPECT_EQ(CodeOf([&] { page.ExpandBuffer(kPageSize * 2); }), EngineError::InvalidPageBuffer);
  page.AllocBuffer();
  page.GetData()[5] = 9;
  EXPECT_EQ(CodeOf([&] { page.ExpandBuffer(kPageSize - 1); }), EngineError::InvalidPageModification);
  std::vector<std::uint8_t> lender(kPageSize, 0);
  lender[kHeaderSize + 5] = 4;
  page.BorrowBuffer(lender.data());
  page.ExpandBuffer(kPageSize * 2);
  EXPECT_TRUE(page.OwnsBuffer());
  EXPECT_NE(page.Buffer(), lender.data());
  EXPECT_EQ(page.GetData()[5], 4);
  TLDBPageController controller(&page);
  EXPECT_EQ(controller.GetPageSize(), kPageSize);
  EXPECT_EQ(controller.GetData()[5], 4);
}

TEST(Page, AnOwnedBufferStartsACacheLineKeepsItsBytesAsItGrowsAndIsGivenBack) {
  TLDBInMemoryPageManager pages(kPageSize, kHeaderSize);
  const std::int64_t allocatedBefore = EngineMemoryManager.AllocatedBytes();
  {
    TLDBPage page(pages);
    page.AllocBuffer();
    const auto startsLine = [&] { return reinterpret_cast<std::uintptr_t>(page.Buffer()) % 64 == 0; };
    EXPECT_TRUE(startsLine()) << "the page header and the first data bytes share a cache line";
    page.Buffer()[kPageSize - 1] = 7;
    page.ExpandBuffer(kPageSize * 2);
    page.Buffer()[kPageSize * 2 - 1] = 8;
    page.ExpandBuffer(kPageSize * 3);
    EXPECT_TRUE(startsLine());
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(page.Buffer()), 4), "LDBP");
    EXPECT_EQ(page.Buffer()[kPageSize - 1], 7);
    EXPECT_EQ(page.Buffer()[kPageSize * 2 - 1], 8);
    EXPECT_EQ(EngineMemoryManager.AllocatedBytes(), allocatedBefore + kPageSize * 3);
  }
  EXPECT_EQ(EngineMemoryManager.AllocatedBytes(), allocatedBefore);
}

// What a page knows of the bytes changed since it was clean: the ranges every change told it,
// until one change tells nothing (setting Dirty, or a header field's setter); a commit starts
// it again.
TEST(Page, KnowsTheChangedBytesOnlyWhileEveryChangeToldThem) {
  using Ranges = std::vector<std::pair<std::int32_t, std::int32_t>>;
  const auto known = [](const TLDBPage& page) -> std::optional<Ranges> {
    const auto changes = page.KnownChanges();
    if (!changes) return std::nullopt;
    Ranges ranges;
    for (const ByteRange& range : *changes) ranges.emplace_back(range.Start, range.Length);
    return ranges;
  };
  struct Case {
    const char* name;
    std::function<void(TLDBPage&)> change;
    std::optional<Ranges> expected;
  };
  const std::vector<Case> cases = {
      {"nothing", [](TLDBPage&) {}, std::nullopt},
      {"two ranges told", [](TLDBPage& page) { page.MarkChanged(100, 8); page.MarkChanged(4000, 4); },
       Ranges{{100, 8}, {4000, 4}}},
      {"five ranges told: one from the lowest to the highest",
       [](TLDBPage& page) { for (const int at : {900, 100, 500, 3000, 200}) page.MarkChanged(at, 10); },
       Ranges{{100, 2910}}},
      {"a change that tells nothing after one told", [](TLDBPage& page) { page.MarkChanged(100, 8); page.Dirty = true; },
       std::nullopt},
      {"a change told after one that told nothing", [](TLDBPage& page) { page.Dirty = true; page.MarkChanged(100, 8); },
       std::nullopt},
      {"a header field set", [](TLDBPage& page) { page.MarkChanged(100, 8); page.SetNextPageNo(7); }, std::nullopt},
      {"the buffer grown", [](TLDBPage& page) { page.MarkChanged(100, 8); page.ExpandBuffer(kPageSize * 2); },
       std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TLDBInMemoryPageManager pages(kPageSize, kHeaderSize);
    const std::int32_t pageNo = StorePage(pages, 0, kDataPage, 1);
    TLDBPage* page = pages.GetPage(0, pageNo);
    c.change(*page);
    EXPECT_EQ(known(*page), c.expected);
    EXPECT_EQ(static_cast<bool>(page->Dirty), c.expected.has_value() || std::string(c.name) != "nothing");
    pages.ReleasePage(page);
    pages.ApplyChanges(0);
    // Clean again: the next change told is known afresh.
    page = pages.GetPage(0, pageNo);
    EXPECT_EQ(known(*page), std::nullopt);
    page->MarkChanged(50, 2);
    EXPECT_EQ(known(*page), (Ranges{{50, 2}}));
    pages.ReleasePage(page);
    pages.ApplyChanges(0);
  }
}

TEST(SortedPageList, KeepsPageNumberOrderAndFindsLeastRecentlyUsed) {
  TLDBInMemoryPageManager pages(kPageSize, kHeaderSize);
  std::vector<std::unique_ptr<TLDBPage>> owned;
  TLDBSortedPageList list;
  for (std::int32_t pageNo : {9, 2, 5}) {
    owned.push_back(std::make_unique<TLDBPage>(pages));
    owned.back()->PageNo = pageNo;
    list.Add(owned.back().get());
  }
  std::vector<std::int32_t> order;
  for (TLDBPage* page : list.Pages()) order.push_back(page->PageNo);
  EXPECT_EQ(order, (std::vector<std::int32_t>{2, 5, 9}));
  EXPECT_EQ(list.FindOldest()->PageNo, 9);
  list.Touch(list.Find(9));
  EXPECT_EQ(list.FindOldest()->PageNo, 2);
  // The most recent page touched again keeps the order of the others: 2, 5, then 9.
  list.Touch(list.Find(9));
  EXPECT_EQ(list.FindOldest()->PageNo, 2);
  list.Delete(2);
  EXPECT_EQ(list.FindOldest()->PageNo, 5);
  list.Touch(list.Find(5));
  EXPECT_EQ(list.FindOldest()->PageNo, 9);
  list.Touch(list.Find(5));
  EXPECT_EQ(list.FindOldest()->PageNo, 9);
  list.Add(owned[1].get());
  EXPECT_EQ(list.FindOldest()->PageNo, 9);
  list.Touch(owned[1].get());  // the newest touched again
  list.Touch(list.Find(9));    // the oldest made the newest
  EXPECT_EQ(list.FindOldest()->PageNo, 5);
  TLDBPage stranger(pages);
  stranger.PageNo = 4;
  EXPECT_EQ(CodeOf([&] { list.Touch(&stranger); }), EngineError::PageNotFound);
  // A page of another list, though of a number this one lists, is not this list's to touch.
  TLDBSortedPageList other;
  TLDBPage namesake(pages);
  namesake.PageNo = 5;
  other.Add(&namesake);
  EXPECT_EQ(CodeOf([&] { list.Touch(&namesake); }), EngineError::PageNotFound);
  other.Delete(5);
  EXPECT_EQ(namesake.OwningList, nullptr);
  EXPECT_EQ(CodeOf([&] { list.Delete(4); }), EngineError::FreePageNotListed);
  list.Clear();
  EXPECT_EQ(CodeOf([&] { list.Delete(4); }), EngineError::FreePageListEmpty);
  EXPECT_EQ(list.FindOldest(), nullptr);
  // Pages let go by a clear belong to no list, and may join one again.
  EXPECT_EQ(CodeOf([&] { list.Touch(owned[0].get()); }), EngineError::PageNotFound);
  list.Add(owned[0].get());
  EXPECT_EQ(list.FindOldest(), owned[0].get());
}

// Chained in page-number order in place, a list is walked, from its oldest page on, in that
// order, whatever order its pages came in and however many (a merge of runs of every length,
// the last one short): each page once, found by its number as before, its neighbours linked
// both ways, so that pages leave and join it as they did.
TEST(SortedPageList, ChainedByNumberIsWalkedInPageNumberOrder) {
  TLDBInMemoryPageManager pages(kPageSize, kHeaderSize);
  std::mt19937 random(7);
  const auto shuffled = [&](std::int32_t count) {
    std::vector<std::int32_t> numbers(static_cast<std::size_t>(count));
    for (std::int32_t i = 0; i < count; ++i) numbers[static_cast<std::size_t>(i)] = 3 * i + 1;
    std::shuffle(numbers.begin(), numbers.end(), random);
    return numbers;
  };
  const auto descending = [](std::int32_t count) {
    std::vector<std::int32_t> numbers;
    for (std::int32_t i = count; i > 0; --i) numbers.push_back(i);
    return numbers;
  };
  for (const std::vector<std::int32_t>& added :
       {std::vector<std::int32_t>{}, {5}, {9, 2}, {2, 9}, {7, 3, 5}, descending(8), shuffled(13), shuffled(1000)}) {
    SCOPED_TRACE(std::to_string(added.size()) + " pages");
    std::vector<std::unique_ptr<TLDBPage>> owned;
    TLDBSortedPageList list;
    for (const std::int32_t pageNo : added) {
      owned.push_back(std::make_unique<TLDBPage>(pages));
      owned.back()->PageNo = pageNo;
      list.Add(owned.back().get());
    }
    list.ChainByNumber();
    std::vector<std::int32_t> walked;
    list.ForEach([&](const TLDBPage* page) { walked.push_back(page->PageNo); });
    std::vector<std::int32_t> expected = added;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(walked, expected);
    if (added.empty()) continue;
    EXPECT_EQ(list.FindOldest()->PageNo, expected.front());
    for (const std::int32_t pageNo : added) ASSERT_NE(list.Find(pageNo), nullptr);
    // Taken out one by one from the oldest on, as a commit moves them to the cache, and the
    // newest touched stays the newest.
    std::vector<std::int32_t> letGo;
    list.ForEachLetGo([&](TLDBPage* page) {
      letGo.push_back(page->PageNo);
      list.Delete(page->PageNo);
    });
    EXPECT_EQ(letGo, expected);
    EXPECT_TRUE(list.Empty());
    EXPECT_EQ(list.FindOldest(), nullptr);
    for (const auto& page : owned) list.Add(page.get());
    list.Touch(owned.front().get());
    list.ChainByNumber();
    list.Delete(expected.front());
    EXPECT_EQ(list.FindOldest() == nullptr ? -1 : list.FindOldest()->PageNo,
              expected.size() > 1 ? expected[1] : -1);
    list.Clear();
  }
}

TEST(PageManager, SessionIdsForGetPage) {
  TLDBInMemoryPageManager pages(kPageSize, kHeaderSize);
  const std::int32_t pageNo = StorePage(pages, 0, kDataPage, 1);
  EXPECT_EQ(CodeOf([&] { pages.ReleasePage(pages.GetPage(-1, pageNo)); }), EngineError::InvalidSessionId);
  EXPECT_EQ(CodeOf([&] { pages.ReleasePage(pages.GetPage(kSystemSessionID, pageNo)); }), 0);
}

TEST(PageManager, PageTypeCheckedOnEveryPath) {
  TLDBInMemoryPageManager pages(kPageSize, kHeaderSize);
  const std::int32_t pageNo = StorePage(pages, 0, kDataPage, 1);
  EXPECT_EQ(CodeOf([&] { pages.ReleasePage(pages.GetPage(0, pageNo, kAnyPageType)); }), 0);
  EXPECT_EQ(CodeOf([&] { pages.ReleasePage(pages.GetPage(0, pageNo, kIndexPage)); }), EngineError::UnexpectedPageType);
  // A session's own changed page is checked too.
  TLDBPage* added = pages.AddPage(1, kIndexPage);
  EXPECT_EQ(CodeOf([&] { pages.GetPage(1, added->PageNo, kDataPage); }), EngineError::UnexpectedPageType);
  pages.ReleasePage(added);
  pages.CancelChanges(1);
}

// A page that fails its type check or cannot be read must not be served from the cache: a
// later request reads the repaired storage again.
TEST(PageManager, PageFailingReadOrTypeCheckIsNotCached) {
  TLDBInMemoryPageManager pages(kPageSize, kHeaderSize);
  const std::int32_t pageNo = StorePage(pages, 0, kDataPage, 1);
  pages.Close();  // empties the cache, so the next request reads storage
  std::vector<std::uint8_t>& image = *pages.StoredPage(pageNo);
  image[kPageTypeOffset] = kIndexPage;  // damaged type
  EXPECT_EQ(CodeOf([&] { pages.GetPage(0, pageNo, kDataPage); }), EngineError::UnexpectedPageType);
  EXPECT_FALSE(pages.IsCached(pageNo));
  image[kPageTypeOffset] = kDataPage;  // repaired
  TLDBPage* page = pages.GetPage(0, pageNo, kDataPage);
  EXPECT_EQ(page->GetData()[0], 1);
  pages.ReleasePage(page);

  EXPECT_EQ(CodeOf([&] { pages.GetPage(0, 77, kAnyPageType); }), EngineError::DamagedPage);
  EXPECT_FALSE(pages.IsCached(77));
}

// A memory store that may stand for storage another program writes: a cached page whose
// stored image differs from the one held is read again, as a shared file's pages are.
class PagesOthersMayWrite : public TLDBInMemoryPageManager {
public:
  explicit PagesOthersMayWrite(bool othersMayWrite) : TLDBInMemoryPageManager(kPageSize, kHeaderSize) {
    SetPagesChangeElsewhere(othersMayWrite);
  }
  std::int32_t storageAsked = 0;

protected:
  bool RefreshIfChanged(TLDBPage& page) override {
    ++storageAsked;
    if (std::memcmp(StoredPage(page.PageNo)->data(), page.Buffer(), kPageSize) == 0) return false;
    return InternalReadPage(page);
  }
};

// A cached page is compared with storage only where other programs may write it, and whatever
// a reader found sound about its bytes (its layout mark) is forgotten as soon as they change:
// read again because another program changed them, or changed and committed here.
TEST(PageManager, CachedPageCheckedAgainstStorageOnlyWhereOthersWriteAndForgetsItsLayoutMarkWhenItsBytesChange) {
  struct Case {
    const char* What;
    bool OthersMayWrite;
    bool ChangedByAnotherProgram;
    bool ChangedAndCommittedHere;
    std::int32_t StorageAsked;
    bool MarkKept;
    std::uint8_t Marker;
  };
  for (const Case& c : {Case{"no other program writes it", false, false, false, 0, true, 1},
                        Case{"others may write it, it is unchanged", true, false, false, 1, true, 1},
                        Case{"another program changed it", true, true, false, 1, false, 5},
                        Case{"changed and committed here", false, false, true, 0, false, 6}}) {
    SCOPED_TRACE(c.What);
    PagesOthersMayWrite pages(c.OthersMayWrite);
    const std::int32_t pageNo = StorePage(pages, 0, kDataPage, 1);
    TLDBPage* page = pages.GetPage(0, pageNo, kDataPage);
    page->LayoutSoundFor = 42;
    pages.ReleasePage(page);
    pages.storageAsked = 0;
    if (c.ChangedByAnotherProgram) (*pages.StoredPage(pageNo))[kHeaderSize] = 5;
    if (c.ChangedAndCommittedHere) {
      page = pages.GetPage(1, pageNo, kDataPage);
      page->GetData()[0] = 6;
      page->Dirty = true;
      pages.ReleasePage(page);
      pages.ApplyChanges(1);
    }
    page = pages.GetPage(0, pageNo, kDataPage);
    EXPECT_EQ(pages.storageAsked, c.StorageAsked);
    EXPECT_EQ(page->LayoutSoundFor, c.MarkKept ? 42U : 0U);
    EXPECT_EQ(page->GetData()[0], c.Marker);
    pages.ReleasePage(page);
  }
}

TEST(PageManager, PagePinnedBySessionIsRefusedToOthersUntilReleased) {
  TLDBInMemoryPageManager pages(kPageSize, kHeaderSize);
  const std::int32_t pageNo = StorePage(pages, 0, kDataPage, 1);
  TLDBPage* held = pages.GetPage(1, pageNo);
  EXPECT_EQ(CodeOf([&] { pages.GetPage(2, pageNo); }), EngineError::PageUsedByOtherSession);
  TLDBPage* again = pages.GetPage(1, pageNo);  // the same session may pin it twice
  EXPECT_EQ(again, held);
  pages.ReleasePage(again);
  pages.ReleasePage(held);
  TLDBPage* other = pages.GetPage(2, pageNo);
  EXPECT_EQ(other->SessionID, 2);
  pages.ReleasePage(other);
}

// Lists sharing one table: a page moves from one to the other as that one's newest page, and
// a move onto a list that has the number already changes nothing.
TEST(SortedPageList, PageMovesBetweenListsOfOneTable) {
  TLDBInMemoryPageManager pages(kPageSize, kHeaderSize);
  TLDBPageNumberTable table;
  TLDBSortedPageList cache(table, 0);
  TLDBSortedPageList changes(table, 1);
  std::vector<std::unique_ptr<TLDBPage>> owned;
  const auto add = [&](TLDBSortedPageList& list, std::int32_t pageNo) {
    owned.push_back(std::make_unique<TLDBPage>(pages));
    owned.back()->PageNo = pageNo;
    list.Add(owned.back().get());
    return owned.back().get();
  };
  TLDBPage* three = add(cache, 3);
  TLDBPage* seven = add(cache, 7);
  TLDBPage* earlier = add(changes, 4);
  cache.MoveTo(three, changes);
  EXPECT_EQ(three->OwningList, &changes);
  EXPECT_EQ(cache.Find(3), nullptr);
  EXPECT_EQ(changes.Find(3), three);
  EXPECT_EQ(cache.Count(), 1);
  EXPECT_EQ(changes.Count(), 2);
  EXPECT_EQ(cache.FindOldest(), seven);
  EXPECT_EQ(changes.FindOldest(), earlier);
  changes.Touch(earlier);
  EXPECT_EQ(changes.FindOldest(), three);
  // The cache reads number 3 again while the changed page is away from it.
  TLDBPage* reread = add(cache, 3);
  EXPECT_EQ(CodeOf([&] { changes.MoveTo(three, cache); }), EngineError::CannotReadIndexColumnMaxSizeOrDuplicatePage);
  EXPECT_EQ(three->OwningList, &changes);
  EXPECT_EQ(changes.Find(3), three);
  EXPECT_EQ(cache.Find(3), reread);
  EXPECT_EQ(changes.Count(), 2);
  cache.Delete(3);
  changes.MoveTo(three, cache);
  EXPECT_EQ(cache.Find(3), three);
  EXPECT_EQ(changes.Find(3), nullptr);
  EXPECT_EQ(changes.FindOldest(), earlier);
  cache.Touch(seven);
  EXPECT_EQ(cache.FindOldest(), three);
  EXPECT_EQ(table.Count(), 3);
}

TEST(PageManager, ChangedCachedPageMovesToItsSessionAndStaysPrivateUntilCommit) {
  TLDBInMemoryPageManager pages(kPageSize, kHeaderSize);
  const std::int32_t pageNo = StorePage(pages, 0, kDataPage, 1);
  TLDBPage* page = pages.GetPage(1, pageNo, kDataPage);
  page->GetData()[0] = 2;
  page->Dirty = true;
  pages.ReleasePage(page);
  EXPECT_FALSE(pages.IsCached(pageNo));
  EXPECT_EQ(pages.DirtyPageCount(1), 1);
  EXPECT_EQ((*pages.StoredPage(pageNo))[kHeaderSize], 1);  // not written yet

  // Another session reads the stored image meanwhile.
  TLDBPage* seen = pages.GetPage(2, pageNo, kDataPage);
  EXPECT_EQ(seen->GetData()[0], 1);
  pages.ReleasePage(seen);

  pages.ApplyChanges(1);
  EXPECT_EQ((*pages.StoredPage(pageNo))[kHeaderSize], 2);
  EXPECT_EQ(pages.DirtyPageCount(1), 0);
  TLDBPage* after = pages.GetPage(2, pageNo, kDataPage);
  EXPECT_EQ(after->GetData()[0], 2);  // the committed image replaced the stale cached one
  pages.ReleasePage(after);
}

// Requests of sessions taking turns each reach their own session's changed pages: a session
// with its own copy of a page gets that copy, the others the cached committed image.
TEST(PageManager, SessionsTakingTurnsEachSeeTheirOwnCopies) {
  TLDBInMemoryPageManager pages(kPageSize, kHeaderSize);
  const std::int32_t first = StorePage(pages, 0, kDataPage, 1);
  const std::int32_t second = StorePage(pages, 0, kDataPage, 2);
  const auto change = [&](std::int32_t session, std::int32_t pageNo, std::uint8_t marker) {
    TLDBPage* page = pages.GetPage(session, pageNo, kDataPage);
    page->GetData()[0] = marker;
    page->Dirty = true;
    pages.ReleasePage(page);
  };
  const auto markerSeen = [&](std::int32_t session, std::int32_t pageNo) {
    TLDBPage* page = pages.GetPage(session, pageNo, kDataPage);
    const std::uint8_t marker = page->GetData()[0];
    pages.ReleasePage(page);
    return static_cast<int>(marker);
  };
  change(1, first, 11);
  change(2, second, 22);
  struct Case {
    std::int32_t Session;
    std::int32_t PageNo;
    int Marker;
  };
  const Case cases[] = {{1, first, 11}, {2, first, 1},  {1, first, 11}, {3, first, 1},  {2, second, 22},
                        {1, second, 2}, {2, second, 22}, {3, second, 2}, {1, first, 11}, {2, first, 1}};
  for (const Case& c : cases)
    EXPECT_EQ(markerSeen(c.Session, c.PageNo), c.Marker) << "session " << c.Session << " page " << c.PageNo;
  EXPECT_EQ(pages.DirtyPageCount(1), 1);
  EXPECT_EQ(pages.DirtyPageCount(2), 1);
  EXPECT_EQ(pages.DirtyPageCount(3), 0);
  pages.CancelChanges(1);
  EXPECT_EQ(markerSeen(1, first), 1);
  EXPECT_EQ(markerSeen(2, second), 22);
  pages.ApplyChanges(2);
  EXPECT_EQ(markerSeen(1, second), 22);
  EXPECT_EQ(markerSeen(3, second), 22);
}

// A cached page of another type is refused; while another session pins it, it stays cached.
TEST(PageManager, CachedPageOfAnotherTypeLeavesTheCacheOnlyWhenUnpinned) {
  TLDBInMemoryPageManager pages(kPageSize, kHeaderSize);
  const std::int32_t pageNo = StorePage(pages, 0, kDataPage, 1);
  pages.ReleasePage(pages.GetPage(1, pageNo, kDataPage));
  TLDBPage* held = pages.GetPage(1, pageNo, kDataPage);
  EXPECT_EQ(CodeOf([&] { pages.GetPage(2, pageNo, kIndexPage); }), EngineError::UnexpectedPageType);
  EXPECT_TRUE(pages.IsCached(pageNo));
  pages.ReleasePage(held);
  EXPECT_EQ(CodeOf([&] { pages.GetPage(2, pageNo, kIndexPage); }), EngineError::UnexpectedPageType);
  EXPECT_FALSE(pages.IsCached(pageNo));
  TLDBPage* read = pages.GetPage(2, pageNo, kDataPage);
  EXPECT_EQ(read->GetData()[0], 1);
  pages.ReleasePage(read);
}

TEST(PageManager, CommitRefusesPinnedPages) {
  TLDBInMemoryPageManager pages(kPageSize, kHeaderSize);
  const std::int32_t pageNo = StorePage(pages, 0, kDataPage, 1);
  TLDBPage* cached = pages.GetPage(1, pageNo);
  EXPECT_EQ(CodeOf([&] { pages.ApplyChanges(1); }), EngineError::SomeSessionPagesNotReleased);
  pages.ReleasePage(cached);

  TLDBPage* added = pages.AddPage(1, kDataPage);
  EXPECT_EQ(CodeOf([&] { pages.ApplyChanges(1); }), EngineError::CannotWriteUsedPage);
  EXPECT_EQ(CodeOf([&] { pages.CancelChanges(1); }), EngineError::CannotRemoveUsedPage);
  pages.ReleasePage(added);
  pages.ApplyChanges(1);
  EXPECT_NE(pages.StoredPage(added->PageNo), nullptr);
}

TEST(PageManager, CommitWaitsForTheLastReleaseOfAPinnedPage) {
  TLDBInMemoryPageManager pages(kPageSize, kHeaderSize);
  const std::int32_t pageNo = StorePage(pages, 0, kDataPage, 1);
  TLDBPage* first = pages.GetPage(1, pageNo);
  TLDBPage* second = pages.GetPage(1, pageNo);
  pages.ReleasePage(second);
  EXPECT_EQ(CodeOf([&] { pages.ApplyChanges(1); }), EngineError::SomeSessionPagesNotReleased);
  // Changed while pinned: at its last release the page moves to the session's changes.
  first->Dirty = true;
  first->GetData()[0] = 2;
  pages.ReleasePage(first);
  pages.ApplyChanges(1);
  EXPECT_EQ((*pages.StoredPage(pageNo))[kHeaderSize], 2);
  pages.ReleasePage(pages.GetPage(2, pageNo));
  EXPECT_EQ(CodeOf([&] { pages.ApplyChanges(2); }), 0);
}

TEST(PageManager, TheCacheLimitFollowsTheDefaultSetBeforeTheStorageOpens) {
  EXPECT_EQ(TLDBPageManager::DefaultPageCacheLimit(), 16384);
  TLDBPageManager::SetDefaultPageCacheLimit(2);
  TLDBInMemoryPageManager small(kPageSize, kHeaderSize);
  TLDBPageManager::SetDefaultPageCacheLimit(0);
  EXPECT_EQ(TLDBPageManager::DefaultPageCacheLimit(), 16384);
  EXPECT_EQ(small.PageCacheLimit(), 2);
  for (std::uint8_t marker = 0; marker < 4; ++marker) StorePage(small, 0, kDataPage, marker);
  EXPECT_EQ(small.CachedPageCount(), 2);
  TLDBInMemoryPageManager usual(kPageSize, kHeaderSize);
  EXPECT_GT(usual.PageCacheLimit(), 2);
}

TEST(PageManager, RollbackReturnsAddedPagesAndForgetsRemovals) {
  TLDBInMemoryPageManager pages(kPageSize, kHeaderSize);
  const std::int32_t kept = StorePage(pages, 0, kDataPage, 1);
  TLDBPage* added = pages.AddPage(1, kDataPage);
  const std::int32_t addedNo = added->PageNo;
  pages.ReleasePage(added);
  pages.RemovePage(1, kept);
  EXPECT_EQ(pages.GetPageCount(), 2);
  pages.CancelChanges(1);
  EXPECT_FALSE(pages.IsAllocated(addedNo));
  EXPECT_TRUE(pages.IsAllocated(kept));
  EXPECT_EQ(pages.GetPageCount(), 1);
  pages.ApplyChanges(1);  // nothing left to apply
  EXPECT_TRUE(pages.IsAllocated(kept));

  pages.RemovePage(1, kept);
  pages.ApplyChanges(1);
  EXPECT_FALSE(pages.IsAllocated(kept));
  EXPECT_EQ(pages.StoredPage(kept), nullptr);
  EXPECT_FALSE(pages.IsCached(kept));
}

TEST(PageManager, CloseRefusesUncommittedPages) {
  TLDBInMemoryPageManager pages(kPageSize, kHeaderSize);
  pages.ReleasePage(pages.AddPage(3, kDataPage));
  EXPECT_EQ(CodeOf([&] { pages.Close(); }), EngineError::CannotFreeNotCommitedPages);
  pages.ApplyChanges(3);
  EXPECT_EQ(CodeOf([&] { pages.Close(); }), 0);
  EXPECT_EQ(pages.CachedPageCount(), 0);
}

TEST(PageManager, EvictionTakesLeastRecentlyUsedUnpinnedPageOnly) {
  TLDBInMemoryPageManager pages(kPageSize, kHeaderSize, 2);
  std::vector<std::int32_t> numbers;
  for (std::uint8_t marker = 0; marker < 3; ++marker)
    numbers.push_back(StorePage(pages, 0, kDataPage, marker));
  pages.Close();
  // Pin the oldest, then read two more: the cache holds three pages, one over its limit.
  TLDBPage* oldest = pages.GetPage(0, numbers[0]);
  pages.ReleasePage(pages.GetPage(0, numbers[1]));
  EXPECT_EQ(pages.CachedPageCount(), 2);
  TLDBPage* third = pages.GetPage(0, numbers[2]);
  EXPECT_EQ(pages.CachedPageCount(), 3);
  pages.ReleasePage(third);  // least recently used page is pinned: nothing is evicted
  EXPECT_EQ(pages.CachedPageCount(), 3);
  pages.ReleasePage(oldest);  // now it is released and becomes the newest; page 1 goes
  EXPECT_EQ(pages.CachedPageCount(), 2);
  EXPECT_FALSE(pages.IsCached(numbers[1]));
  EXPECT_TRUE(pages.IsCached(numbers[0]));
}

// A transaction's changed pages stay in memory until its commit, so they take the place of
// clean cached pages: reads and new pages during a large transaction keep the two together
// within the cache's limit, and the clean pages come back as the commit makes the changed ones
// clean.
TEST(PageManager, ChangedPagesTakeThePlaceOfCleanCachedPages) {
  constexpr std::int32_t kLimit = 4;
  TLDBInMemoryPageManager pages(kPageSize, kHeaderSize, kLimit);
  std::vector<std::int32_t> numbers;
  for (std::uint8_t marker = 0; marker < 8; ++marker) numbers.push_back(StorePage(pages, 0, kDataPage, marker));
  const auto changePage = [&](std::int32_t pageNo) {
    TLDBPage* page = pages.GetPage(1, pageNo, kDataPage);
    page->GetData()[1] = 9;
    page->Dirty = true;
    pages.ReleasePage(page);
  };
  for (int i = 0; i < 3; ++i) changePage(numbers[i]);
  for (int i = 3; i < 8; ++i) pages.ReleasePage(pages.GetPage(2, numbers[i], kDataPage));
  EXPECT_EQ(pages.DirtyPageCount(1), 3);
  EXPECT_EQ(pages.CachedPageCount(), kLimit - 3);
  EXPECT_TRUE(pages.IsCached(numbers[7]));  // the page read last stays

  pages.ReleasePage(pages.AddPage(1, kDataPage));
  EXPECT_EQ(pages.DirtyPageCount(1), 4);
  EXPECT_EQ(pages.CachedPageCount(), 0);

  // Beyond the limit the changes are all kept: nothing of a transaction is dropped.
  changePage(numbers[3]);
  EXPECT_EQ(pages.DirtyPageCount(1), 5);
  pages.ApplyChanges(1);
  EXPECT_EQ(pages.CachedPageCount(), kLimit);
  for (int i = 0; i < 4; ++i) EXPECT_EQ((*pages.StoredPage(numbers[i]))[kHeaderSize + 1], 9);
}

// A page a session changes is found by its number in the room the cache had it in: changing
// every page of a full cache takes no memory beside what the cache held (a list of the changed
// pages of its own took a slot or more for each), and the commit gives the pages back to the
// cache in that same room.
TEST(PageManager, ChangedPagesAreFoundInTheRoomTheCacheHadThemIn) {
  constexpr std::int32_t kLimit = 3000;
  TLDBInMemoryPageManager pages(kPageSize, kHeaderSize, kLimit);
  std::vector<std::int32_t> numbers;
  for (std::int32_t i = 0; i < kLimit; ++i) numbers.push_back(StorePage(pages, 0, kDataPage, 1));
  ASSERT_EQ(pages.CachedPageCount(), kLimit);
  const std::int64_t before = EngineMemoryManager.AllocatedBytes();
  EngineMemoryManager.ResetPeakAllocatedBytes();
  for (const std::int32_t pageNo : numbers) {
    TLDBPage* page = pages.GetPage(1, pageNo, kDataPage);
    page->GetData()[0] = 2;
    page->Dirty = true;
    pages.ReleasePage(page);
  }
  EXPECT_EQ(pages.DirtyPageCount(1), kLimit);
  EXPECT_EQ(pages.CachedPageCount(), 0);
  EXPECT_LE(EngineMemoryManager.PeakAllocatedBytes(), before);
  pages.ApplyChanges(1);
  EXPECT_EQ(pages.CachedPageCount(), kLimit);
  EXPECT_LE(EngineMemoryManager.AllocatedBytes(), before);
  for (const std::int32_t pageNo : {numbers.front(), numbers.back()}) {
    EXPECT_EQ((*pages.StoredPage(pageNo))[kHeaderSize], 2);
    TLDBPage* page = pages.GetPage(2, pageNo, kDataPage);
    EXPECT_EQ(page->GetData()[0], 2);
    pages.ReleasePage(page);
  }
}

TEST(PageManager, RemovedNumbersAreReusedByLaterAdds) {
  TLDBInMemoryPageManager pages(kPageSize, kHeaderSize);
  const std::int32_t first = StorePage(pages, 0, kDataPage, 1);
  StorePage(pages, 0, kDataPage, 2);
  pages.RemovePage(0, first);
  pages.ApplyChanges(0);
  TLDBPage* reused = pages.AddPage(0, kIndexPage);
  EXPECT_EQ(reused->PageNo, first);
  EXPECT_EQ(reused->PageType(), kIndexPage);
  pages.ReleasePage(reused);
  pages.ApplyChanges(0);
}

}  // namespace
}  // namespace ldb
