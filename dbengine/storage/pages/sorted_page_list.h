#pragma once
// TLDBSortedPageList: the pages of one list of a page manager (its shared cache, or the
// pages one session changed), found by page number and kept in the order of their last use.
// Every page read goes through a lookup here, so both the lookup and a change of the use
// order take constant time; the page-number order is made only when the pages are listed.
// The list does not own its pages: the page manager creates and frees them.

#include <cstdint>
#include <list>
#include <unordered_map>
#include <vector>

namespace ldb {

class TLDBPage;

class TLDBSortedPageList {
public:
  std::int32_t Count() const { return static_cast<std::int32_t>(entries_.size()); }
  bool Empty() const { return entries_.empty(); }

  // The page of that number, or null.
  TLDBPage* Find(std::int32_t pageNo) const;
  // Inserts the page under its number with a new stamp; a number already listed raises 20168.
  void Add(TLDBPage* page);
  // Takes the page of that number out of the list without freeing it: 20165 "TSortedPageList.
  // Delete - no elements in array!" on an empty list, 20166 for a number not listed.
  void Delete(std::int32_t pageNo);
  // Gives the page a new stamp, making it the most recently used; 20167 "Page not found".
  void Touch(const TLDBPage* page);
  // The least recently used page (smallest stamp), or null for an empty list.
  TLDBPage* FindOldest() const;
  void Clear();

  // The pages in ascending page-number order.
  std::vector<TLDBPage*> Pages() const;

private:
  using UseOrder = std::list<TLDBPage*>;  // least recently used first

  struct Entry {
    TLDBPage* Page;
    UseOrder::iterator Use;
  };

  std::unordered_map<std::int32_t, Entry> entries_;
  UseOrder byUse_;
};

}  // namespace ldb
