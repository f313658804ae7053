#pragma once
// TLDBSortedPageList: the pages of one list of a page manager (its shared cache, or the
// pages one session changed), found by page number and kept in the order of their last use.
// Every page read goes through a lookup here and every release through a change of the use
// order: the lookup takes constant time, and the use order is a chain through the pages
// themselves, so a change of it allocates nothing and looks nothing up. The page-number order
// is made only when the pages are listed, or in place for a list whose use order does not
// matter (a session's changed pages). The list does not own its pages: the page manager
// creates and frees them; a page is in one list at most, the one its OwningList names. The
// lists of one page manager find their pages in one table they share, each under its own key;
// a list made alone has a table of its own.

#include <cstdint>
#include <vector>

#include "dbengine/storage/errors_memory/memory_manager.h"
#include "dbengine/storage/pages/page_number_table.h"

namespace ldb {

class TLDBPage;

class TLDBSortedPageList {
public:
  TLDBSortedPageList() : pages_(ownPages_) {}
  // A list whose pages are in `shared` under `key`, which no other list of that table has.
  TLDBSortedPageList(TLDBPageNumberTable& shared, std::int32_t key) : pages_(shared), key_(key) {}
  TLDBSortedPageList(const TLDBSortedPageList&) = delete;
  TLDBSortedPageList& operator=(const TLDBSortedPageList&) = delete;

  std::int32_t Count() const { return count_; }
  bool Empty() const { return count_ == 0; }

  // The page of that number, or null. A session's list of changed pages is mostly empty: no
  // hash is worked out for it.
  TLDBPage* Find(std::int32_t pageNo) const { return count_ == 0 ? nullptr : pages_.Find(pageNo, key_); }
  // Inserts the page under its number as the most recently used; a number already listed
  // raises 20168.
  void Add(TLDBPage* page);
  // Takes the page of that number out of the list without freeing it: 20165 "TSortedPageList.
  // Delete - no elements in array!" on an empty list, 20166 for a number not listed.
  void Delete(std::int32_t pageNo);
  // Moves a page of this list into `other`, a list of the same table, as its most recently
  // used page; 20168 when `other` lists that number already (nothing changes then).
  void MoveTo(TLDBPage* page, TLDBSortedPageList& other);
  // Makes the page the most recently used; 20167 "Page not found" for a page of no list or
  // of another. Records read one after another mostly share their page: the most recently
  // used page stays where it is.
  void Touch(TLDBPage* page) {
    if (page != newest_) MakeNewest(page);
  }
  // The least recently used page, or null for an empty list.
  TLDBPage* FindOldest() const { return oldest_; }
  void Clear();

  // Pages listed, in memory the engine counts (not held to its limit): a commit lists every
  // page it writes.
  using PageVector = std::vector<TLDBPage*, EngineAllocator<TLDBPage*>>;
  // The pages in ascending page-number order.
  PageVector Pages() const;
  // The same into `pages`, whose room its caller keeps from list to list.
  void PagesInto(PageVector& pages) const;
  // Each page, in no order: a walk that needs none allocates nothing. The walk goes from the
  // oldest on: after ChainByNumber, in ascending page-number order until the next Add or Touch.
  template <class Visit>
  void ForEach(const Visit& visit) const {
    for (TLDBPage* page = oldest_; page != nullptr; page = NewerThan(page)) visit(page);
  }
  // The same, where `visit` may take the page it is given out of the list (Delete, MoveTo).
  template <class Visit>
  void ForEachLetGo(const Visit& visit) {
    for (TLDBPage* page = oldest_; page != nullptr;) {
      TLDBPage* const next = NewerThan(page);
      visit(page);
      page = next;
    }
  }
  // Puts the use order into ascending page-number order, in place: a commit walks the pages a
  // session changed in that order, however many, without a list of them.
  void ChainByNumber();

private:
  void MakeNewest(TLDBPage* page);
  void Unchain(TLDBPage* page);
  void ChainAsNewest(TLDBPage* page);
  static TLDBPage* NewerThan(const TLDBPage* page);

  TLDBPageNumberTable ownPages_;  // the table of a list made alone
  TLDBPageNumberTable& pages_;
  std::int32_t key_ = 0;
  std::int32_t count_ = 0;
  // The use order: from the oldest through the newer neighbour each page keeps (newerInUse_) to the newest.
  TLDBPage* oldest_ = nullptr;
  TLDBPage* newest_ = nullptr;
};

}  // namespace ldb
