#pragma once
// TLDBSortedPageList: the pages of one list of a page manager (its shared cache, or the
// pages one session changed), found by page number and kept in the order of their last use.
// Every page read goes through a lookup here and every release through a change of the use
// order: the lookup takes constant time, and the use order is a chain through the pages
// themselves, so a change of it allocates nothing and looks nothing up. The page-number order
// is made only when the pages are listed. The list does not own its pages: the page manager
// creates and frees them; a page is in one list at most, the one its OwningList names.

#include <cstdint>
#include <vector>

#include "dbengine/storage/pages/page_number_table.h"

namespace ldb {

class TLDBPage;

class TLDBSortedPageList {
public:
  TLDBSortedPageList() = default;
  TLDBSortedPageList(const TLDBSortedPageList&) = delete;
  TLDBSortedPageList& operator=(const TLDBSortedPageList&) = delete;

  std::int32_t Count() const { return pages_.Count(); }
  bool Empty() const { return pages_.Empty(); }

  // The page of that number, or null. A session's list of changed pages is mostly empty: no
  // hash is worked out for it.
  TLDBPage* Find(std::int32_t pageNo) const { return pages_.Find(pageNo); }
  // Inserts the page under its number as the most recently used; a number already listed
  // raises 20168.
  void Add(TLDBPage* page);
  // Takes the page of that number out of the list without freeing it: 20165 "TSortedPageList.
  // Delete - no elements in array!" on an empty list, 20166 for a number not listed.
  void Delete(std::int32_t pageNo);
  // Makes the page the most recently used; 20167 "Page not found" for a page of no list or
  // of another. Records read one after another mostly share their page: the most recently
  // used page stays where it is.
  void Touch(TLDBPage* page) {
    if (page != newest_) MakeNewest(page);
  }
  // The least recently used page, or null for an empty list.
  TLDBPage* FindOldest() const { return oldest_; }
  void Clear();

  // The pages in ascending page-number order.
  std::vector<TLDBPage*> Pages() const;
  // The same into `pages`, whose room its caller keeps from list to list.
  void PagesInto(std::vector<TLDBPage*>& pages) const;
  // Each page, in no order: a walk that needs none allocates nothing.
  template <class Visit>
  void ForEach(const Visit& visit) const {
    pages_.ForEach(visit);
  }

private:
  void MakeNewest(TLDBPage* page);
  void Unchain(TLDBPage* page);
  void ChainAsNewest(TLDBPage* page);

  TLDBPageNumberTable pages_;
  // The use order: from the oldest through the newer neighbour each page keeps (newerInUse_) to the newest.
  TLDBPage* oldest_ = nullptr;
  TLDBPage* newest_ = nullptr;
};

}  // namespace ldb
