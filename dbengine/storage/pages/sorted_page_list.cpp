/*
 * Keeps each listed page in two structures at once: a number table, which other lists may share,
 * and a doubly linked chain through the pages themselves from oldest_ to newest_. Add, MoveTo and
 * Delete change the table first, as that step can refuse, and only then the count, OwningList and
 * the chain. Unchain and ChainAsNewest edit nothing but the chain. ChainByNumber sorts that same
 * chain by page number, which gives up the use order.
 */
#include "dbengine/storage/pages/sorted_page_list.h"

#include <algorithm>

#include "dbengine/storage/errors_memory/invariant.h"
#include "dbengine/storage/errors_memory/ldb_exception.h"
#include "dbengine/storage/pages/page.h"

namespace ldb {

namespace {

[[noreturn]] void ThrowDuplicatePage(std::int32_t pageNo) {
  throw ELDBException::CreateFmt(EngineError::CannotReadIndexColumnMaxSizeOrDuplicatePage,
                                 "TSortedPageList.Add - duplicate key = %d", pageNo);
}

// Ends the chain from `first` after `length` pages; the page after them, or null.
TLDBPage* CutAfter(TLDBPage* first, std::int32_t length, TLDBPage* TLDBPage::*next) {
  // With a length of 1 the loop does not run and `first` itself becomes the end. A chain shorter
  // than `length` runs out at null and stays uncut.
  for (std::int32_t i = 1; i < length && first != nullptr; ++i) first = first->*next;
  if (first == nullptr) return nullptr;
  TLDBPage* const rest = first->*next;
  first->*next = nullptr;
  return rest;
}

}  // namespace

void TLDBSortedPageList::Add(TLDBPage* page) {
  LDB_INVARIANT(page->OwningList == nullptr, "a page joins a list only once out of any other");
  // A duplicate throws here, before OwningList, count_ or the chain are touched, so the page and
  // the list stay as they were.
  if (!pages_.Insert(page->PageNo, page, key_)) ThrowDuplicatePage(page->PageNo);
  page->OwningList = this;
  ++count_;
  ChainAsNewest(page);
}

void TLDBSortedPageList::MoveTo(TLDBPage* page, TLDBSortedPageList& other) {
  LDB_INVARIANT(page->OwningList == this && &other.pages_ == &pages_ && &other != this,
                "a page moves from its list to another list of the same table");
  if (!pages_.Relist(page->PageNo, key_, other.key_)) ThrowDuplicatePage(page->PageNo);
  --count_;
  Unchain(page);
  page->OwningList = &other;
  ++other.count_;
  other.ChainAsNewest(page);
}

void TLDBSortedPageList::Delete(std::int32_t pageNo) {
  // count_ is this list's own: a shared table can hold pages of other lists while this one is
  // empty.
  if (count_ == 0)
    throw ELDBException(EngineError::FreePageListEmpty, "TSortedPageList.Delete - no elements in array!");
  TLDBPage* page = pages_.Erase(pageNo, key_);
  if (page == nullptr)
    throw ELDBException::CreateFmt(EngineError::FreePageNotListed,
                                   "TSortedPageList.Delete - element not found, key = %d, itemCount = %d", pageNo,
                                   Count());
  --count_;
  Unchain(page);
  page->OwningList = nullptr;
}

[[gnu::hot]] void TLDBSortedPageList::MakeNewest(TLDBPage* page) {
  // Unchain takes a missing neighbour for an end of this list, so a page of another list could
  // overwrite oldest_ or newest_ here.
  if (page->OwningList != this) throw ELDBException(EngineError::PageNotFound, "Page not found");
  Unchain(page);
  ChainAsNewest(page);
}

void TLDBSortedPageList::Clear() {
  for (TLDBPage* page = oldest_; page != nullptr; page = page->newerInUse_) {
    page->OwningList = nullptr;
    // A shared table holds other lists' pages too, so just the entries under this key go, one by
    // one.
    if (&pages_ != &ownPages_) pages_.Erase(page->PageNo, key_);
  }
  if (&pages_ == &ownPages_) pages_.Clear();
  count_ = 0;
  oldest_ = nullptr;
  newest_ = nullptr;
}

TLDBPage* TLDBSortedPageList::NewerThan(const TLDBPage* page) { return page->newerInUse_; }

TLDBSortedPageList::PageVector TLDBSortedPageList::Pages() const {
  PageVector pages;
  PagesInto(pages);
  return pages;
}

void TLDBSortedPageList::PagesInto(PageVector& pages) const {
  pages.clear();
  {
    // Counted but not refused: a commit or a rollback lists its pages, and must not fail for it.
    const TLDBMemoryLimitLifted lifted;
    // The room is taken while the limit is lifted; the push_backs below fit into it and allocate
    // nothing.
    pages.reserve(static_cast<std::size_t>(count_));
  }
  ForEach([&](TLDBPage* page) { pages.push_back(page); });
  std::sort(pages.begin(), pages.end(),
            [](const TLDBPage* a, const TLDBPage* b) { return a->PageNo < b->PageNo; });
}

void TLDBSortedPageList::ChainByNumber() {
  // The chain through the newer neighbours is sorted with no room taken, and the older
  // neighbours are linked again after: the few pages of most commits are put in place one by
  // one, more are merge sorted bottom up, runs of 1, 2, 4 ... pages merged pairwise.
  constexpr std::int32_t kMostPagesPutInPlace = 8;
  if (count_ < 2) return;
  TLDBPage* TLDBPage::*const next = &TLDBPage::newerInUse_;
  // A null head selects the insertion below: pages 7, 3, 5 become 7, then 3 7, then 3 5 7.
  TLDBPage* head = count_ <= kMostPagesPutInPlace ? nullptr : oldest_;
  if (head == nullptr) {
    for (TLDBPage* page = oldest_; page != nullptr;) {
      TLDBPage* const following = page->*next;
      TLDBPage** at = &head;
      while (*at != nullptr && (*at)->PageNo < page->PageNo) at = &((*at)->*next);
      page->*next = *at;
      *at = page;
      page = following;
    }
  }
  // Nine pages take four passes, with runs of 1, 2, 4 and 8; in the last, the ninth page alone is
  // the second run.
  for (std::int32_t run = 1; count_ > kMostPagesPutInPlace && run < count_; run *= 2) {
    TLDBPage* merged = nullptr;
    TLDBPage** tail = &merged;
    for (TLDBPage* rest = head; rest != nullptr;) {
      TLDBPage* first = rest;
      TLDBPage* second = CutAfter(first, run, next);
      rest = CutAfter(second, run, next);
      while (first != nullptr && second != nullptr) {
        // `taken` is a reference to `first` or `second`, so advancing it below moves on the run
        // the page came from.
        TLDBPage*& taken = second->PageNo < first->PageNo ? second : first;
        *tail = taken;
        tail = &(taken->*next);
        taken = taken->*next;
      }
      *tail = first != nullptr ? first : second;
      while (*tail != nullptr) tail = &((*tail)->*next);
    }
    head = merged;
  }
  // The sort set only the newer links. This walk rebuilds the older ones and leaves `older` at the
  // last page, the new newest_.
  TLDBPage* older = nullptr;
  for (TLDBPage* page = head; page != nullptr; page = page->newerInUse_) {
    page->olderInUse_ = older;
    older = page;
  }
  oldest_ = head;
  newest_ = older;
}

// Where a neighbour is missing, oldest_ or newest_ takes the link instead; for the only page of a
// list both become null.
void TLDBSortedPageList::Unchain(TLDBPage* page) {
  (page->olderInUse_ != nullptr ? page->olderInUse_->newerInUse_ : oldest_) = page->newerInUse_;
  (page->newerInUse_ != nullptr ? page->newerInUse_->olderInUse_ : newest_) = page->olderInUse_;
  page->olderInUse_ = nullptr;
  page->newerInUse_ = nullptr;
}

void TLDBSortedPageList::ChainAsNewest(TLDBPage* page) {
  page->olderInUse_ = newest_;
  page->newerInUse_ = nullptr;
  (newest_ != nullptr ? newest_->newerInUse_ : oldest_) = page;
  newest_ = page;
}

}  // namespace ldb
